// One input happening, as the Input system queues it: from the SDL event pump or
// injected by tests and the scripted driver. Events are applied in queue order
// at the start of a frame, so a run fed the same events per frame behaves the
// same every time.
#pragma once

#include "engine/math/Math.h"

#include <string>

namespace sl {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct InputEvent {
    enum class Kind {
        Key,               // name, down
        Pointer,           // id, phase, position (window pixels)
        MouseWheel,        // vector.xy: notches right / up
        FocusLost,
        Quit,
        Resize,            // position = new size in window pixels
        GamepadButton,     // name, down
        GamepadAxis,       // name, value in -1..1 (triggers 0..1)
        GamepadConnection, // down = connected
        Accelerometer,     // vector, in g
        FileDropped,       // name = the file's path, dropped on the window
    };

    Kind kind = Kind::Key;
    std::string name;
    bool down = false;
    int id = 0;
    PointerPhase phase = PointerPhase::Began;
    Vec2 position{0.0f};
    float value = 0.0f;
    Vec3 vector{0.0f};
};

}  // namespace sl
