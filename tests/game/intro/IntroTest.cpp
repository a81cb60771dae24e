// The intro's camera sequence as the start scene builds it, run frame by
// frame in a headless engine: the six steps at their times, one camera at a
// time, the first-run mark only at the very end, and the title's dust.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/PathFollower.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/StoredSettings.h"
#include "game/intro/KeyframeAnimator.h"
#include "game/intro/startscene.h"
#include "game/intro/startsceneeffect.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Most tests here start the game's own start scene in a headless engine on a temporary data folder
// and step it to chosen moments, then look at which objects and components are on. The fixture
// counts the seconds played since the last start, and its start() can be called again on the same
// folder to act as a second launch, with the stored mark carried over. The final test needs no
// scene and calls the dust component's collision handler directly.
constexpr float kFrame = 1.0f / 60.0f;

class Intro : public ::testing::Test {
protected:
    // The folder is removed before start(), so each test begins as a fresh install. Calling
    // start() alone keeps whatever was stored.
    void SetUp() override {
        resetSharedFieldsForTests();
        std::filesystem::remove_all(dir());
        start();
    }
    void TearDown() override {
        // The engine goes first, so nothing is still using the data folder when it is deleted.
        engine_.reset();
        std::filesystem::remove_all(dir());
        resetSharedFieldsForTests();
    }
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / ("stuntline-intro-" + std::to_string(::getpid()));
    }
    // A program start on this data directory, opening the start scene.
    void start() {
        // The old engine is destroyed before the new one is built, so two never share the data
        // folder.
        engine_.reset();
        engine_ = std::make_unique<sl::Engine>();
        sl::app::Options options;
        options.headless = true;
        options.dataDir = dir().string();
        sl::app::addCoreSystems(*engine_, options);
        engine_->addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        scenes::registerGameScenes(*engine_);
        ASSERT_TRUE(engine_->loadScene(scenes::kStartSceneName));
        // Times in the tests count from the scene's load, so a second start begins again at zero.
        seconds_ = 0.0f;
    }
    sl::Engine& engine() { return *engine_; }
    sl::Prefs& prefs() { return sl::storedSettings(*engine_); }
    void frame() {
        engine_->frame(kFrame);
        seconds_ += kFrame;
    }
    // Stops at the frame nearest the given time. The half frame absorbs rounding in the summed
    // seconds: 5.05 s is 303 frames, whether the sum lands just under or just over. A time already
    // passed runs nothing.
    void runUntil(float seconds) {
        while (seconds_ + kFrame * 0.5f < seconds) frame();
    }
    sl::GameObject& object(const char* name) {
        // The plain lookup would not do, since many of the objects asked for are switched off at
        // that moment.
        sl::GameObject* o = engine_->findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Counts the parents too, so an object under a switched-off parent is not active even if its
    // own switch is on.
    bool active(const char* name) { return object(name).activeInHierarchy(); }
    int activeCameras() {
        int n = 0;
        for (const char* cam : {"cam", "cam1", "cam2", "cam3"}) n += active(cam) ? 1 : 0;
        return n;
    }

    std::unique_ptr<sl::Engine> engine_;
    float seconds_ = 0.0f;
};

TEST_F(Intro, TheStepsRunAtTheirTimesWithExactlyOneCameraOnAtEveryFrame) {
    frame();
    ASSERT_TRUE(active("StartScene")) << "a fresh install opens on the intro";
    EXPECT_FALSE(active("MenuCanvas"));
    EXPECT_FALSE(active("MenuBackground"));
    // The components are looked up once and kept, as the same objects live through the whole
    // sequence and only their enabled state changes.
    sl::GameObject& heli = object("heli");
    auto* liftOff = heli.getComponent<KeyframeAnimator>();
    auto* path = heli.getComponent<sl::PathFollower>();
    auto* title = object("GameName").getComponent<sl::Rigidbody>();
    auto* own = object("StartScene").getComponent<KeyframeAnimator>();

    struct Check {
        float at;
        const char* camera;
        bool liftOff, path, sky, own, titleKinematic;
    };
    // The checks sit 0.05 s, or three frames, to either side of a change. The changes fall at
    // about 5.0, 5.1, 8.6, 10.6, 15.6 and 20.6 s, and the last is checked after the loop. The path
    // runs from 5.1 to 10.6 s across two cameras, and the title stops being kinematic at 15.6 s.
    const Check checks[] = {
        {4.95f, "cam", true, false, false, false, true},   {5.05f, "cam", false, false, false, false, true},
        {5.15f, "cam1", false, true, false, false, true},  {8.55f, "cam1", false, true, false, false, true},
        {8.65f, "cam", false, true, true, false, true},    {10.55f, "cam", false, true, true, false, true},
        {10.65f, "cam2", false, false, false, true, true}, {15.55f, "cam2", false, false, false, true, true},
        {15.65f, "cam3", false, false, false, true, false}, {20.55f, "cam3", false, false, false, true, false},
    };
    for (const Check& c : checks) {
        // Stepped here instead of with runUntil so that the cameras are counted after every frame.
        // A single frame with none or two on would slip past checks made only at the listed times.
        while (seconds_ + kFrame * 0.5f < c.at) {
            frame();
            ASSERT_EQ(activeCameras(), 1) << "at " << seconds_ << " s";
        }
        EXPECT_TRUE(active(c.camera)) << c.at;
        EXPECT_EQ(liftOff->enabled(), c.liftOff) << c.at;
        EXPECT_EQ(path->enabled(), c.path) << c.at;
        EXPECT_EQ(active("sky"), c.sky) << c.at;
        EXPECT_EQ(own->enabled(), c.own) << c.at;
        EXPECT_EQ(title->isKinematic(), c.titleKinematic) << c.at;
        // The mark must not be stored at any step before the last, or a player who left early
        // would not see the intro again.
        EXPECT_FALSE(keys::Scene.has(prefs())) << c.at;
        EXPECT_FALSE(active("Loading")) << c.at;
    }
    EXPECT_FALSE(active("Puzzle"));
    runUntil(20.65f);
    EXPECT_EQ(keys::Scene.get(prefs()), 1.0f);
    EXPECT_TRUE(active("Loading"));
    // Needs the physics to have run: the title is let go at 15.6 s and has to reach the floor by
    // now.
    EXPECT_TRUE(active("Effect")) << "the title has landed on the canyon floor";
}

TEST_F(Intro, TheThirdViewTakesTheMarkersPoseAndTheHelicopterFliesItsPath) {
    runUntil(5.15f);
    const sl::Vec3 before = object("heli").transform().position();
    runUntil(8.65f);
    // The path has been on for 3.5 s between the two positions.
    EXPECT_GT(glm::length(object("heli").transform().position() - before), 40.0f);
    const sl::Transform& cam = object("cam").transform();
    const sl::Transform& view1 = object("View1").transform();
    EXPECT_LT(glm::length(cam.position() - view1.position()), 0.1f);
    // A quaternion and its negative are the same rotation, hence the absolute value. Above 0.999
    // the two differ by about 5 degrees at most.
    EXPECT_GT(std::abs(glm::dot(cam.rotation(), view1.rotation())), 0.999f);
    runUntil(12.0f);
    const sl::Vec3 hovering = object("heli").transform().position();
    runUntil(13.0f);
    // Both times are after the path was switched off at 10.6 s, so the position is compared
    // exactly, without a tolerance.
    EXPECT_EQ(object("heli").transform().position(), hovering) << "the path follower is off in view 4";
}

TEST_F(Intro, LeavingBeforeTheEndShowsItAgainAndTheEndsMarkOpensTheMenuNextTime) {
    // Just short of the last step at 20.6 s, so the mark is not stored yet.
    runUntil(20.4f);
    EXPECT_FALSE(keys::Scene.has(prefs()));
    start();  // the player quit just before the end
    frame();
    EXPECT_TRUE(active("StartScene"));
    EXPECT_TRUE(active("cam"));
    EXPECT_FALSE(active("MenuCanvas"));
    runUntil(20.7f);
    EXPECT_EQ(keys::Scene.get(prefs()), 1.0f);
    start();  // quit during the loading screen, before the puzzle was solved
    frame();
    EXPECT_TRUE(active("MenuCanvas"));
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_TRUE(active("MenuBackground"));
    EXPECT_FALSE(active("FirstRun"));
    // Looks among inactive objects as well, so null means that it does not exist, not merely that
    // it is off.
    EXPECT_EQ(engine().findIncludingInactive("StartScene"), nullptr) << "the first-run content is never built";
    EXPECT_EQ(engine().findIncludingInactive("Tile0"), nullptr);
}

TEST_F(Intro, TheLoadingScreenHandsOverToThePuzzleWithNoIntroCameraLeft) {
    runUntil(20.7f);
    runUntil(23.0f);
    EXPECT_FALSE(active("StartScene"));
    EXPECT_TRUE(active("Puzzle"));
    EXPECT_TRUE(active("Tile0"));
    EXPECT_FALSE(active("MenuCanvas"));
    // The one-camera rule holds only while the intro runs. From here a leftover camera would
    // compete with the puzzle's view.
    EXPECT_EQ(activeCameras(), 0);
}

// The dust reacts to the canyon floor only.
TEST(IntroEffect, OnlyObject188SetsTheDustOffAndASecondLandingKeepsItOn) {
    sl::Engine engine;
    sl::GameObject& title = engine.createObject("GameName");
    sl::GameObject& dust = engine.createObject("Effect");
    // Starts switched off, so that the first landing has something to change.
    dust.setActive(false);
    auto& effect = title.addComponent<startsceneeffect>();
    effect.Effect = &dust;
    // Calls the handler as a landing would, without physics. Only the object that was hit is
    // filled in, and the collision lives just for the call.
    auto hit = [&](const char* name) {
        sl::GameObject& other = engine.createObject(name);
        sl::Collision c;
        c.gameObject = &other;
        effect.onCollisionEnter(c);
    };
    // Near misses in letter case, a trailing space and a cut-off name, so only an exact match of
    // the whole name will do.
    for (const char* other : {"Ground", "object188", "Object188 ", "Kicker", "Object18"}) {
        hit(other);
        EXPECT_FALSE(dust.activeSelf()) << other;
    }
    hit("Object188");
    EXPECT_TRUE(dust.activeSelf());
    hit("Object188");
    // A later landing on something else must not switch the dust off again.
    hit("Kicker");
    EXPECT_TRUE(dust.activeSelf());
}

}  // namespace
