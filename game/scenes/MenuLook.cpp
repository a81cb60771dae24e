/*
 * Small helpers that the menu's panel builders apply to pieces already built. toMenu() returns a
 * function that binds a button's click to Menu by reference, so the Menu must outlive the button.
 * paint() and setCaptionSize() do nothing when the piece they look for is absent.
 */
#include "game/scenes/MenuLook.h"

#include "engine/core/GameObject.h"
#include "game/menu/Menu.h"

namespace scenes::menulook {

std::function<void(sl::Button&)> toMenu(Menu& menu) {
    return [&menu](sl::Button& b) { b.bindClick([&menu](const std::string& name) { menu.ButtonFunction(name); }); };
}

void paint(const BuiltPanel& panel, sl::Vec4 colour, float cornerRadius) {
    if (!panel.panel) return;
    if (auto* image = panel.panel->getComponent<sl::Image>()) {
        image->setColor(colour);
        // The default of -1 keeps the corners as built; 0 squares them.
        if (cornerRadius >= 0.0f) image->setCornerRadius(cornerRadius);
    }
}

void setCaptionSize(sl::Button& button, float size) {
    if (sl::GameObject* label = button.gameObject().findChild("Label")) {
        if (auto* text = label->getComponent<sl::Text>()) text->setSize(size);
    }
}

void alignLeft(sl::Text& text) { text.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle); }
void alignRight(sl::Text& text) { text.setAlignment(sl::HorizontalAlign::Right, sl::VerticalAlign::Middle); }

}  // namespace scenes::menulook
