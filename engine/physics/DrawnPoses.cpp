// Simulated bodies drawn between their steps.
//
// The world steps at 50 Hz and frames come at the display's rate, so a frame
// that drew each body at its last step would show it still in one frame of
// six at 60 Hz, and a camera following it would shake the whole view. Each
// frame therefore draws a body that moved in the last step at the fraction of
// that step the frame clock has run past it (Time::fixedStepFraction): one
// step behind the simulation, always in time with the frame.
//
// The drawn pose is written into the Transform before lateUpdate, so cameras,
// the seated rider and sound sources follow what is drawn, and it stays there
// until the next frame's fixed steps begin, so a script reading positions
// between frames sees it too. It is set without moving the pose version, and
// put back the same way, so the world never takes it for a move by the game;
// a pose the game sets meanwhile moves the version and stands. Everything the
// game does in fixedUpdate and update sees the simulated poses: the run itself
// is the same, step for step, whether or not anything is drawn.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

#include <glm/gtc/quaternion.hpp>

namespace sl::detail {

void WorldImpl::showDrawnPoses(float fraction) {
    restoreSimulatedPoses();
    // Bodies usually share a parent (a bike's root): its pose is worked out once.
    const Transform* parent = nullptr;
    Pose parentInverse;
    Vec3 parentScale(1.0f);
    for (BodyRecord* r : parentsFirst()) {
        if (!r->inWorld || !r->component || r->component->isKinematic()) continue;
        if (r->drawnStep != steps_ || steps_ == 0) continue;
        // Moved by the game since the step: drawn where it was put.
        if (r->watch.changed()) continue;
        Transform& t = r->object->transform();
        const Pose drawn{glm::mix(r->stepFrom.position, r->stepTo.position, fraction),
                         glm::slerp(r->stepFrom.rotation, r->stepTo.rotation, fraction)};
        r->simulatedLocalPosition = t.localPosition();
        r->simulatedLocalRotation = t.localRotation();
        if (t.parent()) {
            // Bodies go by depth, so a drawn parent is in place before its
            // children, and nothing moves it while they are posed.
            if (t.parent() != parent) {
                parent = t.parent();
                parentInverse = Pose{parent->position(), parent->rotation()}.inverse();
                parentScale = parent->lossyScale();
            }
            const Pose local = parentInverse * drawn;
            t.setLocalPoseUnwatched(local.position / parentScale, glm::normalize(local.rotation));
        } else {
            t.setLocalPoseUnwatched(drawn.position, glm::normalize(drawn.rotation));
        }
        r->drawnVersion = t.poseVersion();
        r->showsDrawnPose = true;
    }
    drawnPosesShown_ = true;
}

void WorldImpl::restoreSimulatedPoses() {
    if (!drawnPosesShown_) return;
    drawnPosesShown_ = false;
    for (auto& b : bodies_) restoreSimulatedPose(*b);
}

void WorldImpl::restoreSimulatedPose(BodyRecord& r) {
    if (!r.showsDrawnPose) return;
    r.showsDrawnPose = false;
    if (!r.object) return;
    Transform& t = r.object->transform();
    if (t.poseVersion() != r.drawnVersion) return;  // set since: that pose stands
    t.setLocalPoseUnwatched(r.simulatedLocalPosition, r.simulatedLocalRotation);
}

}  // namespace sl::detail
