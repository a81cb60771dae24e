// The settings screen's handlers on Menu: the tab pages, the six quality
// levels (a marker and the stored "quality") and the four colour effects (the
// stored "effect", which the riding scene applies at its start).
#include "game/menu/Menu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/Quality.h"
#include "game/state/Keys.h"

#include <array>
#include <utility>

namespace {

constexpr const char* kOwner = "Menu";

// Effect button names and the value each stores under "effect".
constexpr std::array<std::pair<std::string_view, float>, 4> kEffects{{
    {"classic", 1.0f},
    {"Colorful", 2.0f},
    {"Realistic", 3.0f},
    {"Soft", 4.0f},
}};

}  // namespace

void Menu::settingbutons(std::string_view button) {
    for (sl::GameObject* page : settingpanel) {
        if (page) page->setActive(false);
    }
    show(MenuPanel::Settings, true);
    show(MenuPanel::Main, false);
    if (button == "graphics") setLinkActive(settingpanel, 0, true, kOwner, "settingpanel");
    if (button == "audio") setLinkActive(settingpanel, 1, true, kOwner, "settingpanel");
}

void Menu::GameQuality(std::string_view button) {
    for (sl::GameObject* marker : Qualities) {
        if (marker) marker->setActive(false);
    }
    // The engine's quality names are the button names ("Poor" .. "Extreme"), matched exactly.
    const sl::QualityLevel* quality = sl::qualityByName(button);
    if (!quality) return;
    setLinkActive(Qualities, static_cast<std::size_t>(quality->level - 1), true, kOwner, "Qualities");
    keys::quality.set(sl::storedSettings(engine()), static_cast<float>(quality->level));
}

void Menu::GameEffects(std::string_view button) {
    for (const auto& [name, value] : kEffects) {
        if (button == name) keys::effect.set(sl::storedSettings(engine()), value);
    }
}
