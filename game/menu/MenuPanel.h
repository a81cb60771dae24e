// The main menu's panels, by the index the scene builds Menu.Panels in.
#pragma once

#include <cstddef>

enum class MenuPanel : std::size_t {
    Main = 0,
    ModeSelect = 1,
    CanyonLevels = 2,  // levels 0-9
    YardLevels = 3,    // levels 10-19
    Loading = 4,
    Settings = 5,
    ExitQuestion = 6,  // animated ("PanelOn" / "PanelOff")
    ControlLayout = 7,
    Coins = 8,
    SettingsSlideOut = 9,  // animated
};
inline constexpr std::size_t kMenuPanels = 10;

constexpr std::size_t index(MenuPanel panel) { return static_cast<std::size_t>(panel); }
// The level set of world `set` (0 canyon, 1 yard).
constexpr MenuPanel levelSetPanel(int set) { return set == 0 ? MenuPanel::CanyonLevels : MenuPanel::YardLevels; }
