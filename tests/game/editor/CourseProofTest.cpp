// A course's proof: the ride results read from the headless runs' lines, the
// verdict over every bike (proven only when all finish, else the first place a
// bike failed), the medal times proposed from it, and its record kept by the
// exact text of the course.
#include "game/editor/CourseProof.h"

#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelWriter.h"
#include "game/editor/CourseDraft.h"
#include "game/editor/CourseRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using proof::BikeRide;
using proof::Ride;

TEST(CourseProof, ReadsTheRideLinesAndNothingElse) {
    const auto r = proof::readResult("result: level=0 finished=1 crashed=0 coins=30 time=41.2 x=377.4");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->finished);
    EXPECT_FALSE(r->crashed);
    EXPECT_EQ(r->coins, 30);
    EXPECT_FLOAT_EQ(r->time, 41.2f);
    EXPECT_FLOAT_EQ(r->x, 377.4f);
    // The error screen's line, from before the place was reported, reads as a ride that never started.
    const auto old = proof::readResult("result: level=3 finished=0 crashed=0 coins=0 time=0.0");
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->finished);
    EXPECT_EQ(old->x, 0.0f);
    for (const char* line : {"", "result:", "result: level=0 finished=1 crashed=0 coins=30", "ride: x=12.5",
                             "result: level=0 finished=1 crashed=0 coins=30 time=nan x=1",
                             "[warn] result: level=0 finished=1 crashed=0 coins=30 time=1 x=1"}) {
        EXPECT_FALSE(proof::readResult(line)) << line;
    }
    EXPECT_EQ(proof::readProgress("ride: x=152.5"), 152.5f);
    EXPECT_FALSE(proof::readProgress("ride: x="));
    EXPECT_FALSE(proof::readProgress("result: level=0 finished=1 crashed=0 coins=30 time=41.2 x=377.4"));
}

// Flat, kicker, gap, flat, finish, with its coins and checkpoints on the flats.
levels::LevelData kickerCourse() {
    editor::CourseDraft d(editor::CourseDraft::newCourse(levels::Theme::Canyon, "JUDGED"));
    d.addSection(levels::SectionType::Kicker);  // section 2, after the first flat
    d.addSection(levels::SectionType::Gap);     // section 3
    for (std::size_t s : {0u, 3u}) {
        d.select(s);
        while (d.addCoins()) {
        }
        d.addCheckpoint();
    }
    EXPECT_EQ(d.verdict(), "");
    return d.course();
}

TEST(CourseProof, ProvenOnlyWhenEveryBikeFinishesElseTheFirstPlaceOneFailed) {
    const levels::LevelData course = kickerCourse();
    const Ride done{BikeRide{true, false, 30, 40.0f, 300.0f}, 290.0f};
    const Ride slower{BikeRide{true, false, 30, 42.5f, 300.0f}, 290.0f};
    // The gap begins at 35 + 8 = 43 m along: sections of 60 and 8 from -25.
    const Ride crashedInGap{BikeRide{false, true, 4, 9.0f, 45.0f}, 44.0f};
    const Ride stoppedLater{BikeRide{false, false, 10, 150.0f, 80.0f}, 80.0f};
    const Ride noResult{std::nullopt, 20.0f};

    const proof::Proof all = proof::judge(7, {done, slower, done, done}, course);
    EXPECT_TRUE(all.proven);
    EXPECT_EQ(all.print, 7u);
    EXPECT_FLOAT_EQ(all.time, 42.5f);  // the time every bike makes
    ASSERT_TRUE(all.medals);
    EXPECT_NE(proof::describe(all, course).find("PROVEN 42.5 S"), std::string::npos);

    const struct {
        std::vector<Ride> rides;
        int bike;
        bool crashed;
        float x;
        const char* said;
    } failures[] = {
        {{done, stoppedLater, crashedInGap, done}, 2, true, 45.0f, "NOT PROVEN: BIKE 3 CRASHED AT 45 M, SECTION 3 (GAP)"},
        {{done, stoppedLater, done, done}, 1, false, 80.0f, "NOT PROVEN: BIKE 2 STOPPED AT 80 M, SECTION 4 (FLAT)"},
        // A run that ended without a result stopped where it last said it was.
        {{noResult, crashedInGap, done, done}, 0, false, 20.0f, "NOT PROVEN: BIKE 1 STOPPED AT 20 M, SECTION 1 (FLAT)"},
    };
    for (const auto& f : failures) {
        const proof::Proof p = proof::judge(7, f.rides, course);
        EXPECT_FALSE(p.proven) << f.said;
        EXPECT_EQ(p.failBike, f.bike) << f.said;
        EXPECT_EQ(p.crashed, f.crashed) << f.said;
        EXPECT_FLOAT_EQ(p.failX, f.x) << f.said;
        EXPECT_FALSE(p.medals) << f.said;
        EXPECT_EQ(proof::describe(p, course), f.said);
    }
    EXPECT_FALSE(proof::judge(7, {}, course).proven);  // nothing ridden proves nothing
}

// The medals proposed always load: in order, on the half second, and bronze
// the target unless the target is not past silver.
TEST(CourseProof, ProposedMedalsFollowTheRuleAndLoad) {
    const struct {
        float time;
        float target;
        levels::Medals expected;
    } cases[] = {
        {40.8f, 50.0f, {38.0f, 42.0f, 50.0f}},   // level 0's autopilot time: 38.5 / 42 / 50 shipped
        {48.9f, 50.0f, {45.5f, 50.5f, 53.5f}},   // level 3's: 46 / 50.5 / 53.5 shipped
        {17.3f, 50.0f, {16.0f, 18.0f, 50.0f}},
        {0.4f, 50.0f, {0.5f, 1.0f, 50.0f}},      // never 0
        {150.0f, 50.0f, {141.0f, 154.5f, 157.5f}},  // the autopilot's time limit
    };
    for (const auto& c : cases) {
        const levels::Medals m = proof::proposeMedals(c.time, c.target);
        EXPECT_FLOAT_EQ(m.gold, c.expected.gold) << c.time;
        EXPECT_FLOAT_EQ(m.silver, c.expected.silver) << c.time;
        EXPECT_FLOAT_EQ(m.bronze, c.expected.bronze) << c.time;
    }
    // They load as a course's own, and setting the same again is no change to undo.
    editor::CourseDraft d(kickerCourse());
    ASSERT_TRUE(d.setMedals(proof::proposeMedals(48.9f, 50.0f)));
    EXPECT_FALSE(d.setMedals(proof::proposeMedals(48.9f, 50.0f)));
    EXPECT_EQ(d.verdict(), "");
    std::string error;
    const auto loaded = levels::loadLevelText(levels::writeLevelText(d.course()), "proposed.toml", &error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_TRUE(loaded->medals);
    EXPECT_FLOAT_EQ(loaded->medals->silver, 50.5f);
}

TEST(CourseProof, TheRecordBelongsToTheExactText) {
    const std::filesystem::path records =
        std::filesystem::temp_directory_path() / ("stuntline-records-" + std::to_string(::getpid()));
    std::filesystem::remove_all(records);
    const std::string text = levels::writeLevelText(kickerCourse());
    const std::uint64_t print = proof::fingerprint(text);
    EXPECT_NE(proof::fingerprint(text + " "), print);
    EXPECT_EQ(proof::fingerprintName(print).size(), 16u);

    proof::Proof p = proof::judge(print, {Ride{BikeRide{true, false, 30, 41.2f, 300.0f}, 0.0f}}, kickerCourse());
    std::string error;
    ASSERT_TRUE(courses::saveProof(records, p, &error)) << error;
    const auto back = courses::loadProof(records, print);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->proven);
    EXPECT_FLOAT_EQ(back->time, 41.2f);
    ASSERT_TRUE(back->medals);
    EXPECT_EQ(back->medals->gold, p.medals->gold);
    EXPECT_FALSE(courses::loadProof(records, print + 1));  // a changed course has no proof

    // A damaged record is no proof at all, never a half-read one.
    std::ofstream(courses::recordFolder(records, print) / "proof.txt") << "proven = 1\ntime = fast\n";
    EXPECT_FALSE(courses::loadProof(records, print));
    std::filesystem::remove_all(records);
}

}  // namespace
