// The two level sets (panels 2 and 3), each ten numbered buttons in its
// world's colour with a lock over every level but the first, and the loading
// screen (4).
#include "game/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/render/ProceduralTextures.h"
#include "game/ghost/MedalShelf.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/Menu.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameCounts.h"

#include <string>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

// Builds the two level selects and the loading screen as panels on the shared canvas, and leaves
// the panel pointers and lock overlays in MenuParts. Each level set starts as a table of buttons
// handed to buildPanel; its carry step then hangs medals, best times and NEW tags on the finished
// buttons, hands those to a MedalShelf, and lays the locks over them. Level numbers are zero-based
// across both sets, while grid slots and captions are worked out from them. parts.canvas and
// parts.medals are read during the build, so they must be set beforehand.
constexpr int kPerSet = counts::kLevels / 2;
constexpr Vec2 kLevelButton{188.0f, 150.0f};

// Slots run left to right, five to a row. Slot 7 is column 2, row 1, so its centre is x = -440 +
// 440 = 0 and y = 70 - 184 = -114. The steps of 220 and 184 leave gaps of 32 and 34 around a 188
// by 150 button.
sl::ui::Box levelBox(int slot) {
    const int column = slot % 5;
    const int row = slot / 5;
    return {Anchor::Centre, {-440.0f + 220.0f * static_cast<float>(column), 70.0f - 184.0f * static_cast<float>(row)},
            kLevelButton};
}

// `level` counts from 0 over both sets, the caption from 1: level 12 is named "Level12", reads
// "13" and sits in slot 2 of its set. The name is the key by which buildLevelSet finds the button
// again.
ButtonPlan levelButton(Menu& menu, int level, Vec4 colour) {
    return {"Level" + std::to_string(level), std::to_string(level + 1), levelBox(level % kPerSet), colour,
            [&menu, level](sl::Button& b) {
                // The level is captured by value because the press comes long after the building
                // loop has ended; the menu is held by reference and must outlive the button.
                b.onClick = [&menu, level] { menu.Levels(level); };
                setCaptionSize(b, 64.0f);
                // The number a little high: the best time goes under it.
                if (auto* label = b.gameObject().findChild("Label")) {
                    label->getComponent<sl::RectTransform>()->setAnchoredPosition({0, 14});
                }
            }};
}

// A veil over a level button that takes its presses, with a padlock on it.
sl::GameObject& lockOver(sl::Engine& e, sl::GameObject& panel, int level) {
    // The same box as the button beneath, so the veil covers it exactly. It is a child of the
    // panel, not of the button, and is made after the buttons so that it lies on top.
    const sl::ui::Box box = levelBox(level % kPerSet);
    // The corner radius is a quarter of the shorter side: 150 * 0.25 = 37.5. Pointers stay enabled
    // here, since the veil has to stop the press.
    sl::Image& veil = sl::ui::createImage(e, panel, "Lock" + std::to_string(level), box, kLocked,
                                          std::min(box.size.x, box.size.y) * 0.25f);
    padlockIcon(e, veil.gameObject(), "Lock" + std::to_string(level) + "Padlock", {Anchor::Centre, {0, 0}, {62, 74}});
    return veil.gameObject();
}

// The medal a level's best time holds, a coin in its colour in a dark ring on
// the button's corner (the face the shelf colours); hidden until a best time
// wins one.
// The level's best time under its number, in the number's ink; empty until it has one.
sl::Text& bestTime(sl::Engine& e, sl::Button& button, int level) {
    sl::Text& time = sl::ui::createLabel(e, button.gameObject(), "Best" + std::to_string(level), "",
                                         {Anchor::Bottom, {0, 10}, {170, 30}}, 22.0f);
    // The ink is chosen from the button's real face colour, so a new world colour needs no change
    // here. Only white ink gets an outline.
    if (const auto* face = button.gameObject().getComponent<sl::Image>()) {
        time.setColor(look::inkFor(face->color()));
        time.setOutline(look::inkFor(face->color()) == look::kWhite);
    }
    return time;
}

// "NEW" on the newest level open, a gold tag across the button's top-left corner.
sl::GameObject& newMark(sl::Engine& e, sl::Button& button, int level) {
    sl::Image& tag = sl::ui::createImage(e, button.gameObject(), "New" + std::to_string(level),
                                         {Anchor::TopLeft, {-8, 10}, {78, 34}}, look::kGold, 17.0f);
    // The tag overhangs the button's corner; without this it would catch presses meant for the
    // button.
    tag.setRaycastTarget(false);
    sl::Text& word = sl::ui::createLabel(e, tag.gameObject(), "New" + std::to_string(level) + "Word", "NEW",
                                         {Anchor::Stretch, {0, 0}, {0, 0}}, 22.0f);
    word.setColor(look::kInk);
    word.setOutline(false);
    tag.gameObject().setActive(false);
    return tag.gameObject();
}

// Each radius is half its side, which makes circles: a 62 ring around a 48 face leaves a dark rim
// of 7. The face is returned for colouring, but the object switched off is its parent ring, so
// showing the badge means activating the ring.
sl::Image& medalBadge(sl::Engine& e, sl::Button& button, int level) {
    const std::string name = "Medal" + std::to_string(level);
    sl::Image& ring = sl::ui::createImage(e, button.gameObject(), name, {Anchor::TopRight, {8, 12}, {62, 62}},
                                          Vec4(0.12f, 0.08f, 0.14f, 1.0f), 31.0f);
    sl::Image& face = sl::ui::createImage(e, ring.gameObject(), name + "Face", {Anchor::Centre, {0, 0}, {48, 48}},
                                          MedalShelf::kGold, 24.0f);
    sl::ui::createImage(e, face.gameObject(), name + "Shine", {Anchor::Centre, {-8, 8}, {14, 14}},
                        Vec4(1.0f, 1.0f, 1.0f, 0.6f), 7.0f);
    ring.gameObject().setActive(false);
    return face;
}

// Set 0 holds levels 0 to 9 and set 1 levels 10 to 19. The carry lambda captures this function's
// locals by reference, so it may only run while buildPanel is at work.
void buildLevelSet(sl::Engine& e, Menu& menu, MenuParts& parts, int set) {
    const int first = set * kPerSet;
    const Vec4 colour = set == 0 ? kCanyon : kYard;
    std::vector<ButtonPlan> buttons;
    for (int level = first; level < first + kPerSet; ++level) buttons.push_back(levelButton(menu, level, colour));
    buttons.push_back({"LevelBack", "BACK", {Anchor::BottomLeft, {24, 24}, {200, 84}}, look::kQuiet});
    const BuiltPanel built = buildPanel(
        e, {.parent = parts.canvas,
            .name = set == 0 ? "CanyonLevels" : "YardLevels",
            .box = kFullScreen,
            .title = LabelPlan{set == 0 ? "CanyonTitle" : "YardTitle", set == 0 ? "THE CANYON" : "THE YARD",
                               {Anchor::Top, {0, look::kUnderBanners}, {1000, 96}}, look::kTitle, set == 0 ? look::kGold : Vec4(1.0f, 0.66f, 0.4f, 1.0f)},
            .buttons = std::move(buttons),
            .labels = {{set == 0 ? "CanyonHint" : "YardHint", "PICK A LEVEL", {Anchor::Top, {0, -164}, {800, 40}},
                        look::kSmall}},
            .onButton = toMenu(menu),
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kClear);
                    auto& shelf = p.panel->addComponent<MedalShelf>();
                    shelf.book = parts.medals;
                    for (int level = first; level < first + kPerSet; ++level) {
                        // The lookup repeats the name given in levelButton and the result is used
                        // at once, so the two spellings must stay the same.
                        sl::Button& button = *p.button("Level" + std::to_string(level));
                        shelf.badges.emplace_back(level, &medalBadge(e, button, level));
                        shelf.times.emplace_back(level, &bestTime(e, button, level));
                        shelf.newMarks.emplace_back(level, &newMark(e, button, level));
                    }
                    // Each set's first level gets no lock, so positions in parts.lock are not
                    // level numbers: level 1 is at 0, level 9 at 8, and level 11 at 9.
                    for (int level = first + 1; level < first + kPerSet; ++level) parts.lock.push_back(&lockOver(e, *p.panel, level));
                }});
    parts.panel(levelSetPanel(set)) = built.panel;
}

}  // namespace

// Set 0 goes first because both sets append to the same lock list, whose order depends on it.
void buildLevelPanels(sl::Engine& engine, Menu& menu, MenuParts& parts) {
    buildLevelSet(engine, menu, parts, 0);
    buildLevelSet(engine, menu, parts, 1);
}

// The level and world texts here are placeholders; LoadingScreen receives those two labels and the
// bar's fill. The caption and the tip are not handed over and keep their wording.
void buildLoadingPanel(sl::Engine& e, MenuParts& parts) {
    const BuiltPanel loading = buildPanel(
        e, {.parent = parts.canvas,
            .name = "LoadingScreen",
            .box = kFullScreen,
            .labels = {{"LoadingLevel", "LEVEL 1", {Anchor::Centre, {0, 130}, {1000, 120}}, look::kDisplay, look::kGold},
                       {"LoadingWorld", "THE CANYON", {Anchor::Centre, {0, 42}, {1000, 64}}, look::kHeading},
                       {"LoadingCaption", "LOADING...", {Anchor::Centre, {0, -112}, {600, 40}}, look::kSmall},
                       {"LoadingTip", "TIP: LEAN BACK IN THE AIR TO FLIP, AND LAND ON BOTH WHEELS",
                        {Anchor::Bottom, {0, 48}, {1100, 80}}, look::kSmall, look::kWhite, true}},
            .carry =
                [&e](BuiltPanel& p) {
                    // A radius of 0 keeps the corners square, so the backdrop reaches the canvas
                    // corners.
                    paint(p, look::kWhite, 0.0f);
                    p.panel->getComponent<sl::Image>()->setTexture(
                        sl::makeGradientTexture(4, 64, {0.95f, 0.45f, 0.16f, 1.0f}, {0.32f, 0.1f, 0.2f, 1.0f}));
                    sl::Image& track = sl::ui::createImage(e, *p.panel, "LoadingBar", {Anchor::Centre, {0, -56}, {720, 38}},
                                                           sl::ui::Palette::kTrack, 19.0f);
                    // The fill is a child of the track and stretched over it, so it starts at the
                    // full 720 by 38, and its position is relative to the track.
                    sl::Image& fill = sl::ui::createImage(e, track.gameObject(), "LoadingFill", kFullScreen, look::kGold, 19.0f);
                    auto& screen = p.panel->addComponent<LoadingScreen>();
                    screen.fill = fill.gameObject().getComponent<sl::RectTransform>();
                    screen.levelName = p.label("LoadingLevel");
                    screen.worldName = p.label("LoadingWorld");
                    // Taken from Menu's own delay, so that the bar and the wait share one number.
                    screen.seconds = Menu::kGamePlayDelay;
                }});
    parts.panel(MenuPanel::Loading) = loading.panel;
}

}  // namespace scenes
