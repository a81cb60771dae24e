// Moves a layout editor button with the finger or mouse that drags it, in
// canvas units, keeping the whole button on the canvas: a move that would put
// any corner on or past an edge (0 <= x < width, 0 <= y < height of the
// canvas's visible extent) is refused, and the refused motion is lost (the
// button does not catch up when the pointer comes back). One pointer drives a
// button at a time; a second finger on it is ignored. The drag counts from
// where the pointer went down, so the few units it moves before the event
// system calls it a drag are not lost and the button stays under the finger.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEvents.h"
#include "game/state/SharedFields.h"

#include <optional>

class mousedrag : public sl::Behaviour,
                  public sl::BeginDragHandler,
                  public sl::DragHandler,
                  public sl::EndDragHandler {
public:
    void onBeginDrag(const sl::PointerEventData& event) override;
    void onDrag(const sl::PointerEventData& event) override;
    void onEndDrag(const sl::PointerEventData& event) override;
    void onDisable() override;

    bool dragging() const { return pointer_.has_value(); }
    // True once after the button has moved; the editor then stores its place.
    bool takeMoved();

private:
    bool insideScreen() const;
    void endDrag();

    sl::Vec2 lastMousePosition{0.0f};  // canvas units
    std::optional<int> pointer_;       // the pointer that drags
    bool moved_ = false;
};
