// What the offline ad provider puts on screen: one canvas above every game
// canvas, surviving scene loads, with a card per banner view and three
// full-screen cards, drawn with the engine's interface pieces in the game's look.
//
// Names, as scripts use them: a banner's card is named after its view
// ("bannerViewTopLeft", ... "bannerViewSmart"); the full-screen cards are
// "interstitial", "rewardedVideo" and "defaultVideo"; "AdClose" closes whichever
// full-screen card shows. Every other object is named after its card.
// Invariants: a card is active in the hierarchy exactly while its ad is on
// screen; at most one full-screen card shows, and while it does the game stands
// still (FullScreenPause) and no pointer reaches it. Times are real seconds.
#pragma once

#include "engine/core/WeakRef.h"
#include "game/ads/FullScreenPause.h"
#include "game/ads/HouseAdArt.h"
#include "game/ads/HouseAds.h"
#include "game/ads/MobileAdsSdk.h"
#include "game/ads/VideoAdsSdk.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sl {
class Button;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace sl

namespace ads {

struct FullScreenTiming {
    float interstitialClosableAfter = 3.0f;
    float videoSeconds = 5.0f;
    float videoSkippableAfter = 2.0f;
};

enum class FullScreenAd { Interstitial, DefaultVideo, RewardedVideo };

class OfflineAdScreen {
public:
    static constexpr int kCanvasOrder = 1000;  // above every canvas of the game
    static constexpr float kCanvasUnitsPerAdUnit = 1.0f;

    OfflineAdScreen(sl::Engine& engine, FullScreenTiming timing);
    ~OfflineAdScreen();
    OfflineAdScreen(const OfflineAdScreen&) = delete;
    OfflineAdScreen& operator=(const OfflineAdScreen&) = delete;

    // The card of a banner view, hidden; its name follows from size and position.
    std::string addBanner(AdSize size, AdPosition position);
    void fillBanner(const std::string& name, const HouseAd& ad);
    void setBannerShown(const std::string& name, bool shown);
    void removeBanner(const std::string& name);

    // Covers the screen with `kind`'s card. `closed` runs on the main thread when
    // it goes: Finished for a video watched to the end (and for an interstitial
    // closed), Skipped for a video closed early. False, and nothing shown, while
    // another full-screen card shows.
    bool showFullScreen(FullScreenAd kind, const HouseAd& ad, std::function<void(ShowResult)> closed);
    bool fullScreenShowing() const { return showing_.has_value(); }

    // Each frame: countdowns, the video's motion, the pause held.
    void tick(float realSeconds);

    static std::string bannerName(AdSize size, AdPosition position);

private:
    struct FullScreenCard {
        sl::WeakRef<sl::GameObject> root;
        sl::WeakRef<sl::GameObject> content;
        sl::WeakRef<sl::Text> countdown;
        sl::WeakRef<sl::RectTransform> progress;
        sl::WeakRef<sl::RectTransform> bike;
        float bikeStartX = 0.0f;
        float bikeBaseY = 0.0f;
        float travel = 0.0f;
    };
    struct Showing {
        FullScreenAd kind;
        float elapsed = 0.0f;
        std::function<void(ShowResult)> closed;
    };

    sl::GameObject& canvas();
    void buildFullScreenCards();
    void fillFullScreen(FullScreenAd kind, const HouseAd& ad);
    void close(ShowResult result);
    void closeClicked();
    void refreshCloseButton();
    FullScreenCard& card(FullScreenAd kind) { return fullScreen_[static_cast<size_t>(kind)]; }

    sl::Engine& engine_;
    FullScreenTiming timing_;
    AdArtTextures textures_;
    FullScreenPause pause_;
    sl::WeakRef<sl::GameObject> canvas_;
    sl::WeakRef<sl::GameObject> banners_;
    std::map<std::string, sl::WeakRef<sl::GameObject>> bannerCards_;
    std::array<FullScreenCard, 3> fullScreen_;
    sl::WeakRef<sl::Button> close_;
    std::optional<Showing> showing_;
};

}  // namespace ads
