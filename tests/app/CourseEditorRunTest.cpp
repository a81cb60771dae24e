// The course editor driven as a player drives it: a course made from the
// level select's MY COURSES, proven, ridden to the finish and back in the
// editor where it was left, reshaped by a handle and a typed value, given a
// prop, ridden from its second checkpoint, saved in courses/ and listed with
// its proof and best time, with none of the twenty levels' unlocks or best
// times touched by the rides; a course the autopilot cannot finish named where
// it fails; courses shared by export, a drop on the window and --import-course.
#include "tests/app/GameRun.h"

#include "game/editor/CourseDraft.h"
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
        std::string s = "click NewCourse\nwait-frames 2\nexpect-text CoinsLeft COINS LEFT 30\nclick AddKicker\nclick AddGap\n";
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
expect-text CoinsLeft COINS LEFT 0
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
)" + makeCourse() + R"(click Undo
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
expect-active EditorDetailPanel true
expect-text RideFromHere RIDE FROM CHECKPOINT 2
click DetailBack
wait-frames 2
expect-active EditorSidePanel true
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
expect-text AngleHandle LIP
click AddGap
wait-frames 3
expect-text LengthHandle < WIDTH >
click RemoveSection
wait-frames 3
expect-text LengthHandle < LENGTH >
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
