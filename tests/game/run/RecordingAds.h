// An ad manager whose networks are a script: it says what is loaded or ready and
// writes down every network call the manager makes, in order.
#pragma once

#include "game/ads/ADManager.h"

#include <string>
#include <vector>

namespace runtest {

// Replaces the network side of ADManager, so the manager's own decisions run while the answers
// come from three public flags and the commands end up as text in one list. A test sets the flags,
// calls the manager, then compares the list with the expected sequence. Showing or loading an ad
// leaves the flags alone, so a test that wants a loaded ad to be used up must clear the flag
// itself.
class RecordingAds : public ADManager {
public:
    bool interstitialIsLoaded = false;
    bool videoIsReady = false;
    bool rewardedIsReady = false;
    std::vector<std::string> calls;

protected:
    void showBannerView(Banner banner) override { calls.push_back("show " + name(banner)); }
    void hideBannerView(Banner banner) override { calls.push_back("hide " + name(banner)); }
    // Readiness questions are not written to the list, so asking more often does not change an
    // expected sequence.
    bool interstitialLoaded() const override { return interstitialIsLoaded; }
    void showInterstitialAd() override { calls.push_back("show interstitial"); }
    void requestInterstitial() override { calls.push_back("load interstitial"); }
    void destroyInterstitialAd() override { calls.push_back("destroy interstitial"); }
    bool defaultVideoReady() const override { return videoIsReady; }
    void showDefaultVideo() override { calls.push_back("show video"); }
    bool rewardedVideoReady() const override { return rewardedIsReady; }
    void showRewardedVideo() override { calls.push_back("show rewarded"); }

private:
    static std::string name(Banner banner) {
        switch (banner) {
            case Banner::TopLeft: return "TopLeft";
            case Banner::TopRight: return "TopRight";
            case Banner::BottomLeft: return "BottomLeft";
            case Banner::BottomRight: return "BottomRight";
            case Banner::TopLeftLarge: return "TopLeftLarge";
            case Banner::TopRightLarge: return "TopRightLarge";
            case Banner::BottomLeftLarge: return "BottomLeftLarge";
            case Banner::BottomRightLarge: return "BottomRightLarge";
            case Banner::Smart: return "Smart";
        }
        // Reached for a value outside the named banners; with no default case above, compilers
        // that check enum switches can still warn about a missing one.
        return "?";
    }
};

}  // namespace runtest
