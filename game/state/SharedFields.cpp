// Reset and read-by-name for the shared fields. See SharedFields.h.
#include "game/state/SharedFields.h"

#include "game/state/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

std::string text(bool v) { return v ? "true" : "false"; }
std::string text(const std::atomic<bool>& v) { return text(v.load()); }
std::string text(int v) { return formatInt(v); }
std::string text(float v) { return formatGeneral(v); }

// The value of `text` as the field's type, or nothing; `expected` says what was wanted.
std::optional<bool> parse(std::string_view text, bool*, const char*& expected) {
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
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}
std::optional<float> parse(std::string_view text, float*, const char*& expected) {
  expected = "a finite number";
  float v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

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

struct FieldReader {
  std::string_view name;
  std::string (*read)();
  bool (*write)(std::string_view text, bool apply, std::string* error);
};

#define SHARED_FIELD(Name, Owner, field)                                                            \
  FieldReader {                                                                                     \
    Name, [] { return text(Owner::field); },                                                        \
        [](std::string_view t, bool apply, std::string* error) { return assign(Owner::field, t, apply, error); } \
  }

// One line per field; the order is the catalogue's.
constexpr std::array kFields = {
    SHARED_FIELD("Gameplay.s", GameplayStatics, s),
    SHARED_FIELD("Menu.LevelNo", MenuStatics, LevelNo),
    SHARED_FIELD("Garage.bikeIndex", GarageStatics, bikeIndex),
    SHARED_FIELD("Garage.RewardedAd", GarageStatics, RewardedAd),
    SHARED_FIELD("Garage.RewardedAdfail", GarageStatics, RewardedAdfail),
    SHARED_FIELD("BikeController.accelerate", BikeControllerStatics, accelerate),
    SHARED_FIELD("BikeController.brake", BikeControllerStatics, brake),
    SHARED_FIELD("BikeController.left", BikeControllerStatics, left),
    SHARED_FIELD("BikeController.right", BikeControllerStatics, right),
    SHARED_FIELD("BikeController.leftORright", BikeControllerStatics, leftORright),
    SHARED_FIELD("BikeController.crash", BikeControllerStatics, crash),
    SHARED_FIELD("BikeController.crashed", BikeControllerStatics, crashed),
    SHARED_FIELD("BikeController.isControllable", BikeControllerStatics, isControllable),
    SHARED_FIELD("BodyTrigger.finish", BodyTriggerStatics, finish),
    SHARED_FIELD("BodyTrigger.mycrash", BodyTriggerStatics, mycrash),
    SHARED_FIELD("BodyTrigger.Coincount", BodyTriggerStatics, Coincount),
    SHARED_FIELD("BodyTrigger.failcrash", BodyTriggerStatics, failcrash),
    SHARED_FIELD("timer.tmer", timerStatics, tmer),
    SHARED_FIELD("timer.tmeroff", timerStatics, tmeroff),
    SHARED_FIELD("buttonIndex.i", buttonIndexStatics, i),
    SHARED_FIELD("buttonset.move", buttonsetStatics, move),
    SHARED_FIELD("SceneControl.youWin", SceneControlStatics, youWin),
    SHARED_FIELD("RG_RotateAround.isDrag", RG_RotateAroundStatics, isDrag),
};

#undef SHARED_FIELD

}  // namespace

void resetSharedFieldsForTests() {
  GameplayStatics::s = 0;
  MenuStatics::LevelNo = 0;
  GarageStatics::bikeIndex = 0;
  GarageStatics::RewardedAd = false;
  GarageStatics::RewardedAdfail = false;
  BikeControllerStatics::accelerate = false;
  BikeControllerStatics::brake = false;
  BikeControllerStatics::left = false;
  BikeControllerStatics::right = false;
  BikeControllerStatics::leftORright = false;
  BikeControllerStatics::crash = false;
  BikeControllerStatics::crashed = false;
  BikeControllerStatics::isControllable = true;
  BodyTriggerStatics::finish = false;
  BodyTriggerStatics::mycrash = false;
  BodyTriggerStatics::Coincount = 0;
  BodyTriggerStatics::failcrash = 0;
  timerStatics::tmer = 0;
  timerStatics::tmeroff = false;
  buttonIndexStatics::i = 0;
  buttonsetStatics::move = false;
  SceneControlStatics::youWin = false;
  RG_RotateAroundStatics::isDrag = false;
}

std::optional<std::string> readSharedField(std::string_view name) {
  for (const FieldReader& field : kFields) {
    if (field.name == name) return field.read();
  }
  return std::nullopt;
}

bool writeSharedField(std::string_view name, std::string_view text, std::string* error, bool apply) {
  for (const FieldReader& field : kFields) {
    if (field.name == name) return field.write(text, apply, error);
  }
  if (error) *error = "'" + std::string(name) + "' is not a shared field";
  return false;
}

std::vector<std::string> sharedFieldNames() {
  std::vector<std::string> names;
  for (const FieldReader& field : kFields) names.emplace_back(field.name);
  return names;
}
