// The interface click: every button under a canvas plays it when pressed, on
// the "UI" volume. Driving buttons are left silent (they are held, not clicked).
#pragma once

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

void addClickSounds(sl::Engine& engine, sl::GameObject& canvas);

}  // namespace scenes
