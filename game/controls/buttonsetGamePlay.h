// Gives the riding scene's nine driving buttons the layout the player stored in
// the control layout editor, once, when it starts (before the driving controls
// can be used). Per button k = 0..8 and per property, a stored value applies only
// when its flag key holds exactly 1; otherwise the scene's own value stays:
//   transparency "t"k (flag "t"kk)  -> image colour (1, 1, 1, value)
//   size         "s"k (flag "s"kk)  -> scale (v, v, kDepthScale)
//   position     "ButtonX/Y/Z"k (flag "ButtonX"kk) -> canvas position, unchanged
//                on any screen size (a button may then lie partly off screen).
// It only reads the stored settings; nothing is re-read during the ride.
//
// A stored value no editor can make (not a number, a size of a thousand, a
// position outside every screen: the file was edited) must not cost the player
// a control: a value that is not a number is ignored, an opacity is kept in
// 0..1, a size in the editor's range, and a button's centre on the canvas.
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
    // Interface depth is only draw order; a stored depth beyond this is not one.
    static constexpr float kDepthLimit = 1000.0f;

    // The driving buttons, in the layout editor's index order.
    std::array<sl::GameObject*, kButtonCount> btn{};

    void start() override;

private:
    void applyTransparency(int k);
    void applySize(int k);
    void applyPosition(int k);

    std::array<float, kButtonCount> alphavalue{};  // transparency loaded for button k
    std::array<float, kButtonCount> scalevalue{};  // size loaded for button k
};
