/*
 * Turns the UI's cancel event into a press of the matching menu button. The handler set in
 * onEnable asks backButton for a name at the moment of the press and hands it to
 * Menu::ButtonFunction, so back follows the same path as a click.
 */
#include "game/menu/MenuBackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Menu.h"

namespace {

bool shown(const Menu& menu, MenuPanel panel) {
    const std::size_t i = index(panel);
    return i < menu.Panels.size() && menu.Panels[i] && menu.Panels[i]->activeInHierarchy();
}

// An animated panel that is active and slid in (or sliding in).
bool slidIn(const Menu& menu, MenuPanel panel) {
    // This check also proves the index and pointer used below. Being active is not enough, as a
    // closed animated panel stays active.
    if (!shown(menu, panel)) return false;
    const sl::Animator* anim = menu.Panels[index(panel)]->getComponent<sl::Animator>();
    return anim && anim->getBool("PanelOn");
}

}  // namespace

std::string_view MenuBackKey::backButton() const {
    if (!menu) return {};
    using enum MenuPanel;
    if (slidIn(*menu, ExitQuestion)) return "No";
    if (shown(*menu, Loading)) return {};
    if (shown(*menu, ControlLayout)) return "CustomeControlBack";
    if (shown(*menu, Coins)) return "Coinpurchaseclose";
    if (shown(*menu, Settings)) return "SettingBack";
    if (shown(*menu, CanyonLevels) || shown(*menu, YardLevels)) return "LevelBack";
    if (shown(*menu, ModeSelect)) return "ModeBack";
    // The toggle's state can still read 1 after "Exit" has closed the slide-out, so the animation
    // is checked as well.
    if (shown(*menu, Main)) return menu->settingSlideOut() == 1 && slidIn(*menu, SettingsSlideOut) ? "SettingPanel" : "Exit";
    return {};
}

void MenuBackKey::onEnable() {
    auto* ui = engine().findSystem<sl::UiSystem>();
    if (!ui) return;
    ui->events().onCancel = [this] {
        const std::string_view button = backButton();
        if (!button.empty() && menu) menu->ButtonFunction(button);
    };
}

void MenuBackKey::onDisable() {
    // The handler captures this, so it must not outlive the component.
    if (auto* ui = engine().findSystem<sl::UiSystem>()) ui->events().onCancel = nullptr;
}
