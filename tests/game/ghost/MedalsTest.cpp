// Medals: which one a best time wins against a level's three times, and the
// medals held across the shipped levels as the level select counts them.
#include "game/ghost/Medals.h"

#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {

// The first test checks the medal rule on its own with made-up times. The second stores best times
// in preferences held in memory and lets the book weigh them against the level files in the source
// tree, for one level and for ranges of levels.
TEST(Medals, ABestTimeWinsTheFastestMedalItBeats) {
    // A time equal to a limit still wins that medal: 40 is gold, 40.01 silver. Zero, negative and
    // NaN bests win nothing, though 0 and -3 are below the gold time.
    const levels::Medals times{40.0f, 45.0f, 50.0f, 0};
    const struct {
        float best;
        Medal medal;
    } cases[] = {
        {30.0f, Medal::Gold},   {40.0f, Medal::Gold},   {40.01f, Medal::Silver}, {45.0f, Medal::Silver},
        {49.9f, Medal::Bronze}, {50.0f, Medal::Bronze}, {50.1f, Medal::None},    {0.0f, Medal::None},
        {-3.0f, Medal::None},   {std::numeric_limits<float>::quiet_NaN(), Medal::None},
    };
    for (const auto& c : cases) EXPECT_EQ(medalFor(c.best, times), c.medal) << c.best;
    EXPECT_EQ(medalFor(30.0f, std::nullopt), Medal::None) << "a level without medals has none to win";
    EXPECT_EQ(medalsHeld(Medal::Gold), 3);
    EXPECT_EQ(medalsHeld(Medal::None), 0);
}

TEST(Medals, TheBookCountsWhatTheStoredBestsHoldOnTheShippedLevels) {
    // The level files are found through this environment variable, so the test fails if it is run
    // without it.
    const char* source = std::getenv("STUNTLINE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    MedalBook book(std::filesystem::path(source) / "levels");
    auto prefs = sl::Prefs::inMemory();
    // This has to pass first, since the lines below dereference the times without checking.
    for (int level = 0; level < counts::kLevels; ++level) ASSERT_TRUE(book.timesOf(level).has_value()) << level;

    keys::best(0).set(*prefs, book.timesOf(0)->gold);           // gold: three
    keys::best(1).set(*prefs, book.timesOf(1)->silver);         // silver: two
    keys::best(2).set(*prefs, book.timesOf(2)->bronze + 5.0f);  // too slow: none
    keys::best(12).set(*prefs, book.timesOf(12)->bronze);       // bronze: one
    EXPECT_EQ(book.held(0, *prefs), Medal::Gold);
    EXPECT_EQ(book.held(3, *prefs), Medal::None) << "no time stored";
    // The arguments are a first level and a count: levels 0 to 9 hold 3 + 2 + 0 = 5, and level 12
    // falls to the next range.
    EXPECT_EQ(book.heldIn(0, 10, *prefs), 5);
    EXPECT_EQ(book.heldIn(10, 10, *prefs), 1);
    EXPECT_EQ(book.held(25, *prefs), Medal::None);
}

}  // namespace
