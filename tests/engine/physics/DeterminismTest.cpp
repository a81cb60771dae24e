// The same inputs give the same run, bit for bit: a pile of bodies, a chain of
// hinges and a kinematic pusher, run twice in fresh engines.
#include "PhysicsTestSupport.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/SphereCollider.h"

namespace sl::test {
namespace {

std::uint64_t runScene(int steps) {
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::ensure(engine);
    makeGround(engine);
    for (int i = 0; i < 12; ++i) {
        GameObject& o = makeBox(engine, Vec3(0.13f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.07f * static_cast<float>(i % 2)));
        o.getComponent<Rigidbody>()->addTorque(Vec3(0.1f * static_cast<float>(i), 0.2f, 0.3f), ForceMode::Impulse);
    }
    GameObject* previous = nullptr;
    for (int i = 0; i < 5; ++i) {
        GameObject& link = engine.createObject("Link");
        link.transform().setPosition(Vec3(4.0f + 0.5f * static_cast<float>(i), 6.0f, 0.0f));
        link.addComponent<Rigidbody>(0.5f);
        link.addComponent<SphereCollider>(0.2f);
        auto& hinge = link.addComponent<HingeJoint>();
        hinge.anchor = Vec3(-0.25f, 0.0f, 0.0f);
        if (previous) hinge.connectedBody = previous->getComponent<Rigidbody>();
        previous = &link;
    }
    GameObject& pusher = makeBox(engine, Vec3(-4.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f, "Pusher");
    pusher.getComponent<Rigidbody>()->setKinematic(true);
    for (int s = 0; s < steps; ++s) {
        pusher.transform().setPosition(Vec3(-4.0f + 0.02f * static_cast<float>(s), 0.5f, 0.0f));
        engine.frame(kStep);
    }
    return world.stateHash();
}

TEST(Determinism, TwoRunsOfTheSameSceneHashAlike) {
    const std::uint64_t first = runScene(400);
    const std::uint64_t second = runScene(400);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, runScene(399));  // the hash does see the state
}

}  // namespace
}  // namespace sl::test
