// The level writer: what it writes reads back as the very level it was given,
// so nothing the course editor saves can be refused by the loader or come back
// changed.
#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace {

using namespace levels;

std::filesystem::path shippedLevels() {
    if (const char* root = std::getenv("STUNTLINE_SOURCE_DIR"); root && *root)
        return std::filesystem::path(root) / "levels";
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "levels";
}

// What a file cannot hold the same twice: where each field stood in it.
LevelData withoutLines(LevelData level) {
    level.source.clear();
    level.fieldLines = {};
    level.start.line = 0;
    if (level.medals) level.medals->line = 0;
    for (auto& s : level.sections) s.line = 0;
    for (auto& c : level.coins) c.line = 0;
    for (auto& c : level.checkpoints) c.line = 0;
    for (auto& p : level.props) p.line = 0;
    for (auto& d : level.decorations) d.line = 0;
    return level;
}

TEST(LevelWriter, EveryShippedLevelReadsBackAsItWas) {
    std::string error;
    const auto all = loadAllLevels(shippedLevels(), &error);
    ASSERT_TRUE(all) << error;
    for (const LevelData& level : *all) {
        SCOPED_TRACE(level.source);
        const std::string text = writeLevelText(level);
        const auto again = loadLevelText(text, levelFileName(level.number), &error);
        ASSERT_TRUE(again) << error << "\n" << text;
        EXPECT_TRUE(withoutLines(*again) == withoutLines(level));
        // Written again, the text is the same: nothing drifts over many saves.
        EXPECT_EQ(writeLevelText(*again), text);
    }
}

TEST(LevelWriter, NamesWithQuotesAndControlCharactersSurvive) {
    std::string error;
    auto level = loadLevel(shippedLevels() / levelFileName(3), &error);
    ASSERT_TRUE(level) << error;
    for (const std::string name : {"Say \"hi\"", "back\\slash", "tab\there", "caf\xc3\xa9 ride", "# not a comment"}) {
        level->name = name;
        const auto again = loadLevelText(writeLevelText(*level), "mine.toml", &error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->name, name);
    }
}

TEST(LevelWriter, NumbersReadBackExactly) {
    const float awkward[] = {0.1f,     -0.0f, 1.0f / 3.0f, 123456.7f, 1e-7f, 999999.9f, -37.25f,
                             16777217.0f, std::numeric_limits<float>::denorm_min(), 0.3f};
    for (const float v : awkward) {
        const std::string text = exactNumber(v);
        EXPECT_EQ(static_cast<float>(std::strtod(text.c_str(), nullptr)), v) << text;
        EXPECT_EQ(text.find('-') == 0, v < 0.0f) << text;  // never "-0"
    }
    EXPECT_EQ(exactNumber(20.0f), "20");
    EXPECT_EQ(exactNumber(0.1f), "0.1");
}

}  // namespace
