// What the menu's panel builders share: the wiring of a button to Menu's
// router, the menu's own colours (the two worlds' looks) and small finishing
// touches on built pieces.
#pragma once

#include "game/ui/PanelBuilder.h"

#include <functional>

class Menu;

namespace scenes::menulook {

// The canyon's warm orange and the yard's dusk violet, for each world's buttons.
inline constexpr sl::Vec4 kCanyon{0.96f, 0.5f, 0.14f, 1.0f};
inline constexpr sl::Vec4 kYard{0.5f, 0.3f, 0.82f, 1.0f};
inline constexpr sl::Vec4 kPromo{0.66f, 0.2f, 0.62f, 1.0f};
inline constexpr sl::Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr sl::Vec4 kVeil{0.02f, 0.02f, 0.05f, 0.6f};
inline constexpr sl::Vec4 kInset{1.0f, 1.0f, 1.0f, 0.07f};
inline constexpr sl::Vec4 kLocked{0.14f, 0.09f, 0.16f, 1.0f};

// The whole canvas.
inline constexpr sl::ui::Box kFullScreen{sl::Anchor::Stretch, {0.0f, 0.0f}, {0.0f, 0.0f}};

// Every button that has no link of its own calls Menu::ButtonFunction with its button name.
std::function<void(sl::Button&)> toMenu(Menu& menu);
// The panel's own box is drawn in `colour` (kClear: only its contents show).
void paint(const BuiltPanel& panel, sl::Vec4 colour, float cornerRadius = -1.0f);
// The caption of a built button at another size.
void setCaptionSize(sl::Button& button, float size);
// Left or right aligned, vertically centred.
void alignLeft(sl::Text& text);
void alignRight(sl::Text& text);

}  // namespace scenes::menulook
