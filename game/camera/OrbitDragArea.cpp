/*
 * Forwards pointer events to the orbit camera, window positions for press and release and canvas
 * movement for drags; each handler does nothing when the weak reference is empty.
 */
#include "game/camera/OrbitDragArea.h"

#include "game/camera/RG_RotateAround.h"

void OrbitDragArea::onPointerPress(const sl::PointerEventData& event) {
    if (RG_RotateAround* camera = orbit.get()) camera->OnPress(event.position);
}

void OrbitDragArea::onPointerRelease(const sl::PointerEventData& event) {
    if (RG_RotateAround* camera = orbit.get()) camera->OnRelease(event.position);
}

void OrbitDragArea::onDrag(const sl::PointerEventData& event) {
    if (RG_RotateAround* camera = orbit.get()) camera->OnDrag(event.canvasDelta);
}
