// The rag-doll rider: eleven bodies (head, torso, pelvis, upper and lower arms,
// upper and lower legs) hinged to each other about z, wearing the shared
// "Helmet" and "Dress" materials, and held on the bike by hinges at both hands
// (on the grips) and feet (on the pegs) and a configurable joint at the hips
// whose target sets the posture. All parts are on the "Ragdoll" layer, which
// does not collide with itself: the limbs may cross, but the body never kicks
// itself apart.
//
// `sensor` is a child of the torso covering torso and head: a trigger on its
// own kinematic body (it follows the torso, pushes nothing, and setting its
// velocity does nothing), on the "Ragdoll" layer, tagged "Untagged". The rider's
// crash and pick-up handler goes there.
#pragma once

#include "engine/math/Math.h"
#include "game/content/BikeLayout.h"

namespace sl {
class ConfigurableJoint;
class Engine;
class GameObject;
class HingeJoint;
class Rigidbody;
}  // namespace sl

struct RiderAssembly {
    sl::GameObject* root = nullptr;  // "Rider", a child of the bike root
    sl::GameObject* head = nullptr;
    sl::GameObject* torso = nullptr;
    sl::GameObject* pelvis = nullptr;
    sl::GameObject* leftUpperArm = nullptr;
    sl::GameObject* leftLowerArm = nullptr;  // carries leftHand
    sl::GameObject* rightUpperArm = nullptr;
    sl::GameObject* rightLowerArm = nullptr;  // carries rightHand
    sl::GameObject* leftUpperLeg = nullptr;
    sl::GameObject* leftLowerLeg = nullptr;  // carries leftFoot
    sl::GameObject* rightUpperLeg = nullptr;
    sl::GameObject* rightLowerLeg = nullptr;  // carries rightFoot
    sl::GameObject* sensor = nullptr;
    sl::Rigidbody* torsoBody = nullptr;

    sl::HingeJoint* leftHand = nullptr;
    sl::HingeJoint* rightHand = nullptr;
    sl::HingeJoint* leftFoot = nullptr;
    sl::HingeJoint* rightFoot = nullptr;
    sl::ConfigurableJoint* hips = nullptr;  // on the pelvis

    sl::Vec3 leanBackwardTargetPosition{0.0f};
    sl::Vec3 midPosition{0.0f};
    sl::Vec3 leanForwardTargetPosition{0.0f};

    static constexpr int kBodyCount = 11;
};

// Seats a rider on `bikeBody`, the frame of the bike whose root is `bikeRoot`,
// placed by `layout` in the root's frame.
RiderAssembly buildRider(sl::Engine& engine, sl::GameObject& bikeRoot, sl::Rigidbody& bikeBody,
                         const BikeLayout& layout);
