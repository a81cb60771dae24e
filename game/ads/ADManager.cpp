#include "game/ads/ADManager.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"

bool ADManager::adsRemoved() const { return keys::RemoveAD.get(sl::storedSettings(engine())) != 0; }

void ADManager::start() {
    if (ADManager* registered = instance_.get(); registered && registered != this) {
        gameObject().destroy();
        return;
    }
    instance_ = this;
    gameObject().setSurvivesLoad(true);
}

void ADManager::showBanner(Banner banner) {
    if (adsRemoved()) return;
    showBannerView(banner);
}

void ADManager::ShowInterstitial() {
    if (!adsRemoved()) {
        if (interstitialLoaded()) showInterstitialAd();
        requestInterstitial();
    }
    requestInterstitial();
}

void ADManager::DestroyInterstitial() {
    if (!adsRemoved()) destroyInterstitialAd();
}

void ADManager::GamePlay() {
    if (adsRemoved()) return;
    if (defaultVideoReady()) {
        showDefaultVideo();
    } else {
        ShowInterstitial();
    }
}

void ADManager::Exit() {
    if (adsRemoved()) return;
    if (defaultVideoReady()) showDefaultVideo();
}

void ADManager::ShowRewarded() {
    if (adsRemoved()) return;
    if (rewardedVideoReady()) {
        showRewardedVideo();
    } else {
        GarageStatics::RewardedAdfail = true;
    }
}

void ADManager::RewardedVideoEvent(ShowResult result) {
    if (result == ShowResult::Finished) GarageStatics::RewardedAd = true;
}
