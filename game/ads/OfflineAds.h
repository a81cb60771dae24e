// The desktop build's ad SDKs: both interfaces served offline, with house ads
// drawn over the game (OfflineAdScreen) where a phone would show network ads.
//
// Behaviour, as the networks behave: a load takes `loadSeconds` of real time
// before a banner, the interstitial or the rewarded client reports loaded; the
// video placements get ready that long after initialize() and again after each
// video. Showing the interstitial uses its load up. A banner view is on screen
// while it is loaded and shown. A destroyed interstitial neither loads nor
// shows. The rewarded client is loaded but never plays (nothing shows it), so
// its reward event is never raised here. Results are reported on the main
// thread, in the frame the card closes. Headless runs advance by their fixed
// frame time, so every timing is the same from run to run.
#pragma once

#include "game/ads/AdNetworks.h"
#include "game/ads/HouseAds.h"
#include "game/ads/OfflineAdScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace sl {
class Engine;
}

namespace ads {

struct OfflineAdsOptions {
    float loadSeconds = 1.0f;  // real seconds from a load to loaded / ready
    FullScreenTiming timing;
};

class OfflineAds final : public AdNetworks, public MobileAdsSdk, public VideoAdsSdk {
public:
    OfflineAds(sl::Engine& engine, HouseAds houseAds, OfflineAdsOptions options = {});
    ~OfflineAds() override;

    MobileAdsSdk& mobileAds() override { return *this; }
    VideoAdsSdk& videoAds() override { return *this; }

    // Phase 7 of every frame: loads that are due, the full-screen card.
    void endFrame(sl::Engine& engine) override;

    // --- Mobile ads SDK ---
    void initialize(std::string_view appId) override;
    std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) override;
    RewardBasedVideoAd& rewardBasedVideo() override;

    // --- Video-ads SDK ---
    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady() const override { return defaultVideo_.ready; }
    bool isReady(std::string_view placement) const override;
    void show() override;
    void show(std::string_view placement, std::function<void(ShowResult)> onResult) override;

    OfflineAdScreen& screen() { return screen_; }

    // A load in progress: `secondsLeft` until it reports loaded.
    struct Load {
        bool ready = false;
        bool loading = false;
        float secondsLeft = 0.0f;
        void begin(float seconds);
        bool advance(float seconds);  // true the moment it becomes ready
    };
    struct BannerSlot;
    struct InterstitialSlot;

    void refresh(BannerSlot& slot);
    void showInterstitial(InterstitialSlot& slot);
    float loadSeconds() const { return options_.loadSeconds; }

private:
    class Banner;
    class Interstitial;
    class RewardedClient;

    void advanceLoads(float seconds);

    sl::Engine& engine_;
    HouseAds houseAds_;
    OfflineAdsOptions options_;
    OfflineAdScreen screen_;
    std::vector<std::shared_ptr<BannerSlot>> banners_;
    std::vector<std::shared_ptr<InterstitialSlot>> interstitials_;
    std::unique_ptr<RewardedClient> rewardedClient_;
    Load rewardedClientLoad_;
    bool videoInitialized_ = false;
    Load defaultVideo_;
    Load rewardedVideo_;
};

}  // namespace ads
