/*
 * Follows one pointer through begin, drag and end, moving the button by the pointer's step since
 * the last event. The held pointer id is the gate: set at begin, compared with the id of later
 * events, and cleared on release or when the object is disabled. The shared move flag is raised
 * and lowered with it, while the moved mark outlives the drag until takeMoved collects it.
 */
#include "game/controls/mousedrag.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <utility>

void mousedrag::onBeginDrag(const sl::PointerEventData& event) {
    if (pointer_) return;
    sl::logDebug("Begin Drag");
    pointer_ = event.pointerId;
    buttonsetStatics::move = true;
    // A drag begins only once the pointer has moved a little: from where it went
    // down, so the button stays under the finger.
    const auto* rect = gameObject().getComponent<sl::RectTransform>();
    const sl::Canvas* canvas = rect ? rect->canvas() : nullptr;
    lastMousePosition = canvas ? canvas->windowToCanvas(event.pressPosition) : event.canvasPosition;
}

void mousedrag::onDrag(const sl::PointerEventData& event) {
    if (pointer_ != event.pointerId) return;
    const sl::Vec2 d = event.canvasPosition - lastMousePosition;
    const sl::Vec3 P = transform().position();
    transform().setPosition(P + sl::Vec3(d.x, d.y, 0.0f));
    // The move is made first and undone if it fails, because insideScreen tests the corners where
    // the button now stands.
    if (!insideScreen()) {
        transform().setPosition(P);
    } else if (d != sl::Vec2(0.0f)) {
        moved_ = true;
    }
    // Updated after a refused move too. On a canvas 1280 wide with the right edge at 1270, a step
    // of +20 is refused, and a following step of -5 gives 1265.
    lastMousePosition = event.canvasPosition;
}

void mousedrag::onEndDrag(const sl::PointerEventData& event) {
    if (pointer_ == event.pointerId) endDrag();
}

// Hidden mid-drag (the editor closed under the finger): the drag is over.
void mousedrag::onDisable() {
    // Without this test, hiding an idle button would clear the shared move flag while another
    // button is being dragged.
    if (pointer_) endDrag();
}

void mousedrag::endDrag() {
    sl::logDebug("End Drag");
    pointer_.reset();
    buttonsetStatics::move = false;
}

bool mousedrag::takeMoved() { return std::exchange(moved_, false); }

bool mousedrag::insideScreen() const {
    const auto* rect = gameObject().getComponent<sl::RectTransform>();
    // With no rectangle there are no corners to test, so the move is allowed.
    if (!rect) return true;
    const auto* canvas = rect->canvas();
    const sl::Vec2 extent = canvas ? canvas->size() : sl::Canvas::kReferenceResolution;
    int inside = 0;
    for (const sl::Vec2& corner : rect->canvasCorners()) {
        if (corner.x >= 0.0f && corner.x < extent.x && corner.y >= 0.0f && corner.y < extent.y) ++inside;
    }
    return inside == 4;
}
