// The main menu's panels, each built from a table (game/ui/PanelBuilder) on
// the one menu canvas, and what the scene hands to `Menu` from them. Builders
// run in drawing order: the ones built later lie on top (the control layout,
// the exit confirmation, then the loading screen over everything).
//
// Every button that calls a `Menu` handler with a name is an object of that
// name, except where a name is needed twice: the coin panel's way to the
// garage ("CoinGarage", button name "Garage") and the two level sets' backs
// (both "LevelBack", one shown at a time).
#pragma once

#include "game/menu/MenuPanel.h"
#include "game/scenes/SceneServices.h"

#include <array>
#include <memory>
#include <vector>

class AudioSystem;
class Menu;

namespace sl {
class Engine;
class GameObject;
class Slider;
class Text;
}  // namespace sl

class MedalBook;

namespace scenes {

struct MenuParts {
    Services services;  // what the scene was handed
    sl::GameObject* canvas = nullptr;
    std::array<sl::GameObject*, kMenuPanels> panels{};  // Menu.Panels, by index
    sl::GameObject*& panel(MenuPanel p) { return panels[index(p)]; }
    std::vector<sl::GameObject*> settingpanel;  // [0] graphics, [1] audio
    std::vector<sl::GameObject*> lock;          // 18 overlays, levels 1-9 then 11-19
    std::vector<sl::GameObject*> qualities;     // six markers, "Poor" .. "Extreme"
    sl::Text* highscoretext = nullptr;
    AudioSystem* audio = nullptr;  // on the audio page
    sl::Slider* music = nullptr;
    sl::Slider* sound = nullptr;
    sl::Slider* uiSound = nullptr;
    std::shared_ptr<MedalBook> medals;  // read when the level select first shows them
};

// Panel 0 with the slide-out (9) inside it, and the mode select (1).
void buildMainPanels(sl::Engine& engine, Menu& menu, MenuParts& parts);
// The daily reward's card on the main menu, after its balance badge.
void buildDailyReward(sl::Engine& engine, sl::GameObject& mainPanel, MenuParts& parts);
// The two level sets (2, 3) and the loading screen (4).
void buildLevelPanels(sl::Engine& engine, Menu& menu, MenuParts& parts);
void buildLoadingPanel(sl::Engine& engine, MenuParts& parts);
// The settings screen (5) with its pages, and the control layout (7).
void buildSettingsPanels(sl::Engine& engine, Menu& menu, MenuParts& parts);
// The control layout editor (7); built by buildSettingsPanels.
void buildControlLayoutPanel(sl::Engine& engine, Menu& menu, MenuParts& parts);
// The coin panel (8) and the exit confirmation (6).
void buildCoinPanel(sl::Engine& engine, Menu& menu, MenuParts& parts);
void buildExitPanel(sl::Engine& engine, Menu& menu, MenuParts& parts);

}  // namespace scenes
