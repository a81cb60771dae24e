/*
 * Turns drag events into a yaw and pitch around the target once a frame. OnDrag only sums movement
 * into moved_ and switches drag mode on; lateUpdate takes the sum, advances the angles by it or by
 * the idle turn, clamps the pitch and lets place() write the pose. OnRelease ends drag mode at
 * once or starts the repeating StartCounting, which the next OnDrag cancels.
 */
#include "game/camera/RG_RotateAround.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

RG_RotateAround::RG_RotateAround() { registerOperation("StartCounting", [this] { StartCounting(); }); }

// With limits -20 and 80, -370 wraps to -10 and is kept, while 730 wraps only to 370 and is
// clamped to 80.
float RG_RotateAround::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void RG_RotateAround::start() {
    isDrag = false;
    const sl::Vec3 angles = sl::eulerFromQuat(transform().rotation());
    x = angles.y;
    y = angles.x;
    if (auto* body = gameObject().getComponent<sl::Rigidbody>()) {
        body->setConstraints(body->constraints() | sl::RigidbodyConstraints::FreezeRotation);
    }
    if (target) place();
}

void RG_RotateAround::update() {
    if (touchInput) dropDragOnMultiTouch();
}

void RG_RotateAround::lateUpdate() {
    const sl::Vec2 moved = moved_;
    // Cleared even without a target, so movement gathered meanwhile does not make the view jump
    // when one is set.
    moved_ = sl::Vec2(0.0f);
    if (!target) return;
    if (isDrag && touchInput) {
        x += moved.x * xSpeed * kTouchGain;
        y -= moved.y * ySpeed * kTouchGain;
    } else if (isDrag) {
        // No deltaTime here, as the movement is already a per-frame amount: 100 pixels across at
        // xSpeed 250 turn 100 * 0.1 * 250 * 0.02 = 50 degrees.
        x += moved.x * kMouseAxisPerPixel * xSpeed * kMouseGain;
        y -= moved.y * kMouseAxisPerPixel * ySpeed * kMouseGain;
    } else {
        x += rotationSpeed * time().deltaTime * xSpeed * kIdleGain;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    place();
}

void RG_RotateAround::place() {
    const sl::GameObject* centre = target.get();
    if (!centre) return;
    rotation = sl::quatFromEuler(sl::Vec3(y, x, 0.0f));
    position = rotation * sl::Vec3(0.0f, 0.0f, -distance) + centre->transform().position();
    transform().setPositionAndRotation(position, rotation);
}

int RG_RotateAround::touches() const {
    const auto* input = engine().findSystem<sl::Input>();
    if (!input) return 0;
    int count = 0;
    for (const sl::Pointer& p : input->pointers()) count += p.id != 0 ? 1 : 0;
    return count;
}

void RG_RotateAround::dropDragOnMultiTouch() {
    if (touches() >= 2) isDrag = false;
}

void RG_RotateAround::OnPress(const sl::Vec2& at) {
    if (touchInput) dropDragOnMultiTouch();
    mouseDownPosition = at;
}

void RG_RotateAround::OnDrag(const sl::Vec2& movement) {
    if (touchInput) dropDragOnMultiTouch();
    cancelInvoke("StartCounting");
    counter = 0.0f;
    isDrag = true;
    moved_ += movement;
}

void RG_RotateAround::OnRelease(const sl::Vec2& at) {
    if (touchInput) dropDragOnMultiTouch();
    mouseUpPosition = at;
    xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
    // Both axes must reach the threshold: 40 pixels across and 3 down ends the drag at once, 40
    // and 30 starts the count.
    if (xMouseMoved >= kShortReleasePixels && yMouseMoved >= kShortReleasePixels) {
        invokeRepeating("StartCounting", kCountStep, kCountStep);
    } else {
        isDrag = false;
    }
}

void RG_RotateAround::StartCounting() {
    counter += time().deltaTime;
    if (counter > kDragEndSeconds) isDrag = false;
}
