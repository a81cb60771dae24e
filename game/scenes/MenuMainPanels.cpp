// The main menu (panel 0) with its slide-out (9) and the mode select (1).
#include "game/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Animator.h"
#include "game/ghost/MedalShelf.h"
#include "game/menu/Menu.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameCounts.h"
#include "game/state/Keys.h"
#include "game/state/OwnCourseRide.h"

#include <string>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

// The balance under the left banner and the logo between the banners, side by side.
constexpr float kBadgeWidth = 320.0f;
// Half the logo is what remains of 640 after the badge's 24 margin, its 320 width and a gap of 8,
// which is 288; doubled for a centred logo, that makes 576. Each unit added to the badge costs the
// logo two.
constexpr float kLogoWidth = 2 * (640.0f - 24.0f - kBadgeWidth - 8.0f);

// The balance, top left under the banner: coin, number, and "+" to the coin panel.
void buildCoinBadge(sl::Engine& e, Menu& menu, sl::GameObject& parent, MenuParts& parts) {
    // Besides drawing the badge, this fills parts.highscoretext, which buildDailyReward copies
    // into its timer, so the badge has to be built first. The "+" has no link of its own and goes
    // through toMenu.
    const BuiltPanel badge = buildPanel(
        e, {.parent = &parent,
            .name = "CoinBadge",
            .box = {Anchor::TopLeft, {24, look::kUnderBanners}, {kBadgeWidth, 84}},
            .buttons = {{"Coinpurchase", "+", {Anchor::Right, {-10, 0}, {66, 66}}, look::kGo}},
            .labels = {{"highscoretext", "0", {Anchor::Left, {84, 0}, {170, 72}}, 40.0f}},
            .onButton = toMenu(menu),
            .carry =
                [&e, &parts](BuiltPanel& p) {
                    // A radius of 42 is half the height of 84, which rounds the ends fully. The
                    // coin ends at 12 + 66 = 78, just short of the number's start at 84.
                    paint(p, look::kBadge, 42.0f);
                    coinIcon(e, *p.panel, "CoinIcon", {Anchor::Left, {12, 0}, {66, 66}});
                    parts.highscoretext = p.label("highscoretext");
                    alignLeft(*parts.highscoretext);
                    setCaptionSize(*p.button("Coinpurchase"), 52.0f);
                },
            .startHidden = false});
    (void)badge;
}

// Rate, More, Privacy and Exit, sliding in from the right edge under the toggle.
void buildSlideOut(sl::Engine& e, Menu& menu, sl::GameObject& parent, MenuParts& parts) {
    // The toggle is 92 high, so 104 below its top edge leaves a gap of 12.
    const Vec2 shown{-24.0f, look::kUnderBanners - 104.0f};
    // The panel is 256 wide, so an offset of 280 puts it wholly past the right edge with 24 to
    // spare. Sharing `shown.y` keeps the slide level.
    const Vec2 hidden{280.0f, shown.y};
    // The rows are 86 apart: 70 of button and 16 of gap. The last one ends at 276 + 70 = 346
    // within the height of 366, so a fifth row needs a taller box.
    const BuiltPanel slide = buildPanel(
        e, {.parent = &parent,
            .name = "SettingSlideOut",
            .box = {Anchor::TopRight, shown, {256, 366}},
            .buttons = {{"Rate", "RATE US", {Anchor::Top, {0, -18}, {224, 70}}, look::kGold},
                        {"More", "OUR GAMES", {Anchor::Top, {0, -104}, {224, 70}}, look::kInfo},
                        {"Privacy", "PRIVACY", {Anchor::Top, {0, -190}, {224, 70}}, look::kQuiet},
                        {"Exit", "EXIT", {Anchor::Top, {0, -276}, {224, 70}}, look::kStop}},
            .onButton = toMenu(menu),
            .carry =
                [shown, hidden](BuiltPanel& p) {
                    for (sl::Button* b : p.buttons) setCaptionSize(*b, 25.0f);
                    // Both positions are captured by value and passed to the animator; `shown` is
                    // also the box's own position, so the panel is built where the slide ends.
                    sl::makeSlidePanel(p.panel->addComponent<sl::Animator>(), shown, hidden);
                }});
    // Registered as a panel of its own although it is a child of the main menu, so it shows only
    // while the main menu does.
    parts.panel(MenuPanel::SettingsSlideOut) = slide.panel;
}

// The table makes the plain buttons, then the carry step adds what needs a finished panel: logo,
// caption sizes, icon, badge, reward card and slide-out. Unlike the mode select, this panel is
// built showing.
void buildMainMenu(sl::Engine& e, Menu& menu, MenuParts& parts) {
    const BuiltPanel main = buildPanel(
        e, {.parent = parts.canvas,
            .name = "MainMenu",
            .box = kFullScreen,
            .buttons = {{"Play", "PLAY", {Anchor::Centre, {0, -6}, {440, 132}}, look::kGo},
                        {"Garage", "GARAGE", {Anchor::Centre, {-116, -150}, {212, 96}}, look::kAction},
                        {"Setting", "SETTINGS", {Anchor::Centre, {116, -150}, {212, 96}}, look::kInfo},
                        {"SettingPanel", "", {Anchor::TopRight, {-24, look::kUnderBanners}, {92, 92}}, look::kQuiet},
                        // Another of our games: "MORE GAMES", not a word that reads as starting over.
                        {"RateAd", "MORE GAMES", {Anchor::BottomRight, {-24, 24}, {256, 84}}, kPromo}},
            .labels = {{"Tagline", "RIDE  -  FLIP  -  LAND", {Anchor::Top, {0, -126}, {560, 44}}, look::kSmall}},
            .onButton = toMenu(menu),
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kClear);
                    // The logo stands between the two banners, clear of the balance under the left one.
                    logoImage(e, *p.panel, "Title", Anchor::Top, {0, -4}, kLogoWidth);
                    setCaptionSize(*p.button("Play"), 70.0f);
                    setCaptionSize(*p.button("Garage"), 34.0f);
                    setCaptionSize(*p.button("Setting"), 32.0f);
                    setCaptionSize(*p.button("RateAd"), 30.0f);
                    // The toggle's caption is empty because the bars stand in for it. They are a
                    // child of the button, so they move and hide with it.
                    barsIcon(e, p.button("SettingPanel")->gameObject(), "SettingPanelIcon",
                             {Anchor::Centre, {0, 0}, {48, 40}});
                    // The order matters twice: the reward card needs the balance label made by the
                    // badge, and the slide-out comes last so that it is drawn over the rest of the
                    // menu.
                    buildCoinBadge(e, menu, *p.panel, parts);
                    buildDailyReward(e, *p.panel, parts);
                    buildSlideOut(e, menu, *p.panel, parts);
                },
            .startHidden = false});
    parts.panel(MenuPanel::Main) = main.panel;
}

// How many levels of a set are open: its first, and each unlocked one.
int openLevels(sl::Prefs& prefs, int first) {
    // The count starts at 1 for the first level, which has no key checked here. With levels 1 and
    // 2 stored as 1 and the others not, the canyon gives 3; the result runs from 1 to the size of
    // the set.
    int open = 1;
    for (int level = first + 1; level < first + counts::kLevels / 2; ++level) open += keys::lvl(level).get(prefs) == 1;
    return open;
}

// One row of the mode select's card table. `button` must match a name in the panel's button list,
// since the card is looked up by it. `firstLevel` picks the scenery, starts the count of open
// levels and tells the medal counter which set it serves.
struct WorldCard {
    const char* button;
    const char* title;
    const char* levels;
    Vec4 top, bottom;  // the card's sky
    int firstLevel;
    Vec4 ground;       // what the card's lower words lie on (the sand, the yard's floor)
};

// Words on a card in the ink that reads where they lie: dark on a light sky or sand.
void inkOn(sl::Text& words, Vec4 under) {
    words.setColor(look::inkFor(under));
    // White ink gets the outline and dark ink goes without, the same rule as on the level buttons.
    words.setOutline(look::inkFor(under) == look::kWhite);
}

sl::Image& decoration(sl::Engine& e, sl::GameObject& card, const std::string& name, const sl::ui::Box& box, Vec4 colour,
                      float radius) {
    // The card's name goes in front, so both cards can have a sun: "Mode1Sun" and "Mode2Sun".
    sl::Image& image = sl::ui::createImage(e, card, card.name() + name, box, colour, radius);
    // The pieces cover much of the card, and the press must reach the button behind them.
    image.setRaycastTarget(false);
    return image;
}

// The canyon: sun, mesas and a cactus on sand.
void paintCanyon(sl::Engine& e, sl::GameObject& card) {
    // Pieces are made back to front, as later ones cover earlier ones. The mesas start at 60 and
    // the sand reaches up to 86, so the sand hides their lowest 26; the cactus comes after it and
    // stands in front.
    decoration(e, card, "Sun", {Anchor::TopRight, {-44, -86}, {74, 74}}, {1.0f, 0.9f, 0.45f, 1.0f}, 37);
    decoration(e, card, "FarMesa", {Anchor::Bottom, {110, 60}, {230, 120}}, {0.82f, 0.45f, 0.32f, 1.0f}, 10);
    decoration(e, card, "Mesa", {Anchor::Bottom, {-120, 60}, {180, 150}}, {0.72f, 0.3f, 0.18f, 1.0f}, 10);
    decoration(e, card, "Sand", {Anchor::Bottom, {0, 0}, {460, 86}}, {0.98f, 0.76f, 0.45f, 1.0f}, 28);
    decoration(e, card, "Cactus", {Anchor::Bottom, {150, 70}, {18, 86}}, {0.28f, 0.58f, 0.26f, 1.0f}, 9);
    decoration(e, card, "CactusArm", {Anchor::Bottom, {134, 108}, {14, 36}}, {0.28f, 0.58f, 0.26f, 1.0f}, 7);
}

// The yard: containers and a lamp at dusk.
void paintYard(sl::Engine& e, sl::GameObject& card) {
    // The floor likewise hides the skyline's foot, and the containers follow so that they stand on
    // it. The green one starts at 124, just under the lower pair's top at 70 + 56 = 126, so no sky
    // shows between them. The light at 212 overlaps the post, which ends at 220.
    decoration(e, card, "Sun", {Anchor::TopRight, {-60, -100}, {86, 86}}, {1.0f, 0.62f, 0.3f, 1.0f}, 43);
    decoration(e, card, "Skyline", {Anchor::Bottom, {-60, 60}, {300, 110}}, {0.3f, 0.22f, 0.36f, 1.0f}, 4);
    decoration(e, card, "Floor", {Anchor::Bottom, {0, 0}, {460, 86}}, {0.3f, 0.29f, 0.33f, 1.0f}, 28);
    decoration(e, card, "RedContainer", {Anchor::Bottom, {-130, 70}, {130, 56}}, {0.72f, 0.24f, 0.18f, 1.0f}, 4);
    decoration(e, card, "BlueContainer", {Anchor::Bottom, {10, 70}, {130, 56}}, {0.2f, 0.38f, 0.66f, 1.0f}, 4);
    decoration(e, card, "GreenContainer", {Anchor::Bottom, {-60, 124}, {130, 52}}, {0.24f, 0.52f, 0.36f, 1.0f}, 4);
    decoration(e, card, "LampPost", {Anchor::Bottom, {150, 70}, {10, 150}}, {0.35f, 0.36f, 0.4f, 1.0f}, 5);
    decoration(e, card, "LampLight", {Anchor::Bottom, {150, 212}, {34, 18}}, {1.0f, 0.9f, 0.6f, 1.0f}, 9);
}

// The scenery goes on before the words, or it would cover them. `open` is turned into text once,
// so the card shows the count as it stood when the menu was built.
void dressCard(sl::Engine& e, sl::Button& button, const WorldCard& world, int open) {
    sl::GameObject& card = button.gameObject();
    if (auto* face = card.getComponent<sl::Image>()) face->setTexture(sl::makeGradientTexture(4, 64, world.top, world.bottom));
    // Only level 0 means the canyon; any other first level gets the yard's scenery.
    if (world.firstLevel == 0) {
        paintCanyon(e, card);
    } else {
        paintYard(e, card);
    }
    inkOn(sl::ui::createLabel(e, card, card.name() + "Title", world.title, {Anchor::Top, {0, -18}, {440, 80}}, 64),
          world.top);
    inkOn(sl::ui::createLabel(e, card, card.name() + "Levels", world.levels, {Anchor::Bottom, {0, 44}, {440, 40}},
                              look::kSmall),
          world.ground);
    inkOn(sl::ui::createLabel(e, card, card.name() + "Progress",
                              std::to_string(open) + " / " + std::to_string(counts::kLevels / 2) + " OPEN",
                              {Anchor::Bottom, {0, 12}, {440, 32}}, look::kCaption),
          world.ground);
}

void buildModeSelect(sl::Engine& e, Menu& menu, MenuParts& parts) {
    // The last colour of each row repeats the "Sand" or "Floor" colour painted on the card. Change
    // them together, or the ink is chosen for the wrong background.
    const WorldCard worlds[2] = {
        {"Mode1", "CANYON", "LEVELS 1 - 10", {0.32f, 0.62f, 1.0f, 1.0f}, {1.0f, 0.86f, 0.62f, 1.0f}, 0,
         {0.98f, 0.76f, 0.45f, 1.0f}},
        {"Mode2", "YARD", "LEVELS 11 - 20", {0.98f, 0.52f, 0.26f, 1.0f}, {0.3f, 0.16f, 0.4f, 1.0f}, counts::kLevels / 2,
         {0.3f, 0.29f, 0.33f, 1.0f}},
    };
    sl::Prefs& prefs = sl::storedSettings(e);
    // The cards are 460 wide and centred at -250 and 250, which leaves 40 between them. Their
    // captions are empty because dressCard writes the words. MyCourses sets its own press and
    // loads the editor scene instead of calling Menu.
    const BuiltPanel mode = buildPanel(
        e, {.parent = parts.canvas,
            .name = "ModeSelect",
            .box = kFullScreen,
            // Under the banners: the title is wider than the band between them.
            .title = LabelPlan{"ModeTitle", "CHOOSE A WORLD", {Anchor::Top, {0, look::kUnderBanners}, {1000, 96}},
                               look::kTitle},
            .buttons = {{"Mode1", "", {Anchor::Centre, {-250, -24}, {460, 330}}, look::kWhite},
                        {"Mode2", "", {Anchor::Centre, {250, -24}, {460, 330}}, look::kWhite},
                        {"ModeBack", "BACK", {Anchor::BottomLeft, {24, 24}, {200, 84}}, look::kQuiet},
                        // The player's own courses, in the course editor.
                        {"MyCourses", "MY COURSES", {Anchor::BottomRight, {-24, 24}, {400, 84}}, look::kInfo,
                         [&e](sl::Button& b) { b.onClick = [&e] { e.loadScene(scene::kEditor.name); }; }}},
            .onButton = toMenu(menu),
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kClear);
                    // This shelf gets only counters, one text for each world, where the level sets
                    // give theirs badges, times and tags for each level.
                    auto& shelf = p.panel->addComponent<MedalShelf>();
                    shelf.book = parts.medals;
                    for (const WorldCard& w : worlds) {
                        sl::Button& card = *p.button(w.button);
                        dressCard(e, card, w, openLevels(prefs, w.firstLevel));
                        // Made after dressCard, so it lies over the scenery, and left empty until
                        // the shelf has something to write. It sits in the sky, hence the ink for
                        // `w.top`.
                        sl::Text& medals = sl::ui::createLabel(e, card.gameObject(), card.gameObject().name() + "Medals", "",
                                                               {Anchor::Top, {0, -88}, {440, 34}}, look::kCaption);
                        inkOn(medals, w.top);
                        shelf.counters.emplace_back(w.firstLevel, &medals);
                    }
                }});
    parts.panel(MenuPanel::ModeSelect) = mode.panel;
}

}  // namespace

// The mode select is built second and so lies above the main menu in drawing order.
void buildMainPanels(sl::Engine& engine, Menu& menu, MenuParts& parts) {
    buildMainMenu(engine, menu, parts);
    buildModeSelect(engine, menu, parts);
}

}  // namespace scenes
