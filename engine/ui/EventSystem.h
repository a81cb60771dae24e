// Routes pointers and menu navigation to interface elements.
//
// Pointers: each pointer id (0 the mouse, every touch its own) has its own
// press, so several buttons can be held at once. A press goes to the topmost
// raycast target under the pointer (see PointerEvents.h for how handlers are
// found from there); moving the pressed pointer past a few pixels begins a drag
// on the nearest drag handler; the release goes back to whoever took the press,
// and a release over the object that took the press, with no drag between, is
// a click. Inactive objects and disabled components receive nothing.
//
// Navigation: focus moves to the nearest usable widget in the pressed direction
// among those a pointer could reach (not covered by another element); Submit
// activates the focused widget. Focus set by navigation shows a frame around
// the widget; touching the screen hides the frame.
//
// Scripted pointers: tests and the script driver queue pointer events for the
// coming frames; they run through exactly the same routing at the start of each
// frame, one frame's batch at a time.
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/PointerEvents.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class GameObject;
class Selectable;
class UiSystem;

class EventSystem {
public:
    // Window pixels a pointer must move before a drag begins, at 720 pixels of
    // window height (scaled with the window like everything else).
    static constexpr float kDragThreshold = 10.0f;

    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    void processPointer(int pointerId, PointerPhase phase, Vec2 windowPosition);
    // Ends a press without a click (the window lost focus, the touch was taken away).
    void cancelPointer(int pointerId);
    void processNavigation(NavCommand command);

    bool pointerDown(int pointerId) const;
    std::vector<int> pointersDown() const;
    // The object that took this pointer's press, while it is down.
    GameObject* pressedObject(int pointerId) const;
    GameObject* draggedObject(int pointerId) const;

    Selectable* focused() const { return focused_.get(); }
    void setFocus(Selectable* selectable, bool showFrame = true);
    bool focusFrameVisible() const { return focusFrame_ && focused_.get(); }
    // Called on Cancel (escape, gamepad B) after the focused widget has had its say.
    std::function<void()> onCancel;
    // Called instead while the input is held for a cover (Input::heldForCover):
    // the cover's own answer to backing out, if it has one.
    std::function<void()> onCoverCancel;

    // Forgets every pointer and the focus without sending events (scene change).
    void reset();

    // --- Scripted pointers ---------------------------------------------------------
    // Queues an event `framesFromNow` frames ahead (0 = the next frame's batch),
    // at a canvas position converted to the window when it runs.
    void queuePointer(int framesFromNow, int pointerId, PointerPhase phase, Vec2 canvasPosition);
    // Runs this frame's batch of queued events; called by the UiSystem each frame.
    void runQueuedPointers();
    bool hasQueuedPointers() const { return !queued_.empty(); }
    // A pointer id of its own for each scripted hold, so several can be held at once.
    int scriptedPointerFor(std::string_view objectName);
    // The id of a scripted hold on that object, if one is in progress.
    std::optional<int> scriptedPointerOf(std::string_view objectName) const;
    void endScriptedPointer(std::string_view objectName);
    // A fresh id for a scripted tap or drag that ends by itself.
    int transientScriptedPointer();
    // Far above the input system's ids (mouse 0, touches from 1).
    static constexpr int kFirstScriptedPointer = 900;
    static constexpr int kFirstTransientPointer = 1000;

private:
    struct PointerState {
        bool down = false;
        Vec2 position{0.0f};
        Vec2 pressPosition{0.0f};
        WeakRef<GameObject> pressTarget;
        WeakRef<GameObject> clickTarget;
        WeakRef<GameObject> dragTarget;
        bool dragging = false;
        bool eligibleForClick = false;
    };
    struct QueuedPointer {
        std::uint64_t frame;
        int pointerId;
        PointerPhase phase;
        Vec2 canvasPosition;
    };

    void press(int id, PointerState& state, Vec2 position);
    void move(int id, PointerState& state, Vec2 position);
    void release(int id, PointerState& state, Vec2 position);
    PointerEventData eventData(int id, const PointerState& state, Vec2 position) const;
    void moveFocus(NavCommand command);
    std::vector<Selectable*> reachableSelectables();

    UiSystem& ui_;
    std::map<int, PointerState> pointers_;
    WeakRef<Selectable> focused_;
    bool focusFrame_ = false;
    std::deque<QueuedPointer> queued_;
    std::uint64_t queueFrame_ = 0;  // batches run so far
    std::map<std::string, int, std::less<>> scriptedPointers_;
    int nextTransient_ = 0;
    int dispatching_ = 0;  // pointer events being routed (handlers may route more)
    bool resetPending_ = false;
};

}  // namespace sl
