// Typed stored-settings keys. A key carries its characters and its value type,
// so game code can only read and write it with that type; the default of every
// key is its type's zero ("" for strings) unless the reader passes its own.
//
// Keys are compile-time constants: the characters live inline (at most
// KeyName::kCapacity of them), so using a key builds no string.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace sl {
class Prefs;
}

enum class KeyType { Int, Float, String };

// A key of the catalogue as data, for look-ups by name.
struct KeyInfo {
  std::string name;
  KeyType type;
  bool operator==(const KeyInfo&) const = default;
};

class KeyName {
public:
  static constexpr std::size_t kCapacity = 15;

  constexpr KeyName(const char* text) : KeyName(std::string_view(text)) {}
  constexpr KeyName(std::string_view text) { append(text); }
  // `prefix` followed by the decimal digits of `number` (>= 0): ("lvl", 12) is "lvl12".
  constexpr KeyName(std::string_view prefix, int number) {
    append(prefix);
    char digits[12] = {};
    int count = 0;
    do {
      digits[count++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0 && count < 11);
    while (count > 0) append(std::string_view(&digits[--count], 1));
  }

  // This name with `more` appended.
  constexpr KeyName followedBy(std::string_view more) const {
    KeyName longer = *this;
    longer.append(more);
    return longer;
  }

  constexpr std::string_view view() const { return {chars_.data(), size_}; }
  constexpr bool operator==(const KeyName&) const = default;

private:
  constexpr void append(std::string_view text) {
    // Not constexpr: reaching it while a key constant is made stops the build.
    if (size_ + text.size() > kCapacity) keyNameTooLong(text);
    for (char c : text) {
      if (size_ < kCapacity) chars_[size_++] = c;
    }
  }
  [[noreturn]] static void keyNameTooLong(std::string_view text);

  std::array<char, kCapacity> chars_{};
  std::size_t size_ = 0;
};

template <class T>
class Key {
public:
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);
  // What a reader passes as its own default: the value, or a view for strings.
  using Default = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;
  static constexpr KeyType type = std::is_same_v<T, int>     ? KeyType::Int
                                  : std::is_same_v<T, float> ? KeyType::Float
                                                             : KeyType::String;

  constexpr explicit Key(KeyName name) : name_(name) {}

  constexpr std::string_view name() const { return name_.view(); }
  KeyInfo info() const { return {std::string(name()), type}; }

  // The stored value, or the key's default (zero, "") when absent.
  T get(const sl::Prefs& prefs) const;
  // The stored value, or `def` when absent.
  T get(const sl::Prefs& prefs, Default def) const;
  // Stores the value; it is on disk when this returns (or, inside a
  // Prefs::Batch, when the batch ends).
  void set(sl::Prefs& prefs, Default value) const;
  bool has(const sl::Prefs& prefs) const;

  constexpr bool operator==(const Key&) const = default;

private:
  KeyName name_;
};

using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;
// get, set and has are defined, for these three types only, in Keys.cpp.
