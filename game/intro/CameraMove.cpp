/*
 * Moves its object late in the frame: lateUpdate() first sets the position from drift and shake,
 * then aim() turns it from that new position towards lookAt. shake() only loads the amount and the
 * time left, which lateUpdate() uses up frame by frame.
 */
#include "game/intro/CameraMove.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

void CameraMove::onEnable() {
    if (snapOnEnable) aim(1.0f);
}

void CameraMove::aim(float blend) {
    if (!lookAt) return;
    sl::Transform& t = transform();
    const sl::Vec3 to = lookAt->position() + lookOffset - t.position();
    // A target at the camera's own position gives no direction to normalize, so the rotation is
    // kept.
    if (glm::dot(to, to) < 1e-6f) return;
    const sl::Quat wanted = glm::quatLookAtLH(glm::normalize(to), sl::Vec3(0, 1, 0));
    t.setRotation(glm::slerp(t.rotation(), wanted, std::clamp(blend, 0.0f, 1.0f)));
}

void CameraMove::shake(float metres, float seconds) {
    shakeAmount_ = metres;
    // The floor of a millisecond keeps the fade below from dividing by zero.
    shakeSeconds_ = shakeLeft_ = std::max(seconds, 1e-3f);
}

void CameraMove::lateUpdate() {
    const float dt = time().deltaTime;
    sl::Transform& t = transform();
    // The shake is an offset on top of the drift: take last frame's off first.
    sl::Vec3 position = t.position() - shakeOffset_ + drift * dt;
    shakeOffset_ = sl::Vec3(0.0f);
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        shakeClock_ += dt;
        const float fade = shakeLeft_ / shakeSeconds_;
        // Squaring the fade makes the shake die quickly: halfway through, a quarter of the amount
        // is left.
        const float a = shakeAmount_ * fade * fade;
        shakeOffset_ = a * sl::Vec3(std::sin(shakeClock_ * 71.0f), std::sin(shakeClock_ * 53.0f + 1.3f), 0.0f);
    }
    t.setPosition(position + shakeOffset_);
    // The exponential makes the easing independent of frame rate: at 6 per second, a frame of 1/60
    // s closes about 9.5% of the remaining turn.
    aim(lookEase > 0.0f ? 1.0f - std::exp(-lookEase * dt) : 1.0f);
}
