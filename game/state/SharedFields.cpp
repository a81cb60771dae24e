// Reset and read-by-name for the shared fields. See SharedFields.h.
#include "game/state/SharedFields.h"

#include "game/state/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

// The overload that fits a field's type gives its text form. These and the parse overloads must
// stay above the templates that call them: the argument types bring in no namespace that holds
// them, so an overload declared later would not be found.
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(const std::atomic<bool>& v) { return text(v.load()); }
std::string text(int v) { return formatInt(v); }
// Only seven significant digits are kept, so text read here and written back may land on another
// float: 16777216 reads as "1.677722E+07", which parses to 16777220.
std::string text(float v) { return formatGeneral(v); }

// The value of `text` as the field's type, or nothing; `expected` says what was wanted.
std::optional<bool> parse(std::string_view text, bool*, const char*& expected) {
  // The unnamed pointer only selects the overload and is never read, so a null one will do. The
  // wanted form is set before parsing, ready for the error message.
  expected = "true or false";
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}
std::optional<bool> parse(std::string_view text, std::atomic<bool>*, const char*& expected) {
  return parse(text, static_cast<bool*>(nullptr), expected);
}
std::optional<int> parse(std::string_view text, int*, const char*& expected) {
  expected = "a whole number";
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end check is what refuses
  // "12abc" or "3.5". Empty text, a leading '+' or space, and values beyond int fail through ec.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}
std::optional<float> parse(std::string_view text, float*, const char*& expected) {
  expected = "a finite number";
  float v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan" as floats, so finiteness needs its own test.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Parses first and touches the field only on success, so a refused value leaves the old one in
// place. With apply false the same check runs without the store.
template <class Field>
bool assign(Field& field, std::string_view text, bool apply, std::string* error) {
  const char* expected = "";
  const auto value = parse(text, &field, expected);
  if (!value) {
    if (error) *error = "expected " + std::string(expected) + ", not '" + std::string(text) + "'";
    return false;
  }
  if (apply) field = *value;
  return true;
}

template <auto* Field>
using FieldType = std::remove_cvref_t<decltype(*Field)>;

// The value a field held when the program began: read during static
// initialisation, after the fields' own constant initialisation.
template <auto* Field>
const auto startValue = [] {
  // An atomic cannot be copied, so its start value is kept as the plain bool that load returns.
  if constexpr (std::is_same_v<FieldType<Field>, std::atomic<bool>>) {
    return Field->load();
  } else {
    return *Field;
  }
}();

template <auto* Field>
std::string readField() {
  return text(*Field);
}
template <auto* Field>
bool writeField(std::string_view t, bool apply, std::string* error) {
  return assign(*Field, t, apply, error);
}
template <auto* Field>
void resetField() {
  *Field = startValue<Field>;
}

// Plain function pointers hide the field's type, which lets bool, int, float and atomic fields
// share one array.
struct FieldEntry {
  std::string_view name;
  std::string (*read)();
  bool (*write)(std::string_view text, bool apply, std::string* error);
  void (*reset)();
};

// Joins the two names into the look-up name and finds the struct by adding Statics: (timer, tmer)
// gives "timer.tmer" and &timerStatics::tmer.
#define SHARED_FIELD(Class, field)                                                                   \
  FieldEntry {                                                                                       \
    #Class "." #field, readField<&Class##Statics::field>, writeField<&Class##Statics::field>,      \
        resetField<&Class##Statics::field>                                                         \
  }

// One line per field; the order is the catalogue's.
const std::array kFields = {
    SHARED_FIELD(Gameplay, s),
    SHARED_FIELD(Menu, LevelNo),
    SHARED_FIELD(Garage, bikeIndex),
    SHARED_FIELD(Garage, RewardedAd),
    SHARED_FIELD(Garage, RewardedAdfail),
    SHARED_FIELD(BikeController, accelerate),
    SHARED_FIELD(BikeController, brake),
    SHARED_FIELD(BikeController, left),
    SHARED_FIELD(BikeController, right),
    SHARED_FIELD(BikeController, leftORright),
    SHARED_FIELD(BikeController, crash),
    SHARED_FIELD(BikeController, crashed),
    SHARED_FIELD(BikeController, isControllable),
    SHARED_FIELD(BodyTrigger, finish),
    SHARED_FIELD(BodyTrigger, mycrash),
    SHARED_FIELD(BodyTrigger, Coincount),
    SHARED_FIELD(BodyTrigger, failcrash),
    SHARED_FIELD(timer, tmer),
    SHARED_FIELD(timer, tmeroff),
    SHARED_FIELD(buttonIndex, i),
    SHARED_FIELD(buttonset, move),
    SHARED_FIELD(SceneControl, youWin),
    SHARED_FIELD(RG_RotateAround, isDrag),
    SHARED_FIELD(Run, coinsCredited),
    SHARED_FIELD(Run, newBest),
    SHARED_FIELD(Run, bestBefore),
};

#undef SHARED_FIELD

}  // namespace

// Start values differ by field, so this is not a zero fill: BikeController.isControllable goes
// back to true.
void resetSharedFieldsForTests() {
  for (const FieldEntry& field : kFields) field.reset();
}

std::optional<std::string> readSharedField(std::string_view name) {
  for (const FieldEntry& field : kFields) {
    if (field.name == name) return field.read();
  }
  return std::nullopt;
}

bool writeSharedField(std::string_view name, std::string_view text, std::string* error, bool apply) {
  for (const FieldEntry& field : kFields) {
    if (field.name == name) return field.write(text, apply, error);
  }
  if (error) *error = "'" + std::string(name) + "' is not a shared field";
  return false;
}

std::vector<std::string> sharedFieldNames() {
  std::vector<std::string> names;
  for (const FieldEntry& field : kFields) names.emplace_back(field.name);
  return names;
}
