// The one ad manager of the program, as every scene sees it: the operations the
// game calls, the "RemoveAD" rule that silences them, and the single instance.
//
// Invariants: ADManager::Instance() is empty until a manager object has started,
// and reads empty again once that object is destroyed, so every caller tests it
// and skips its ad call when there is none. The first manager to start registers
// itself and survives scene loads; a later one destroys its own object.
// Every operation reads "RemoveAD" afresh; while it is non-zero nothing is shown,
// but hiding still hides. The manager never changes coins: a rewarded video's
// outcome goes back through Garage::RewardedAd / RewardedAdfail only.
//
// The networks themselves sit behind the protected hooks. This class answers
// "nothing loaded, nothing ready" for each; the networked manager overrides them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"

#include <string_view>

class ADManager : public sl::Behaviour {
public:
    enum class Banner {
        TopLeft, TopRight, BottomLeft, BottomRight,
        TopLeftLarge, TopRightLarge, BottomLeftLarge, BottomRightLarge,
        Smart,
    };
    enum class ShowResult { Failed, Skipped, Finished };

    // The registered manager, or nullptr when none has started (or it is gone).
    static ADManager* Instance() { return instance_.get(); }

    void ShowBannerTopLeft() { showBanner(Banner::TopLeft); }
    void ShowBannerTopRight() { showBanner(Banner::TopRight); }
    void ShowBannerBottomLeft() { showBanner(Banner::BottomLeft); }
    void ShowBannerBottomRight() { showBanner(Banner::BottomRight); }
    void ShowBannerTopLeftLarge() { showBanner(Banner::TopLeftLarge); }
    void ShowBannerTopRightLarge() { showBanner(Banner::TopRightLarge); }
    void ShowBannerBottomLeftLarge() { showBanner(Banner::BottomLeftLarge); }
    void ShowBannerBottomRightLarge() { showBanner(Banner::BottomRightLarge); }
    void ShowBannerSmart() { showBanner(Banner::Smart); }

    void HideBannerTopLeft() { hideBannerView(Banner::TopLeft); }
    void HideBannerTopRight() { hideBannerView(Banner::TopRight); }
    void HideBannerBottomLeft() { hideBannerView(Banner::BottomLeft); }
    void HideBannerBottomRight() { hideBannerView(Banner::BottomRight); }
    void HideBannerTopLeftLarge() { hideBannerView(Banner::TopLeftLarge); }
    void HideBannerTopRightLarge() { hideBannerView(Banner::TopRightLarge); }
    void HideBannerBottomLeftLarge() { hideBannerView(Banner::BottomLeftLarge); }
    void HideBannerBottomRightLarge() { hideBannerView(Banner::BottomRightLarge); }
    void HideBannerSmart() { hideBannerView(Banner::Smart); }

    // Shows the interstitial if one is loaded, then asks for the next one.
    void ShowInterstitial();
    void DestroyInterstitial();
    // A video ad when the video network has one ready, else the interstitial.
    void GamePlay();
    // A video ad when one is ready, else nothing.
    void Exit();
    // Plays a rewarded video; its end comes back through RewardedVideoEvent.
    // With none ready, Garage::RewardedAdfail is raised at once.
    void ShowRewarded();
    // The video network's report of how a rewarded video ended.
    void RewardedVideoEvent(ShowResult result);

    // True while the stored "RemoveAD" is non-zero.
    bool adsRemoved() const;

protected:
    void start() override;

    virtual void showBannerView(Banner) {}
    virtual void hideBannerView(Banner) {}
    virtual bool interstitialLoaded() const { return false; }
    virtual void showInterstitialAd() {}
    virtual void requestInterstitial() {}
    virtual void destroyInterstitialAd() {}
    virtual bool defaultVideoReady() const { return false; }
    virtual void showDefaultVideo() {}
    virtual bool rewardedVideoReady() const { return false; }
    // Must end, now or later, in one RewardedVideoEvent call.
    virtual void showRewardedVideo() {}

private:
    void showBanner(Banner banner);

    // The one manager of the program, kept across scene loads.
    static inline sl::WeakRef<ADManager> instance_;
};
