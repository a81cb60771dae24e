// The riding scene's actions that store several keys, each killed at every
// write of the store: a skip (500 coins, the next level, a fresh start), the
// complete panel opening (the run's coins and the next level) and a checkpoint
// entered (the flag and its place). After any kill the store holds all of an
// action or none of it.
#include "LevelScene.h"

#include "game/riding/CheckPointController.h"
#include "game/riding/GameplayLock.h"
#include "game/state/Keys.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/support/KillAtWrite.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using runtest::LevelScene;
using runtest::RunWorld;

// The hour-long intervals outlast a case, so no timed checkpoint or retry adds writes of its own
// to those being counted.
const sl::PrefsOptions kQuiet{.checkpointInterval = std::chrono::hours(1), .retryInterval = std::chrono::hours(1)};

// Field order matters: the case table fills it by position. The floats compare exactly, which
// holds because the cases use whole numbers.
struct StoredState {
    float coins, checkpoint, checkpointX;
    int nextLevel;
    bool operator==(const StoredState&) const = default;
};

// lvl(5) is the key that changes when the level ridden is LevelNo 4.
StoredState storedState(const sl::Prefs& prefs) {
    return {keys::highscore.get(prefs), keys::CheckPoint.get(prefs), keys::CheckPointX.get(prefs),
            keys::lvl(5).get(prefs)};
}

TEST(RunActionKills, EachActionIsStoredWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::function<void(RunWorld&, LevelScene&)> act;
        StoredState before, after;
    };
    // A skip takes 800 - 500 = 300 coins and turns CheckPoint from 1 to 0.
    const Case cases[] = {
        {"skip level",
         [](RunWorld& w, LevelScene& scene) { w.duringFrame([&] { scene.gameplay->GamePlayButtons("Skiplevel"); }); },
         {800, 1, 0, 0},
         {300, 0, 0, 1}},
        {"complete panel",
         [](RunWorld& w, LevelScene& scene) {
             // Both components must be on the panel before GameComplete opens it, since the coins
             // are credited on activation: 800 + 35 = 835.
             scene.completePanel->addComponent<failcompleteCoins>();
             scene.completePanel->addComponent<GameplayLock>();
             BodyTriggerStatics::Coincount = 35;
             w.duringFrame([&] { scene.gameplay->GameComplete(); });
         },
         {800, 1, 0, 0},
         {835, 1, 0, 1}},
        {"checkpoint entered",
         [](RunWorld& w, LevelScene&) {
             auto& checkpoints = w.object("riding bike").addComponent<CheckPointController>();
             sl::BoxCollider& marker = w.tagged("marker", "Checkpoint");
             w.frames(1);
             // Called directly because tagged() puts the marker far from the bike, at x = 1000 +
             // 100 * 0, the CheckPointX expected afterwards.
             checkpoints.onTriggerEnter(marker);
         },
         {800, 0, 0, 0},
         {800, 1, 1000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sl::test::TempDir dir;
        const std::filesystem::path file = dir / "settings.db";
        {
            // The inner block closes this handle before the action opens the same file. Keys not
            // set here read as 0.
            auto prefs = sl::Prefs::open(file, kQuiet);
            keys::highscore.set(*prefs, c.before.coins);
            keys::CheckPoint.set(*prefs, c.before.checkpoint);
        }
        int whole = 0;
        const int points = sl::test::killAtEveryWrite(
            dir.path(),
            [&] {
                RunWorld w;
                w.engine.addSystem(std::make_unique<sl::StoredSettings>(sl::Prefs::open(file, kQuiet), dir.path()));
                // Set after RunWorld, whose construction resets the shared fields, and before the
                // scene is built.
                MenuStatics::LevelNo = 4;
                LevelScene scene(w);
                w.frames(1);
                c.act(w, scene);
                return storedState(w.prefs()) == c.after ? 0 : 1;
            },
            [&](long long n) {
                // Opened afresh, so the state comes from the file and not from memory.
                const StoredState state = storedState(*sl::Prefs::open(file, kQuiet));
                whole += state == c.after;
                EXPECT_TRUE(state == c.before || state == c.after)
                    << "killed at write " << n << ": coins " << state.coins << ", CheckPoint " << state.checkpoint
                    << ", CheckPointX " << state.checkpointX << ", lvl5 " << state.nextLevel;
            });
        // Without these two checks the case could pass emptily: with no write inside the action to
        // be killed at, or with every kill leaving the state as before.
        EXPECT_GT(points, 1);
        EXPECT_GT(whole, 0);
    }
}

}  // namespace
