// The key catalogue as data: the list of every key, look-up by exact name, and
// typed writes from text (the command line's --set KEY=VALUE and scripts).
#include "game/state/Keys.h"

#include "engine/prefs/Prefs.h"

#include <charconv>
#include <cmath>
#include <map>

namespace keys {
namespace {

// Expands the key list through two local macros: a plain entry adds one key, a family adds one per
// number with both ends included, so 1 to 3 adds three.
std::vector<KeyInfo> buildCatalogue() {
  std::vector<KeyInfo> list;
  auto add = [&list](const auto& key) { list.push_back(key.info()); };
#define STUNTLINE_LIST_KEY(Type, name, meaning) add(name);
#define STUNTLINE_LIST_FAMILY(Type, function, prefix, first, last) \
  for (int n = first; n <= last; ++n) add(function(n));
  STUNTLINE_STORED_KEYS(STUNTLINE_LIST_KEY, STUNTLINE_LIST_FAMILY, STUNTLINE_LIST_FAMILY)
#undef STUNTLINE_LIST_KEY
#undef STUNTLINE_LIST_FAMILY
  return list;
}

// The transparent comparator std::less<> lets find() search by string_view without building a
// string. emplace keeps the first entry if a name occurs twice.
struct Catalogue {
  Catalogue() : list(buildCatalogue()) {
    for (const KeyInfo& info : list) byName.emplace(info.name, info.type);
  }
  std::vector<KeyInfo> list;
  std::map<std::string, KeyType, std::less<>> byName;
};

// Built on the first call, so a look-up does not depend on the initialisation order of globals in
// other source files.
const Catalogue& catalogue() {
  static const Catalogue instance;
  return instance;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += '"';
  return out;
}

// Returns false so that callers can report and leave in one statement; a null error drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The stop == end test rejects trailing characters: "12x" parses 12 but stops at the x. Leading
// spaces and a plus sign fail too, and an out-of-range number sets ec.
template <class Number>
bool parseEntire(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && stop == end && !text.empty();
}

}  // namespace

const std::vector<KeyInfo>& all() { return catalogue().list; }

std::optional<KeyInfo> find(std::string_view name) {
  const auto& index = catalogue().byName;
  const auto it = index.find(name);
  if (it == index.end()) return std::nullopt;
  return KeyInfo{it->first, it->second};
}

bool setFromText(sl::Prefs& prefs, std::string_view name, std::string_view text, std::string* error) {
  const std::optional<KeyInfo> info = find(name);
  if (!info) return fail(error, "unknown settings key " + quoted(name) + " (keys are case-sensitive)");
  switch (info->type) {
    case KeyType::Int: {
      int value = 0;
      if (!parseEntire(text, value)) {
        return fail(error, quoted(name) + " takes a whole number, not " + quoted(text));
      }
      prefs.setInt(name, value);
      return true;
    }
    case KeyType::Float: {
      float value = 0;
      // from_chars accepts "inf" and "nan" as floats, so finiteness needs its own test before
      // anything is stored.
      if (!parseEntire(text, value) || !std::isfinite(value)) {
        return fail(error, quoted(name) + " takes a number such as 150 or 0.5, not " + quoted(text));
      }
      prefs.setFloat(name, value);
      return true;
    }
    case KeyType::String:
      // Text needs no parsing here, so even an empty value is stored.
      prefs.setString(name, text);
      return true;
  }
  return false;
}

}  // namespace keys
