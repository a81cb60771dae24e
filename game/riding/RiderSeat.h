// The rider while he sits on the bike.
//
// A seated rider is a closed loop of eleven bodies (hands on the grips, feet on
// the pegs, hips on a spring) that has only the posture left to move, yet it
// costs the physics more than the bike itself. So while seated his parts are
// carried, not simulated: his bodies and joints are switched off (his parts
// are out of the physics world), and every physics step and every frame he is
// posed from the frame:
//  - the pelvis sits at the hips joint's target (the posture BikeController
//    moves) plus a sprung offset, with the joint's own stiffness and damping,
//    that the frame's accelerations push about (he sinks on a landing);
//  - the torso and head lean with the hips, the arms and legs bend at elbows
//    and knees to keep hands on the grips and feet on the pegs.
// His weight rides with the frame: its mass and turning inertia include his,
// and his weight's lever about the frame's centre turns it as he leans.
//
// release() is the crash: the parts become bodies again, moving as the frame
// moved, with the rag-doll's own joints switched on, and the frame gets its
// own weight back. The joints that held him on are the crash hand-over's to
// destroy; they stay off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"

#include <vector>

namespace sl {
class ConfigurableJoint;
class GameObject;
class Joint;
class Rigidbody;
}  // namespace sl

struct BikeLayout;
struct RiderAssembly;

class RiderSeat : public sl::Behaviour {
public:
    // Seats `rider` on `frame` as built by buildRider with `layout`; call it
    // while the rider is still in the pose he was built in.
    void seat(const RiderAssembly& rider, sl::Rigidbody& frame, const BikeLayout& layout);
    void release();
    bool isSeated() const { return seated_; }

    // The pelvis relative to its seat, in the frame's axes (the posture plus the bounce).
    sl::Vec3 hipsOffset() const { return offset_; }

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    // A limb part posed as the segment between two joint points.
    struct Limb {
        sl::GameObject* part = nullptr;
        sl::Vec3 restFrom{0.0f};  // joint points, in the frame's space
        sl::Vec3 restTo{0.0f};
        float mass = 0.0f;
        float length() const;
    };
    // An arm or a leg: bent at the middle joint, to the side it was built bent to.
    struct TwoPartLimb {
        Limb upper, lower;
        float bendSide = 1.0f;  // +1: the middle joint lies counter-clockwise of the line root to end
    };

    // Works out every part's place; writes the torso's (with the crash sensor)
    // and pelvis's always, the rest only for the picture.
    void pose(bool wholeBody);
    void bounce(float dt);
    void addRiderWeight();
    void applyWeightLever();

    sl::WeakRef<sl::Rigidbody> frame_;
    sl::WeakRef<sl::ConfigurableJoint> hips_;
    std::vector<sl::WeakRef<sl::Rigidbody>> bodies_;
    std::vector<sl::WeakRef<sl::Joint>> ownJoints_;  // the rag-doll's, switched on at release

    sl::GameObject* pelvis_ = nullptr;
    sl::GameObject* torso_ = nullptr;
    sl::GameObject* head_ = nullptr;
    sl::Vec3 restPelvis_{0.0f};
    sl::Vec3 restTorsoBottom_{0.0f};
    sl::Vec3 restTorsoTop_{0.0f};
    sl::Vec3 restHead_{0.0f};
    struct {
        float pelvis = 0.0f, torso = 0.0f, head = 0.0f;
    } masses_;
    TwoPartLimb arms_[2];  // shoulder to elbow to grip
    TwoPartLimb legs_[2];  // hip to knee to peg

    bool seated_ = false;
    sl::Vec3 offset_{0.0f};
    sl::Vec3 offsetVelocity_{0.0f};
    sl::Vec3 lastFrameVelocity_{0.0f};
    bool haveFrameVelocity_ = false;
    float stiffness_ = 0.0f;  // per kilogram of the sprung upper body
    float damping_ = 0.0f;
    float travel_ = 0.2f;
    float frameMass_ = 0.0f;
    float riderMass_ = 0.0f;
    sl::Vec3 riderCentre_{0.0f};  // in the frame's space, from the last pose
};
