// The key catalogue: exact names and types, typed access, the flag rule and
// writes from text.
#include "game/state/Keys.h"

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Keys are constants: these are checked by the compiler.
static_assert(keys::lvl(12).name() == "lvl12");
// The highest number of this family is 12, so names must cope with two digits.
static_assert(keys::c(10).name() == "c10");
static_assert(keys::buttonXFlag(0).name() == "ButtonX00");
// The digit is written twice: 8 gives "88".
static_assert(keys::tFlag(8).name() == "t88");
static_assert(keys::buttonZ(3).name() == "ButtonZ3");
// The value type belongs to the key's C++ type, so it can be checked without reading any store.
static_assert(decltype(keys::SavedDate)::type == KeyType::String);

// Plain decimal without leading zeros: "lvl" and 3 give "lvl3", and an empty prefix gives the
// number alone.
std::string numbered(std::string_view prefix, int n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

// Every key the game stores, spelt out here independently of Keys.h.
std::map<std::string, KeyType> expectedCatalogue() {
  std::map<std::string, KeyType> expected;
  for (const char* name : {"highscore", "CheckPoint", "CheckPointX", "CheckPointY", "CheckPointZ", "Rewards",
                           "Rewardscore", "quality", "effect", "Music", "Sound", "UISound", "Music00", "Sound00",
                           "UISound00", "Scene"}) {
    expected[name] = KeyType::Float;
  }
  expected["TotalCoin"] = KeyType::Int;
  expected["RemoveAD"] = KeyType::Int;
  expected["SavedDate"] = KeyType::String;
  // Levels count from 1 here, while the best times below count from 0; both ranges hold 20 names.
  for (int n = 1; n <= 20; ++n) expected[numbered("lvl", n)] = KeyType::Int;
  for (int n = 1; n <= 12; ++n) expected[numbered("c", n)] = KeyType::Int;
  for (int n = 1; n <= 3; ++n) {
    for (const char* family : {"u", "h", "o"}) expected[numbered(family, n)] = KeyType::Int;
  }
  for (int n = 0; n <= 8; ++n) {
    for (const char* family : {"ButtonX", "ButtonY", "ButtonZ", "t", "s"}) expected[numbered(family, n)] = KeyType::Float;
    // Two copies of the digit as text, so 4 gives "44".
    const std::string twice = numbered("", n) + numbered("", n);
    // ButtonY and ButtonZ have no doubled names, which is why flagOf refuses a buttonY key.
    for (const char* family : {"ButtonX", "t", "s"}) expected[family + twice] = KeyType::Float;
  }
  // Our own additions: best times per level and the ghost switch.
  for (int n = 0; n <= 19; ++n) expected[numbered("best", n)] = KeyType::Float;
  expected["GhostsOff"] = KeyType::Int;
  expected["WindowPlace"] = KeyType::String;
  // That makes 154 names: 16 floats and 3 others by name, 41 in the families counted from 1, 72
  // for the digits 0 to 8 (45 single, 27 doubled), 20 best times and the last 2. A new key must be
  // added here as well as to the catalogue.
  return expected;
}

// The comparison runs both ways: every expected name must be found with its type, and every
// catalogue entry must be expected. The sizes are compared too, because a name listed twice in the
// catalogue would pass both loops.
TEST(KeyCatalogue, HoldsExactlyTheGamesKeysWithTheirTypes) {
  const auto expected = expectedCatalogue();
  for (const auto& [name, type] : expected) {
    const auto found = keys::find(name);
    // This stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(found.has_value()) << name;
    EXPECT_EQ(found->name, name);
    EXPECT_EQ(found->type, type) << name;
  }
  EXPECT_EQ(keys::all().size(), expected.size());
  for (const KeyInfo& info : keys::all()) EXPECT_TRUE(expected.contains(info.name)) << info.name;
}

// The names miss by one thing each: a number just outside the range, a leading zero ("lvl01"),
// another case, a missing number, a trailing space, two digits that differ ("ButtonX01"), or a
// doubled digit in a family without flags ("ButtonY00"). A lookup by prefix or by parsed number
// alone would let some of them through.
TEST(KeyCatalogue, RejectsNearMisses) {
  for (const char* name : {"lvl0", "lvl21", "lvl01", "Lvl1", "ButtonY00", "ButtonZ11", "ButtonX9", "ButtonX99",
                           "ButtonX01", "ButtonX", "t9", "t99", "t01", "t", "s9", "s10", "c0", "c13", "u0", "u4",
                           "h4", "o0", "H1", "D1", "B1_1", "Highscore", "highscore ", "", "music", "Music0",
                           "Music000", "Scene00", "CheckPointW"}) {
    // The quotes make the empty name and the trailing space visible in a failure message.
    EXPECT_FALSE(keys::find(name).has_value()) << '"' << name << '"';
  }
}

TEST(KeyCatalogue, FamiliesNameTheirMembers) {
  EXPECT_EQ(keys::lvl(1).name(), "lvl1");
  EXPECT_EQ(keys::lvl(20).name(), "lvl20");
  EXPECT_EQ(keys::u(3).name(), "u3");
  EXPECT_EQ(keys::h(2).name(), "h2");
  EXPECT_EQ(keys::o(1).name(), "o1");
  EXPECT_EQ(keys::buttonX(0).name(), "ButtonX0");
  EXPECT_EQ(keys::buttonY(8).name(), "ButtonY8");
  EXPECT_EQ(keys::s(4).name(), "s4");
  EXPECT_EQ(keys::sFlag(4).name(), "s44");
}

#ifndef NDEBUG
// These checks are built only without NDEBUG, the macro that turns assert off. EXPECT_DEATH runs
// each statement in a child process, so the abort does not end the test run. An empty pattern
// accepts any message, while "no flag" must appear in the error output.
TEST(KeyCatalogueDeathTest, FamilyNumberOutOfRangeIsAProgrammerError) {
  EXPECT_DEATH((void)keys::lvl(0), "");
  EXPECT_DEATH((void)keys::lvl(21), "");
  EXPECT_DEATH((void)keys::t(9), "");
  EXPECT_DEATH((void)keys::c(13), "");
  EXPECT_DEATH((void)keys::flagOf(keys::quality), "no flag");
  EXPECT_DEATH((void)keys::flagOf(keys::buttonY(1)), "no flag");
}
#endif

// Numbered keys repeat their digit and the others get "00". t(0) would give "t00" under either
// rule; s(4) and buttonX(8) tell the two apart.
TEST(KeyFlags, DoubleTheDigitOrAppendZeroZero) {
  const std::vector<std::pair<FloatKey, std::string_view>> cases = {
      {keys::Music, "Music00"}, {keys::Sound, "Sound00"},      {keys::UISound, "UISound00"},
      {keys::t(0), "t00"},      {keys::s(4), "s44"},           {keys::buttonX(8), "ButtonX88"},
  };
  for (const auto& [key, flag] : cases) EXPECT_EQ(keys::flagOf(key).name(), flag) << key.name();
  // Here the keys themselves are compared, not only their names.
  EXPECT_EQ(keys::flagOf(keys::Music), keys::Music00);
  for (int n = 0; n <= 8; ++n) {
    EXPECT_EQ(keys::flagOf(keys::t(n)), keys::tFlag(n));
    EXPECT_EQ(keys::flagOf(keys::s(n)), keys::sFlag(n));
    EXPECT_EQ(keys::flagOf(keys::buttonX(n)), keys::buttonXFlag(n));
  }
}

// Values written through a typed key are read back by plain name, and the other way of reading is
// the key's own get. This ties each key to the name and type in the store. A missing value reads
// as zero or empty text unless the caller passes a default, and a stored value wins over that
// default.
TEST(TypedKeys, ReadAndWriteTheStoreWithTheirType) {
  auto prefs = sl::Prefs::inMemory();
  EXPECT_FALSE(keys::highscore.has(*prefs));
  EXPECT_EQ(keys::highscore.get(*prefs), 0.0f);
  EXPECT_EQ(keys::highscore.get(*prefs, 35.0f), 35.0f);  // reader-supplied default
  keys::highscore.set(*prefs, 150.5f);
  EXPECT_EQ(prefs->getFloat("highscore"), 150.5f);
  EXPECT_EQ(keys::highscore.get(*prefs, 35.0f), 150.5f);

  keys::lvl(7).set(*prefs, 1);
  EXPECT_EQ(prefs->getInt("lvl7"), 1);
  EXPECT_TRUE(keys::lvl(7).has(*prefs));
  // Writing one member of a family leaves its neighbour unset.
  EXPECT_FALSE(keys::lvl(8).has(*prefs));

  EXPECT_EQ(keys::SavedDate.get(*prefs), "");
  keys::SavedDate.set(*prefs, "12/26/2024 09:00:00");
  EXPECT_EQ(prefs->getString("SavedDate"), "12/26/2024 09:00:00");
  EXPECT_EQ(keys::SavedDate.get(*prefs, "now"), "12/26/2024 09:00:00");
}

// The key, not the look of the text, decides the type: "1" is stored as an int for lvl3 and as a
// float for t0.
TEST(SetFromText, StoresValuesWithTheKeysType) {
  auto prefs = sl::Prefs::inMemory();
  std::string error;
  EXPECT_TRUE(keys::setFromText(*prefs, "lvl3", "1", &error)) << error;
  EXPECT_TRUE(keys::setFromText(*prefs, "TotalCoin", "-500", &error)) << error;
  EXPECT_TRUE(keys::setFromText(*prefs, "highscore", "150.5", &error)) << error;
  EXPECT_TRUE(keys::setFromText(*prefs, "t0", "1", &error)) << error;
  EXPECT_TRUE(keys::setFromText(*prefs, "CheckPointX", "-1.25e2", &error)) << error;
  EXPECT_TRUE(keys::setFromText(*prefs, "SavedDate", "12/26/2024 09:00:00", &error)) << error;
  EXPECT_EQ(prefs->getInt("lvl3"), 1);
  EXPECT_EQ(prefs->getInt("TotalCoin"), -500);
  EXPECT_EQ(prefs->getFloat("highscore"), 150.5f);
  EXPECT_EQ(prefs->getFloat("t0"), 1.0f);  // a whole number is still a float for a float key
  // Asked for as an int, t0 yields the fallback of -1, so it was not stored as an int.
  EXPECT_EQ(prefs->getInt("t0", -1), -1);
  EXPECT_EQ(prefs->getFloat("CheckPointX"), -125.0f);
  EXPECT_EQ(prefs->getString("SavedDate"), "12/26/2024 09:00:00");
}

TEST(SetFromText, RejectsUnknownKeysAndBadValuesWithoutWriting) {
  struct Case {
    const char* key;
    const char* text;
    const char* mentions;
  };
  // An int key refuses fractions, spaces and 99999999999, which is beyond a 32-bit int
  // (2147483647). A float key refuses trailing letters, as in "12abc", and anything not finite;
  // 1e99 is a valid number in text but exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {"Highscore", "5", "unknown settings key \"Highscore\""},
      {"H1", "1", "unknown"},
      {"lvl3", "1.5", "whole number"},
      {"lvl3", "abc", "whole number"},
      {"lvl3", "", "whole number"},
      {"lvl3", "99999999999", "whole number"},
      {"lvl3", " 1", "whole number"},
      {"highscore", "12abc", "number"},
      {"highscore", "", "number"},
      {"highscore", "nan", "number"},
      {"highscore", "inf", "number"},
      {"highscore", "1e99", "number"},
  };
  // One store serves all the cases, so a value written by mistake would still be there when a
  // later case checks the same key.
  auto prefs = sl::Prefs::inMemory();
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(keys::setFromText(*prefs, c.key, c.text, &error)) << c.key << "=" << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_FALSE(prefs->hasKey(c.key)) << c.key;
  }
  // The error pointer may be null; the call still reports failure through its result.
  EXPECT_FALSE(keys::setFromText(*prefs, "nope", "1", nullptr));
}

}  // namespace
