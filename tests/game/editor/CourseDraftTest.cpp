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
    // A typed length moves what stands further on, as a step does.
    d.select(0);
    ASSERT_TRUE(d.setMeasure(Measure::Length, 70.0f).changed);  // 60 m to 70 m
    EXPECT_FLOAT_EQ(d.course().coins[0].x, coin + 10.0f);
    EXPECT_FLOAT_EQ(d.course().checkpoints[0].x, checkpoint + 10.0f);
    ASSERT_TRUE(d.undo());
    d.select(1);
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

namespace {

// A typed or dragged value lands on the grid, inside the format's range, and
// never where the loader would refuse the section; what it became is said.
TEST(CourseDraft, SetValuesLandOnTheGridInsideTheLimits) {
    struct Case {
        SectionType type;
        Measure measure;
        float wanted;
        float expected;
        bool limited;
    };
    const Case cases[] = {
        {SectionType::Gap, Measure::Length, 3.3f, 3.5f, false},      // to the 0.5 m grid
        {SectionType::Gap, Measure::Length, 20.0f, 12.0f, true},     // the widest gap
        {SectionType::Gap, Measure::Length, -4.0f, 0.5f, true},
        {SectionType::Kicker, Measure::Angle, 60.0f, 45.0f, true},   // the steepest lip
        {SectionType::Stairs, Measure::Height, 0.01f, 0.05f, false}, // a step is never flat
        {SectionType::Stairs, Measure::Length, 100.0f, 40.0f, true}, // steps
        {SectionType::Quarter, Measure::Length, 7.2f, 7.0f, false},  // radius
        {SectionType::Flat, Measure::Height, 3.0f, 0.0f, false},     // a flat has no height
    };
    for (const Case& c : cases) {
        CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Typed"));
        ASSERT_TRUE(d.addSection(c.type));
        const auto before = d.value(c.measure);
        const editor::Setting done = d.setMeasure(c.measure, c.wanted);
        const auto after = d.value(c.measure);
        SCOPED_TRACE(std::string(levels::sectionTypeName(c.type)) + " to " + std::to_string(c.wanted));
        if (!before) {
            EXPECT_FALSE(done.changed);
            EXPECT_FALSE(after);
            continue;
        }
        EXPECT_NEAR(*after, c.expected, 1e-4f);
        EXPECT_EQ(!done.limit.empty(), c.limited) << done.limit;
        EXPECT_EQ(d.verdict().rfind("sections", 0), std::string::npos) << d.verdict();
    }
    // Past what the loader takes (a slope steeper than 35 degrees), the value
    // backs off to the steepest it does take, and the reason is the loader's.
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Steep"));
    ASSERT_TRUE(d.addSection(SectionType::Slope));  // 30 m long
    const editor::Setting steep = d.setMeasure(Measure::Height, 40.0f);
    EXPECT_TRUE(steep.changed);
    EXPECT_GT(*d.value(Measure::Height), 4.0f);
    EXPECT_LT(*d.value(Measure::Height), 40.0f);
    EXPECT_NE(steep.limit.find("steep"), std::string::npos) << steep.limit;
    EXPECT_EQ(d.verdict().rfind("sections", 0), std::string::npos) << d.verdict();
    EXPECT_FALSE(d.setMeasure(Measure::Height, d.value(Measure::Height).value() + 1.0f).changed);  // no steeper
}

TEST(CourseDraft, AGestureIsOneUndoStep) {
    CourseDraft d(CourseDraft::newCourse(Theme::Canyon, "Drag"));
    ASSERT_TRUE(d.addSection(SectionType::Gap));
    const levels::LevelData before = d.course();
    d.beginGesture();
    for (float w : {4.5f, 5.0f, 6.5f, 7.0f}) d.setMeasure(Measure::Length, w);
    d.endGesture();
    EXPECT_FLOAT_EQ(*d.value(Measure::Length), 7.0f);
    ASSERT_TRUE(d.undo());
    EXPECT_TRUE(d.course() == before);
    ASSERT_TRUE(d.redo());
    EXPECT_FLOAT_EQ(*d.value(Measure::Length), 7.0f);

    // A drag back to where it began leaves nothing to undo; a cancelled one takes its changes back.
    const std::size_t steps = [&] { std::size_t n = 0; CourseDraft copy = d; while (copy.undo()) ++n; return n; }();
    d.beginGesture();
    d.setMeasure(Measure::Length, 9.0f);
    d.setMeasure(Measure::Length, 7.0f);
    d.endGesture();
    std::size_t after = 0;
    for (CourseDraft copy = d; copy.undo();) ++after;
    EXPECT_EQ(after, steps);
    d.beginGesture();
    d.setMeasure(Measure::Length, 10.0f);
    d.cancelGesture();
    EXPECT_FLOAT_EQ(*d.value(Measure::Length), 7.0f);
    EXPECT_FALSE(d.canRedo());
}

// Every prop and decoration of the catalogue, placed on any section of a
// finished course, leaves it one the loader takes.
TEST(CourseDraft, EveryKindOfTheCatalogueCanBePlacedAnywhere) {
    const CourseDraft made = madeCourse();
    ASSERT_EQ(made.verdict(), "");
    for (std::size_t s = 0; s < made.course().sections.size(); ++s) {
        CourseDraft d = made;
        d.select(s);
        for (const std::string_view kind : levels::propKinds()) {
            ASSERT_TRUE(d.addProp(kind)) << kind;
            EXPECT_EQ(d.verdict(), "") << kind << " on section " << s;
            EXPECT_EQ(d.selectedItem(), (editor::ItemRef{editor::ItemKind::Prop, d.course().props.size() - 1}));
        }
        for (std::size_t k = 0; k < levels::kDecorationKindCount; ++k) {
            ASSERT_TRUE(d.addDecoration(static_cast<levels::DecorationKind>(k)));
            EXPECT_EQ(d.verdict(), "") << levels::decorationKinds()[k] << " on section " << s;
        }
    }
}

TEST(CourseDraft, ThingsAreSelectedMovedAndRemoved) {
    CourseDraft d = madeCourse();
    ASSERT_EQ(d.course().checkpoints.size(), 2u);
    const auto items = d.items();
    ASSERT_FALSE(items.empty());
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(*d.itemValue(items[i - 1], editor::ItemAxis::X), *d.itemValue(items[i], editor::ItemAxis::X));

    // The first checkpoint dragged past the second: they stay in order and the selection follows it.
    d.selectItem(editor::ItemRef{editor::ItemKind::Checkpoint, 0});
    const float second = d.course().checkpoints[1].x;
    const editor::Setting moved = d.moveItem(editor::ItemAxis::X, second + 10.3f);
    EXPECT_TRUE(moved.changed);
    EXPECT_FLOAT_EQ(moved.value, second + 10.5f);  // on the grid
    EXPECT_EQ(d.selectedItem(), (editor::ItemRef{editor::ItemKind::Checkpoint, 1}));
    EXPECT_LT(d.course().checkpoints[0].x, d.course().checkpoints[1].x);
    EXPECT_GE(d.selected(), 1u);  // the section under it is selected with it
    // Past the finish line it is kept short of it, and says so.
    const editor::Setting far = d.moveItem(editor::ItemAxis::X, 5000.0f);
    EXPECT_FALSE(far.limit.empty());
    EXPECT_LT(d.course().checkpoints[1].x, d.sectionBegin(d.course().sections.size() - 1));

    d.select(0);
    ASSERT_TRUE(d.addProp("fence"));
    EXPECT_EQ(d.describeItem().rfind("PROP 1 / 1  FENCE, DESTROY AT", 0), 0u) << d.describeItem();
    ASSERT_TRUE(d.nextPropTag());
    EXPECT_EQ(d.course().props[0].tag, "flame");
    EXPECT_FALSE(d.moveItem(editor::ItemAxis::Z, 0.04f).changed);  // not a whole grid step from 0
    ASSERT_TRUE(d.removeItem());
    EXPECT_TRUE(d.course().props.empty());
    EXPECT_FALSE(d.selectedItem());
    EXPECT_FALSE(d.removeItem());
    ASSERT_TRUE(d.undo());  // the prop comes back; a selection past the lists is dropped
    EXPECT_EQ(d.course().props.size(), 1u);
}

}  // namespace
