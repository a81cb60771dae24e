// The showroom half of the garage: scene start, the per-frame step, browsing
// the bikes, the tabs and the texture buttons. Buying and rewards are in
// GarageShop.cpp.
#include "game/garage/Garage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/garage/GarageLinks.h"
#include "game/state/NumberFormat.h"
#include "game/state/Wallet.h"
#include "game/state/SceneNames.h"
#include "game/ui/BalanceLabel.h"

namespace {

using garage::setActive;

constexpr const char* kOwner = "Garage";

// The texture carries the whole look, so the material's own colour goes white
// (an untextured shared material holds the bike's stock paint as its colour).
void wear(const MaterialRef& material, const TextureList& textures, int index, std::string_view link) {
    if (!material) {
        sl::logWarn("{}: the material for {} is not set up in the scene; skipped", kOwner, link);
        return;
    }
    // An empty entry is refused like an index out of range, and the material keeps the texture it
    // had.
    if (index < 0 || static_cast<size_t>(index) >= textures.size() || !textures[static_cast<size_t>(index)]) {
        sl::logWarn("{}: {}[{}] is not set up in the scene; skipped", kOwner, link, index);
        return;
    }
    material->mainTexture = textures[static_cast<size_t>(index)];
    material->color = sl::Vec4(1.0f);
}

// The entry a texture button picks: the number after `prefix`, 1..`looks`,
// less one; -1 when the name is not `prefix` followed by such a number.
int textureEntry(std::string_view button, std::string_view prefix, size_t looks) {
    // The name must be longer than the prefix, which also guarantees that `digits` has a first
    // character to look at below.
    if (button.size() <= prefix.size() || button.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = button.substr(prefix.size());
    // At most three digits keeps the sum small, and refusing a leading zero leaves one spelling
    // per entry: with four looks "B1_3" gives 2, while "B1_03", "B1_0" and "B1_5" give -1.
    if (digits.size() > 3 || digits.front() == '0') return -1;
    size_t number = 0;
    for (char d : digits) {
        if (d < '0' || d > '9') return -1;
        number = number * 10 + static_cast<size_t>(d - '0');
    }
    return number >= 1 && number <= looks ? static_cast<int>(number) - 1 : -1;
}

}  // namespace

sl::Prefs& Garage::prefs() const { return sl::storedSettings(engine()); }

// A row that is not sold counts as owned without its key being read. A sold one needs exactly 1,
// the value pay() stores.
bool Garage::owned(const shop::Item& item) const { return !item.sold() || shop::keyOf(item).get(prefs()) == 1; }

bool Garage::bikeOwned(int bike) const {
    // A bike without a row in shopItems counts as not owned.
    const shop::Item* row = shop::bike(bike, shopItems);
    return row && owned(*row);
}

// Returns copies in the order of shopItems. `bike` narrows paints only; for the other kinds it is
// ignored.
std::vector<shop::Item> Garage::set(shop::Kind kind, int bike) const {
    std::vector<shop::Item> rows;
    for (const shop::Item& item : shopItems) {
        if (item.kind == kind && (kind != shop::Kind::Paint || item.bike == bike)) rows.push_back(item);
    }
    return rows;
}

void Garage::start() {
    time().timeScale = 1.0f;
    bikeIndex = 0;
    AdAmount = 0;
    // The wallet is reloaded before the two labels are filled, so they show the stored balance.
    Wallet(prefs()).reload();
    showBalance(highscoretext, "highscoretext");
    showBalance(highscoretext1, "highscoretext1");
    RewardedAd = false;
    RewardedAdfail = false;
    // Leaves the first hiding of the lock overlays to the next update().
    panelcloseUpdate = true;
}

void Garage::update() {
    payFinishedVideo();
    // exchange() reads and clears the flag in one step, so a failure reported from another thread
    // between a separate test and reset could not be lost.
    if (RewardedAdfail.exchange(false)) setActive(Panels, GaragePanel::NoVideo, true);
    if (panelcloseUpdate) {
        refreshLocks();
        panelcloseUpdate = false;
    }
}

void Garage::hideOwnedLocks(shop::Kind kind, const ObjectList& locks, std::string_view link) {
    for (const shop::Item& item : shopItems) {
        // sold() is tested as well because owned() is also true for rows that are not sold. Item
        // numbers start at 1 and the list at 0: owned paint 5 hides BikeColorLock[4].
        if (item.kind == kind && item.sold() && owned(item)) setActive(locks, item.number - 1, false, link);
    }
}

// Goes through all four sets, since panelcloseUpdate does not say which kind was bought.
void Garage::refreshLocks() {
    hideOwnedLocks(shop::Kind::Outfit, DresLock, "DresLock");
    hideOwnedLocks(shop::Kind::Helmet, HelmetLock, "HelmetLock");
    hideOwnedLocks(shop::Kind::Paint, BikeColorLock, "BikeColorLock");
    hideOwnedLocks(shop::Kind::Bike, Bikelocks, "Bikelocks");
}

void Garage::showBalance(sl::Text* label, std::string_view name) {
    if (!label) {
        sl::logWarn("{}: {} is not set up in the scene; skipped", kOwner, name);
        return;
    }
    BalanceLabel::show(*label, prefs());
}

// --- Browsing -----------------------------------------------------------------------

void Garage::StoreFunction(std::string_view button) {
    // The three names exclude each other, and any other name does nothing.
    if (button == "Right") browseRight();
    if (button == "Left") browseLeft();
    if (button == "BackToMainMenu") engine().loadScene(scene::kMenu.name);
}

// Putting an owned bike on show is what selects it. A locked one leaves bikeIndex alone: going
// from owned bike 1 to locked bike 2 shows Bikelocks[1] and the next ride still uses bike 1.
void Garage::showOwnership(int bike) {
    if (bike == 0 || bikeOwned(bike)) {
        setActive(Select, true, "Select");
        bikeIndex = bike;
    } else {
        setActive(Bikelocks, bike - 1, true, "Bikelocks");
        setActive(Select, false, "Select");
    }
}

// Clears the paint panels and locks of all bikes first, then lights those of `bike`;
// showOwnership() has to come after the lock loop or its overlay would be hidden again.
void Garage::showBike(int bike) {
    for (int n = 0; n < kBikes; ++n) setActive(Panels, paintsOf(n), false);
    for (int n = 0; n < kBikes - 1; ++n) setActive(Bikelocks, n, false, "Bikelocks");
    showOwnership(bike);
    setActive(Panels, paintsOf(bike), true);
    // `i` still names the bike shown before, so it may change only after these two are hidden.
    // Hiding before showing also keeps the model visible if `bike` equals `i`.
    setActive(Specifcations, i, false, "Specifcations");
    setActive(Bikes, i, false, "Bikes");
    setActive(Specifcations, bike, true, "Specifcations");
    setActive(Bikes, bike, true, "Bikes");
    i = bike;
}

void Garage::browseRight() {
    // Browsing stops at the last bike and does not wrap round.
    if (i >= kBikes - 1) return;
    showBike(i + 1);
}

void Garage::browseLeft() {
    // Already at the first bike: its model, sheet and paints stay as they are, and only the
    // selection is set again, with every lock hidden.
    if (i <= 0) {
        bikeIndex = 0;
        for (int n = 0; n < kBikes - 1; ++n) setActive(Bikelocks, n, false, "Bikelocks");
        setActive(Select, true, "Select");
        return;
    }
    showBike(i - 1);
}

// --- Textures -----------------------------------------------------------------------

void Garage::BikeBodyFunction(std::string_view button) {
    // Button names count bikes from 1 and paints from 1, so "B1_2" puts entry 1 on bike 0. The
    // handlebar has its own material but takes the same texture.
    if (int e = textureEntry(button, "B1_", Bike_1tex.size()); e >= 0) {
        wear(Bike_1, Bike_1tex, e, "Bike_1tex");
        wear(Bike_1Handle, Bike_1tex, e, "Bike_1tex");
    }
    // The entry is checked against Bike_2tex only. The handlebar has a list of its own, and if
    // that is shorter wear() logs a warning and leaves the handlebar as it was.
    if (int e = textureEntry(button, "B2_", Bike_2tex.size()); e >= 0) {
        wear(Bike_2, Bike_2tex, e, "Bike_2tex");
        wear(Bike_2Handle, Bike_2Handletex, e, "Bike_2Handletex");
    }
    if (int e = textureEntry(button, "B3_", Bike_3tex.size()); e >= 0) wear(Bike_3, Bike_3tex, e, "Bike_3tex");
    if (int e = textureEntry(button, "B4_", Bike_4tex.size()); e >= 0) wear(Bike_4, Bike_4tex, e, "Bike_4tex");
}

void Garage::HelmetFunction(std::string_view button) {
    // One letter is enough as a prefix because only a number may follow: "H2" gives entry 1,
    // "Helmet" gives -1.
    if (int e = textureEntry(button, "H", Helmettex.size()); e >= 0) wear(Helmet, Helmettex, e, "Helmettex");
}

void Garage::DressFunction(std::string_view button) {
    if (int e = textureEntry(button, "D", Dresstex.size()); e >= 0) wear(Dress, Dresstex, e, "Dresstex");
}

// --- Tabs ---------------------------------------------------------------------------

void Garage::StoreTabs(std::string_view button) {
    auto models = [this](bool bikes, bool character, bool helmet) {
        setActive(BikesModel, bikes, "BikesModel");
        setActive(CharacterModel, character, "CharacterModel");
        setActive(HelmetModel, helmet, "HelmetModel");
    };
    // Takes its flags in another order than models(): helmet before character here, character
    // before helmet there. Check both when adding a tab.
    auto pages = [this](bool bikes, bool helmet, bool character) {
        setActive(Panels, GaragePanel::BikesPage, bikes);
        setActive(Panels, GaragePanel::HelmetPage, helmet);
        setActive(Panels, GaragePanel::RiderPage, character);
    };
    if (button == "BikesTab") {
        hideOwnedLocks(shop::Kind::Paint, BikeColorLock, "BikeColorLock");
        // Opens the paint buttons of the bike on show, which need not be the selected one.
        setActive(Panels, paintsOf(i), true);
        pages(true, false, false);
        models(true, false, false);
    }
    if (button == "CharacterTab") {
        hideOwnedLocks(shop::Kind::Outfit, DresLock, "DresLock");
        pages(false, false, true);
        models(false, true, false);
    }
    if (button == "HelmetTab") {
        hideOwnedLocks(shop::Kind::Helmet, HelmetLock, "HelmetLock");
        pages(false, true, false);
        models(false, false, true);
    }
    // The three tabs above touch neither CoinsPage nor Lockspanel, so CoinsTabClose is what puts
    // both back.
    if (button == "CoinsTab") {
        pages(false, false, false);
        setActive(Panels, GaragePanel::CoinsPage, true);
        setActive(Lockspanel, false, "Lockspanel");
        models(false, false, false);
    }
    // Returns to the bikes page and model whichever tab was open before the coins page.
    if (button == "CoinsTabClose") {
        setActive(Panels, GaragePanel::BikesPage, true);
        setActive(Panels, GaragePanel::CoinsPage, false);
        setActive(Lockspanel, true, "Lockspanel");
        models(true, false, false);
    }
}
