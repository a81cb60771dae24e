// The ads a player meets in the program itself, with the offline provider: the
// riding scene's panels, pause and resume, a paid-up player, and the menu's
// interstitial before a ride.
#include "GameRun.h"

#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiLookup.h"
#include "game/ads/ADManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

namespace {

// Crashes the rider as the course would, once the ride is under way.
constexpr const char* kCrash =
    "wait 2\n"
    "set-field BikeController.crash true\n"
    "set-field BodyTrigger.mycrash true\n"
    "wait-until 5 expect-active FailPanel true\n";

using AdsRun = GameRun;

// The crash steps end with the fail panel up, so the first checks run while the video is still
// playing. Nothing clicks it away: after the 310 frames it has closed by itself, and the panel and
// both top banners must still be there. The bottom-left banner is checked as well, so that a
// placement in the wrong corner fails.
TEST_F(AdsRun, TheFailPanelShowsAVideoThenTheTwoTopBanners) {
    const std::string script = std::string(kCrash) +
                               "expect-active defaultVideo true\n"
                               "expect-active bannerViewTopLeft true\n"
                               "expect-active bannerViewTopRight true\n"
                               "expect-active bannerViewBottomLeft false\n"
                               // Game time stands still under the video: count frames.
                               "wait-frames 310\n"
                               "expect-active defaultVideo false\n"
                               "expect-active FailPanel true\n"
                               "expect-active bannerViewTopLeft true\n"
                               "expect-active bannerViewTopRight true\n";
    EXPECT_EQ(runScript(script, "--level 0"), 0) << output();
}

// Each key would leave its own trace if it got through: Restart in the timer, Escape in
// PausePanel, throttle in accelerate. The throttle is checked while the key is still held, and
// again once the video has gone, so a press that was stored and handed on late fails too.
TEST_F(AdsRun, KeysPressedUnderTheFailPanelsVideoDoNotReachTheGame) {
    const std::string script = std::string(kCrash) +
                               "expect-active defaultVideo true\n"
                               "print-field timer.tmer\n"
                               // Restart, pause and throttle, each pressed and let go under the video.
                               "key-hold r\nwait-frames 2\nkey-release r\nwait-frames 2\n"
                               "key-hold escape\nwait-frames 2\nkey-release escape\nwait-frames 2\n"
                               "key-hold up\nwait-frames 30\n"
                               "expect-field BikeController.accelerate false\n"
                               "key-release up\n"
                               "wait-frames 310\n"
                               "expect-active defaultVideo false\n"
                               "expect-active FailPanel true\n"
                               "expect-active PausePanel false\n"
                               "expect-field BikeController.accelerate false\n"
                               // The same run: a restart would have set the clock back to 1.
                               "expect-field timer.tmer 3 1.2\n";
    EXPECT_EQ(runScript(script, "--level 0"), 0) << output();
}

// The same Escape press is sent twice and only the wait between them differs: the first comes
// before the close button shows its cross, the second after. PausePanel must stay inactive at the
// end, which shows that the press that closes the video is not also taken as a request to pause.
TEST_F(AdsRun, EscapeClosesTheVideoOnceItMaySkipAndNotBefore) {
    const std::string script = std::string(kCrash) +
                               "key-hold escape\nwait-frames 2\nkey-release escape\nwait-frames 2\n"
                               "expect-active defaultVideo true\n"
                               "wait-until 10 expect-text AdClose \u00d7\n"
                               "key-hold escape\nwait-frames 2\nkey-release escape\nwait-frames 2\n"
                               "expect-active defaultVideo false\n"
                               "expect-active FailPanel true\n"
                               "expect-active PausePanel false\n";
    EXPECT_EQ(runScript(script, "--level 0"), 0) << output();
}

// Two runs, because a refused click ends a script as failed. The first shows that the video covers
// the pause panel; the second starts a new ride, waits until the video can be closed, and then
// follows the banners as they stay with the panel and go when the ride resumes.
TEST_F(AdsRun, PausingShowsTheBannersAndResumingHidesThem) {
    const char* script =
        "wait 4\n"
        "expect-active bannerViewTopLeft false\n"
        "click Pause\n"
        "wait-frames 2\n"
        "expect-active PausePanel true\n"
        "expect-active defaultVideo true\n"
        "click Resume\n"  // covered by the video: refused
        "quit\n";
    EXPECT_EQ(runScript(script, "--level 0"), 1) << "the video takes the click";
    // Exit code 1 would also come from an earlier step that failed, so the message is needed to
    // show that it was the covered click.
    EXPECT_NE(output().find("covered by"), std::string::npos) << output();

    const char* skipThenResume =
        "wait 4\n"
        "click Pause\n"
        "wait-frames 2\n"
        "wait-until 10 expect-text AdClose \u00d7\n"
        "click AdClose\n"
        "wait-frames 2\n"
        "expect-active defaultVideo false\n"
        "expect-active bannerViewTopLeft true\n"
        "expect-active bannerViewTopRight true\n"
        "click Resume\n"
        "wait-frames 2\n"
        "expect-active PausePanel false\n"
        "expect-active bannerViewTopLeft false\n"
        "expect-active bannerViewTopRight false\n";
    EXPECT_EQ(runScript(skipThenResume, "--level 0"), 0) << output();
}

// The two frames after the crash give an advert the time to appear before its absence is checked.
// The click on Restart comes last for a reason: a click on a covered button is refused, so it also
// fails if something without a name in this list lies over the panel.
TEST_F(AdsRun, APlayerWhoRemovedAdsSeesNone) {
    const std::string script = std::string(kCrash) +
                               "wait-frames 2\n"
                               "expect-active defaultVideo false\n"
                               "expect-active interstitial false\n"
                               "expect-active bannerViewTopLeft false\n"
                               "expect-active bannerViewTopRight false\n"
                               "click Restart\n";
    EXPECT_EQ(runScript(script, "--level 0 --set RemoveAD=1"), 0) << output();
}

// The run starts in a scene other than the menu or the ride, so the manager cannot depend on
// either having been loaded first. The load that follows must keep the manager but take the banner
// down, since a ride that is under way shows none.
TEST_F(AdsRun, TheManagerIsPlacedInWhicheverSceneComesFirstAndSurvivesLoads) {
    const char* script =
        "wait 1.5\n"
        "expect-active ADManager true\n"
        "expect-active bannerViewTopLeft true\n"
        "load Game\n"
        "wait-frames 2\n"
        "expect-active ADManager true\n"
        "expect-active bannerViewTopLeft false\n";
    EXPECT_EQ(runScript(script, "--scene Sandbox"), 0) << output();
}

// The menu's level loading asks for the interstitial before the ride loads.
TEST(AdsInTheMenu, TheLevelLoadingsInterstitialCoversTheMenu) {
    // The process number keeps test programs that run at the same time out of each other's
    // folders.
    const auto dir = std::filesystem::temp_directory_path() / ("stuntline-ads-menu-" + std::to_string(::getpid()));
    sl::app::Options options;
    options.headless = true;
    options.dataDir = dir.string();
    {
        // This test runs the engine inside its own process, so shared fields set by an earlier
        // test would still hold their values here. They are reset before the engine and its scenes
        // are built.
        resetSharedFieldsForTests();
        sl::Engine engine;
        sl::app::addCoreSystems(engine, options);
        engine.addSystem(sl::AudioSystem::create(sl::AudioSystem::Mode::Silent));
        scenes::registerGameScenes(engine);
        ASSERT_TRUE(engine.loadScene("Menu"));
        // 90 frames of 1/60 s give the menu 1.5 s to settle before the manager is looked up.
        for (int i = 0; i < 90; ++i) engine.frame(1.0f / 60.0f);
        ADManager* ads = ADManager::Instance();
        ASSERT_NE(ads, nullptr);
        ads->ShowInterstitial();
        EXPECT_TRUE(engine.find("interstitial")) << "the card covers the menu";
        EXPECT_FALSE(sl::ui::clickByName(engine, "Level0")) << "no click reaches the menu";
        // About 3.3 s pass here, after which the close button must accept a click.
        for (int i = 0; i < 200; ++i) engine.frame(1.0f / 60.0f);
        ASSERT_TRUE(sl::ui::clickByName(engine, "AdClose"));
        // A click takes several frames to play out, so the card is looked for only after those
        // have run.
        for (int i = 0; i < sl::ui::kClickFrames; ++i) engine.frame(1.0f / 60.0f);
        EXPECT_FALSE(engine.find("interstitial"));
        // Closing the card must leave the menu running at normal speed.
        EXPECT_EQ(engine.time().timeScale, 1.0f);
    }
    // The engine went out of scope with the block above, so it is already gone when its data
    // folder is deleted.
    std::filesystem::remove_all(dir);
}

// A course being edited takes the whole screen, as the button layout editor
// does: the top banners, which would cover its name and the side panel's
// first line, go while it is open and come back with MY COURSES.
TEST_F(AdsRun, TheCourseEditorHidesTheTopBannersWhileACourseIsOpen) {
    // Both banners are seen first, so that their absence with the course open is a change and not
    // just banners that had yet to arrive. Closing the course must bring back both, not only the
    // one that was waited for.
    const char* script =
        "load Editor\n"
        "wait-until 5 expect-active bannerViewTopLeft true\n"
        "expect-active bannerViewTopRight true\n"
        "click NewCourse\n"
        "wait-frames 2\n"
        "expect-active CourseEditPanel true\n"
        "expect-active bannerViewTopLeft false\n"
        "expect-active bannerViewTopRight false\n"
        "click EditorClose\n"
        "wait-frames 2\n"
        "expect-active bannerViewTopLeft true\n"
        "expect-active bannerViewTopRight true\n"
        "quit\n";
    EXPECT_EQ(runScript(script), 0) << output();
}

}  // namespace
