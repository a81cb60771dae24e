// Every stored-settings key the game uses, declared once with its type. Game
// code names keys only through this catalogue (keys::highscore.get(prefs),
// keys::lvl(3).set(prefs, 1)), so no key can be read or written with the wrong
// type or a misspelt name.
//
// Families are numbered as the player sees them: lvl 1..20, bikes u 1..3,
// colours c 1..12, helmets h 1..3, outfits o 1..3 (as many as the garage's
// rows sell, game/state/ShopItems.h), control buttons 0..8. A
// number outside its family is a programmer error (asserts in debug builds).
// A key name too long to hold inline does not compile.
#pragma once

#include "game/state/GameCounts.h"
#include "game/state/KeyTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every key, once: KEY(type, name, meaning) for a single key spelt as its name;
// FAMILY(type, function, prefix, first, last) for numbered keys ("lvl" 1..20
// gives keys::lvl(1) = "lvl1" .. keys::lvl(20)); TWIN(type, function, prefix,
// first, last) for the flags whose digit is doubled (keys::tFlag(4) = "t44").
// The declarations below, the catalogue, look-up by name and the typed writes
// from text (--set, scripts) all come from this one list. Every key reads as
// its type's zero ("" for strings) when absent, unless the reader passes its own.
#define STUNTLINE_STORED_KEYS(KEY, FAMILY, TWIN)                                  \
  /* Progress and coins. */                                                     \
  KEY(FloatKey, highscore, "the coin balance, mirrored in Gameplay.s")          \
  FAMILY(IntKey, lvl, "lvl", 1, counts::kLevels) /* 1 = level n-1 unlocked */   \
  KEY(FloatKey, CheckPoint, "1 = the next ride restarts at the checkpoint")     \
  KEY(FloatKey, CheckPointX, "the checkpoint entered last")                     \
  KEY(FloatKey, CheckPointY, "")                                                \
  KEY(FloatKey, CheckPointZ, "")                                                \
  /* The garage: 1 = bought. Bike 0 needs no key. */                            \
  FAMILY(IntKey, u, "u", 1, counts::kBikes - 1)                                 \
  FAMILY(IntKey, c, "c", 1, counts::kColours)                                   \
  FAMILY(IntKey, h, "h", 1, counts::kHelmets)                                   \
  FAMILY(IntKey, o, "o", 1, counts::kOutfits)                                   \
  KEY(IntKey, TotalCoin, "")                                                    \
  KEY(IntKey, RemoveAD, "non-zero = no ads")                                    \
  /* Daily reward. */                                                           \
  KEY(StringKey, SavedDate, "when the next reward is due")                      \
  KEY(FloatKey, Rewards, "")                                                    \
  KEY(FloatKey, Rewardscore, "")                                                \
  /* Settings. */                                                               \
  KEY(FloatKey, quality, "")                                                    \
  KEY(FloatKey, effect, "")                                                     \
  KEY(FloatKey, Music, "")                                                      \
  KEY(FloatKey, Sound, "")                                                      \
  KEY(FloatKey, UISound, "")                                                    \
  KEY(FloatKey, Music00, "1 = the Music volume is stored")                      \
  KEY(FloatKey, Sound00, "")                                                    \
  KEY(FloatKey, UISound00, "")                                                  \
  KEY(FloatKey, Scene, "non-zero once the first-run content is done")           \
  /* Additions of our own: best times and their ghosts. */                      \
  FAMILY(FloatKey, best, "best", 0, counts::kLevels - 1) /* level n's best */   \
  KEY(IntKey, GhostsOff, "1 = ride without the best run's ghost")               \
  /* Ours too: the window as it was left, for the next start. */                \
  KEY(StringKey, WindowPlace, "\"x y width height fullscreen\"")                \
  /* Control layout: on-screen button n. */                                     \
  FAMILY(FloatKey, buttonX, "ButtonX", 0, counts::kDrivingButtons - 1)          \
  FAMILY(FloatKey, buttonY, "ButtonY", 0, counts::kDrivingButtons - 1)          \
  FAMILY(FloatKey, buttonZ, "ButtonZ", 0, counts::kDrivingButtons - 1)          \
  TWIN(FloatKey, buttonXFlag, "ButtonX", 0, counts::kDrivingButtons - 1)        \
  FAMILY(FloatKey, t, "t", 0, counts::kDrivingButtons - 1) /* opacity */        \
  TWIN(FloatKey, tFlag, "t", 0, counts::kDrivingButtons - 1)                    \
  FAMILY(FloatKey, s, "s", 0, counts::kDrivingButtons - 1) /* size */           \
  TWIN(FloatKey, sFlag, "s", 0, counts::kDrivingButtons - 1)

namespace keys {

// The numbers a family accepts; one outside is a programmer error.
struct FamilyRange {
  int first, last;
  constexpr bool contains(int n) const { return n >= first && n <= last; }
};

#define STUNTLINE_DECLARE_KEY(Type, name, meaning) inline constexpr Type name{#name};
#define STUNTLINE_DECLARE_FAMILY(Type, function, prefix, first, last) \
  inline constexpr FamilyRange function##Range{first, last};          \
  constexpr Type function(int n) {                                    \
    assert(function##Range.contains(n));                              \
    return Type(KeyName(prefix, n));                                  \
  }
#define STUNTLINE_DECLARE_TWIN(Type, function, prefix, first, last)                          \
  inline constexpr FamilyRange function##Range{first, last};                                 \
  constexpr Type function(int n) {                                                           \
    assert(function##Range.contains(n) && n <= 9);                                           \
    const char digits[2] = {static_cast<char>('0' + n), static_cast<char>('0' + n)};         \
    return Type(KeyName(prefix).followedBy(std::string_view(digits, 2)));                    \
  }
STUNTLINE_STORED_KEYS(STUNTLINE_DECLARE_KEY, STUNTLINE_DECLARE_FAMILY, STUNTLINE_DECLARE_TWIN)
#undef STUNTLINE_DECLARE_KEY
#undef STUNTLINE_DECLARE_FAMILY
#undef STUNTLINE_DECLARE_TWIN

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
