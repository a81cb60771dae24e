/*
 * Sets the menu up from the stored settings at start, then turns button names into panel changes,
 * links, ads and scene loads. ButtonFunction searches two tables, for panel swaps and for links,
 * before its chain of single cases; panel changes go through show, and slides go through
 * setPanelAnim. Starting a level is a chain of delayed steps: Levels notes the level and schedules
 * Loading, which schedules GamePlay, which loads the riding scene. Both steps are scheduled by the
 * names registered in the constructor.
 */
#include "game/menu/Menu.h"

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Quality.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/state/GameCounts.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"
#include "game/state/Wallet.h"
#include "game/ui/BalanceLabel.h"

namespace {

constexpr const char* kOwner = "Menu";
constexpr std::string_view kGarageScene = scene::kGarage.name;

// The lock overlay of level `level` (1..9, 11..19); levels 0 and 10 have none.
std::size_t lockIndex(int level) { return static_cast<std::size_t>(level < 10 ? level - 1 : level - 2); }

// Writes both flags together and always as opposites, so a slide never has "PanelOn" and
// "PanelOff" set at once. A null animator is skipped, which lets callers pass ExitAnim.get() and
// SettingAnim.get() unchecked.
void setPanelAnim(sl::Animator* anim, bool on) {
    if (!anim) return;
    anim->setBool("PanelOn", on);
    anim->setBool("PanelOff", !on);
}

}  // namespace

// The names must match the strings given to invoke and isInvoking in Levels and Loading exactly;
// the compiler cannot catch a mismatch.
Menu::Menu() {
    registerOperation("Loading", [this] { Loading(); });
    registerOperation("GamePlay", [this] { GamePlay(); });
}

void Menu::start() {
    // The wait before the riding scene and the reward countdown run in scaled time, so at a scale
    // of 0 neither would move on.
    time().timeScale = 1.0f;
    if (sl::GameObject* exit = linkAt(Panels, index(MenuPanel::ExitQuestion), kOwner, "Panels")) ExitAnim = exit->getComponent<sl::Animator>();
    if (sl::GameObject* slide = linkAt(Panels, index(MenuPanel::SettingsSlideOut), kOwner, "Panels")) {
        SettingAnim = slide->getComponent<sl::Animator>();
    }
    if (!ExitAnim || !SettingAnim) sl::logWarn("{}: the exit or slide-out panel has no animator; it will not slide", kOwner);
    if (sl::Animator* exit = ExitAnim.get()) exit->setBool("PanelOff", false);

    sl::Prefs& prefs = sl::storedSettings(engine());
    Wallet(prefs).reload();
    if (highscoretext) {
        BalanceLabel::show(*highscoretext, prefs);
    } else {
        sl::logWarn("{}: highscoretext is not set up in the scene; the balance is not shown", kOwner);
    }

    // All markers go off first, so just the stored quality's marker is lit, whatever the scene was
    // saved with.
    for (sl::GameObject* marker : Qualities) {
        if (marker) marker->setActive(false);
    }
    const int quality = sl::qualityForStoredValue(keys::quality.get(prefs)).level;
    // Quality levels count from 1 and markers from 0: level 1 lights marker 0, level 6 lights
    // marker 5.
    setLinkActive(Qualities, static_cast<std::size_t>(quality - 1), true, kOwner, "Qualities");

    // Locks are only taken off here; a level whose stored value is not 1 keeps its overlay as the
    // scene has it. Level 0 is left out by starting at 1. Level 10 must be skipped too:
    // lockIndex(10) gives 8, which is the lock of level 9, while level 11 gives 9.
    for (int level = 1; level < counts::kLevels; ++level) {
        if (level == counts::kLevels / 2) continue;  // the second set's first level is always open
        if (keys::lvl(level).get(prefs) == 1) setLinkActive(Lock, lockIndex(level), false, kOwner, "Lock");
    }
}

void Menu::show(MenuPanel panel, bool shown) { setLinkActive(Panels, index(panel), shown, kOwner, "Panels"); }

namespace {

// Buttons that only swap panels: the two changes, in the order they are made.
struct PanelSwap {
    std::string_view button;
    MenuPanel first;
    bool firstShown;
    MenuPanel then;
    bool thenShown;
};
// The rows come in opposites: "SettingBack" undoes "Setting", and "Coinpurchaseclose" undoes
// "Coinpurchase". The opposite of "ModeBack" is "Play", which is handled in ButtonFunction because
// it also writes a stored value.
constexpr PanelSwap kPanelSwaps[] = {
    {"Setting", MenuPanel::Settings, true, MenuPanel::Main, false},
    {"Coinpurchase", MenuPanel::Main, false, MenuPanel::Coins, true},
    {"Coinpurchaseclose", MenuPanel::Coins, false, MenuPanel::Main, true},
    {"SettingBack", MenuPanel::Main, true, MenuPanel::Settings, false},
    {"ModeBack", MenuPanel::Main, true, MenuPanel::ModeSelect, false},
};

// Buttons that open a configured link.
struct LinkButton {
    std::string_view button;
    const char* link;
};
constexpr LinkButton kLinkButtons[] = {
    {"Privacy", buildsettings::privacyLink},
    {"Rate", buildsettings::storePageLink},
    {"More", buildsettings::moreGamesLink},
    {"RateAd", buildsettings::promoMenuLink},
};

}  // namespace

// The tables are searched before the single cases, so a name added to a table hides a case of the
// same name further down. A name found nowhere falls through to the end without effect.
void Menu::ButtonFunction(std::string_view button) {
    // The names are distinct, so at most one action runs; each returns at once,
    // as a scene load or a quit may follow.
    for (const PanelSwap& swap : kPanelSwaps) {
        if (button != swap.button) continue;
        show(swap.first, swap.firstShown);
        show(swap.then, swap.thenShown);
        return;
    }
    for (const LinkButton& link : kLinkButtons) {
        if (button == link.button) return openLink(link.link);
    }
    if (button == "Play") {
        // The checkpoint is reset as soon as "Play" is pressed, before a mode or level is chosen,
        // so going back from the mode select does not bring the old one back.
        keys::CheckPoint.set(sl::storedSettings(engine()), 0.0f);
        show(MenuPanel::Main, false);
        show(MenuPanel::ModeSelect, true);
        return;
    }
    if (button == "Garage") return loadGarage();
    if (button == "SettingPanel") return toggleSettingSlideOut();
    if (button == "Exit") return openExitConfirmation();
    if (button == "Yes") return quit();
    if (button == "No") return setPanelAnim(ExitAnim.get(), false);
    if (button == "Mode1" || button == "Mode2") {
        show(MenuPanel::ModeSelect, false);
        show(button == "Mode1" ? MenuPanel::CanyonLevels : MenuPanel::YardLevels, true);
        return;
    }
    if (button == "CustomeControl") return showControlLayout(true);
    if (button == "CustomeControlBack") return showControlLayout(false);
    if (button == "LevelBack") {
        // Both level sets are hidden because nothing records which of them is open; hiding the
        // closed one changes nothing.
        show(MenuPanel::ModeSelect, true);
        show(MenuPanel::CanyonLevels, false);
        show(MenuPanel::YardLevels, false);
    }
}

void Menu::quit() {
    if (auto* platform = engine().findSystem<sl::Platform>()) {
        platform->quit();
    } else {
        engine().requestQuit();
    }
}

// The layout editor takes the whole screen: the top banners go while it shows.
void Menu::showControlLayout(bool shown) {
    // No other panel is hidden here, so closing the layout uncovers whatever was showing beneath
    // it.
    show(MenuPanel::ControlLayout, shown);
    if (ADManager* ads = ADManager::Instance()) {
        if (shown) {
            ads->HideBannerTopLeft();
            ads->HideBannerTopRight();
        } else {
            ads->ShowBannerTopLeft();
            ads->ShowBannerTopRight();
        }
    }
}

// Opening activates the panel before setting its flags and swings the exit confirmation closed, so
// the two animated panels are not open together. Closing only flips the flags: deactivating the
// panel here would cut its closing slide short.
void Menu::toggleSettingSlideOut() {
    if (i == 0) {
        i = 1;
        show(MenuPanel::SettingsSlideOut, true);
        setPanelAnim(ExitAnim.get(), false);
        setPanelAnim(SettingAnim.get(), true);
    } else if (i == 1) {
        i = 0;
        setPanelAnim(SettingAnim.get(), false);
    }
}

// The slide-out is closed through its animator alone and i keeps its value, so a reader of i must
// also check the animation, as MenuBackKey does. "No" later reverses only the flags of this panel,
// which stays active.
void Menu::openExitConfirmation() {
    show(MenuPanel::ExitQuestion, true);
    setPanelAnim(SettingAnim.get(), false);
    setPanelAnim(ExitAnim.get(), true);
    if (ADManager* ads = ADManager::Instance()) ads->Exit();
}

void Menu::openLink(const char* link) {
    if (auto* platform = engine().findSystem<sl::Platform>()) {
        platform->openUrl(link);
    } else {
        sl::logWarn("{}: no platform to open {}", kOwner, link);
    }
}

void Menu::loadGarage() {
    // The garage is built in a later version; until then the menu stays usable.
    if (!engine().hasScene(kGarageScene)) {
        sl::logWarn("{}: the scene \"{}\" is not part of this build; staying in the menu", kOwner, kGarageScene);
        return;
    }
    engine().loadScene(kGarageScene);
}

void Menu::Levels(int lvl) {
    // Written on each press, outside the check below: pressing level 3 and then level 5 within 0.7
    // seconds starts level 5, still timed from the first press.
    LevelNo = lvl;
    // A second level pressed before the loading screen only changes the level:
    // one loading screen, one interstitial, one scene load.
    if (!isInvoking("Loading")) invoke("Loading", kLoadingDelay);
}

// Hiding both level sets takes the level buttons away, so no further press can schedule a second
// run while the loading screen waits. The scene load is scheduled outside the ad check, so it
// happens without an ad manager too. From level button to scene load the delays add up to 0.7 +
// 2.0 = 2.7 seconds.
void Menu::Loading() {
    show(MenuPanel::CanyonLevels, false);
    show(MenuPanel::YardLevels, false);
    show(MenuPanel::Loading, true);
    if (ADManager* ads = ADManager::Instance()) ads->ShowInterstitial();
    invoke("GamePlay", kGamePlayDelay);
}

// No level is passed along; the choice stays in LevelNo.
void Menu::GamePlay() { engine().loadScene(kRidingSceneIndex); }
