// Gives the riding scene's nine driving buttons the layout the player stored in
// the control layout editor, once, when it starts (before the driving controls
// can be used). Per button k = 0..8 and per property, a stored value applies only
// when its flag key holds exactly 1; otherwise the scene's own value stays:
//   transparency "t"k (flag "t"kk)  -> image colour (1, 1, 1, value)
//   size         "s"k (flag "s"kk)  -> scale (v, v, kDepthScale)
//   position     "ButtonX/Y/Z"k (flag "ButtonX"kk) -> canvas position, unchanged
//                on any screen size (a button may then lie partly off screen).
// It only reads the stored settings; nothing is re-read during the ride.
#pragma once

#include "engine/core/Behaviour.h"

#include <array>

namespace sl {
class GameObject;
}

class buttonsetGamePlay : public sl::Behaviour {
public:
    static constexpr int kButtonCount = 9;
    // The buttons' depth scale, as the layout editor leaves it.
    static constexpr float kDepthScale = 0.4166667f;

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
