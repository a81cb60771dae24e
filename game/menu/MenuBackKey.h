// Escape (and the gamepad's B) as the menu's back button: it presses the back
// button of whatever is on top, in the order a player sees them stacked: the
// exit confirmation ("No"), the control layout, the coin panel, the settings
// screen, a level set, the mode select, the open slide-out, and on the bare
// main menu "Exit", which asks before quitting. The loading screen has no way back.
#pragma once

#include "engine/core/Behaviour.h"

#include <string_view>

class Menu;

class MenuBackKey : public sl::Behaviour {
public:
    Menu* menu = nullptr;

    // The button name a back press stands for now; empty when there is none.
    std::string_view backButton() const;

    void onEnable() override;
    void onDisable() override;
};
