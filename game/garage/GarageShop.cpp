// The shop half of the garage: buying bikes, paints, helmets and suits with
// coins, and the rewarded videos that pay coins.
//
// A video's outcome arrives whenever the ad network reports it, possibly from
// its own thread: the ad manager only raises Garage::RewardedAd or
// RewardedAdfail, and the payment and the panels happen here, in the frame.
#include "game/garage/Garage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "game/ads/ADManager.h"
#include "game/garage/GarageLinks.h"
#include "game/state/Wallet.h"

namespace {

using garage::setActive;

// What a finished video of offer `code` pays; nothing for an unknown code.
int videoPay(int code) {
    for (const counts::VideoOffer& offer : counts::kVideoOffers) {
        if (offer.code == code) return offer.pays;
    }
    return 0;
}

}  // namespace

bool Garage::pay(const shop::Item& item) {
    // The coins and the item are one commit: a kill never leaves coins spent
    // on an item the player does not own.
    const sl::Prefs::Batch purchase = prefs().batch();
    if (!Wallet(prefs()).trySpend(static_cast<float>(item.price))) return false;
    showBalance(highscoretext, "highscoretext");
    shop::keyOf(item).set(prefs(), 1);
    return true;
}

void Garage::BuySystem(std::string_view button) {
    if (button == "BuyBike") {
        for (int n = 1; n < kBikes; ++n) {
            sl::GameObject* bike = garage::entry(Bikes, n, "Bikes");
            if (!bike || !bike->activeInHierarchy()) continue;
            const shop::Item* sold = shop::bike(n, shopItems);
            if (sold && !owned(*sold) && pay(*sold)) {
                bikeIndex = n;
                setActive(Select, true, "Select");
            } else {
                setActive(Panels, GaragePanel::CantBuy, true);
            }
        }
        panelcloseUpdate = true;
    }
    if (button == "failpurchaseclose") {
        for (GaragePanel p : {GaragePanel::CantBuy, GaragePanel::NoVideo, GaragePanel::BuyBikeFirst}) setActive(Panels, p, false);
    }
}

void Garage::BuySystemBikeColor(int item) {
    for (int bike = 0; bike < kBikes; ++bike) {
        sl::GameObject* model = garage::entry(Bikes, bike, "Bikes");
        if (!model || !model->activeInHierarchy()) continue;
        if (!bikeOwned(bike)) {
            setActive(Panels, GaragePanel::BuyBikeFirst, true);
            continue;
        }
        bool bought = false;
        for (const shop::Item& paint : set(shop::Kind::Paint, bike)) {
            if (bought || !paint.sold() || paint.number != item || owned(paint)) continue;
            bought = pay(paint);
        }
        if (!bought) setActive(Panels, GaragePanel::CantBuy, true);
    }
    panelcloseUpdate = true;
}

void Garage::BuySystemHelmet(int item) {
    const shop::Item* helmet = shop::find(shop::Kind::Helmet, item, shopItems);
    if (!helmet || owned(*helmet) || !pay(*helmet)) setActive(Panels, GaragePanel::CantBuy, true);
    panelcloseUpdate = true;
}

void Garage::BuySystemCharacter(int item) {
    const shop::Item* outfit = shop::find(shop::Kind::Outfit, item, shopItems);
    if (!outfit || owned(*outfit) || !pay(*outfit)) setActive(Panels, GaragePanel::CantBuy, true);
    panelcloseUpdate = true;
}

void Garage::ShowRewrdedAd(std::string_view button) {
    for (const counts::VideoOffer& offer : counts::kVideoOffers) {
        if (button != offer.button) continue;
        // The balance needed is only a threshold: nothing is charged.
        if (offer.balanceNeeded > 0 && !(Wallet(prefs()).balance() >= static_cast<float>(offer.balanceNeeded))) {
            setActive(Panels, GaragePanel::CantBuy, true);
            continue;
        }
        AdAmount = offer.code;
        if (ADManager* ads = ADManager::Instance()) ads->ShowRewarded();
    }
}

void Garage::payFinishedVideo() {
    if (!RewardedAd.exchange(false)) return;
    Wallet(prefs()).credit(static_cast<float>(videoPay(AdAmount)));
    showBalance(highscoretext, "highscoretext");
    showBalance(highscoretext1, "highscoretext1");
    AdAmount = 0;
}
