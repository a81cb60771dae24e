// The first-run switch, at the start of the scene that holds the first-run
// content beside the menu: while the stored "Scene" is 0 (a fresh install, or
// neither the intro nor the puzzle finished) the first-run content shows and
// the menu's background and canvas wait; otherwise the menu shows at once and
// the first-run content stays hidden (and, being built when first shown, is
// never built). It decides once per scene start.
#pragma once

#include "engine/core/Behaviour.h"

namespace sl {
class GameObject;
}

class prefs : public sl::Behaviour {
public:
    sl::GameObject* Scene = nullptr;  // the first-run content, holding the puzzle
    sl::GameObject* BG = nullptr;     // the menu's background
    sl::GameObject* Menu = nullptr;   // the menu's canvas

    void start() override;
};
