// The offline provider as a player meets it: cards that appear once their ad
// has loaded, full-screen cards that can be closed only after their wait, a
// video that finishes or is skipped, and a game that stands still and takes no
// click underneath. Frames are 1/60 s, as in headless runs.
#include "game/ads/ADManager.h"
#include "game/ads/OfflineAds.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Plays the offline ad provider through an engine with no window, then looks at named objects, the
// AdClose label and the time scale to see what a player would. Loads, countdowns and videos move
// on only as frames run, so a test calls loadAd() or initialize(), runs past the load, shows the
// ad and runs on. Each test, and each video case, builds its own AdWorld, so no card or pause
// carries over. Times sit a few frames to either side of a limit, because time moves in whole
// frames.
constexpr float kFrame = 1.0f / 60.0f;

// The engine owns both systems and the references point into it, so it must stay the first member:
// members are initialised in declaration order. The cast in the constructor relies on
// installAdNetworks handing back the provider it was given.
struct AdWorld {
    sl::Engine engine;
    sl::UiSystem& ui;
    ads::OfflineAds& offline;

    explicit AdWorld(ads::OfflineAdsOptions options = {})
        : ui(engine.addSystem(std::make_unique<sl::UiSystem>(engine))),
          offline(static_cast<ads::OfflineAds&>(ads::installAdNetworks(
              engine, std::make_unique<ads::OfflineAds>(engine, ads::HouseAds(), options)))) {
        resetSharedFieldsForTests();
    }

    void run(float seconds) {
        // Rounds to the nearest frame, as a quotient just under a whole number would otherwise
        // lose one: 1.05 s gives 63 frames and 0.45 s gives 27.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    // A missing object and a switched-off one both read false, so a test that needs the object to
    // exist must check that separately.
    bool active(const char* name) const {
        const sl::GameObject* o = engine.findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // True means only that the click was delivered, not that the button did anything. A successful
    // click also moves time on by kClickFrames frames, while a refused one runs none.
    bool click(const char* name) {
        if (!sl::ui::clickByName(engine, name)) return false;
        for (int i = 0; i < sl::ui::kClickFrames; ++i) engine.frame(kFrame);
        return true;
    }
    std::string closeWords() { return sl::ui::labelText(engine, "AdClose").value_or("?"); }
};

TEST(OfflineAds, ABannerShowsOnceLoadedAndHidesAndShowsAgain) {
    ads::OfflineAdsOptions options;
    options.loadSeconds = 0.5f;
    AdWorld w(options);
    auto banner = w.offline.createBannerView("unit", ads::AdSize::standard(), ads::AdPosition::BottomLeft);
    banner->loadAd({});
    EXPECT_FALSE(w.active("bannerViewBottomLeft"));
    w.run(0.45f);
    // 27 frames of the 0.5 s load have run here; the next six bring it to 33, or 0.55 s.
    EXPECT_FALSE(w.active("bannerViewBottomLeft")) << "still loading";
    w.run(0.1f);
    EXPECT_TRUE(w.active("bannerViewBottomLeft")) << "a new view shows itself once loaded";
    banner->hide();
    EXPECT_FALSE(w.active("bannerViewBottomLeft"));
    banner->show();
    EXPECT_TRUE(w.active("bannerViewBottomLeft"));

    auto hidden = w.offline.createBannerView("unit", ads::AdSize::custom(280, 250), ads::AdPosition::TopRight);
    hidden->loadAd({});
    // Hidden while its load is still running: the load finishing later must not bring the card up.
    hidden->hide();
    w.run(1.0f);
    EXPECT_FALSE(w.active("bannerViewTopRightLarge"));

    banner.reset();
    // The card is looked for only after a frame has run, so its removal need not be immediate.
    w.run(kFrame);
    EXPECT_EQ(w.engine.findIncludingInactive("bannerViewBottomLeft"), nullptr) << "a released view's card goes";
}

TEST(OfflineAds, TheManagersStartUpShowsExactlyTheTwoTopBannersAfterTheirLoad) {
    AdWorld w;
    w.engine.createObject("ADManager").addComponent<ADManager>();
    w.run(0.5f);
    const char* names[] = {"bannerViewSmart",          "bannerViewTopLeft",         "bannerViewTopRight",
                           "bannerViewBottomLeft",     "bannerViewBottomRight",     "bannerViewTopLeftLarge",
                           "bannerViewTopRightLarge",  "bannerViewBottomLeftLarge", "bannerViewBottomRightLarge"};
    for (const char* name : names) {
        // Checked first because active() would also be false for a banner that was never created.
        ASSERT_NE(w.engine.findIncludingInactive(name), nullptr) << name;
        EXPECT_FALSE(w.active(name)) << name << " before its load";
    }
    w.run(0.6f);
    for (const char* name : names) {
        const bool top = std::string(name) == "bannerViewTopLeft" || std::string(name) == "bannerViewTopRight";
        EXPECT_EQ(w.active(name), top) << name;
    }
    EXPECT_TRUE(w.engine.findIncludingInactive("AdCanvas")->survivesLoad());
}

TEST(OfflineAds, TheInterstitialClosesOnlyAfterThreeSecondsAndTheGameStandsStillMeanwhile) {
    AdWorld w;
    // The game's own canvas, with a button where the card will lie.
    sl::GameObject& game = sl::ui::createCanvas(w.engine, "GameCanvas", 6);
    sl::Button& under = sl::ui::createButton(w.engine, game, "Under", "UNDER", {sl::Anchor::Centre, {0, 0}, {300, 100}});
    int clicks = 0, releases = 0;
    under.onClick = [&] { ++clicks; };
    under.onRelease = [&] { ++releases; };

    auto interstitial = w.offline.createInterstitial("unit");
    interstitial->loadAd({});
    w.run(1.05f);
    ASSERT_TRUE(interstitial->isLoaded());
    // Pressed and not released, so that show() finds a button held down which it has to let go.
    ASSERT_TRUE(sl::ui::pressByName(w.engine, "Under"));
    w.run(kFrame);
    ASSERT_TRUE(under.pressed());

    // A value other than the usual 1, so the check at the end can tell a restored pause from a
    // plain reset.
    w.engine.time().timeScale = 0.01f;  // the riding scene's pause panel
    const double gameTime = w.engine.time().time;
    interstitial->show();
    EXPECT_TRUE(w.active("interstitial"));
    EXPECT_TRUE(w.active("AdClose"));
    EXPECT_FALSE(interstitial->isLoaded()) << "showing uses the load up";
    EXPECT_FALSE(under.pressed()) << "the held button is let go";
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(w.engine.time().timeScale, 0.0f);

    // A tap where the game's button lies reaches the card, not the button.
    auto& events = w.ui.events();
    // Press and release are queued a frame apart at (640, 360), the middle of a 1280 by 720
    // canvas, where Under is centred.
    const int tap = events.transientScriptedPointer();
    events.queuePointer(0, tap, sl::PointerPhase::Began, {640, 360});
    events.queuePointer(1, tap, sl::PointerPhase::Ended, {640, 360});
    w.run(1.0f);
    EXPECT_EQ(clicks, 0);
    // One of the three seconds has passed. The time scale is 0 meanwhile, so the countdown cannot
    // be running on game time.
    EXPECT_EQ(w.closeWords(), "2") << "seconds until it can be closed";
    // The click itself succeeds, since the button is there and uncovered; what is refused is the
    // closing.
    EXPECT_TRUE(w.click("AdClose"));
    EXPECT_TRUE(w.active("interstitial")) << "not closable yet";

    w.run(2.0f);
    EXPECT_EQ(w.closeWords(), "\u00d7");
    EXPECT_DOUBLE_EQ(w.engine.time().time, gameTime) << "no game time passed under the ad";
    EXPECT_TRUE(w.click("AdClose"));
    EXPECT_FALSE(w.active("interstitial"));
    EXPECT_FALSE(w.active("AdClose"));
    EXPECT_EQ(w.engine.time().timeScale, 0.01f) << "the game's own pause is put back";
    // Still none after the forced release, the tap and both clicks on AdClose: letting the held
    // button go counts as a release, not a click.
    EXPECT_EQ(clicks, 0);
}

TEST(OfflineAds, AVideoFinishesAtTheEndOrIsSkippedWhenClosedEarly) {
    struct Case {
        const char* what;
        std::optional<float> closeAt;  // seconds after it starts
        ads::ShowResult expected;
        float endsBy;
    };
    const Case cases[] = {
        {"watched to the end", std::nullopt, ads::ShowResult::Finished, 5.05f},
        {"closed after the skip wait", 2.1f, ads::ShowResult::Skipped, 2.2f},
        {"a close before the skip wait does nothing", 1.0f, ads::ShowResult::Finished, 5.05f},
    };
    for (const Case& c : cases) {
        AdWorld w;
        w.offline.initialize("game", false);
        w.run(1.05f);
        ASSERT_TRUE(w.offline.isReady(ads::kRewardedPlacement)) << c.what;
        // Stays empty until the callback runs, so a video that never reports fails the comparison
        // below instead of matching by chance.
        std::optional<ads::ShowResult> result;
        w.offline.show(ads::kRewardedPlacement, [&](ads::ShowResult r) { result = r; });
        EXPECT_TRUE(w.active("rewardedVideo")) << c.what;
        EXPECT_FALSE(w.offline.isReady(ads::kRewardedPlacement)) << c.what;
        float at = 0.0f;
        if (c.closeAt) {
            w.run(*c.closeAt);
            at = *c.closeAt;
            w.click("AdClose");
        }
        // Runs to two frames short of endsBy, leaving room for the frames click() has used.
        // Watched to the end, that is 303 - 2 = 301 frames, just over 5 s; closed at 2.1 s, it is
        // 4 more frames after the click.
        w.run(c.endsBy - at - 2 * kFrame);
        EXPECT_EQ(result, c.expected) << c.what;
        EXPECT_FALSE(w.active("rewardedVideo")) << c.what;
        EXPECT_EQ(w.engine.time().timeScale, 1.0f) << c.what;
        // No second initialize(): the provider loads the next video by itself once this one is
        // over.
        w.run(1.05f);
        EXPECT_TRUE(w.offline.isReady(ads::kRewardedPlacement)) << c.what << ": the next video is ready";
    }
}

TEST(OfflineAds, OneFullScreenAdAtATimeAndAnUnreadyVideoFails) {
    AdWorld w;
    std::optional<ads::ShowResult> result;
    w.offline.show(ads::kRewardedPlacement, [&](ads::ShowResult r) { result = r; });
    // The failure is reported inside show(), before any frame has run.
    EXPECT_EQ(result, ads::ShowResult::Failed) << "nothing is ready before the network is initialised";

    w.offline.initialize("game", false);
    w.run(1.05f);
    ASSERT_TRUE(w.offline.isReady());
    w.offline.show();
    EXPECT_TRUE(w.active("defaultVideo"));
    // Cleared so that the Failed expected next cannot be the one left from the first call.
    result.reset();
    w.offline.show(ads::kRewardedPlacement, [&](ads::ShowResult r) { result = r; });
    EXPECT_EQ(result, ads::ShowResult::Failed);
    EXPECT_FALSE(w.active("rewardedVideo"));
    EXPECT_TRUE(w.offline.isReady(ads::kRewardedPlacement)) << "its video is kept for later";

    // The game asks for another pause while the video shows: it gets it afterwards.
    w.engine.time().timeScale = 0.01f;
    w.run(5.1f);
    EXPECT_FALSE(w.active("defaultVideo"));
    // The value set during the video wins over the 1 that was in force when it started.
    EXPECT_EQ(w.engine.time().timeScale, 0.01f);
}

// destroy() must drop a finished load and also make later loadAd() and show() calls do nothing, so
// the test loads once before it and once after.
TEST(OfflineAds, ADestroyedInterstitialNeitherLoadsNorShows) {
    AdWorld w;
    auto interstitial = w.offline.createInterstitial("unit");
    interstitial->loadAd({});
    w.run(1.05f);
    interstitial->destroy();
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->loadAd({});
    w.run(1.05f);
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->show();
    EXPECT_FALSE(w.active("interstitial"));
}

}  // namespace
