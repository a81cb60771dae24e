/*
 * Switches a scene object on or off, or logs a warning with the owner and link when the pointer is
 * null.
 */
#include "game/puzzle/PuzzleLinks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace puzzlelinks {

void show(sl::GameObject* object, bool active, std::string_view owner, std::string_view link) {
    if (!object) {
        sl::logWarn("{}: {} is not set up in the scene; skipped", owner, link);
        return;
    }
    object->setActive(active);
}

}  // namespace puzzlelinks
