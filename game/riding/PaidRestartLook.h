// The fail panel's two paid ways on: "CHECKPOINT" (50 coins, once a checkpoint
// was passed this run) and "SKIP LEVEL" (500 coins). Each looks usable only
// when it is: in its own colour with its price in gold when the balance covers
// it, plain grey with the reason beside the price when not ("NOT ENOUGH",
// "NO CHECKPOINT YET"). Either can still be pressed: the level controller then
// says why in its message line, as before.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <string>

namespace sl {
class Button;
class Text;
}  // namespace sl

class PaidRestartLook : public sl::Behaviour {
public:
    struct Offer {
        sl::Button* button = nullptr;
        sl::Text* price = nullptr;  // the line under the button
        int coins = 0;
        sl::Vec4 colour{1.0f};      // the button's own colour
        bool needsCheckpoint = false;
    };
    Offer checkpoint;
    Offer skip;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
    static void show(const Offer& offer, bool usable, const std::string& reason);
};

