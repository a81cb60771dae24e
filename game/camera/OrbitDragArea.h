// The surface the player drags to turn an orbit camera: an interface element
// (a see-through image over the whole view, below every button) that hands
// its presses, drags and releases to the camera. A press that lands on a
// button never reaches it, so tapping the store's buttons turns nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/PointerEvents.h"

class RG_RotateAround;

class OrbitDragArea : public sl::Behaviour,
                      public sl::PointerPressHandler,
                      public sl::PointerReleaseHandler,
                      public sl::DragHandler {
public:
    sl::WeakRef<RG_RotateAround> orbit;

    void onPointerPress(const sl::PointerEventData& event) override;
    void onPointerRelease(const sl::PointerEventData& event) override;
    void onDrag(const sl::PointerEventData& event) override;
};
