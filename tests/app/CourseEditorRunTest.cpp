// The course editor driven as a player drives it: a course made from the
// level select's MY COURSES, proven, ridden to the finish and back in the
// editor, saved in courses/ and listed with its proof and best time, with none
// of the twenty levels' unlocks or best times touched by the ride; a course
// the autopilot cannot finish named where it fails; courses shared by export,
// a drop on the window and --import-course.
#include "tests/app/GameRun.h"

#include "game/editor/CourseImport.h"
#include "game/editor/CourseProof.h"
#include "game/editor/CourseRecords.h"
#include "game/editor/CourseStore.h"
#include "game/state/NumberFormat.h"

#include <algorithm>

namespace {

class CourseEditorRun : public GameRun {
protected:
    // A course with a kicker, a gap and a landing, 30 coins and two
    // checkpoints, made with the side panel; `gapSteps` widens the gap and
    // `gapRise` raises its far side by that many grid steps.
    static std::string makeCourse(int gapSteps = 0, int gapRise = 0) {
        std::string s = "click NewCourse\nwait-frames 2\nclick AddKicker\nclick AddGap\n";
        for (int i = 0; i < gapSteps; ++i) s += "click LengthUp\n";
        for (int i = 0; i < gapRise; ++i) s += "click HeightUp\n";
        s += R"(click AddLanding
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
expect-text EditorStatus READY: SAVE OR RIDE
)";
        return s;
    }
    // The proof of the one course in the data folder, as it is saved now.
    std::optional<proof::Proof> proofOfTheCourse() const {
        const auto listed = courses::list(courses::folderIn(dir_));
        if (listed.size() != 1) return std::nullopt;
        const auto print = courses::printOfFile(listed[0].file);
        return print ? courses::loadProof(courses::recordsIn(dir_), *print) : std::nullopt;
    }
};

// PROVE, then SAVE, then a ride from MY COURSES to the complete panel: the
// list shows the proof, the ride's best time and its medal afterwards, and the
// next ride has the course's own ghost and best beside the clock.
TEST_F(CourseEditorRun, ACourseIsMadeProvenSavedAndRiddenFromMyCourses) {
    const std::string script = "load Editor\nwait-frames 3\n" + makeCourse() + R"(expect-text ProofVerdict
click ExportCourse
wait-frames 2
expect-text EditorStatus NOT EXPORTED: ONLY A PROVEN COURSE CAN BE EXPORTED; PROVE IT FIRST
click ProveCourse
wait-until 60 expect-text ProofVerdict PROVEN
expect-active ProofBar false
print-text ProofStatus
click SaveCourse
wait-frames 2
expect-text EditorStatus SAVED my-course-1.toml
expect-text ProofVerdict PROVEN
click EditorClose
wait-frames 2
expect-text Course0 MY COURSE 1
click Course0
wait-frames 2
click RideCourse
wait-until 10 expect-active Gameplay true
wait-until 90 expect-active CompletePanel true
wait 1
click Home
wait-until 5 expect-active CourseEditPanel true
expect-text ProofVerdict PROVEN
click EditorClose
wait-frames 2
print-text Course0Info
expect-stored best0 absent
click Course0
wait-frames 2
click RideCourse
wait-until 10 expect-active Gameplay true
wait-frames 3
expect-active Ghost true
expect-active RideBestBack true
quit
)";
    ASSERT_EQ(runScript(script, "--autopilot --log-level info"), 0) << output();
    const auto p = proofOfTheCourse();
    ASSERT_TRUE(p && p->proven && p->medals) << output();
    EXPECT_GT(p->time, 5.0f);
    // The medals proposed are the course's own now, and its best run is kept with its records.
    const auto listed = courses::list(courses::folderIn(dir_));
    const auto course = courses::load(listed[0].file);
    ASSERT_TRUE(course && course->medals);
    EXPECT_EQ(course->medals->gold, p->medals->gold);
    const auto best = courses::loadBest(courses::recordsIn(dir_), p->print, course->number);
    ASSERT_TRUE(best) << output();
    EXPECT_NE(output().find("Course0Info shows 'PROVEN " + formatF1(p->time) + " S · BEST " + formatF1(*best)),
              std::string::npos)
        << output();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ghosts"));  // the twenty levels' ghosts untouched
    EXPECT_FALSE(std::filesystem::exists(dir_ / "proof-rides"));  // the rides' own folders are gone
}

// A gap too wide for its kicker: the loader lets it be (some approach clears
// it), but the autopilot falls in, and the proof says where and shows it; a
// change to the course while it is proven stops the proof.
TEST_F(CourseEditorRun, AProofTheAutopilotCannotFinishNamesThePlaceItFails) {
    // A change while it runs stops it (the stuck bike rides out its time
    // limit, so this proof is still running two frames on).
    const std::string script = "load Editor\nwait-frames 3\n" + makeCourse(16, 6) + R"(click ProveCourse
wait-frames 2
expect-active ProofBar true
click AddFlat
wait-frames 2
expect-text ProofStatus PROOF STOPPED: THE COURSE CHANGED
expect-active ProofBar false
click Undo
click ProveCourse
wait-frames 2
wait-until 300 expect-text ProofVerdict NOT PROVEN
print-text ProofStatus
print-text EditorStatus
expect-active ProofFailMarker true
expect-text SectionInfo 3 / 6  GAP 12 M, HEIGHT 2 M
click ExportCourse
wait-frames 2
expect-text EditorStatus NOT EXPORTED: ONLY A PROVEN COURSE CAN BE EXPORTED; PROVE IT FIRST
click HeightDown
wait-frames 2
expect-active ProofFailMarker missing
expect-text ProofVerdict
quit
)";
    ASSERT_EQ(runScript(script, "--log-level info"), 0) << output();
    const auto p = proofOfTheCourse();
    ASSERT_TRUE(p && !p->proven) << output();
    EXPECT_GE(p->failX, 43.0f);  // on the gap, or in its pit
    EXPECT_LE(p->failX, 60.0f);
    EXPECT_NE(output().find("EditorStatus shows 'NOT PROVEN: BIKE "), std::string::npos) << output();
    EXPECT_NE(output().find(", SECTION 3 (GAP)'"), std::string::npos) << output();
}

// Export, then the file dropped on the window from another scene: its name is
// taken, so MY COURSES asks, and KEEP BOTH keeps both (and a ride after it
// comes back to its course, not to the import); a file dropped during a ride
// lets the ride go on and waits on MY COURSES; a missing or damaged copy is
// refused on screen, naming the damaged one's line and field, with the
// courses there unchanged.
TEST_F(CourseEditorRun, CoursesAreSharedByExportDropAndImport) {
    const std::filesystem::path exported = dir_ / "exports" / "my-course-1.toml";
    const std::filesystem::path damaged = dir_ / "damaged.toml";
    const std::string script = "load Editor\nwait-frames 3\n" + makeCourse() + R"(click ProveCourse
wait-frames 2
wait-until 60 expect-text ProofVerdict PROVEN
click ExportCourse
wait-frames 2
expect-text EditorStatus EXPORTED TO )" + exported.string() + R"(
load Menu
wait-frames 2
drop-file )" + exported.string() + R"(
wait-frames 3
expect-active CourseList true
expect-text ImportStatus A COURSE IS CALLED MY COURSE 1: REPLACE IT, KEEP BOTH OR CANCEL
expect-active ImportChoice true
click ImportKeepBoth
wait-frames 2
expect-active ImportChoice false
expect-text ImportStatus KEPT BOTH: MY COURSE 1 2 IS my-course-1-2.toml
expect-text Course1 MY COURSE 1 2
expect-text Course1Info NOT PROVEN YET
drop-file )" + damaged.string() + R"(
wait-frames 2
print-text ImportStatus
expect-active ImportOk true
click ImportOk
wait-frames 2
expect-active ImportPanel false
click Course0
wait-frames 2
click RideCourse
wait-until 10 expect-active ControllerCanvas true
click Pause
wait-until 5 expect-active PausePanel true
click Home
wait-until 5 expect-active CourseEditPanel true
expect-text CourseName MY COURSE 1
click RideCourse
wait-until 10 expect-active ControllerCanvas true
drop-file )" + exported.string() + R"(
wait-frames 3
expect-active Gameplay true
click Pause
wait-until 5 expect-active PausePanel true
click Home
wait-until 5 expect-active CourseEditor true
wait-frames 3
expect-active CourseList true
expect-active ImportChoice true
click ImportCancel
wait-frames 2
expect-text ImportStatus NOT IMPORTED: MY COURSE 1 IS AS IT WAS
quit
)";
    // No video over the pause panel: the ride is only gone into and out of.
    ASSERT_EQ(runScript(script, "--log-level info --set RemoveAD=1"), 0) << output();
    const std::string original = [&] {
        std::ifstream in(courses::folderIn(dir_) / "my-course-1.toml");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    std::ifstream exportedIn(exported);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(exportedIn)), {}), original);
    EXPECT_NE(output().find("ImportStatus shows 'NOT IMPORTED: damaged.toml: cannot open the course file"),
              std::string::npos)
        << output();

    // Taken in at start, from a copy with a wrong type: refused on screen, nothing changed.
    std::string bad = original;
    bad.replace(bad.find("length = 60"), 11, "length = \"sixty\"");
    std::ofstream(damaged) << bad;
    const int line = 1 + static_cast<int>(std::count(bad.begin(), bad.begin() + static_cast<std::ptrdiff_t>(bad.find("length = \"sixty\"")), '\n'));
    const std::string refused = "NOT IMPORTED: damaged.toml:" + std::to_string(line) +
                                ": sections[0].length: expected a number, found a string";
    const std::filesystem::path check = dir_ / "check.script";
    std::ofstream(check) << "wait-frames 3\nexpect-active CourseList true\nexpect-text ImportStatus " << refused
                         << "\nexpect-active ImportChoice false\nexpect-active ImportOk true\nquit\n";
    ASSERT_EQ(runGame("--import-course " + damaged.string() + " --script " + check.string()), 0) << output();
    EXPECT_EQ(courses::list(courses::folderIn(dir_)).size(), 2u);
}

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
    EXPECT_NE(output().find("result: level=0 finished=1 crashed=0 coins=30 time="), std::string::npos) << output();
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
