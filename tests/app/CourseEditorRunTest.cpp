// The course editor driven as a player drives it: a course made from the
// level select's MY COURSES, ridden to the finish and back in the editor where
// it was left, reshaped by a handle and a typed value, given a prop, ridden
// from its second checkpoint, saved in courses/ and listed, with none of the
// twenty levels' unlocks or best times touched by the rides.
#include "tests/app/GameRun.h"

#include "game/editor/CourseDraft.h"
#include "game/editor/CourseStore.h"

namespace {

class CourseEditorRun : public GameRun {};

TEST_F(CourseEditorRun, ACourseMadeInTheEditorIsRiddenAndComesBack) {
    const std::string script = R"(load Menu
wait-frames 2
click Play
wait-frames 2
click MyCourses
wait-frames 3
expect-active CourseList true
click NewCourse
wait-frames 2
expect-text CoinsLeft COINS LEFT 30
click AddKicker
click AddGap
click AddLanding
click PrevSection
click PrevSection
click PrevSection
click AddCoins
click AddCoins
click AddCoins
click AddCoins
click AddCheckpoint
click NextSection
click NextSection
click NextSection
click NextSection
click AddCoins
click AddCoins
click AddCheckpoint
wait-frames 2
expect-text CoinsLeft COINS LEFT 0
expect-text EditorStatus READY: SAVE OR RIDE
click Undo
wait-frames 3
expect-text EditorStatus checkpoints: 1 checkpoint(s); a level needs at least two
click Redo
wait-frames 3
expect-text EditorStatus READY: SAVE OR RIDE
click ToggleTheme
wait-frames 3
expect-text CourseTheme YARD
click Undo
wait-frames 3
expect-text CourseTheme CANYON
click RideCourse
wait-until 10 expect-active Gameplay true
wait-until 90 expect-active CompletePanel true
wait 1
click Home
wait-until 5 expect-active CourseEditPanel true
expect-text CourseName MY COURSE 1
expect-stored best0 absent
expect-stored lvl1 absent
wait-frames 2
expect-text SectionInfo 5 / 6  FLAT 60 M
click PrevSection
wait-frames 3
expect-text SectionInfo 4 / 6  LANDING 12 M, HEIGHT -2 M, 20 DEG
expect-position LengthHandle 537 249 0 4
drag LengthHandle 537 249 729 249
wait-frames 12
expect-text SectionInfo 4 / 6  LANDING 21 M, HEIGHT -2 M, 20 DEG
click Undo
wait-frames 3
expect-text SectionInfo 4 / 6  LANDING 12 M, HEIGHT -2 M, 20 DEG
click EditorMore
wait-frames 2
click LengthField
wait-frames 2
key-hold 9
wait-frames 1
key-release 9
wait-frames 1
key-hold 9
wait-frames 1
key-release 9
wait-frames 1
expect-text LengthField LENGTH 99_
key-hold return
wait-frames 1
key-release return
wait-frames 2
expect-text LengthField LENGTH 32
expect-text EditorStatus LENGTH 32, NOT 99: sections[3].angle: too steep for so gentle a ramp; the lip would be a kink
click PlaceProp
wait-frames 2
expect-text DetailItem PROP 1 / 1  BARREL, FLAME AT 63 M
expect-text EditorStatus READY: SAVE OR RIDE
click NextItem
wait-frames 2
click NextItem
wait-frames 2
click NextItem
wait-frames 2
expect-text DetailItem CHECKPOINT 2 / 2  AT 106.5 M
expect-text RideFromHere RIDE FROM CHECKPOINT 2
click RideFromHere
wait-until 10 expect-active Gameplay true
wait-until 60 expect-active CompletePanel true
wait 1
click Home
wait-until 5 expect-active CourseEditPanel true
wait-frames 2
expect-text SectionInfo 5 / 6  FLAT 60 M
click RideCourse
wait-until 10 expect-active Gameplay true
wait-until 90 expect-active CompletePanel true
wait 1
click Home
wait-until 5 expect-active CourseEditPanel true
click EditorClose
wait-frames 2
expect-text Course0 MY COURSE 1
quit
)";
    ASSERT_EQ(runScript(script, "--autopilot"), 0) << output();
    // From the start, from the second checkpoint (past every coin), and from the
    // start again: the checkpoint's ride leaves no restart behind for the next.
    const std::string fromStart = "result: level=0 finished=1 crashed=0 coins=30";
    const std::size_t first = output().find(fromStart);
    ASSERT_NE(first, std::string::npos) << output();
    const std::size_t second = output().find("result: level=0 finished=1 crashed=0 coins=0 ", first);
    ASSERT_NE(second, std::string::npos) << output();
    EXPECT_NE(output().find(fromStart, second), std::string::npos) << output();
    const auto saved = courses::load(courses::list(courses::folderIn(dir_)).at(0).file);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->props.size(), 1u);
    EXPECT_EQ(saved->props[0].kind, "barrel");
    EXPECT_EQ(saved->sections[3].length, 32.0f);
    const auto listed = courses::list(courses::folderIn(dir_));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].file.filename(), "my-course-1.toml");
    EXPECT_TRUE(courses::load(listed[0].file));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ghosts"));  // no ghost stood in for level 0's
}

// Arrows and Return alone: the list opens with NEW COURSE in focus, a course
// opens with the next-section button in focus, and the panel is walked from
// there. As everywhere, the first key after a pointer only shows the focus.
TEST_F(CourseEditorRun, TheKeyboardAloneMakesChanges) {
    const std::string press = "wait-frames 1\nkey-hold {k}\nwait-frames 2\nkey-release {k}\nwait-frames 2\n";
    auto key = [&](const std::string& k) {
        std::string step = press;
        for (std::size_t at; (at = step.find("{k}")) != std::string::npos;) step.replace(at, 3, k);
        return step;
    };
    const std::string script = "load Editor\nwait-frames 3\n" + key("down") + key("return") +
                               "expect-active CourseEditPanel true\n" + key("down") + key("return") +
                               "expect-text SectionInfo 2 / 3  FLAT 60 M\n" + key("left") + key("return") +
                               "expect-text SectionInfo 1 / 2  FLAT 60 M\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();
}

// A field typed into: the arrows nudge it a grid step, Escape leaves it as it
// was, Return keeps it, and its nudges are one step to undo.
TEST_F(CourseEditorRun, AFieldIsNudgedKeptOrLeftAsItWas) {
    const std::string script = R"(load Editor
wait-frames 3
click NewCourse
wait-frames 2
click AddGap
click EditorMore
wait-frames 2
expect-text LengthField WIDTH 4
click LengthField
wait-frames 2
key-hold up
wait-frames 1
key-release up
wait-frames 1
key-hold up
wait-frames 1
key-release up
wait-frames 1
expect-text LengthField WIDTH 5_
key-hold escape
wait-frames 1
key-release escape
wait-frames 1
expect-text LengthField WIDTH 4
expect-text EditorStatus WIDTH AS IT WAS
click LengthField
wait-frames 2
key-hold right
wait-frames 1
key-release right
wait-frames 1
key-hold right
wait-frames 1
key-release right
wait-frames 1
key-hold return
wait-frames 1
key-release return
wait-frames 2
expect-text LengthField WIDTH 5
click DetailUndo
wait-frames 2
expect-text LengthField WIDTH 4
click DetailBack
wait-frames 2
expect-active EditorSidePanel true
quit
)";
    ASSERT_EQ(runScript(script), 0) << output();
}

// The view by pointer: a tap selects the section under it, a thing placed
// comes into view, a drag on nothing pans, and a thing's handle drags it along
// the course as one undo step.
TEST_F(CourseEditorRun, TheViewSelectsPansAndMovesThings) {
    const std::string script = R"(load Editor
wait-frames 3
click NewCourse
wait-frames 2
click AddKicker
wait-frames 3
click CourseViewArea
wait-frames 3
expect-text SectionInfo 3 / 4  FLAT 60 M
click EditorMore
wait-frames 2
click PlaceProp
wait-frames 3
expect-text DetailItem PROP 1 / 1  BARREL, FLAME AT 73 M
expect-position ItemHandle 442 388 0 4
drag CourseViewArea 600 150 400 150
wait-frames 12
expect-position ItemHandle 215 388 0 4
drag ItemHandle 215 388 279 368
wait-frames 12
expect-text DetailItem PROP 1 / 1  BARREL, FLAME AT 76.5 M
expect-text ItemHeightField UP 0
click DetailUndo
wait-frames 2
expect-text DetailItem PROP 1 / 1  BARREL, FLAME AT 73 M
quit
)";
    ASSERT_EQ(runScript(script), 0) << output();
}

// Past eight courses MY COURSES turns in pages; the rows keep their names.
TEST_F(CourseEditorRun, MoreThanEightCoursesArePaged) {
    for (int i = 0; i < 10; ++i) {
        levels::LevelData course = editor::CourseDraft::newCourse(levels::Theme::Canyon, "C" + std::to_string(i));
        editor::CourseDraft d(std::move(course));
        for (std::size_t s = 0; s < 2; ++s) {
            d.select(s);
            while (d.addCoins()) {
            }
            d.addCheckpoint();
        }
        const auto folder = courses::folderIn(dir_);
        ASSERT_TRUE(courses::save(courses::newFileFor(folder, d.course().name), d.course()));
    }
    const std::string script = R"(load Editor
wait-frames 3
expect-text Course0 C0
expect-text Course7 C7
expect-text CoursesPage PAGE 1 / 2
click CoursesNext
wait-frames 2
expect-text Course0 C8
expect-text Course1 C9
expect-active Course2 false
expect-text CoursesPage PAGE 2 / 2
click Course1
wait-frames 2
expect-text CourseName C9
click EditorClose
wait-frames 2
expect-text CoursesPage PAGE 2 / 2
click CoursesPrev
wait-frames 2
expect-text Course0 C0
quit
)";
    ASSERT_EQ(runScript(script), 0) << output();
}

}  // namespace
