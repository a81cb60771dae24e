// The one ad manager of the program: the operations every scene calls, carried
// out on the two ad SDKs (AdNetworks), and the "RemoveAD" rule over them.
//
// Invariants: the first manager object to be created registers itself and
// survives every scene load; one created while another is registered destroys
// its own object and runs no start-up (it still initialises the mobile SDK, as
// every manager does when it is created). Instance() is empty while no manager
// exists, and every caller then skips its ad call. The registered manager's
// start creates the nine banner views (loaded, hidden), the interstitial and
// the rewarded client, then shows the two top banners.
// Every operation reads "RemoveAD" afresh; while it is non-zero nothing is
// shown, but hiding still hides and interstitials still load. The manager never
// changes coins: a rewarded video's outcome goes back through
// Garage::RewardedAd / RewardedAdfail only.
//
// Threads: the SDKs report at moments of their own, possibly on other threads.
// RewardedVideoEvent only raises an atomic shared flag; HandleRewardBasedVideoRewarded
// only adds to the stored "TotalCoin" (the store takes writes from any thread;
// the read and the write of the sum are one step under a lock). Everything that
// follows a video is the garage's per-frame step.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "game/ads/AdNetworks.h"
#include "game/state/GameCounts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {
class Prefs;
}

class ADManager : public sl::Behaviour {
public:
    using ShowResult = ads::ShowResult;

    // The nine banner views, in the order they are created.
    enum class Banner {
        Smart,
        TopLeft, TopRight, BottomLeft, BottomRight,
        TopLeftLarge, TopRightLarge, BottomLeftLarge, BottomRightLarge,
    };
    static constexpr int kBannerCount = 9;
    static constexpr int kRewardBasedVideoCoins = counts::kRewardBasedVideoCoins;

    ADManager();

    // Its start runs before the scene's own, so a scene that hides the banners
    // as it starts (the riding scene) has the last word.
    static constexpr int kExecutionOrder = -1000;
    int executionOrder() const override { return kExecutionOrder; }

    // The registered manager. With none registered, a manager object of the
    // loaded scene is registered first; nullptr when there is none.
    static ADManager* Instance();

    void ShowBannerTopLeft() { showBanner(Banner::TopLeft); }
    void ShowBannerTopRight() { showBanner(Banner::TopRight); }
    void ShowBannerBottomLeft() { showBanner(Banner::BottomLeft); }
    void ShowBannerBottomRight() { showBanner(Banner::BottomRight); }
    void ShowBannerTopLeftLarge() { showBanner(Banner::TopLeftLarge); }
    void ShowBannerTopRightLarge() { showBanner(Banner::TopRightLarge); }
    void ShowBannerBottomLeftLarge() { showBanner(Banner::BottomLeftLarge); }
    void ShowBannerBottomRightLarge() { showBanner(Banner::BottomRightLarge); }
    void ShowBannerSmart() { showBanner(Banner::Smart); }

    void HideBannerTopLeft() { hideBanner(Banner::TopLeft); }
    void HideBannerTopRight() { hideBanner(Banner::TopRight); }
    void HideBannerBottomLeft() { hideBanner(Banner::BottomLeft); }
    void HideBannerBottomRight() { hideBanner(Banner::BottomRight); }
    void HideBannerTopLeftLarge() { hideBanner(Banner::TopLeftLarge); }
    void HideBannerTopRightLarge() { hideBanner(Banner::TopRightLarge); }
    void HideBannerBottomLeftLarge() { hideBanner(Banner::BottomLeftLarge); }
    void HideBannerBottomRightLarge() { hideBanner(Banner::BottomRightLarge); }
    void HideBannerSmart() { hideBanner(Banner::Smart); }

    // Shows the interstitial if one is loaded, then asks for the next one.
    void ShowInterstitial();
    // The interstitial neither shows nor loads afterwards; it is not made again.
    void DestroyInterstitial();
    // A video ad when the video network has one ready, else the interstitial.
    void GamePlay();
    // A video ad when one is ready, else nothing.
    void Exit();
    // Plays a rewarded video; its end comes back through RewardedVideoEvent.
    // With none ready, Garage::RewardedAdfail is raised at once.
    void ShowRewarded();
    // Loads the rewarded client with a fresh request and rewardedVideoID.
    void RequestRewardBasedVideo();
    // Creates the banner views, the interstitial and the rewarded client.
    void InitilizeAdNetwork();

    // The video network's report of how a rewarded video ended; any thread.
    static void RewardedVideoEvent(ShowResult result);
    // The rewarded client's pay-out; any thread.
    void HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& sender, const ads::Reward& args);

    // True while the stored "RemoveAD" is non-zero.
    bool adsRemoved() const;

protected:
    void awake() override;
    void start() override;

private:
    enum class ViewSize { Smart, Standard, Large };
    struct BannerViewSlot {
        Banner banner;
        const char* field;  // the manager's name for the view
        ViewSize size;
        ads::AdPosition position;
        std::string ADManager::*unitId;
    };
    static const std::array<BannerViewSlot, kBannerCount> kBannerViews;

    ads::AdSize sizeOf(ViewSize size) const;
    void showBanner(Banner banner);
    void hideBanner(Banner banner);
    ads::BannerView* view(Banner banner) const;
    void InitilizeVideoNetwork();
    static ads::AdRequest createAdRequest() { return {}; }
    void RequestInterstitial();

    ads::AdNetworks* networks_ = nullptr;
    sl::Prefs* prefs_ = nullptr;  // taken on the main thread, for the pay-out handler

    ads::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::unique_ptr<ads::InterstitialAd> interstitial;
    std::array<std::unique_ptr<ads::BannerView>, kBannerCount> bannerViews_;
    std::string bannerTL, bannerTR, bannerBL, bannerBR;
    std::string interstitialID;
    std::string rewardedVideoID;
    std::string videoNetworkID;
    std::int32_t largeBannerWidth;
    std::int32_t largeBannerHeight;

    // The one manager of the program, kept across scene loads.
    static inline sl::WeakRef<ADManager> _instance;
    // Every manager made and not yet gone, for Instance() to find one that has
    // not registered itself yet.
    static inline std::vector<sl::WeakRef<ADManager>> placed_;

    // Last, so it ends first: no pay-out runs once the manager starts to go.
    ads::AdSubscription rewardedSubscription_;
};
