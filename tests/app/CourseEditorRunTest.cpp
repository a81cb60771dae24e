// The course editor driven as a player drives it: a course made from the
// level select's MY COURSES, ridden to the finish and back in the editor,
// saved in courses/ and listed, with none of the twenty levels' unlocks or
// best times touched by the ride.
#include "tests/app/GameRun.h"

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
click EditorClose
wait-frames 2
expect-text Course0 MY COURSE 1
quit
)";
    ASSERT_EQ(runScript(script, "--autopilot"), 0) << output();
    EXPECT_NE(output().find("result: level=0 finished=1 crashed=0 coins=30"), std::string::npos) << output();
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

}  // namespace
