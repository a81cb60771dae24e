// The interface click: every button under a canvas plays it when pressed, on
// the "UI" volume. Driving buttons are left silent (they are held, not clicked).
#pragma once

#include "game/scenes/SceneServices.h"

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

void addClickSounds(sl::GameObject& canvas, const Services& services);

}  // namespace scenes
