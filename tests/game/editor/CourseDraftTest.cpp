// The course being edited: every change the panel makes keeps the course one
// the loader can read once it is finished, things on the course go with their
// section, and undo and redo walk back and forth through every change.
#include "game/editor/CourseDraft.h"

#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using editor::CourseDraft;
using editor::Measure;
using levels::SectionType;
using levels::Theme;

// A course made the way a player makes one: sections added, coins and
// checkpoints placed section by section.
CourseDraft madeCourse() {
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Test Run"));
    d.select(0);
    EXPECT_TRUE(d.addSection(SectionType::Kicker));
    EXPECT_TRUE(d.addSection(SectionType::Gap));
    EXPECT_TRUE(d.addSection(SectionType::Flat));
    EXPECT_TRUE(d.addSection(SectionType::Slope));
    for (std::size_t s = 0; s < d.course().sections.size() && d.coinsLeft() > 0; ++s) {
        d.select(s);
        while (d.coinsLeft() > 0 && d.addCoins()) {
        }
    }
    d.select(0);
    EXPECT_TRUE(d.addCheckpoint());
    d.select(d.course().sections.size() - 2);
    EXPECT_TRUE(d.addCheckpoint());
    return d;
}

TEST(CourseDraft, ANewCourseNamesWhatIsMissingAndAMadeOneLoads) {
    const CourseDraft fresh(CourseDraft::newCourse(Theme::Yard, "Mine"));
    EXPECT_EQ(fresh.verdict().rfind("checkpoints:", 0), 0u) << fresh.verdict();  // the field first, no file or line
    EXPECT_EQ(fresh.coinsLeft(), 30);

    const CourseDraft made = madeCourse();
    EXPECT_EQ(made.coinsLeft(), 0);
    EXPECT_EQ(made.verdict(), "");
    std::string error;
    EXPECT_TRUE(levels::loadLevelText(levels::writeLevelText(made.course()), "mine.toml", &error)) << error;
}

TEST(CourseDraft, EverySectionTypeCanBeAddedAndStepped) {
    for (const SectionType type : {SectionType::Flat, SectionType::Slope, SectionType::Kicker, SectionType::Landing,
                                   SectionType::Gap, SectionType::Stairs, SectionType::Bridge, SectionType::Platform,
                                   SectionType::Quarter}) {
        CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Steps"));
        ASSERT_TRUE(d.addSection(type));
        EXPECT_EQ(d.course().sections[d.selected()].type, type);
        const float before = d.sectionEnd(d.selected());
        EXPECT_TRUE(d.step(Measure::Length, +1)) << static_cast<int>(type);
        EXPECT_GT(d.sectionEnd(d.selected()), before);
        EXPECT_TRUE(d.step(Measure::Length, -1));
        EXPECT_FLOAT_EQ(d.sectionEnd(d.selected()), before);
    }
    // The finish stays last and cannot be added twice or removed.
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Ends"));
    EXPECT_FALSE(d.addSection(SectionType::Finish));
    d.select(2);
    EXPECT_FALSE(d.removeSection());
    EXPECT_TRUE(d.addSection(SectionType::Flat));  // goes in before the finish
    EXPECT_EQ(d.course().sections.back().type, SectionType::Finish);
    // Steps stop at the format's range: a gap is never wider than 12 m.
    d.select(0);
    ASSERT_TRUE(d.addSection(SectionType::Gap));
    int widened = 0;
    while (d.step(Measure::Length, +1)) ++widened;
    EXPECT_FLOAT_EQ(d.course().sections[d.selected()].length, 12.0f);
    EXPECT_EQ(widened, 16);
    EXPECT_FALSE(d.step(Measure::Angle, +1));  // a gap has no angle
}

TEST(CourseDraft, ThingsOnASectionGoWithIt) {
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Moves"));
    d.select(1);
    ASSERT_TRUE(d.addCoins());
    ASSERT_TRUE(d.addCheckpoint());
    const float coin = d.course().coins[0].x;
    const float checkpoint = d.course().checkpoints[0].x;
    d.select(0);
    ASSERT_TRUE(d.addSection(SectionType::Flat));  // 20 m before them
    EXPECT_FLOAT_EQ(d.course().coins[0].x, coin + 20.0f);
    EXPECT_FLOAT_EQ(d.course().checkpoints[0].x, checkpoint + 20.0f);
    d.select(2);
    ASSERT_TRUE(d.moveSection(-1));  // the coins' section swaps with the 20 m flat
    EXPECT_EQ(d.selected(), 1u);
    EXPECT_FLOAT_EQ(d.course().coins[0].x, coin);
    ASSERT_TRUE(d.removeSection());  // and goes, with its coins and checkpoint
    EXPECT_TRUE(d.course().coins.empty());
    EXPECT_TRUE(d.course().checkpoints.empty());
    EXPECT_EQ(d.coinsLeft(), 30);
}

TEST(CourseDraft, UndoAndRedoWalkThroughEveryChange) {
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Undo"));
    const std::vector<std::function<bool(CourseDraft&)>> changes = {
        [](CourseDraft& c) { return c.addSection(SectionType::Kicker); },
        [](CourseDraft& c) { return c.step(Measure::Height, +1); },
        [](CourseDraft& c) { return c.step(Measure::Angle, -1); },
        [](CourseDraft& c) { return c.addCoins(); },
        [](CourseDraft& c) { return c.addCheckpoint(); },
        [](CourseDraft& c) { return c.moveSection(-1); },
        [](CourseDraft& c) { return c.setTheme(Theme::Yard); },
        [](CourseDraft& c) { return c.nextBackdrop(); },
        [](CourseDraft& c) { return c.setName("Renamed"); },
        [](CourseDraft& c) { return c.removeCoins(); },
        [](CourseDraft& c) { return c.removeSection(); },
    };
    std::vector<levels::LevelData> states{d.course()};
    for (const auto& change : changes) {
        ASSERT_TRUE(change(d)) << "change " << states.size();
        states.push_back(d.course());
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(d.undo());
        EXPECT_TRUE(d.course() == states[i - 1]) << "undo to " << i - 1;
    }
    EXPECT_FALSE(d.undo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(d.redo());
        EXPECT_TRUE(d.course() == states[i]) << "redo to " << i;
    }
    EXPECT_FALSE(d.redo());
    d.undo();
    d.addSection(SectionType::Flat);  // a new change drops what could be redone
    EXPECT_FALSE(d.canRedo());
}

}  // namespace
