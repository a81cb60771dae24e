// An orbit camera: keeps its object looking at `target` from `distance`,
// turned by the player's drag and, when not dragged, slowly about the vertical
// by itself. The showroom camera of the garage.
//
// Angles are degrees: `x` the yaw about the vertical, `y` the pitch (positive
// looks down on the target from above). The pitch is held in
// [yMinLimit, yMaxLimit] after every step; the yaw is free.
//
// Drag mode (RG_RotateAround::isDrag, shared by every orbit camera) begins
// with a drag event from the drag surface (OrbitDragArea) and ends on a
// release that moved less than kShortReleasePixels on either axis, or, after
// a longer release, at the first count tick (every kCountStep seconds) that
// finds more than kDragEndSeconds counted, so a swipe may carry on for one
// tick; two or more touches end it at once on touch platforms.
//
// Movement is the dragging pointer's, in reference pixels (the 1280 x 720
// canvas, y up), so a swipe turns the view as far on every screen. The mouse
// reads it as an axis of kMouseAxisPerPixel per pixel.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "game/state/SharedFields.h"

namespace sl {
class GameObject;
}

class RG_RotateAround : public sl::Behaviour, public RG_RotateAroundStatics {
public:
#if defined(__ANDROID__) || defined(STUNTLINE_TOUCH_PLATFORM)
    static constexpr bool kTouchPlatform = true;
#else
    static constexpr bool kTouchPlatform = false;
#endif
    static constexpr float kTouchGain = 0.008f;
    static constexpr float kMouseGain = 0.02f;
    static constexpr float kIdleGain = 0.02f;
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kShortReleasePixels = 5.0f;  // window pixels
    static constexpr float kCountStep = 0.02f;          // seconds of scaled time
    static constexpr float kDragEndSeconds = 0.01f;

    sl::WeakRef<sl::GameObject> target;
    float distance = 10.0f;
    float xSpeed = 250.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float rotationSpeed = 0.0f;  // the idle turn; 0 stands still
    // Touch platforms steer with the first touch, the others with the mouse.
    bool touchInput = kTouchPlatform;

    // Wraps once beyond ±360, then clamps into [min, max].
    static float ClampAngle(float angle, float min, float max);

    RG_RotateAround();
    void start() override;
    void update() override;
    void lateUpdate() override;

    // The drag surface's pointer events. Positions are window pixels (y down);
    // movement is reference pixels since the pointer's previous event (y up).
    void OnPress(const sl::Vec2& position);
    void OnDrag(const sl::Vec2& movement);
    void OnRelease(const sl::Vec2& position);
    // One count tick after a long release; called by name every kCountStep.
    void StartCounting();

    float yaw() const { return x; }
    float pitch() const { return y; }

private:
    void place();
    // Touches held, on touch platforms; 0 elsewhere.
    int touches() const;
    void dropDragOnMultiTouch();

    float x = 0.0f;
    float y = 0.0f;
    sl::Vec3 position{0.0f};
    sl::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float counter = 0.0f;
    sl::Vec2 mouseUpPosition{0.0f};
    sl::Vec2 mouseDownPosition{0.0f};
    float xMouseMoved = 0.0f;
    float yMouseMoved = 0.0f;
    sl::Vec2 moved_{0.0f};  // drag movement since the last step
};
