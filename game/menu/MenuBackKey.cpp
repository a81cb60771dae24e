/*
 * Turns the UI's cancel event into a button name and passes it to Menu::ButtonFunction, so a back
 * press takes the same path as the on-screen button. The panels are read afresh on each press. The
 * handler captures this object, so it is installed on enable and removed on disable.
 */
#include "game/menu/MenuBackKey.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Menu.h"

namespace {

bool shown(const Menu& menu, std::size_t panel) {
    return panel < menu.Panels.size() && menu.Panels[panel] && menu.Panels[panel]->activeInHierarchy();
}

// An animated panel that is active and slid in (or sliding in).
bool slidIn(const Menu& menu, std::size_t panel) {
    if (!shown(menu, panel)) return false;
    const sl::Animator* anim = menu.Panels[panel]->getComponent<sl::Animator>();
    return anim && anim->getBool("PanelOn");
}

}  // namespace

std::string_view MenuBackKey::backButton() const {
    if (!menu) return {};
    // Panel 6 stays active after sliding out, so its PanelOn flag decides. It is tested first
    // because it can lie over panels that are still active.
    if (slidIn(*menu, 6)) return "No";
    if (shown(*menu, 4)) return {};
    if (shown(*menu, 7)) return "CustomeControlBack";
    if (shown(*menu, 8)) return "Coinpurchaseclose";
    if (shown(*menu, 5)) return "SettingBack";
    if (shown(*menu, 2) || shown(*menu, 3)) return "LevelBack";
    if (shown(*menu, 1)) return "ModeBack";
    // "Exit" can slide panel 9 out while the toggle still reads 1, so both are tested: toggle 1
    // with PanelOn false gives "Exit".
    if (shown(*menu, 0)) return menu->settingSlideOut() == 1 && slidIn(*menu, 9) ? "SettingPanel" : "Exit";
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
    if (auto* ui = engine().findSystem<sl::UiSystem>()) ui->events().onCancel = nullptr;
}
