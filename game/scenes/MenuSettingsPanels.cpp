// The settings screen (panel 5): the graphics page (six quality levels with
// their markers, four colour effects), the audio page (three volume sliders
// with AudioSystem), the tabs with a highlight that follows the page shown,
// and the way to the control layout (panel 7, game/scenes/MenuControlPanel).
#include "game/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "game/ghost/GhostSwitch.h"
#include "game/menu/AudioSystem.h"
#include "game/menu/Menu.h"
#include "game/menu/PanelActive.h"
#include "game/scenes/MenuLook.h"
#include "game/state/NumberFormat.h"

#include <cmath>
#include <string>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec4;

constexpr sl::ui::Box kPageBox{Anchor::Centre, {0, -46}, {980, 330}};

// Centre of column k. With six levels the centres run from -400 to 400, and 150-wide buttons leave
// 10 units between them; another level count would put the row off centre.
float qualityX(int k) { return -400.0f + 160.0f * static_cast<float>(k); }

// name is both the button's name and the text its click hands to Menu::GameEffects, so its
// spelling and case matter; caption is only shown.
struct Effect {
    const char* name;
    const char* caption;
    Vec4 colour;
};
constexpr Effect kEffects[4] = {
    {"classic", "CLASSIC", {0.86f, 0.52f, 0.26f, 1.0f}},
    {"Colorful", "COLORFUL", {0.93f, 0.24f, 0.55f, 1.0f}},
    {"Realistic", "REALISTIC", {0.34f, 0.42f, 0.32f, 1.0f}},
    {"Soft", "SOFT", {0.55f, 0.66f, 0.9f, 1.0f}},
};

// Plans all the buttons first, then lets buildPanel create them, and adds the markers in carry
// once the panel exists. Must run before buildAudioPage, since the page's place in
// parts.settingpanel is its index.
void buildGraphicsPage(sl::Engine& e, Menu& menu, sl::GameObject& screen, MenuParts& parts) {
    std::vector<ButtonPlan> buttons;
    for (int k = 0; k < sl::kQualityLevelCount; ++k) {
        // Levels count from 1 but columns and markers from 0, so column 0 shows level 1 and has
        // the marker Qualities0.
        const sl::QualityLevel& q = sl::qualityLevel(k + 1);
        const std::string caption = upperCase(q.name);
        buttons.push_back({std::string(q.name), caption, {Anchor::Centre, {qualityX(k), 70}, {150, 80}}, look::kAction,
                           [&menu](sl::Button& b) {
                               b.bindClick([&menu](const std::string& name) { menu.GameQuality(name); });
                               setCaptionSize(b, 25.0f);
                           }});
    }
    for (int k = 0; k < 4; ++k) {
        const Effect& fx = kEffects[k];
        // Centres at -345, -115, 115 and 345, so the 214-wide buttons stand 16 units apart and the
        // row is centred.
        buttons.push_back({fx.name, fx.caption, {Anchor::Centre, {-345.0f + 230.0f * static_cast<float>(k), -100}, {214, 84}},
                           fx.colour, [&menu](sl::Button& b) {
                               b.bindClick([&menu](const std::string& name) { menu.GameEffects(name); });
                               setCaptionSize(b, 28.0f);
                           }});
    }
    const BuiltPanel page = buildPanel(
        e, {.parent = &screen,
            .name = "GraphicsPage",
            .box = kPageBox,
            .buttons = std::move(buttons),
            .labels = {{"QualityCaption", "GRAPHICS QUALITY", {Anchor::Top, {0, -18}, {900, 40}}, look::kSmall, look::kGold},
                       {"EffectCaption", "COLOUR EFFECT", {Anchor::Centre, {0, -36}, {900, 40}}, look::kSmall, look::kGold}},
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kInset);
                    for (int k = 0; k < sl::kQualityLevelCount; ++k) {
                        // Sits 8 units under its quality button: the button's lower edge is at 70
                        // - 40 = 30, the marker's upper edge at 16 + 6 = 22.
                        sl::Image& marker = sl::ui::createImage(e, *p.panel, "Qualities" + std::to_string(k),
                                                                {Anchor::Centre, {qualityX(k), 16}, {120, 12}}, look::kGold, 6.0f);
                        marker.setRaycastTarget(false);
                        // Pushed in column order, so index k here is the marker of button k;
                        // buildMenuScene hands the list to Menu::Qualities.
                        parts.qualities.push_back(&marker.gameObject());
                    }
                },
            .startHidden = false});
    parts.settingpanel.push_back(page.panel);
}

// Rounds to the nearest whole percent, where a bare cast would cut down: 0.456 gives 46%, not 45%.
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

// One line of the audio page; y is shared by its caption, slider and value. slider names the
// slider and is also the stem of both label names.
struct VolumeRow {
    const char* slider;
    const char* caption;
    float sceneValue;  // the volume the scenes play at until the player stores one
    float y;
};

// The labels are planned before the panel and the sliders made in carry, because each slider's
// handler needs its value label to exist. carry captures rows and other locals by reference, so it
// has to run before buildPanel returns.
void buildAudioPage(sl::Engine& e, sl::GameObject& screen, MenuParts& parts) {
    const VolumeRow rows[3] = {{"Music", "MUSIC", 0.6f, 90}, {"Sound", "SOUND", 1.0f, 0}, {"UISound", "INTERFACE", 1.0f, -90}};
    std::vector<LabelPlan> labels;
    for (const VolumeRow& r : rows) {
        labels.push_back({std::string(r.slider) + "Caption", r.caption, {Anchor::Centre, {-330, r.y}, {240, 50}}, look::kBody});
        labels.push_back({std::string(r.slider) + "Value", percent(r.sceneValue), {Anchor::Centre, {390, r.y}, {120, 50}},
                          look::kBody, look::kGold});
    }
    const BuiltPanel page = buildPanel(
        e, {.parent = &screen,
            .name = "AudioPage",
            .box = kPageBox,
            .labels = std::move(labels),
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kInset);
                    auto& audio = p.panel->addComponent<AudioSystem>();
                    parts.audio = &audio;
                    sl::Slider* sliders[3]{};
                    for (int k = 0; k < 3; ++k) {
                        const VolumeRow& r = rows[k];
                        alignRight(*p.label(std::string(r.slider) + "Caption"));
                        // Looked up by the name given in the label plan; the two spellings must
                        // stay the same, since the handler below uses the pointer unchecked.
                        sl::Text* value = p.label(std::string(r.slider) + "Value");
                        sl::Slider& s = sl::ui::createSlider(e, *p.panel, r.slider, {Anchor::Centre, {50, r.y}, {440, 28}}, 0.0f,
                                                             1.0f, r.sceneValue);
                        s.onValueChanged = [value](float v) { value->setText(percent(v)); };
                        // AudioSystem is given slider numbers from 1: music 1, sound 2, interface
                        // 3. wireSound later wraps this handler for the last two to play a sound
                        // as well.
                        s.onUseBegin = [&audio, k] { audio.Button(k + 1); };
                        sliders[k] = &s;
                    }
                    audio.Music = parts.music = sliders[0];
                    audio.Sound = parts.sound = sliders[1];
                    audio.UISound = parts.uiSound = sliders[2];
                },
            .startHidden = false});
    parts.settingpanel.push_back(page.panel);
}

// A gold bar under a tab, shown while its page is (the page's PanelActive).
void markTab(sl::Engine& e, sl::GameObject& screen, sl::GameObject& page, const char* name, float x) {
    // A child of the screen and not of the page, so hiding the page does not hide it by itself;
    // that is why PanelActive gets a pointer to it.
    sl::Image& mark = sl::ui::createImage(e, screen, name, {Anchor::Top, {x, -194}, {250, 10}}, look::kGold, 5.0f);
    mark.setRaycastTarget(false);
    mark.gameObject().setActive(false);  // shown by the page when it is
    page.addComponent<PanelActive>().Menu = &mark.gameObject();
}

}  // namespace

// Builds the screen, and inside its carry both pages and the tab marks, so they become children of
// a panel that already exists. Back and Controls have no setup of their own and rely on toMenu for
// their clicks.
void buildSettingsPanels(sl::Engine& e, Menu& menu, MenuParts& parts) {
    const BuiltPanel screen = buildPanel(
        e, {.parent = parts.canvas,
            .name = "SettingsScreen",
            .box = {Anchor::Centre, {0, -6}, {1040, 660}},
            .title = LabelPlan{"SettingsTitle", "SETTINGS", {Anchor::Top, {0, -20}, {700, 80}}, look::kTitle},
            .buttons = {{"graphics", "GRAPHICS", {Anchor::Top, {-160, -116}, {300, 72}}, look::kInfo,
                         [&menu](sl::Button& b) { b.bindClick([&menu](const std::string& n) { menu.settingbutons(n); }); }},
                        {"audio", "AUDIO", {Anchor::Top, {160, -116}, {300, 72}}, look::kInfo,
                         [&menu](sl::Button& b) { b.bindClick([&menu](const std::string& n) { menu.settingbutons(n); }); }},
                        {"SettingBack", "BACK", {Anchor::BottomLeft, {30, 26}, {200, 80}}, look::kQuiet},
                        {"CustomeControl", "CONTROLS", {Anchor::BottomRight, {-30, 26}, {260, 80}}, look::kAction},
                        // Our own addition: whether the best run's ghost rides along.
                        {"GhostToggle", "GHOST: ON", {Anchor::Bottom, {0, 26}, {300, 80}}, look::kInfo,
                         [](sl::Button& b) {
                             setCaptionSize(b, 32.0f);
                             auto& toggle = b.gameObject().addComponent<GhostSwitch>();
                             b.onClick = [&toggle] { toggle.toggle(); };
                         }}},
            .onButton = toMenu(menu),
            .carry =
                [&](BuiltPanel& p) {
                    setCaptionSize(*p.button("CustomeControl"), 32.0f);
                    // The order fixes the indices used below: graphics becomes settingpanel[0],
                    // audio settingpanel[1].
                    buildGraphicsPage(e, menu, *p.panel, parts);
                    buildAudioPage(e, *p.panel, parts);
                    parts.settingpanel[1]->setActive(false);  // the screen opens on graphics
                    markTab(e, *p.panel, *parts.settingpanel[0], "GraphicsTabMark", -160);
                    markTab(e, *p.panel, *parts.settingpanel[1], "AudioTabMark", 160);
                }});
    parts.panel(MenuPanel::Settings) = screen.panel;

    // Built after the settings screen, so it is drawn above it.
    buildControlLayoutPanel(e, menu, parts);
}

}  // namespace scenes
