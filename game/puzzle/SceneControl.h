// The picture puzzle's referee: every frame it tests the six tiles in order,
// and once all are upright it marks the first run done (stored at once, so
// leaving during the win message still counts), shows the win message and,
// kHandOverDelay later, gives the screen to the menu's background and canvas.
// A tile is upright when the z of its world rotation is exactly 0; the tiles
// turn only about their own z and the picture is never rotated.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/state/SharedFields.h"

#include <array>

namespace sl {
class GameObject;
class Transform;
}  // namespace sl

class SceneControl : public sl::Behaviour, public SceneControlStatics {
public:
    static constexpr int kTiles = 6;
    static constexpr float kHandOverDelay = 2.5f;  // win message to the menu, seconds

    std::array<sl::Transform*, kTiles> pictures{};  // the tiles, tested 0 to 5
    sl::GameObject* winText = nullptr;
    sl::GameObject* BG = nullptr;       // the menu's background
    sl::GameObject* Menu = nullptr;     // the menu's canvas
    sl::GameObject* picture = nullptr;  // the puzzle picture holding the tiles

    SceneControl();
    void start() override;
    void update() override;
    // The hand-over, called by name after the win.
    void puzzle();

    static bool upright(const sl::Transform& tile);
};
