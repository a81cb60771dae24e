/*
 * Serves banners, interstitials and videos from timers and house ads. Load requests only start a
 * Load; endFrame advances the loads and then ticks the screen, whose close callbacks start the
 * next video loads. Banner and interstitial handles share a slot with the provider: the handle
 * sets flags in it, the provider reads them, and owner turns null when the provider is destroyed
 * first, which makes later calls on the handle do nothing. A full-screen ad can show only while
 * its load is ready, and showing it clears that flag.
 */
#include "game/ads/OfflineAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace ads {

// --- Loads ---------------------------------------------------------------------------

void OfflineAds::Load::begin(float seconds) {
    if (loading) return;  // one load at a time; a second request joins the first
    loading = true;
    secondsLeft = seconds;
}

// True once per load, in the step that uses up its time: a 1 s load stepped by 0.25 s returns true
// on the fourth call, then false until begin() runs again. The small tolerance keeps float
// rounding from costing an extra frame.
bool OfflineAds::Load::advance(float seconds) {
    if (!loading) return false;
    secondsLeft -= seconds;
    if (secondsLeft > 1e-5f) return false;
    loading = false;
    ready = true;
    return true;
}

// --- Banner views --------------------------------------------------------------------

struct OfflineAds::BannerSlot {
    OfflineAds* owner = nullptr;  // cleared when the provider goes first
    std::string card;
    Load load;
    bool shown = true;  // a new view shows itself once loaded, until hidden
    bool released = false;
};

class OfflineAds::Banner final : public BannerView {
public:
    explicit Banner(std::shared_ptr<BannerSlot> slot) : slot_(std::move(slot)) {}
    // The card goes at the provider's next step: this may run while the engine
    // tears its objects down.
    ~Banner() override { slot_->released = true; }
    void loadAd(const AdRequest&) override {
        if (slot_->owner) slot_->load.begin(slot_->owner->loadSeconds());
    }
    void show() override {
        slot_->shown = true;
        refresh();
    }
    void hide() override {
        slot_->shown = false;
        refresh();
    }

private:
    void refresh() {
        if (slot_->owner) slot_->owner->refresh(*slot_);
    }
    std::shared_ptr<BannerSlot> slot_;
};

// Brings the card in line with the slot. Removal erases the provider's own reference to the slot,
// so the caller must hold another until this returns; advanceLoads does so through its copied
// list.
void OfflineAds::refresh(BannerSlot& slot) {
    if (slot.released) {
        screen_.removeBanner(slot.card);
        std::erase_if(banners_, [&](const auto& s) { return s.get() == &slot; });
        return;
    }
    screen_.setBannerShown(slot.card, slot.shown && slot.load.ready);
}

std::unique_ptr<BannerView> OfflineAds::createBannerView(std::string_view /*unitId*/, AdSize size,
                                                         AdPosition position) {
    auto slot = std::make_shared<BannerSlot>();
    slot->owner = this;
    slot->card = screen_.addBanner(size, position);
    banners_.push_back(slot);
    return std::make_unique<Banner>(std::move(slot));
}

// --- The interstitial ----------------------------------------------------------------

struct OfflineAds::InterstitialSlot {
    OfflineAds* owner = nullptr;
    Load load;
    bool destroyed = false;
};

class OfflineAds::Interstitial final : public InterstitialAd {
public:
    explicit Interstitial(std::shared_ptr<InterstitialSlot> slot) : slot_(std::move(slot)) {}
    void loadAd(const AdRequest&) override {
        if (slot_->owner && !slot_->destroyed) slot_->load.begin(slot_->owner->loadSeconds());
    }
    bool isLoaded() const override { return !slot_->destroyed && slot_->load.ready; }
    void show() override {
        if (slot_->owner && isLoaded()) slot_->owner->showInterstitial(*slot_);
    }
    void destroy() override {
        slot_->destroyed = true;
        // Resetting the load stops one in progress, since advance() ignores a load that is not
        // loading; the destroyed flag keeps loadAd() from starting another.
        slot_->load = {};
    }

private:
    std::shared_ptr<InterstitialSlot> slot_;
};

std::unique_ptr<InterstitialAd> OfflineAds::createInterstitial(std::string_view /*unitId*/) {
    auto slot = std::make_shared<InterstitialSlot>();
    slot->owner = this;
    interstitials_.push_back(slot);
    return std::make_unique<Interstitial>(std::move(slot));
}

void OfflineAds::showInterstitial(InterstitialSlot& slot) {
    // Ready is cleared only if the card went up: when another full-screen card blocks it, the
    // loaded ad is kept for a later try. No close callback is passed, so nothing reloads until
    // loadAd() is called again.
    if (screen_.showFullScreen(FullScreenAd::Interstitial, houseAds_.next(), nullptr)) slot.load.ready = false;
}

// --- The rewarded client -------------------------------------------------------------

class OfflineAds::RewardedClient final : public RewardBasedVideoAd {
public:
    explicit RewardedClient(OfflineAds& owner) : owner_(owner) {}
    void loadAd(const AdRequest&, std::string_view) override { owner_.rewardedClientLoad_.begin(owner_.loadSeconds()); }

private:
    OfflineAds& owner_;
};

RewardBasedVideoAd& OfflineAds::rewardBasedVideo() {
    if (!rewardedClient_) rewardedClient_ = std::make_unique<RewardedClient>(*this);
    return *rewardedClient_;
}

// --- The provider --------------------------------------------------------------------

OfflineAds::OfflineAds(sl::Engine& engine, HouseAds houseAds, OfflineAdsOptions options)
    : engine_(engine), houseAds_(std::move(houseAds)), options_(options), screen_(engine, options.timing) {}

OfflineAds::~OfflineAds() {
    for (auto& slot : banners_) slot->owner = nullptr;
    for (auto& slot : interstitials_) slot->owner = nullptr;
}

void OfflineAds::initialize(std::string_view /*appId*/) {}

void OfflineAds::initialize(std::string_view /*gameId*/, bool /*testMode*/) {
    // A repeated call must not restart the loads: during a video it could make the next one ready
    // before the current one has closed.
    if (videoInitialized_) return;
    videoInitialized_ = true;
    defaultVideo_.begin(options_.loadSeconds);
    rewardedVideo_.begin(options_.loadSeconds);
}

bool OfflineAds::isReady(std::string_view placement) const {
    return placement == kRewardedPlacement ? rewardedVideo_.ready : false;
}

void OfflineAds::show() {
    if (!defaultVideo_.ready) return;
    // The reload waits for the card to close: with a 1 s load, a video closed after 5 s is ready
    // again about 6 s after it was shown.
    const auto refill = [this](ShowResult) { defaultVideo_.begin(options_.loadSeconds); };
    if (screen_.showFullScreen(FullScreenAd::DefaultVideo, houseAds_.next(), refill)) defaultVideo_.ready = false;
}

void OfflineAds::show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    if (placement != kRewardedPlacement || !rewardedVideo_.ready) {
        sl::logInfo("Ads: no video is ready in placement '{}'", placement);
        if (onResult) onResult(ShowResult::Failed);
        return;
    }
    auto ended = [this, onResult](ShowResult result) {
        // The reload starts before the caller hears the result, but the placement is not ready yet
        // inside onResult, so a show() made from there reports Failed.
        rewardedVideo_.begin(options_.loadSeconds);
        if (onResult) onResult(result);
    };
    if (screen_.showFullScreen(FullScreenAd::RewardedVideo, houseAds_.next(), ended)) {
        rewardedVideo_.ready = false;
    } else if (onResult) {
        onResult(ShowResult::Failed);
    }
}

void OfflineAds::advanceLoads(float seconds) {
    // Copies: a refresh of a released view takes it off the list.
    for (const std::shared_ptr<BannerSlot>& slot : std::vector(banners_)) {
        if (slot->released) {
            refresh(*slot);
            continue;
        }
        if (slot->load.advance(seconds)) {
            // Filled before it is shown, so the card appears with its ad in place; a hidden view
            // is filled too and waits for show().
            screen_.fillBanner(slot->card, houseAds_.next());
            refresh(*slot);
        }
    }
    for (const auto& slot : interstitials_) slot->load.advance(seconds);
    rewardedClientLoad_.advance(seconds);
    defaultVideo_.advance(seconds);
    rewardedVideo_.advance(seconds);
}

void OfflineAds::endFrame(sl::Engine& engine) {
    const float seconds = engine.time().unscaledDeltaTime;
    // Loads advance before the screen ticks, so a reload started by a card closing in tick() first
    // counts in the next frame and gets its full time.
    advanceLoads(seconds);
    screen_.tick(seconds);
}

}  // namespace ads
