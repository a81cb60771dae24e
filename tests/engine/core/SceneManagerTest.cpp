// Scene loads take effect at the end of the frame and keep survivors.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A component asks for a new scene from inside its own update and then probes the old one, which
// lets the tests tell a queued load from an immediate one. Builder lambdas registered under a name
// and an index fill each scene; loadScene only asks for one of them, and the engine's frame or an
// explicit applyPendingSceneLoad runs it. Results leave through pointers and captures to locals of
// the test, since the component is gone once its scene is replaced. The random tests pin down the
// seeded generator's bounds and its exact sequence.
struct LoadOnUpdate : sl::Behaviour {
    std::string target;
    bool* objectStillThereAfterRequest = nullptr;
    int* valueWrittenAfterRequest = nullptr;
    void update() override {
        if (target.empty()) return;
        // Both pointers below are written through unchecked, so whoever sets target must set them
        // too; an empty target returns before they are needed.
        engine().loadScene(target);
        *objectStillThereAfterRequest = engine().find("fromA") != nullptr;
        *valueWrittenAfterRequest = 7;  // like a stored key written after the request
        target.clear();
    }
};

TEST(SceneManager, LoadRequestedInAFrameTakesEffectAtItsEndAndKeepsSurvivors) {
    sl::Engine engine;
    bool stillThere = false;
    int written = 0;
    int valueSeenByB = -1;
    engine.registerScene("A", 0, [&](sl::Engine& e) {
        auto& o = e.createObject("fromA");
        auto& l = o.addComponent<LoadOnUpdate>();
        l.target = "B";
        l.objectStillThereAfterRequest = &stillThere;
        l.valueWrittenAfterRequest = &written;
    });
    engine.registerScene("B", 2, [&](sl::Engine& e) {
        e.createObject("fromB");
        // Copied while B is being built: 7 shows the build came after update had finished its
        // writes, 0 would mean loadScene built B on the spot.
        valueSeenByB = written;
    });
    engine.loadScene("A");
    auto& survivor = engine.createObject("survivor");
    survivor.setSurvivesLoad(true);
    // Not marked as a survivor itself: it is kept because its parent is.
    engine.createObject("survivorChild", &survivor);

    // One frame covers both loads: A is built before the first phase, its component asks for B
    // during update, and B is built as the frame ends. The survivor therefore outlasts two loads.
    engine.frame(0.02f);
    EXPECT_TRUE(stillThere) << "the old scene lives until the end of the frame";
    EXPECT_EQ(valueSeenByB, 7) << "work after the request is done before the new scene starts";
    EXPECT_EQ(engine.activeSceneName(), "B");
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_EQ(engine.findIncludingInactive("fromA"), nullptr);
    EXPECT_NE(engine.find("fromB"), nullptr);
    EXPECT_NE(engine.find("survivor"), nullptr);
    EXPECT_NE(engine.find("survivorChild"), nullptr);
}

TEST(SceneManager, LoadByBuildIndexAndUnknownScenes) {
    sl::Engine engine;
    int builds = 0;
    engine.registerScene("Game", 2, [&](sl::Engine&) { ++builds; });
    EXPECT_TRUE(engine.loadScene(2));
    engine.applyPendingSceneLoad();
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    EXPECT_FALSE(engine.loadScene(9));
    EXPECT_EQ(engine.activeSceneName(), "Game");
}

TEST(Random, SeededRangeIsReproducibleAndHalfOpen) {
    sl::Random a(5), b(5);
    bool sawTop = false;
    for (int i = 0; i < 500; ++i) {
        const int v = a.range(0, 3);
        EXPECT_EQ(v, b.range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.range(4, 4), 4);
}

// A seed's numbers are the game's own arithmetic on the generator's standard
// sequence, not a C++ library's distributions, so the browser build (another
// library) lays out the same world as the desktop: these are what both draw.
TEST(Random, ASeedDrawsTheSameNumbersInEveryBuild) {
    sl::Random r(5);
    std::vector<int> picks;
    for (int i = 0; i < 6; ++i) picks.push_back(r.range(0, 1000));
    EXPECT_EQ(picks, (std::vector<int>{221, 55, 870, 831, 206, 363}));
    std::vector<float> spread;
    // These continue the generator after the six integer draws, so adding or removing a draw above
    // changes the expected floats.
    for (int i = 0; i < 3; ++i) spread.push_back(r.range(-2.0f, 2.0f));
    EXPECT_EQ(spread, (std::vector<float>{1.67444372f, 1.91778016f, -0.0463551283f}));
    for (int i = 0; i < 200; ++i) {
        // The width of this range is 2^32 - 1, too large for an int, so int arithmetic on the
        // bounds would overflow.
        const int wide = r.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
        const float unit = r.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
}

}  // namespace

namespace {

TEST(SceneManager, LoadBetweenFramesWaitsForTheNextFrameOrAnExplicitApply) {
    sl::Engine engine;
    engine.registerScene("A", 0, [](sl::Engine& e) {
        auto& root = e.createObject("root");
        for (int i = 0; i < 20; ++i) e.createObject("child" + std::to_string(i), &root);
        e.createObject("other");
    });
    engine.registerScene("B", 1, [](sl::Engine& e) { e.createObject("b"); });
    engine.loadScene("A");
    EXPECT_EQ(engine.objectCount(), 0u) << "nothing is built when the load is asked for";
    engine.applyPendingSceneLoad();
    // One root, its 20 children and one other object make 22.
    EXPECT_EQ(engine.objectCount(), 22u);

    engine.loadScene("B");
    EXPECT_NE(engine.find("child7"), nullptr) << "the old scene stays until the load is applied";
    engine.frame(0.02f);
    EXPECT_EQ(engine.objectCount(), 1u) << "the next frame applies it before its first phase";
    EXPECT_NE(engine.find("b"), nullptr);
    EXPECT_EQ(engine.activeSceneName(), "B");
}

}  // namespace
