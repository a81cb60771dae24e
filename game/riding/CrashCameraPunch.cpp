/*
 * Watches the shared crashed flag for a rise and lays a fading zoom and shake over the position
 * the camera already has this frame.
 */
#include "game/riding/CrashCameraPunch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/state/SharedFields.h"

#include <cmath>

void CrashCameraPunch::start() {
    if (auto* camera = gameObject().getComponent<sl::Camera>()) restFov_ = camera->fieldOfView;
    // Taking the flag as it stands means that only a later rise starts a punch.
    seenCrash_ = BikeControllerStatics::crashed;
}

void CrashCameraPunch::lateUpdate() {
    auto* camera = gameObject().getComponent<sl::Camera>();
    if (!camera) return;
    if (BikeControllerStatics::crashed && !seenCrash_) elapsed_ = 0.0f;
    seenCrash_ = BikeControllerStatics::crashed;
    if (elapsed_ < 0.0f) return;
    elapsed_ += time().deltaTime;
    if (elapsed_ >= seconds) {
        camera->fieldOfView = restFov_;
        elapsed_ = -1.0f;
        return;
    }
    const float left = 1.0f - elapsed_ / seconds;  // 1 at the hit, 0 when settled
    // Squared, so the zoom eases out: halfway through, left is 0.5 and 9 degrees have shrunk to
    // 2.25.
    camera->fieldOfView = restFov_ - zoomDegrees * left * left;
    const float wobble = std::sin(elapsed_ * 55.0f) * shakeMetres * left;
    transform().setPosition(transform().position() + sl::Vec3(wobble, 0.0f, 0.0f));
}

