/*
 * Moves a display bike along a recording. play() takes over the recording and poses the model at
 * once; from then on update() asks the recording for the pose at the current clock, and pose()
 * applies it to the root, wheels and rider. A replay sums its own frame times, while a ghost reads
 * the shared level clock.
 */
#include "game/ghost/GhostRider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/state/SharedFields.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

void GhostRider::play(GhostRecording recording, DisplayBike model, sl::Vec3 bodyCentre, bool ownClock) {
    recording_ = std::move(recording);
    model_ = model;
    bodyCentre_ = bodyCentre;
    ownClock_ = ownClock;
    playedSeconds_ = 0.0f;
    // Runs after all fields are set, so the model does not wait a frame in its old place. A
    // replay's clock already counts this frame's time.
    update();
}

float GhostRider::clock() const {
    return ownClock_ ? recording_.startClock() + playedSeconds_ : timerStatics::tmer;
}

bool GhostRider::finished() const { return clock() >= recording_.endClock(); }

void GhostRider::update() {
    if (!model_.root || recording_.empty()) return;
    if (ownClock_) playedSeconds_ += engine().time().deltaTime;
    pose(recording_.poseAt(clock()));
}

void GhostRider::pose(const GhostPose& p) {
    const sl::Quat turn = glm::angleAxis(glm::radians(p.pitch), sl::Vec3(0.0f, 0.0f, 1.0f));
    const sl::Vec3 body(p.position, 0.0f);
    model_.root->transform().setRotation(turn);
    // Turns the centre's offset with the bike before subtracting it, so the body centre, not the
    // root, lands on the recorded position. With a centre of (0, 1, 0) and a pitch of 90, the root
    // goes one metre to +x.
    model_.root->transform().setPosition(body - turn * bodyCentre_);
    auto spin = [](sl::GameObject* wheel, float degrees) {
        if (wheel) wheel->transform().setLocalRotation(glm::angleAxis(glm::radians(degrees), sl::Vec3(0, 0, 1)));
    };
    spin(model_.frontWheel, p.frontSpin);
    spin(model_.rearWheel, p.rearSpin);
    if (model_.rider) model_.rider->transform().setLocalPosition(sl::Vec3(p.lean, 0.0f, 0.0f));
}

void makeGhostly(DisplayBike& model) {
    auto ghost = std::make_shared<sl::Material>("Ghost", sl::Vec4(0.65f, 0.85f, 1.0f, 0.38f));
    ghost->transparent = true;
    ghost->emissive = sl::Vec3(0.08f, 0.12f, 0.18f);
    for (sl::MeshRenderer* part : model.root->getComponentsInChildren<sl::MeshRenderer>(true)) {
        // A part without materials still gets one slot.
        std::vector<std::shared_ptr<sl::Material>> slots(std::max<std::size_t>(1, part->materials().size()), ghost);
        part->setMaterials(std::move(slots));
    }
}

namespace {

// Renames the whole tree below the object but not the object itself. A second call would add the
// prefix again.
void prefixBelow(sl::GameObject& object, std::string_view prefix) {
    for (sl::Transform* child : object.transform().children()) {
        sl::GameObject& part = child->gameObject();
        part.setName(std::string(prefix) + part.name());
        prefixBelow(part, prefix);
    }
}

}  // namespace

void prefixPartNames(DisplayBike& model, std::string_view prefix) {
    if (model.root) prefixBelow(*model.root, prefix);
}
