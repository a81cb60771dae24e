// The ad manager as the scenes use it: one instance, reached through Instance(),
// and the "RemoveAD" rule over every operation.
#include "RecordingAds.h"
#include "RunWorld.h"

#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using runtest::RecordingAds;
using runtest::RunWorld;
using Calls = std::vector<std::string>;

RecordingAds& startedManager(RunWorld& w) {
    auto& ads = w.object("ADManager").addComponent<RecordingAds>();
    w.frames(1);
    return ads;
}

TEST(ADManager, InstanceIsEmptyUntilAManagerStartsAndAgainOnceItIsDestroyed) {
    RunWorld w;
    EXPECT_EQ(ADManager::Instance(), nullptr);
    auto& ads = w.object("ADManager").addComponent<RecordingAds>();
    EXPECT_EQ(ADManager::Instance(), nullptr) << "registered when it starts, not when it is made";
    w.frames(1);
    EXPECT_EQ(ADManager::Instance(), &ads);
    ads.gameObject().destroy();
    w.frames(1);
    EXPECT_EQ(ADManager::Instance(), nullptr);
}

TEST(ADManager, TheFirstManagerSurvivesSceneLoadsAndALaterOneRemovesItself) {
    RunWorld w;
    RecordingAds& first = startedManager(w);
    w.duringFrame([&] { w.engine.loadScene("Menu"); });
    ASSERT_EQ(ADManager::Instance(), &first);

    sl::GameObject& duplicate = w.object("ADManager");
    duplicate.addComponent<RecordingAds>();
    w.frames(2);
    EXPECT_EQ(ADManager::Instance(), &first);
    const auto& all = w.engine.objects();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& o) { return o->name() == "ADManager"; }), 1)
        << "the duplicate is gone";
}

TEST(ADManager, RemoveADSilencesEveryShowButHidingStillHides) {
    struct Case {
        const char* what;
        bool interstitialLoaded, videoReady, rewardedReady;
        std::function<void(ADManager&)> call;
        Calls adsOn, adsRemoved;
    };
    const Case cases[] = {
        {"corner banner", false, false, false, [](ADManager& a) { a.ShowBannerTopLeft(); }, {"show TopLeft"}, {}},
        {"large banner", false, false, false, [](ADManager& a) { a.ShowBannerBottomRightLarge(); },
         {"show BottomRightLarge"}, {}},
        {"hide", false, false, false, [](ADManager& a) { a.HideBannerTopRight(); }, {"hide TopRight"},
         {"hide TopRight"}},
        {"interstitial loaded", true, false, false, [](ADManager& a) { a.ShowInterstitial(); },
         {"show interstitial", "load interstitial", "load interstitial"}, {"load interstitial"}},
        {"interstitial not loaded", false, false, false, [](ADManager& a) { a.ShowInterstitial(); },
         {"load interstitial", "load interstitial"}, {"load interstitial"}},
        {"GamePlay with a video", true, true, false, [](ADManager& a) { a.GamePlay(); }, {"show video"}, {}},
        {"GamePlay falls back", false, false, false, [](ADManager& a) { a.GamePlay(); },
         {"load interstitial", "load interstitial"}, {}},
        {"Exit with a video", false, true, false, [](ADManager& a) { a.Exit(); }, {"show video"}, {}},
        {"Exit without one", true, false, false, [](ADManager& a) { a.Exit(); }, {}, {}},
        {"destroy interstitial", false, false, false, [](ADManager& a) { a.DestroyInterstitial(); },
         {"destroy interstitial"}, {}},
        {"rewarded", false, false, true, [](ADManager& a) { a.ShowRewarded(); }, {"show rewarded"}, {}},
    };
    for (const Case& c : cases) {
        for (int removed : {0, 1}) {
            RunWorld w;
            keys::RemoveAD.set(w.prefs(), removed);
            RecordingAds& ads = startedManager(w);
            ads.interstitialIsLoaded = c.interstitialLoaded;
            ads.videoIsReady = c.videoReady;
            ads.rewardedIsReady = c.rewardedReady;
            c.call(ads);
            EXPECT_EQ(ads.calls, removed ? c.adsRemoved : c.adsOn) << c.what << (removed ? ", ads removed" : "");
        }
    }
}

TEST(ADManager, ARewardedVideoReportsOnlyThroughTheGarageFlags) {
    struct Case {
        const char* what;
        int removeAd;
        bool ready;
        std::optional<ADManager::ShowResult> result;
        bool rewarded, failed;
    };
    const Case cases[] = {
        {"watched to the end", 0, true, ADManager::ShowResult::Finished, true, false},
        {"skipped", 0, true, ADManager::ShowResult::Skipped, false, false},
        {"failed while playing", 0, true, ADManager::ShowResult::Failed, false, false},
        {"none ready", 0, false, std::nullopt, false, true},
        {"ads removed", 1, false, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        RunWorld w;
        GameplayStatics::s = 40;
        keys::RemoveAD.set(w.prefs(), c.removeAd);
        RecordingAds& ads = startedManager(w);
        ads.rewardedIsReady = c.ready;
        ads.ShowRewarded();
        if (c.result) ads.RewardedVideoEvent(*c.result);
        EXPECT_EQ(GarageStatics::RewardedAd.load(), c.rewarded) << c.what;
        EXPECT_EQ(GarageStatics::RewardedAdfail.load(), c.failed) << c.what;
        EXPECT_EQ(GameplayStatics::s, 40) << c.what << ": the manager never pays";
    }
}

}  // namespace
