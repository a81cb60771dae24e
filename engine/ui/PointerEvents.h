// Pointer events as the interface delivers them, and the handler interfaces a
// Behaviour implements to receive them. The EventSystem sends each event to the
// topmost raycast target under the pointer, or rather to the first object from
// there up the hierarchy that has an enabled component with that handler; every
// such component on that object receives it. Release and end-drag always go to
// the object that took the press or the drag, wherever the pointer is by then.
#pragma once

#include "engine/input/InputEvent.h"  // PointerPhase, shared with the input system
#include "engine/math/Math.h"

namespace sl {

class GameObject;

// Menu navigation from keys and gamepad: move focus, activate, back out.
enum class NavCommand { Up, Down, Left, Right, Next, Previous, Submit, Cancel };

struct PointerEventData {
    int pointerId = 0;          // 0 is the mouse; each touch has its own id
    Vec2 position{0.0f};        // window pixels, origin top-left, y down
    Vec2 canvasPosition{0.0f};  // canvas units, origin bottom-left, y up
    Vec2 delta{0.0f};           // window pixels since this pointer's previous event
    Vec2 canvasDelta{0.0f};     // the same in canvas units (y up)
    Vec2 pressPosition{0.0f};   // window pixels where the pointer went down
    GameObject* pressed = nullptr;  // the object that took the press, if any
};

class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void onPointerPress(const PointerEventData& event) = 0;
};

class PointerReleaseHandler {
public:
    virtual ~PointerReleaseHandler() = default;
    virtual void onPointerRelease(const PointerEventData& event) = 0;
};

// Press and release over the same object, with no drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
    // A drag normally starts once the pointer has moved a few pixels, so a shaky
    // tap still clicks; widgets that follow the pointer at once (sliders) say so.
    virtual bool dragsImmediately() const { return false; }
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace sl
