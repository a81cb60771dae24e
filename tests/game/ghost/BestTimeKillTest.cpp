// A new best time and its ghost are stored together: a finish killed at any
// write of the store, followed by the next start's look at the ghosts, leaves
// the old best with the old ghost or the new best with the new ghost.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/StoredSettings.h"
#include "game/ghost/GhostFile.h"
#include "game/ghost/RunRecorder.h"
#include "game/riding/BikeController.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillAtWrite.h"

#include <gtest/gtest.h>

namespace {

// Sets up a best of 50 with its ghost, then repeats a finish at 42 that is killed at one write
// after another. The first callback rides on a bare bike with controller and recorder; the second
// reopens the store, settles leftover ghosts and checks that time and ghost belong together.
constexpr int kLevel = 3;
const sl::PrefsOptions kQuiet{.checkpointInterval = std::chrono::hours(1), .retryInterval = std::chrono::hours(1)};

TEST(BestTimeKills, TheTimeAndItsGhostGoTogether) {
    sl::test::TempDir dir;
    const std::filesystem::path file = dir / "settings.db";
    keys::best(kLevel).set(*sl::Prefs::open(file, kQuiet), 50.0f);
    StoredGhost old{kLevel, 0, 50.0f, GhostRecording(0.0f)};
    old.recording.append(GhostPose{});
    ASSERT_TRUE(ghostfile::save(dir.path(), old));

    int newPairs = 0;
    const int points = sl::test::killAtEveryWrite(
        dir.path(),
        [&] {
            resetSharedFieldsForTests();
            sl::Engine engine;
            sl::PhysicsWorld::ensure(engine);
            engine.addSystem(std::make_unique<sl::StoredSettings>(sl::Prefs::open(file, kQuiet), dir.path()));
            sl::GameObject& bike = engine.createObject("riding bike");
            bike.addComponent<BikeController>();
            bike.addComponent<RunRecorder>();
            MenuStatics::LevelNo = kLevel;
            // Two frames make the whole ride: one with the clock at 0, then one with the clock at
            // 42 and the finish raised. The 42 beats the stored 50, so the run counts as a new
            // best.
            timerStatics::tmer = 0.0f;
            engine.frame(1.0f / 60.0f);
            timerStatics::tmer = 42.0f;
            BodyTriggerStatics::finish = true;
            engine.frame(1.0f / 60.0f);
            return keys::best(kLevel).get(sl::storedSettings(engine)) == 42.0f ? 0 : 1;
        },
        [&](long long n) {
            auto prefs = sl::Prefs::open(file, kQuiet);
            // Has to come before the load: a kill after the time was stored but before the rename
            // leaves the new ghost under its .new name, and load would still return the old one.
            ghostfile::settleLeftovers(dir.path(), [&](int level) { return keys::best(level).get(*prefs); });
            const float best = keys::best(kLevel).get(*prefs);
            const auto ghost = ghostfile::load(dir.path(), kLevel);
            ASSERT_TRUE(ghost.has_value()) << "killed at write " << n;
            EXPECT_EQ(ghost->bestTime, best) << "killed at write " << n;
            EXPECT_TRUE(best == 50.0f || best == 42.0f) << best;
            EXPECT_FALSE(std::filesystem::exists(ghostfile::pathFor(dir.path(), kLevel).string() + ".new"));
            newPairs += best == 42.0f;
        });
    EXPECT_GT(points, 1);
    // At least one kill must leave the new pair, or only the old one was ever tested.
    EXPECT_GT(newPairs, 0);
}

}  // namespace
