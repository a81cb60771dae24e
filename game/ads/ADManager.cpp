/*
 * Drives banners, an interstitial and rewarded videos through two ad SDKs on behalf of whichever
 * manager is registered. A manager enters placed_ when constructed, takes _instance in awake or
 * earlier through Instance(), and builds its ads in start. The show calls check the stored removal
 * setting first, while the hide calls skip that check. Results come back by two routes: the video
 * network's through shared garage flags, the rewarded client's through a handler that adds to the
 * stored coins.
 */
#include "game/ads/ADManager.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <mutex>

namespace {

// Two pay-outs arriving together on two threads must both count.
std::mutex totalCoinMutex;

}  // namespace

// The order of creation, with each view's size, place and unit id.
const std::array<ADManager::BannerViewSlot, ADManager::kBannerCount> ADManager::kBannerViews{{
    {Banner::Smart, "bannerViewSmart", ViewSize::Smart, ads::AdPosition::Top, &ADManager::bannerTL},
    {Banner::TopLeft, "bannerViewTopLeft", ViewSize::Standard, ads::AdPosition::TopLeft, &ADManager::bannerTL},
    {Banner::TopRight, "bannerViewTopRight", ViewSize::Standard, ads::AdPosition::TopRight, &ADManager::bannerTR},
    {Banner::BottomLeft, "bannerViewBottomLeft", ViewSize::Standard, ads::AdPosition::BottomLeft, &ADManager::bannerBL},
    {Banner::BottomRight, "bannerViewBottomRight", ViewSize::Standard, ads::AdPosition::BottomRight,
     &ADManager::bannerBR},
    {Banner::TopLeftLarge, "bannerViewTopLeftLarge", ViewSize::Large, ads::AdPosition::TopLeft, &ADManager::bannerTL},
    {Banner::TopRightLarge, "bannerViewTopRightLarge", ViewSize::Large, ads::AdPosition::TopRight,
     &ADManager::bannerTR},
    {Banner::BottomLeftLarge, "bannerViewBottomLeftLarge", ViewSize::Large, ads::AdPosition::BottomLeft,
     &ADManager::bannerBL},
    {Banner::BottomRightLarge, "bannerViewBottomRightLarge", ViewSize::Large, ads::AdPosition::BottomRight,
     &ADManager::bannerBR},
}};

// Entries whose manager is gone are dropped first, so the list does not grow as scenes come and
// go. Joining it here, before awake, is what lets Instance() find a manager that has not
// registered yet.
ADManager::ADManager() : largeBannerWidth(280), largeBannerHeight(250) {
    std::erase_if(placed_, [](const sl::WeakRef<ADManager>& m) { return !m; });
    placed_.emplace_back(this);
}

ADManager* ADManager::Instance() {
    if (ADManager* registered = _instance.get()) return registered;
    for (const sl::WeakRef<ADManager>& candidate : placed_) {
        ADManager* m = candidate.get();
        // An object queued for destruction still resolves through its weak reference. Registering
        // it would leave _instance empty as soon as the object goes.
        if (!m || m->gameObject().destroyQueued()) continue;
        _instance = m;
        m->gameObject().setSurvivesLoad(true);
        return m;
    }
    return nullptr;
}

bool ADManager::adsRemoved() const { return keys::RemoveAD.get(sl::storedSettings(engine())) != 0; }

void ADManager::awake() {
    if (ADManager* registered = _instance.get(); registered && registered != this) {
        // Outside a frame the engine would free the object at once, under this call.
        if (engine().inFrame()) gameObject().destroy();
    } else {
        // Also reached when Instance() has registered this manager already; doing both steps again
        // changes nothing.
        _instance = this;
        gameObject().setSurvivesLoad(true);
    }
    networks_ = &ads::adNetworks(engine());
    networks_->mobileAds().initialize(buildsettings::adAppId);
}

void ADManager::start() {
    if (_instance.get() != this) {  // a duplicate
        gameObject().destroy();
        return;
    }
    // Set before the subscription below, because a pay-out may arrive on another thread as soon as
    // the handler is in place, and the handler gives up while this is null.
    prefs_ = &sl::storedSettings(engine());
    // The ids must be in the members before InitilizeAdNetwork(), which reads them through the
    // member pointers of kBannerViews.
    bannerTL = buildsettings::adBannerTopLeftId;
    bannerTR = buildsettings::adBannerTopRightId;
    bannerBL = buildsettings::adBannerBottomLeftId;
    bannerBR = buildsettings::adBannerBottomRightId;
    interstitialID = buildsettings::adInterstitialId;
    videoNetworkID = buildsettings::adVideoGameId;
    rewardedVideoID = "";

    InitilizeAdNetwork();
    InitilizeVideoNetwork();
    rewardBasedVideo = &networks_->mobileAds().rewardBasedVideo();
    rewardedSubscription_ = rewardBasedVideo->onAdRewarded.subscribe(
        [this](ads::RewardBasedVideoAd& sender, const ads::Reward& args) { HandleRewardBasedVideoRewarded(sender, args); });
    // These come after InitilizeAdNetwork(), which leaves each view hidden; before it there would
    // be no view to show.
    ShowBannerTopLeft();
    ShowBannerTopRight();
}

ads::AdSize ADManager::sizeOf(ViewSize size) const {
    switch (size) {
        case ViewSize::Smart: return ads::AdSize::smartBanner();
        case ViewSize::Standard: return ads::AdSize::standard();
        case ViewSize::Large: return ads::AdSize::custom(largeBannerWidth, largeBannerHeight);
    }
    return ads::AdSize::standard();
}

void ADManager::InitilizeAdNetwork() {
    ads::MobileAdsSdk& sdk = networks_->mobileAds();
    for (const BannerViewSlot& entry : kBannerViews) {
        // The slot follows the enum value, not the row of the table. TopLeftLarge has the value 5,
        // so its view goes to bannerViews_[5], made with bannerTL at 280 x 250.
        auto& slot = bannerViews_[static_cast<size_t>(entry.banner)];
        slot = sdk.createBannerView(this->*entry.unitId, sizeOf(entry.size), entry.position);
        slot->loadAd(createAdRequest());
        slot->hide();
    }
    interstitial = sdk.createInterstitial(interstitialID);
    interstitial->loadAd(createAdRequest());
    // Must come before the request, which does nothing while this pointer is null.
    rewardBasedVideo = &sdk.rewardBasedVideo();
    RequestRewardBasedVideo();
}

void ADManager::InitilizeVideoNetwork() { networks_->videoAds().initialize(videoNetworkID, false); }

void ADManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->loadAd(createAdRequest(), rewardedVideoID);
}

ads::BannerView* ADManager::view(Banner banner) const { return bannerViews_[static_cast<size_t>(banner)].get(); }

void ADManager::showBanner(Banner banner) {
    if (adsRemoved()) return;
    // The view is null until start has created it, so an early call, or one on a duplicate that
    // never starts, does nothing.
    if (ads::BannerView* v = view(banner)) v->show();
}

void ADManager::hideBanner(Banner banner) {
    if (ads::BannerView* v = view(banner)) v->hide();
}

void ADManager::RequestInterstitial() {
    if (interstitial) interstitial->loadAd(createAdRequest());
}

void ADManager::ShowInterstitial() {
    if (!adsRemoved()) {
        if (interstitial && interstitial->isLoaded()) interstitial->show();
        RequestInterstitial();
    }
    RequestInterstitial();
}

void ADManager::DestroyInterstitial() {
    if (!adsRemoved() && interstitial) interstitial->destroy();
}

void ADManager::GamePlay() {
    if (adsRemoved() || !networks_) return;
    if (networks_->videoAds().isReady()) {
        networks_->videoAds().show();
    } else {
        ShowInterstitial();
    }
}

void ADManager::Exit() {
    if (adsRemoved() || !networks_) return;
    if (networks_->videoAds().isReady()) networks_->videoAds().show();
}

void ADManager::ShowRewarded() {
    if (adsRemoved()) return;
    if (networks_ && networks_->videoAds().isReady(ads::kRewardedPlacement)) {
        // The callback captures nothing and calls a static method, so a result that arrives after
        // the manager is gone touches no dead object.
        networks_->videoAds().show(ads::kRewardedPlacement, [](ShowResult result) { RewardedVideoEvent(result); });
    } else {
        GarageStatics::RewardedAdfail = true;
    }
}

void ADManager::RewardedVideoEvent(ShowResult result) {
    // A result other than Finished leaves both garage flags as they were.
    if (result == ShowResult::Finished) GarageStatics::RewardedAd = true;
}

void ADManager::HandleRewardBasedVideoRewarded(ads::RewardBasedVideoAd& /*sender*/, const ads::Reward& /*args*/) {
    if (!prefs_) return;
    // Without the lock, two pay-outs at a stored 1200 could both read 1200 and both write 1700;
    // with it the second reads 1700 and writes 2200. The amount is the fixed constant, whatever
    // the reward says.
    std::lock_guard lock(totalCoinMutex);
    keys::TotalCoin.set(*prefs_, keys::TotalCoin.get(*prefs_) + kRewardBasedVideoCoins);
}
