// The game is played with the screen on its side. While the window is taller
// than it is wide, a card covers every scene ("TurnScreen" on the canvas
// "TurnScreenCanvas", above the ads, surviving scene loads) asking the player
// to turn the screen, and the game stands still behind it as behind a
// full-screen ad: time stops, held fingers are let go. Turned back, the card
// goes and the game carries on where it was. The card is built the first time
// it is needed, so a landscape run never makes it.
#pragma once

#include "engine/core/System.h"
#include "engine/core/WeakRef.h"
#include "game/ads/FullScreenPause.h"

namespace sl {
class GameObject;
}

namespace scenes {

class TurnScreenCard : public sl::System {
public:
    static constexpr int kCanvasOrder = 2000;  // above the ads' canvas

    // Adds the card's system to the engine once.
    static void ensure(sl::Engine& engine);

    // After the interface has read the window's size.
    void beginFrame(sl::Engine& engine) override;

private:
    sl::GameObject& card(sl::Engine& engine);

    sl::WeakRef<sl::GameObject> card_;  // the card's canvas
    ads::FullScreenPause pause_;
};

}  // namespace scenes
