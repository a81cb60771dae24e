// Gives the riding scene's nine driving buttons the layout the player stored in
// the control layout editor, once, the moment its object is first shown, so
// the buttons are never drawn or touched in the scene's layout first (a start
// step would come a frame late). Per button k = 0..8 and per property, a stored value applies only
// when its flag key holds exactly 1; otherwise the scene's own value stays:
//   transparency "t"k (flag "t"kk)  -> image colour (1, 1, 1, value), the word faded alike
//   size         "s"k (flag "s"kk)  -> scale (v, v, kDepthScale)
//   position     "ButtonX/Y/Z"k (flag "ButtonX"kk) -> canvas position in reference
//                coordinates, the same on any screen size (moved the least
//                that keeps the whole button on the screen).
// It only reads the stored settings; nothing is re-read during the ride. Values
// no editor can make are read as StoredButtonLayout says.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/controls/ControlLayout.h"

#include <array>

namespace sl {
class GameObject;
}

class buttonsetGamePlay : public sl::Behaviour {
public:
    static constexpr int kButtonCount = ControlLayout::kButtons;
    static constexpr float kDepthScale = ControlLayout::kDepthScale;

    // The driving buttons, in the layout editor's index order.
    std::array<sl::GameObject*, kButtonCount> btn{};

    void awake() override;

private:
    void applyTransparency(int k);
    void applySize(int k);
    void applyPosition(int k);

    std::array<float, kButtonCount> alphavalue{};  // transparency loaded for button k
    std::array<float, kButtonCount> scalevalue{};  // size loaded for button k
};
