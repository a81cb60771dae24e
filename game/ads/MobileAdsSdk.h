// The mobile ads SDK, as the ad manager uses it: banner views, one interstitial
// and the shared rewarded-video client. The calls below are made on the main
// thread; the rewarded client's reward event may be raised on any thread.
// Sizes are the SDK's own units (one canvas unit on the desktop build).
#pragma once

#include "game/ads/AdEvent.h"

#include <memory>
#include <string>
#include <string_view>

namespace ads {

// The SDK's default request: no targeting, no extras.
struct AdRequest {};

struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;  // as wide as the screen, `height` tall

    static constexpr AdSize standard() { return {320, 50, false}; }
    static constexpr AdSize smartBanner() { return {0, 50, true}; }
    static constexpr AdSize custom(int width, int height) { return {width, height, false}; }
    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    // A shown banner is on screen once it has loaded; a hidden one is not.
    virtual void show() = 0;
    virtual void hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Covers the screen until the player closes it; a load is used up by showing it.
    virtual void show() = 0;
    // After this, the ad neither loads nor shows.
    virtual void destroy() = 0;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void loadAd(const AdRequest& request, std::string_view unitId) = 0;
    // Raised, on any thread, when a video of this client has paid out.
    AdEvent<RewardBasedVideoAd&, const Reward&> onAdRewarded;
};

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;
    virtual void initialize(std::string_view appId) = 0;
    virtual std::unique_ptr<BannerView> createBannerView(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view unitId) = 0;
    // The one client the whole program shares.
    virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
};

}  // namespace ads
