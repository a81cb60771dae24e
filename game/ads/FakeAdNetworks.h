// Ad SDKs for tests: a script says what is loaded and ready, every call the
// game makes is written down with its arguments, in order, and the test plays
// the networks' part in the results (a rewarded video's end, the rewarded
// client's pay-out), from any thread it likes.
//
// Calls read like "createBannerView unit=… size=320x50 position=TopLeft",
// "banner TopLeft 320x50: loadAd", "interstitial: isLoaded", "video: show
// placement=rewardedVideo". The fake changes none of its flags by itself.
#pragma once

#include "game/ads/AdNetworks.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sl {
class Engine;
}

namespace ads {

class FakeAdNetworks final : public AdNetworks, public MobileAdsSdk, public VideoAdsSdk {
public:
    // Makes a fake the engine's ad networks; call before any manager is made.
    static FakeAdNetworks& install(sl::Engine& engine);

    std::atomic<bool> interstitialLoaded{false};
    std::atomic<bool> defaultVideoReady{false};
    std::atomic<bool> rewardedVideoReady{false};

    // Every call so far, in order.
    std::vector<std::string> calls() const;
    // The calls that do something (no isLoaded / isReady / client look-ups).
    std::vector<std::string> actions() const;
    void clearCalls();

    // The network reports how the rewarded video it is playing ended; false
    // when none is playing. Any thread.
    bool endRewardedVideo(ShowResult result);
    // The rewarded client pays out, as the network does on its own thread.
    void payOutRewardedClient(const Reward& reward = {"coins", 1.0});

    MobileAdsSdk& mobileAds() override { return *this; }
    VideoAdsSdk& videoAds() override { return *this; }

    void initialize(std::string_view appId) override;
    std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;
    RewardBasedVideoAd& rewardBasedVideo() override;

    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady() const override;
    bool isReady(std::string_view placement) const override;
    void show() override;
    void show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

    void record(std::string call) const;

private:
    class Banner;
    class Interstitial;
    class Client;

    mutable std::mutex mutex_;
    mutable std::vector<std::string> calls_;
    std::function<void(ShowResult)> pendingResult_;
    std::unique_ptr<Client> client_;
};

}  // namespace ads
