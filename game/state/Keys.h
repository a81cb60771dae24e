// Every stored-settings key the game uses, declared once with its type. Game
// code names keys only through this catalogue (keys::highscore.get(prefs),
// keys::lvl(3).set(prefs, 1)), so no key can be read or written with the wrong
// type or a misspelt name.
//
// Families are numbered as the player sees them: lvl 1..20, bikes u 1..3,
// colours c 1..12, helmets h 1..3, outfits o 1..3, control buttons 0..8. A
// number outside its family is a programmer error (asserts in debug builds).
#pragma once

#include "game/state/KeyTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keys {

// Progress and coins.
inline constexpr FloatKey highscore{"highscore"};  // the coin balance, mirrored in Gameplay.s
inline constexpr FloatKey CheckPoint{"CheckPoint"};  // 1 = the next ride restarts at the checkpoint
inline constexpr FloatKey CheckPointX{"CheckPointX"};
inline constexpr FloatKey CheckPointY{"CheckPointY"};
inline constexpr FloatKey CheckPointZ{"CheckPointZ"};
inline constexpr IntKey TotalCoin{"TotalCoin"};
inline constexpr IntKey RemoveAD{"RemoveAD"};

// 1 = level number n-1 (0-based Menu.LevelNo) is unlocked; n in 1..20.
constexpr IntKey lvl(int n) {
  assert(n >= 1 && n <= 20);
  return IntKey(KeyName("lvl", n));
}
// 1 = garage bike n bought; n in 1..3 (bike 0 needs no key).
constexpr IntKey u(int n) {
  assert(n >= 1 && n <= 3);
  return IntKey(KeyName("u", n));
}
// 1 = bike colour n bought; n in 1..12.
constexpr IntKey c(int n) {
  assert(n >= 1 && n <= 12);
  return IntKey(KeyName("c", n));
}
// 1 = helmet n bought; n in 1..3.
constexpr IntKey h(int n) {
  assert(n >= 1 && n <= 3);
  return IntKey(KeyName("h", n));
}
// 1 = rider outfit n bought; n in 1..3.
constexpr IntKey o(int n) {
  assert(n >= 1 && n <= 3);
  return IntKey(KeyName("o", n));
}

// Daily reward.
inline constexpr StringKey SavedDate{"SavedDate"};  // when the next reward is due
inline constexpr FloatKey Rewards{"Rewards"};
inline constexpr FloatKey Rewardscore{"Rewardscore"};

// Settings.
inline constexpr FloatKey quality{"quality"};
inline constexpr FloatKey effect{"effect"};
inline constexpr FloatKey Music{"Music"};
inline constexpr FloatKey Sound{"Sound"};
inline constexpr FloatKey UISound{"UISound"};
inline constexpr FloatKey Music00{"Music00"};  // 1 = the Music volume is stored
inline constexpr FloatKey Sound00{"Sound00"};
inline constexpr FloatKey UISound00{"UISound00"};
inline constexpr FloatKey Scene{"Scene"};  // non-zero once the first-run content is done

// Control layout: on-screen button n in 0..8.
namespace detail {
constexpr FloatKey buttonKey(std::string_view prefix, int n) {
  assert(n >= 0 && n <= 8);
  return FloatKey(KeyName(prefix, n));
}
constexpr FloatKey doubledKey(std::string_view prefix, int n) {
  assert(n >= 0 && n <= 8);
  const char digits[2] = {static_cast<char>('0' + n), static_cast<char>('0' + n)};
  return FloatKey(KeyName(prefix).followedBy(std::string_view(digits, 2)));
}
}  // namespace detail

constexpr FloatKey buttonX(int n) { return detail::buttonKey("ButtonX", n); }  // world position of button n
constexpr FloatKey buttonY(int n) { return detail::buttonKey("ButtonY", n); }
constexpr FloatKey buttonZ(int n) { return detail::buttonKey("ButtonZ", n); }
constexpr FloatKey buttonXFlag(int n) { return detail::doubledKey("ButtonX", n); }  // 1 = a position is stored
constexpr FloatKey t(int n) { return detail::buttonKey("t", n); }  // opacity of button n
constexpr FloatKey tFlag(int n) { return detail::doubledKey("t", n); }
constexpr FloatKey s(int n) { return detail::buttonKey("s", n); }  // size of button n
constexpr FloatKey sFlag(int n) { return detail::doubledKey("s", n); }

// The twin flag key that holds 1 once a value of `key` has been stored: the
// last digit doubled for a key ending in one digit ("t0" → "t00", "ButtonX8" →
// "ButtonX88"), "00" appended otherwise ("Music" → "Music00"). Only keys that
// have a flag may be passed (Music, Sound, UISound, ButtonX n, t n, s n).
FloatKey flagOf(const FloatKey& key);

// Every key of the catalogue, family members included, in declaration order.
const std::vector<KeyInfo>& all();

// The catalogue entry spelt exactly `name`, or nothing ("lvl0", "H1", "ButtonY00" are not keys).
std::optional<KeyInfo> find(std::string_view name);

// Parses `text` as the key's type and stores it: a whole number for int keys,
// a finite number for float keys, any text for string keys. An unknown key or
// a value that does not parse changes nothing, returns false and says why in
// `error` (when given).
bool setFromText(sl::Prefs& prefs, std::string_view name, std::string_view text, std::string* error);

}  // namespace keys
