// The ad manager over the fake networks: its registration, its start-up, the
// "RemoveAD" rule over every operation, and the results the networks report,
// from the main thread and from others.
#include "FakeAds.h"
#include "RunWorld.h"

#include "BuildSettings.h"
#include "game/state/Keys.h"

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace {

using runtest::placeFakeAds;
using runtest::RunWorld;
using Calls = std::vector<std::string>;
using Result = ADManager::ShowResult;

// Runs one frame so that the manager's start-up is over, then empties the log, so a test that
// begins here sees only the calls it causes itself. Anything start-up reads, such as the RemoveAD
// key, must be set before this call; the fake's readiness flags can be set after it.
runtest::FakeAds startedAds(RunWorld& w) {
    runtest::FakeAds ads = placeFakeAds(w);
    w.frames(1);
    ads.fake.clearCalls();
    return ads;
}

// Matches whole log lines only; the prefix and suffix variations are counted with their own
// conditions where they are needed.
size_t countOf(const Calls& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// The expected log is built in full and compared as one list, so a missing, extra or misplaced
// call fails the test.
TEST(ADManager, StartsUpInOrderLoadedAndHiddenThenShowsTheTopBanners) {
    RunWorld w;
    auto [fake, manager] = placeFakeAds(w);
    EXPECT_EQ(ADManager::Instance(), &manager) << "registered as it is made";
    w.frames(1);

    const std::string tl = buildsettings::adBannerTopLeftId, tr = buildsettings::adBannerTopRightId;
    const std::string bl = buildsettings::adBannerBottomLeftId, br = buildsettings::adBannerBottomRightId;
    Calls expected{"initialize app=" + std::string(buildsettings::adAppId)};
    // Nine views come from four unit ids: each corner id serves a small and a large banner, and
    // the top left id also serves the smart one. The order here is the order of creation the
    // manager must keep.
    const std::pair<std::string, std::string> views[] = {
        {tl, "smart position=Top"},          {tl, "320x50 position=TopLeft"},
        {tr, "320x50 position=TopRight"},    {bl, "320x50 position=BottomLeft"},
        {br, "320x50 position=BottomRight"}, {tl, "280x250 position=TopLeft"},
        {tr, "280x250 position=TopRight"},   {bl, "280x250 position=BottomLeft"},
        {br, "280x250 position=BottomRight"},
    };
    // Each view must be created, loaded and hidden before the next one is made. The log names a
    // banner by position and then size, the reverse of the table: "320x50 position=TopLeft" splits
    // at the '=' and the first space and becomes "banner TopLeft 320x50: loadAd".
    for (const auto& [unit, where] : views) {
        expected.push_back("createBannerView unit=" + unit + " size=" + where);
        const std::string position = where.substr(where.find('=') + 1);
        const std::string size = where.substr(0, where.find(' '));
        expected.push_back("banner " + position + " " + size + ": loadAd");
        expected.push_back("banner " + position + " " + size + ": hide");
    }
    expected.push_back("createInterstitial unit=" + std::string(buildsettings::adInterstitialId));
    expected.push_back("interstitial: loadAd");
    expected.push_back("rewardBasedVideo: loadAd unit=");
    expected.push_back("video: initialize game=" + std::string(buildsettings::adVideoGameId) + " testMode=false");
    // Only the two small top banners are shown, and only after all the loading, so the other seven
    // views stay hidden until something asks for them.
    expected.push_back("banner TopLeft 320x50: show");
    expected.push_back("banner TopRight 320x50: show");
    EXPECT_EQ(fake.actions(), expected);
    // One subscription exactly: a second would pay every reward twice.
    EXPECT_EQ(fake.rewardBasedVideo().onAdRewarded.subscriberCount(), 1u) << "the pay-out handler listens";
    EXPECT_TRUE(w.engine.find("ADManager")->survivesLoad());
}

TEST(ADManager, WithAdsRemovedFromTheStartNothingShowsButEverythingLoads) {
    RunWorld w;
    // Set before the manager is placed, because its start-up in the first frame already obeys the
    // key.
    keys::RemoveAD.set(w.prefs(), 1);
    auto [fake, manager] = placeFakeAds(w);
    w.frames(1);
    const Calls startUp = fake.actions();
    EXPECT_EQ(countOf(startUp, "interstitial: loadAd"), 1u);
    // Searched for anywhere in the line, not at its end, because the rewarded client's entry goes
    // on with its unit after "loadAd".
    EXPECT_EQ(std::count_if(startUp.begin(), startUp.end(), [](const auto& c) { return c.find(": loadAd") != std::string::npos; }), 11)
        << "nine banners, the interstitial and the rewarded client";
    EXPECT_EQ(std::count_if(startUp.begin(), startUp.end(), [](const auto& c) { return c.ends_with(": hide"); }), 9);
    EXPECT_EQ(std::count_if(startUp.begin(), startUp.end(), [](const auto& c) { return c.ends_with(": show"); }), 0);

    // Everything is made ready, so that a missing show can only come from the RemoveAD rule and
    // not from a lack of ads.
    fake.interstitialLoaded = true;
    fake.defaultVideoReady = true;
    fake.rewardedVideoReady = true;
    fake.clearCalls();
    manager.ShowInterstitial();
    manager.ShowInterstitial();
    manager.GamePlay();
    manager.Exit();
    manager.ShowRewarded();
    manager.ShowBannerSmart();
    // The two loads belong to the two ShowInterstitial calls; the other four operations add
    // nothing. The check uses calls() instead of actions(), so a question about readiness would
    // show up too.
    EXPECT_EQ(fake.calls(), (Calls{"interstitial: loadAd", "interstitial: loadAd"})) << "one load per call, no query";
    // With ads removed neither flag rises, so the garage is not told of a failure either. That
    // differs from having no video ready, which raises RewardedAdfail.
    EXPECT_FALSE(GarageStatics::RewardedAd);
    EXPECT_FALSE(GarageStatics::RewardedAdfail);

    // The same manager shows a banner again as soon as the key is lowered, so it must not keep a
    // copy of the value from start-up.
    keys::RemoveAD.set(w.prefs(), 0);  // read afresh at every call
    fake.clearCalls();
    manager.ShowBannerSmart();
    EXPECT_EQ(fake.actions(), (Calls{"banner Top smart: show"}));
}

TEST(ADManager, EachOperationCallsTheNetworksAsItShouldWithAdsOnAndRemoved) {
    // One operation with the readiness of the three kinds of ad, and the log expected from it with
    // RemoveAD at 0 and at 1.
    struct Case {
        const char* what;
        bool interstitialLoaded, videoReady, rewardedReady;
        std::function<void(ADManager&)> call;
        Calls adsOn, adsRemoved;
    };
    // With ads removed, hiding and loading go on while showing and destroying stop.
    // ShowInterstitial loads twice with ads on but once when removed, so one of its loads is
    // outside the rule. GamePlay prefers a video even if an interstitial is loaded, and without
    // one makes the same calls as ShowInterstitial. Exit has no such fallback: a loaded
    // interstitial is left alone.
    const Case cases[] = {
        {"corner banner", false, false, false, [](ADManager& a) { a.ShowBannerTopLeft(); },
         {"banner TopLeft 320x50: show"}, {}},
        {"large banner", false, false, false, [](ADManager& a) { a.ShowBannerBottomRightLarge(); },
         {"banner BottomRight 280x250: show"}, {}},
        {"hide", false, false, false, [](ADManager& a) { a.HideBannerTopRight(); }, {"banner TopRight 320x50: hide"},
         {"banner TopRight 320x50: hide"}},
        {"interstitial loaded", true, false, false, [](ADManager& a) { a.ShowInterstitial(); },
         {"interstitial: show", "interstitial: loadAd", "interstitial: loadAd"}, {"interstitial: loadAd"}},
        {"interstitial not loaded", false, false, false, [](ADManager& a) { a.ShowInterstitial(); },
         {"interstitial: loadAd", "interstitial: loadAd"}, {"interstitial: loadAd"}},
        {"GamePlay with a video", true, true, false, [](ADManager& a) { a.GamePlay(); }, {"video: show"}, {}},
        {"GamePlay with nothing ready", false, false, false, [](ADManager& a) { a.GamePlay(); },
         {"interstitial: loadAd", "interstitial: loadAd"}, {}},
        {"Exit with a video", false, true, false, [](ADManager& a) { a.Exit(); }, {"video: show"}, {}},
        {"Exit without one", true, false, false, [](ADManager& a) { a.Exit(); }, {}, {}},
        {"destroy interstitial", false, false, false, [](ADManager& a) { a.DestroyInterstitial(); },
         {"interstitial: destroy"}, {}},
        {"rewarded", false, false, true, [](ADManager& a) { a.ShowRewarded(); },
         {"video: show placement=rewardedVideo"}, {}},
        {"reload the rewarded client", false, false, false, [](ADManager& a) { a.RequestRewardBasedVideo(); },
         {"rewardBasedVideo: loadAd unit="}, {"rewardBasedVideo: loadAd unit="}},
    };
    for (const Case& c : cases) {
        // Each pass gets its own world, so no log, preference or readiness flag carries over from
        // one case to the next.
        for (int removed : {0, 1}) {
            RunWorld w;
            keys::RemoveAD.set(w.prefs(), removed);
            auto [fake, manager] = startedAds(w);
            fake.interstitialLoaded = c.interstitialLoaded;
            fake.defaultVideoReady = c.videoReady;
            fake.rewardedVideoReady = c.rewardedReady;
            c.call(manager);
            EXPECT_EQ(fake.actions(), removed ? c.adsRemoved : c.adsOn) << c.what << (removed ? ", ads removed" : "");
        }
    }
}

TEST(ADManager, ARewardedVideoReportsOnlyThroughTheGarageFlags) {
    // An empty result means that no video starts, so there is nothing for the network to end. Of
    // the five cases only "none ready" raises the failure flag; a video that is skipped or breaks
    // off leaves both flags down.
    struct Case {
        const char* what;
        int removeAd;
        bool ready;
        std::optional<Result> result;
        bool rewarded, failed;
    };
    const Case cases[] = {
        {"watched to the end", 0, true, Result::Finished, true, false},
        {"skipped", 0, true, Result::Skipped, false, false},
        {"failed while playing", 0, true, Result::Failed, false, false},
        {"none ready", 0, false, std::nullopt, false, true},
        {"ads removed", 1, true, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        RunWorld w;
        // A balance other than zero, so that both a payment and a reset would be noticed.
        GameplayStatics::s = 40;
        keys::RemoveAD.set(w.prefs(), c.removeAd);
        auto [fake, manager] = startedAds(w);
        fake.rewardedVideoReady = c.ready;
        manager.ShowRewarded();
        if (c.result) {
            // The fake returns true only when it had a video to end, so this also proves that
            // ShowRewarded started one.
            EXPECT_TRUE(fake.endRewardedVideo(*c.result)) << c.what;
        }
        EXPECT_EQ(GarageStatics::RewardedAd.load(), c.rewarded) << c.what;
        EXPECT_EQ(GarageStatics::RewardedAdfail.load(), c.failed) << c.what;
        EXPECT_EQ(GameplayStatics::s, 40) << c.what << ": the manager never pays";
    }
}

TEST(ADManager, TheRewardedClientsPayOutAddsFiveHundredToTotalCoinOnly) {
    RunWorld w;
    GameplayStatics::s = 40;
    auto [fake, manager] = startedAds(w);
    // Start-up must not have written the key, so the totals below come from the pay-outs alone.
    EXPECT_FALSE(w.prefs().hasKey("TotalCoin"));
    fake.payOutRewardedClient();
    EXPECT_EQ(keys::TotalCoin.get(w.prefs()), 500);
    // The reward's type and amount are ignored: 3 gems still add 500, taking the total from 500 to
    // 1000.
    fake.payOutRewardedClient({"gems", 3.0});
    EXPECT_EQ(keys::TotalCoin.get(w.prefs()), 1000) << "whatever the network says it paid";
    EXPECT_EQ(GameplayStatics::s, 40);
    EXPECT_FALSE(GarageStatics::RewardedAd);

    // The network object outlives the manager, so the manager has to unsubscribe when it goes; a
    // handler left behind would be called on a destroyed component.
    manager.gameObject().destroy();
    w.frames(1);
    EXPECT_EQ(fake.rewardBasedVideo().onAdRewarded.subscriberCount(), 0u) << "a gone manager hears nothing";
    fake.payOutRewardedClient();
    EXPECT_EQ(keys::TotalCoin.get(w.prefs()), 1000);
}

TEST(ADManager, InstanceRegistersTheSceneManagerThatHasNotWokenYet) {
    RunWorld w;
    ads::FakeAdNetworks::install(w.engine);
    // Made inactive, so the manager has not woken and cannot have registered itself; the
    // Instance() call below has to find it.
    sl::GameObject& object = w.object("ADManager", false);
    ADManager& manager = object.addComponent<ADManager>();
    EXPECT_EQ(ADManager::Instance(), &manager);
    EXPECT_TRUE(object.survivesLoad());
    // Waking comes after registration here, so the check for duplicates must compare the
    // registered manager with itself and keep it.
    object.setActive(true);
    w.frames(1);
    EXPECT_EQ(ADManager::Instance(), &manager) << "it is no duplicate of itself";
    EXPECT_FALSE(object.destroyQueued());

    object.destroy();
    w.frames(1);
    EXPECT_EQ(ADManager::Instance(), nullptr) << "once gone, callers skip their ads";
}

TEST(ADManager, TheFirstManagerSurvivesSceneLoadsAndALaterOneRemovesItself) {
    RunWorld w;
    auto [fake, first] = startedAds(w);
    w.duringFrame([&] { w.engine.loadScene("Menu"); });
    ASSERT_EQ(ADManager::Instance(), &first);

    // The second frame gives the duplicate time to be removed after it has woken and queued its
    // own destruction.
    w.object("ADManager").addComponent<ADManager>();
    w.frames(2);
    EXPECT_EQ(ADManager::Instance(), &first);
    const auto& all = w.engine.objects();
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& o) { return o->name() == "ADManager"; }), 1)
        << "the duplicate is gone";
    EXPECT_EQ(fake.actions(), (Calls{"initialize app=" + std::string(buildsettings::adAppId)}))
        << "the duplicate initialised the mobile SDK and ran no start-up";
}

// The garage's side: a per-frame step that acts on a raised flag once and lowers it.
class RewardPoll : public sl::Behaviour {
public:
    int rewards = 0;
    void update() override {
        // exchange reads and lowers the flag in one atomic step. With a separate read and write, a
        // result raised between the two by the network's thread would be wiped out uncounted.
        if (GarageStatics::RewardedAd.exchange(false)) ++rewards;
    }
};

// The main thread runs frames while one thread ends videos and two others pay out, so flags and
// coins are written from several threads at once.
TEST(ADManager, ResultsFromOtherThreadsAreEachSeenOnceByThePerFrameStep) {
    RunWorld w;
    auto [fake, manager] = startedAds(w);
    fake.rewardedVideoReady = true;
    RewardPoll& poll = w.object("Garage").addComponent<RewardPoll>();
    constexpr int kVideos = 50;
    constexpr int kPayOuts = 200;

    std::atomic<bool> stop{false};
    // The video network ends each video it is given, on its own thread.
    std::thread videoNetwork([&] {
        // Spins for the whole test: a false return means no video is running yet, so it gives up
        // its turn and tries again.
        while (!stop) {
            if (!fake.endRewardedVideo(Result::Finished)) std::this_thread::yield();
        }
    });
    // Two pay-outs of the rewarded client at once, on two more threads.
    std::thread payA([&] { for (int i = 0; i < kPayOuts; ++i) fake.payOutRewardedClient(); });
    std::thread payB([&] { for (int i = 0; i < kPayOuts; ++i) fake.payOutRewardedClient(); });

    // The flag holds one result and not a count, so two videos ending between two polls would
    // merge into one reward. Asking again only when rewards has caught up with asked keeps a
    // single video in flight.
    int asked = 0;
    // Bounded by the clock, not by a count of frames: on a loaded machine the
    // network's thread may wait long for its turn while frames run on.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (poll.rewards < kVideos && std::chrono::steady_clock::now() < deadline) {
        // The garage asks for the next video once it has paid for the last.
        if (poll.rewards == asked && !GarageStatics::RewardedAd) {
            manager.ShowRewarded();
            ++asked;
        }
        w.frames(1);
    }
    // The pay-out threads end by themselves, but the video thread needs stop, which may be set
    // only once the loop has its last reward. All three must be joined before the world and the
    // fake go out of scope.
    payA.join();
    payB.join();
    stop = true;
    videoNetwork.join();
    // These frames come after the joins, so whatever the threads left for the main thread is
    // handled before the totals are read.
    w.frames(2);
    EXPECT_EQ(poll.rewards, kVideos);
    EXPECT_EQ(asked, kVideos);
    EXPECT_FALSE(GarageStatics::RewardedAdfail);
    // 2 threads of 200 pay-outs at 500 coins make 200000. Two overlapping read-add-write updates
    // would lose one payment and leave the total short.
    EXPECT_EQ(keys::TotalCoin.get(w.prefs()), 2 * kPayOuts * ADManager::kRewardBasedVideoCoins);
}

}  // namespace
