// The main menu of the scene "Menu": a button router over ten panels. At scene
// start it shows the balance, marks the stored graphics quality and takes the
// lock off every unlocked level; after that every menu button calls
// ButtonFunction with its own name, the level buttons call Levels with their
// level, and the settings screen's tabs, quality and effect buttons call
// settingbutons, GameQuality and GameEffects.
//
// Panels keep the index meanings the scene is built to, named by MenuPanel:
//   0 main menu   1 mode select   2 levels 0-9   3 levels 10-19   4 loading
//   5 settings    6 exit confirmation (animated)   7 control layout
//   8 coins       9 settings slide-out (animated)
// Panels 6 and 9 each carry an Animator driven by "PanelOn" / "PanelOff"; once
// activated they stay active and only their animation hides them.
// Lock      [0..8] cover levels 1-9 ("lvl1".."lvl9"), [9..17] levels 11-19
//           ("lvl11".."lvl19"); levels 0 and 10 are always open.
// Qualities one marker per quality level, "Poor" [0] .. "Extreme" [5].
// settingpanel [0] the graphics page, [1] the audio page.
//
// Button names are compared exactly, case-sensitively; any other name does
// nothing. An absent ad manager only skips the ad call.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "game/menu/MenuPanel.h"
#include "game/ui/SceneLinks.h"
#include "game/state/SharedFields.h"
#include "game/state/SceneNames.h"

#include <string_view>

namespace sl {
class Animator;
class Text;
}  // namespace sl

class Menu : public sl::Behaviour, public MenuStatics {
public:
    // The riding scene's build index; the scene list must agree.
    static constexpr int kRidingSceneIndex = scene::kGame.buildIndex;
    static constexpr float kLoadingDelay = 0.7f;   // level button to loading screen, seconds
    static constexpr float kGamePlayDelay = 2.0f;  // loading screen to the riding scene, seconds

    ObjectList Panels;
    ObjectList settingpanel;
    ObjectList Lock;
    ObjectList Qualities;
    sl::Text* highscoretext = nullptr;

    Menu();
    void start() override;

    void ButtonFunction(std::string_view button);
    // Level buttons: `lvl` 0..19.
    void Levels(int lvl);
    // Called by name after their delays.
    void Loading();
    void GamePlay();

    // The settings screen (MenuSettings.cpp).
    void settingbutons(std::string_view button);
    void GameQuality(std::string_view button);
    void GameEffects(std::string_view button);

    // The slide-out's state as its toggle reads it: 0 closed, 1 open. "Exit"
    // swings the slide-out closed without changing it.
    int settingSlideOut() const { return i; }

private:
    void toggleSettingSlideOut();
    void openExitConfirmation();
    void quit();
    void showControlLayout(bool shown);
    void show(MenuPanel panel, bool shown);
    void openLink(const char* link);
    void loadGarage();

    sl::WeakRef<sl::Animator> ExitAnim;
    sl::WeakRef<sl::Animator> SettingAnim;
    int i = 0;
};
