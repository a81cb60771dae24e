// The garage scene's store: one per scene. The player browses the four bikes,
// picks a paint for the bike on show, a helmet and a rider suit, buys what is
// locked and earns coins from rewarded videos.
//
// What leaves the garage: Garage::bikeIndex (the bike the next ride uses), and
// the textures written into the program-wide materials the riding scene's bike
// and rider draw with (Helmet, Dress, Bike_1 … Bike_4 and the two handlebars).
// Neither is stored: they hold until the program ends.
//
// Invariants:
// - Scene start selects bike 0 and forgets any reward still pending; after that
//   bikeIndex follows the last owned bike put on show.
// - Every frame pays a finished video first, then (once after scene start and
//   after every purchase attempt) hides the lock overlays of owned items; an
//   overlay is never shown again by the refresh.
// - Every coin change goes through the Wallet and is stored at once. A purchase
//   updates highscoretext only; highscoretext1 follows at scene start and after
//   a video, so the coins page shows the balance as of its last refresh.
// - Texture buttons do not check ownership: a locked item's overlay lies over
//   its button, so it cannot be pressed until bought.
//
// Object lists keep the index meanings the scene is built to:
//   Panels        by GaragePanel (game/garage/GaragePanel.h): [2] bikes page, [3] helmet page, [4] rider page, [5..8] paint
//                 buttons of bike 0..3, [10] not enough coins (or nothing to buy),
//                 [11] coins page, [12] no video ready, [13] buy the bike first;
//                 0, 1 and 9 are the scene's own
//   Bikes, Specifcations   the showroom model and stat sheet of bike 0..3
//   Bikelocks     [n-1] lock overlay of bike n (1..3)
//   HelmetLock, DresLock   [k-1] overlay of helmet / suit item k (1..3)
//   BikeColorLock [k-1] overlay of paint item k (1..12): items 1-3 are bike 0's,
//                 4-6 bike 3's, 7-9 bike 1's, 10-12 bike 2's
// Texture lists hold one entry per row of their set in the shop's rows
// (game/state/ShopItems.h: four each today), picked by the number that ends a
// button's name (1 → [0]). What each item costs, which key marks it owned and
// which overlay it has come from those rows too.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/GameCounts.h"
#include "game/state/KeyTypes.h"
#include "game/state/SharedFields.h"
#include "game/state/ShopItems.h"

#include <memory>
#include <string_view>
#include <vector>

namespace sl {
class GameObject;
class Prefs;
class Text;
struct Material;
struct Texture;
}  // namespace sl

using ObjectList = std::vector<sl::GameObject*>;
using TextureList = std::vector<std::shared_ptr<sl::Texture>>;
using MaterialRef = std::shared_ptr<sl::Material>;

class Garage : public sl::Behaviour, public GarageStatics {
public:
    static constexpr int kBikes = counts::kBikes;

    // What the garage sells, one row per item; the scene hands its rows in
    // (they outlive the scene), the program's own by default.
    shop::Items shopItems = shop::kItems;
    ObjectList Panels;
    ObjectList Bikes;
    ObjectList Specifcations;
    TextureList Dresstex;
    TextureList Bike_1tex;
    TextureList Bike_2tex;
    TextureList Bike_2Handletex;
    TextureList Bike_3tex;
    TextureList Bike_4tex;
    TextureList Helmettex;
    MaterialRef Helmet, Dress;
    MaterialRef Bike_1, Bike_1Handle, Bike_2, Bike_2Handle, Bike_3, Bike_4;
    ObjectList Bikelocks;
    ObjectList HelmetLock;
    ObjectList DresLock;
    ObjectList BikeColorLock;
    sl::Text* highscoretext = nullptr;   // the store pages' balance
    sl::Text* highscoretext1 = nullptr;  // the coins page's balance
    sl::GameObject* Select = nullptr;     // shown while the bike on show is owned and chosen
    sl::GameObject* Lockspanel = nullptr;
    sl::GameObject* BikesModel = nullptr;
    sl::GameObject* CharacterModel = nullptr;
    sl::GameObject* HelmetModel = nullptr;

    void start() override;
    void update() override;

    // "Right", "Left", "BackToMainMenu".
    void StoreFunction(std::string_view button);
    // "B1_1" … "B4_4": paint n of bike b is "Bb_n".
    void BikeBodyFunction(std::string_view button);
    // "H1" … "H4".
    void HelmetFunction(std::string_view button);
    // "D1" … "D4".
    void DressFunction(std::string_view button);
    // "BikesTab", "CharacterTab", "HelmetTab", "CoinsTab", "CoinsTabClose".
    void StoreTabs(std::string_view button);

    // "BuyBike", "failpurchaseclose".
    void BuySystem(std::string_view button);
    // Paint item 1..12.
    void BuySystemBikeColor(int item);
    // Helmet item 1..3.
    void BuySystemHelmet(int item);
    // Rider suit item 1..3.
    void BuySystemCharacter(int item);
    // The six video offers: "free", "coin100", "coin200", "coin500", "coin1000", "coin2000".
    void ShowRewrdedAd(std::string_view button);

    // Whether bike n (0..3) is owned: bike 0 always is.
    bool bikeOwned(int bike) const;
    // The rows of one set, in swatch order: the paints of `bike` for Kind::Paint.
    std::vector<shop::Item> set(shop::Kind kind, int bike = 0) const;

private:
    void browseRight();
    void browseLeft();
    // Shows bike n's selection state: selected when owned, its lock otherwise.
    void showOwnership(int bike);
    void showBike(int bike);
    void refreshLocks();
    // Hides the overlay of every owned item of `kind` (item n's is locks[n-1]).
    void hideOwnedLocks(shop::Kind kind, const ObjectList& locks, std::string_view link);
    void payFinishedVideo();
    // Takes the item's price and marks it owned; false (nothing changed) when the balance is short.
    bool pay(const shop::Item& item);
    bool owned(const shop::Item& item) const;
    void showBalance(sl::Text* label, std::string_view name);
    sl::Prefs& prefs() const;

    int i = 0;                       // the bike on show, 0..3
    bool panelcloseUpdate = false;   // refresh the lock overlays in the next frame
    int AdAmount = 0;                // the offer code whose video is playing; 0 = none
};
