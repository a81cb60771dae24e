// Typed access to the stored settings for the key catalogue, and the flag rule.
#include "game/state/Keys.h"

#include "engine/prefs/Prefs.h"

#include <cstdio>
#include <cstdlib>

namespace {

// if constexpr discards the branches for other types; without it, each instantiation would have to
// compile all three returns.
template <class T>
T read(const sl::Prefs& prefs, std::string_view name, typename Key<T>::Default def) {
  if constexpr (std::is_same_v<T, int>) {
    return prefs.getInt(name, def);
  } else if constexpr (std::is_same_v<T, float>) {
    return prefs.getFloat(name, def);
  } else {
    return prefs.getString(name, def);
  }
}

}  // namespace

template <class T>
T Key<T>::get(const sl::Prefs& prefs) const {
  return read<T>(prefs, name(), Default{});
}

template <class T>
T Key<T>::get(const sl::Prefs& prefs, Default def) const {
  return read<T>(prefs, name(), def);
}

template <class T>
void Key<T>::set(sl::Prefs& prefs, Default value) const {
  if constexpr (std::is_same_v<T, int>) {
    prefs.setInt(name(), value);
  } else if constexpr (std::is_same_v<T, float>) {
    prefs.setFloat(name(), value);
  } else {
    prefs.setString(name(), value);
  }
}

template <class T>
bool Key<T>::has(const sl::Prefs& prefs) const {
  return prefs.hasKey(name());
}

// The template bodies are visible only in this source file, so these instantiations supply the
// definitions that other files link against.
template class Key<int>;
template class Key<float>;
template class Key<std::string>;

namespace keys {

namespace {
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Repeats a lone final digit, otherwise appends "00": a name ending in 7 ends in 77, one ending in
// 12 ends in 1200. A one-character name takes "00" as well. The result must still fit
// KeyName::kCapacity, or followedBy() ends the program.
FloatKey flagOf(const FloatKey& key) {
  const std::string_view name = key.name();
  const std::size_t size = name.size();
  const bool oneDigitSuffix = size >= 2 && isDigit(name[size - 1]) && !isDigit(name[size - 2]);
  const FloatKey flag(KeyName(name).followedBy(oneDigitSuffix ? name.substr(size - 1) : "00"));
  // "lvl1" would give "lvl11", a real key with another meaning: only keys with a flag qualify.
  assert(find(flag.name()).has_value() && "this key has no flag key");
  return flag;
}

}  // namespace keys

// Receives the piece being appended, not the whole name. The precision argument bounds the print
// because a string_view need not end in a null character, and printf requires that argument as an
// int.
void KeyName::keyNameTooLong(std::string_view text) {
  std::fprintf(stderr, "stored-settings key name too long at \"%.*s\" (at most %zu characters)\n",
               static_cast<int>(text.size()), text.data(), kCapacity);
  std::abort();
}
