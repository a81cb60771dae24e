// The nine on-screen driving buttons as one table: name, word, place and colour
// in the riding scene, in the index order the layout editor and the stored keys
// use, with the range of sizes and opacities a stored layout may give them. The
// riding scene builds its buttons from it and the layout editor builds its copies
// from it, so the two always agree on which button is which, and both make
// them with createDrivingButton, so they look the same.
//
// A button's colour is painted into its face's texture and the image colour
// left white: a stored transparency is the image colour (1, 1, 1, t), as the
// layout has always been stored, and the button keeps its colour under it.
#pragma once

#include "engine/ui/Widgets.h"
#include "game/controls/ButtonIcons.h"
#include "game/state/GameCounts.h"
#include "game/state/Keys.h"

#include <array>
#include <string>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

struct DrivingButton {
    const char* name;   // the object's name; scripts use it
    const char* label;  // the word on the button; empty for a picture
    sl::ui::Box box;    // where the riding scene puts it
    sl::Vec4 colour;
    ControlLayout::Icon icon = ControlLayout::Icon::None;  // the picture, for buttons without a word
    float fontSize = 0.0f;                                 // the word's size; 0: the usual for the box
};

// The stored layout of one button: its place, opacity and size, each with the
// flag that says it was stored.
struct StoredButtonKeys {
    FloatKey x, y, z, positionFlag;
    FloatKey opacity, opacityFlag;
    FloatKey size, sizeFlag;
};

namespace ControlLayout {

inline constexpr int kButtons = counts::kDrivingButtons;
// The sizes the layout editor offers, as scale factors.
inline constexpr float kSmallestSize = 0.25f;
inline constexpr float kLargestSize = 3.0f;
// The look every button has until the player stores another.
inline constexpr float kSceneOpacity = 1.0f;
inline constexpr float kSceneSize = 1.0f;
// The buttons' depth scale, as the layout editor leaves it.
inline constexpr float kDepthScale = 0.4166667f;

// Indexes into buttons(), by role.
enum Role : int { LeanBack, LeanForward, Throttle, Brake, Jump, Forward, Reverse, Pause, Restart };

const std::array<DrivingButton, kButtons>& buttons();

constexpr StoredButtonKeys storedKeys(int k) {
    return {keys::buttonX(k), keys::buttonY(k), keys::buttonZ(k), keys::buttonXFlag(k),
            keys::t(k),       keys::tFlag(k),   keys::s(k),       keys::sFlag(k)};
}

// Driving button k as the riding scene shows it, named `name`, under `parent`
// (an element that covers the whole canvas): its face, and its word in the
// child "Label" or its picture in the child `name` + "Icon", sized to sit
// inside the face with a margin.
sl::Button& createDrivingButton(sl::Engine& engine, sl::GameObject& parent, int k, std::string name);
// Transparency t: the face's colour (1, 1, 1, t) and the word or picture faded with it.
void applyOpacity(sl::GameObject& button, float t);
// Size v: the scale (v, v, kDepthScale).
void applySize(sl::GameObject& button, float v);

}  // namespace ControlLayout
