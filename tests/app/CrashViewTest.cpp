// What a player sees after a crash, in the real riding scene: the fail panel
// takes the lower part of the screen and the camera keeps the wreck above it,
// at every window shape, and the paid ways on look usable only when they are.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"
#include "game/riding/CameraFollow.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Rides the real game scene in a headless engine, forces a crash, then checks the fail panel that
// opens. Both tests go through crashAt, which builds the systems, stores the balance, loads the
// scene and steps frames by hand, so timing depends on frame counts and not on the wall clock. The
// game's shared static fields outlive an engine, so each pass resets them before it sets up its
// own.
constexpr float kFrame = 1.0f / 60.0f;

class CrashView : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() / ("stuntline-crash-view-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left if it ended before
        // TearDown.
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Rides level 0 for a few seconds at `size`, crashes and lets the panel open.
    void crashAt(sl::Engine& engine, sl::Vec2 size, float balance) {
        sl::app::Options options;
        options.headless = true;
        options.dataDir = dir_.string();
        resetSharedFieldsForTests();
        sl::app::addCoreSystems(engine, options);
        engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        engine.findSystem<sl::Input>()->setScreenSize(size);
        scenes::registerGameScenes(engine);
        sl::Prefs& prefs = sl::storedSettings(engine);
        // Stored before the scene loads; with ads on, the level's interstitial would hold the
        // loading screen until closed.
        keys::RemoveAD.set(prefs, 1);
        keys::highscore.set(prefs, balance);
        MenuStatics::LevelNo = 0;
        ASSERT_TRUE(engine.loadScene("Game"));
        // 330 frames at 1/60 s are 5.5 s of game time; the 150 after the crash are 2.5 s.
        for (int i = 0; i < 330; ++i) engine.frame(kFrame);
        // The crash is forced through the shared flags, so it doesn't depend on how the bike
        // lands.
        BikeControllerStatics::crash = true;
        BodyTriggerStatics::mycrash = true;
        for (int i = 0; i < 150; ++i) engine.frame(kFrame);
        ASSERT_TRUE(engine.find("FailPanel"));
    }

    std::filesystem::path dir_;
};

TEST_F(CrashView, TheWreckStaysInViewAboveTheFailPanelAtEveryShape) {
    for (const sl::Vec2 size : {sl::Vec2(960, 720), sl::Vec2(1280, 720), sl::Vec2(2400, 1080), sl::Vec2(1680, 720)}) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        sl::Engine engine;
        crashAt(engine, size, 0.0f);
        // A failed ASSERT inside crashAt returns only from crashAt, so the caller has to stop here
        // itself.
        if (HasFatalFailure()) return;
        const sl::Camera* camera = sl::Camera::main(engine);
        const auto* follow = engine.findObjectOfType<CameraFollow>();
        ASSERT_TRUE(camera && follow && follow->target.get());
        const auto wreck = camera->worldToScreenPoint(follow->target.get()->transform().position(), size);
        ASSERT_TRUE(wreck);
        const sl::Rect panel = engine.find("FailPanel")->getComponent<sl::RectTransform>()->windowRect();
        // Screen y grows downward, so above means smaller. At 1280 x 720 the wreck must be over 36
        // units clear of the panel's top edge.
        EXPECT_LT(wreck->y, panel.min.y - 0.05f * size.y) << "the wreck is above the panel";
        EXPECT_GT(wreck->y, 0.1f * size.y) << "and below the top of the view";
        EXPECT_GT(wreck->x, 0.25f * size.x);
        EXPECT_LT(wreck->x, 0.75f * size.x);
        EXPECT_GT(panel.min.y, 0.45f * size.y) << "the panel keeps to the lower part";
        EXPECT_LE(panel.max.y, size.y);
    }
}

TEST_F(CrashView, PaidWaysOnLookUsableOnlyWhenTheyAre) {
    struct Case {
        float balance;
        bool skipUsable;
        const char* skipPrice;
    };
    // The skip costs 500: 20 falls short, 900 covers it.
    const Case cases[] = {{20.0f, false, "500 COINS \u00b7 NOT ENOUGH"}, {900.0f, true, "500 COINS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        sl::Engine engine;
        crashAt(engine, sl::Vec2(1280, 720), c.balance);
        if (HasFatalFailure()) return;
        EXPECT_EQ(sl::ui::labelText(engine, "SkiplevelPrice").value_or(""), c.skipPrice);
        // No checkpoint is passed this early on level 0.
        EXPECT_EQ(sl::ui::labelText(engine, "CheckpointPrice").value_or(""), "50 COINS \u00b7 NO CHECKPOINT YET");
        const sl::Vec4 skip = engine.find("Skiplevel")->getComponent<sl::Image>()->color();
        const sl::Vec4 checkpoint = engine.find("Checkpoint")->getComponent<sl::Image>()->color();
        // With no checkpoint passed, that button is unusable at either balance and serves as the
        // reference colour: at 20 the skip must match it, at 900 it must differ.
        EXPECT_EQ(skip == checkpoint, !c.skipUsable) << "an unusable offer wears the unusable look";
        EXPECT_EQ(sl::ui::labelText(engine, "FailKeyHint").value_or(""), "R / BACK: RESTART");
    }
}

}  // namespace
