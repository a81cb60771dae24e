/*
 * Eases height and heading towards the target after the frame's updates, then places the camera
 * and aims it. The target is read afresh each frame, so one swapped in later needs no further
 * setup.
 */
#include "game/riding/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Angles.h"
#include "engine/math/Euler.h"
#include "game/state/SharedFields.h"

void CameraFollow::start() {
    const int index = GarageStatics::bikeIndex;
    if (index >= 0 && index < static_cast<int>(targets.size())) {
        target = targets[static_cast<size_t>(index)];
    } else {
        sl::logWarn("'{}': no camera target for bike {} ({} targets); the camera keeps its target",
                    gameObject().name(), index, targets.size());
    }
}

void CameraFollow::lateUpdate() {
    sl::GameObject* followed = target.get();
    // A target already queued for destruction counts as gone.
    if (!followed || followed->destroyQueued()) return;
    const float dt = time().deltaTime;
    const sl::Transform& goal = followed->transform();
    sl::Transform& self = transform();

    const float wantedHeading = goal.eulerAngles().y;
    const float wantedHeight = goal.position().y + height;
    float heading = self.eulerAngles().y;
    float currentHeight = self.position().y;
    // Damping 3 at dt 0.02 closes 6 percent of the gap: from 350 towards 10 degrees, the heading
    // becomes 351.2.
    heading = sl::lerpAngle(heading, wantedHeading, rotationDamping * dt);
    currentHeight = sl::lerp(currentHeight, wantedHeight, heightDamping * dt);

    const sl::Quat turn = sl::angleAxis(heading, sl::Vec3(0.0f, 1.0f, 0.0f));
    sl::Vec3 position = goal.position() - turn * sl::Vec3(0.0f, 0.0f, 1.0f) * distance;
    // The turn is about y only, so the offset is level and the eased height can simply replace y.
    position.y = currentHeight;
    self.setPosition(position);
    self.lookAt(goal.position(), sl::Vec3(0.0f, 1.0f, 0.0f));
}
