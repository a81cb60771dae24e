// Trigger and collision events: once per pair, after the step, to the right
// objects; the layer table and per-pair ignores; changes made from callbacks.
#include "PhysicsTestSupport.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SphereCollider.h"

#include <string>

namespace sl::test {
namespace {

// Writes down every contact event its object gets, and where in the frame it came.
class Recorder : public Behaviour {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::vector<std::uint64_t> stepOfEvent;
    PhysicsWorld* world = nullptr;
    std::function<void(Collider&)> onEnter;

    void onTriggerEnter(Collider& other) override {
        note("enter " + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void onTriggerExit(Collider& other) override { note("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        note("hit " + c.gameObject->name());
        collisions.push_back(c);
    }

private:
    void note(std::string e) {
        events.push_back(std::move(e));
        stepOfEvent.push_back(world ? world->stepCount() : 0);
    }
};

class ContactEvents : public PhysicsTest {
protected:
    Recorder& record(GameObject& o) {
        auto& r = o.addComponent<Recorder>();
        r.world = &world;
        return r;
    }
    GameObject& triggerBox(const Vec3& position, const Vec3& size, const char* name = "Zone") {
        GameObject& zone = engine.createObject(name);
        zone.transform().setPosition(position);
        zone.addComponent<BoxCollider>(size).setTrigger(true);
        return zone;
    }
};

TEST_F(ContactEvents, ABodyFallingThroughATriggerEntersAndExitsOnce) {
    GameObject& zone = triggerBox(Vec3(0.0f, 5.0f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition(Vec3(0.0f, 8.0f, 0.0f));
    ball.addComponent<Rigidbody>(1.0f);
    ball.addComponent<SphereCollider>(0.3f);
    Recorder& zoneLog = record(zone);
    Recorder& ballLog = record(ball);
    runSeconds(2.0f);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog.events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
    // Both sides hear of the pair in the same step, after that step ran.
    EXPECT_EQ(zoneLog.stepOfEvent, ballLog.stepOfEvent);
    EXPECT_GE(zoneLog.stepOfEvent[0], 1u);
}

TEST_F(ContactEvents, CollisionEnterComesOnceWithTheContactSeenFromEachSide) {
    makeGround(engine);
    GameObject& box = makeBox(engine, Vec3(0.0f, 2.0f, 0.0f));
    Recorder& boxLog = record(box);
    Recorder& groundLog = record(*engine.find("Ground"));
    runSeconds(3.0f);  // lands, maybe bounces a little, rests
    ASSERT_EQ(boxLog.events, (std::vector<std::string>{"hit Ground"}));
    ASSERT_EQ(groundLog.events, (std::vector<std::string>{"hit Box"}));
    const Collision& seenByBox = boxLog.collisions[0];
    EXPECT_NEAR(seenByBox.normal.y, 1.0f, 1e-3f);           // from the ground towards the box
    EXPECT_LT(seenByBox.relativeVelocity.y, -5.0f);         // it was falling onto the ground
    EXPECT_EQ(seenByBox.rigidbody, nullptr);                // static scenery
    EXPECT_NEAR(groundLog.collisions[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(groundLog.collisions[0].rigidbody, box.getComponent<Rigidbody>());
    EXPECT_NEAR(seenByBox.point.y, 0.0f, 0.05f);
}

TEST_F(ContactEvents, ChildCollidersReportToTheirObjectAndToTheBodyOwner) {
    GameObject& zone = triggerBox(Vec3(0.0f, 0.0f, 0.0f), Vec3(2.0f));
    (void)zone;
    GameObject& cart = engine.createObject("Cart");
    cart.transform().setPosition(Vec3(0.0f, 4.0f, 0.0f));
    cart.addComponent<Rigidbody>(1.0f);
    GameObject& nose = engine.createObject("Nose", &cart);
    nose.transform().setLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
    nose.addComponent<BoxCollider>(Vec3(0.5f));
    Recorder& cartLog = record(cart);
    Recorder& noseLog = record(nose);
    runSeconds(1.2f);
    ASSERT_FALSE(cartLog.events.empty());
    EXPECT_EQ(cartLog.events.front(), "enter Zone");
    EXPECT_EQ(noseLog.events.front(), "enter Zone");
}

TEST_F(ContactEvents, LayerTableAndPairIgnoresStopContacts) {
    const int motorcycle = 1;
    const int ragdoll = 2;
    makeGround(engine);
    GameObject& lower = makeBox(engine, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), 1.0f, "Lower");
    GameObject& upper = makeBox(engine, Vec3(0.3f, 2.0f, 0.0f), Vec3(1.0f), 1.0f, "Upper");
    lower.setLayer(motorcycle);
    upper.setLayer(ragdoll);

    world.ignoreLayerCollision(motorcycle, ragdoll);
    EXPECT_FALSE(world.layersCollide(motorcycle, ragdoll));
    world.ignoreLayerCollision("NoRaycast", "UI");  // the engine's named layers, by name
    EXPECT_FALSE(world.layersCollide(6, 7));
    EXPECT_TRUE(world.layersCollide(motorcycle, motorcycle));
    runSeconds(2.0f);
    EXPECT_NEAR(upper.transform().position().y, 0.5f, 0.05f);  // fell through into the lower box

    // Colliding again: the pair overlapping right now is found at once and pushed apart.
    world.setLayerCollision(motorcycle, ragdoll, true);
    runSeconds(2.0f);
    EXPECT_GT(std::abs(upper.transform().position().y - lower.transform().position().y) +
                  std::abs(upper.transform().position().x - lower.transform().position().x),
              0.9f);

    // A per-pair ignore drops just that pair.
    GameObject& ball = engine.createObject("Ball");
    ball.transform().setPosition(Vec3(5.0f, 2.0f, 0.0f));
    ball.addComponent<Rigidbody>(1.0f);
    auto& ballShape = ball.addComponent<SphereCollider>(0.5f);
    auto& groundShape = *engine.find("Ground")->getComponent<Collider>();
    world.ignoreCollision(ballShape, groundShape);
    EXPECT_TRUE(world.collisionIgnored(groundShape, ballShape));
    runSeconds(1.0f);
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST_F(ContactEvents, ChangesMadeInACallbackWaitForTheCallbacksToEnd) {
    // A coin-like trigger that switches itself off when touched, and a sphere
    // that removes its own body: neither may crash, and the coin is taken once.
    GameObject& coin = triggerBox(Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f), "Coin");
    Recorder& coinLog = record(coin);
    int taken = 0;
    coinLog.onEnter = [&](Collider& other) {
        ++taken;
        coin.getComponent<BoxCollider>()->setEnabled(false);
        other.gameObject().getComponent<Rigidbody>()->setKinematic(true);
        other.gameObject().destroy();
    };
    for (float x : {-0.2f, 0.2f}) {
        GameObject& ball = engine.createObject("Ball");
        ball.transform().setPosition(Vec3(x, 3.0f, 0.0f));
        ball.addComponent<Rigidbody>(1.0f);
        ball.addComponent<SphereCollider>(0.2f);
    }
    runSeconds(2.0f);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(world.bodyCount(), 1u);
}

TEST_F(ContactEvents, AKinematicTriggerCarriedByAFallingBodyMeetsTheGround) {
    // The rider's crash sensor: a trigger on its own kinematic body, a child of
    // a dynamic body part it must not report.
    makeGround(engine);
    GameObject& torso = makeBox(engine, Vec3(0.0f, 3.0f, 0.0f), Vec3(0.4f, 0.6f, 0.3f), 2.0f, "Torso");
    GameObject& sensor = engine.createObject("Sensor", &torso);
    sensor.addComponent<Rigidbody>(0.1f).setKinematic(true);
    sensor.addComponent<BoxCollider>(Vec3(0.5f, 0.7f, 0.4f)).setTrigger(true);
    const int ragdoll = 2;
    torso.setLayer(ragdoll);
    sensor.setLayer(ragdoll);
    world.ignoreLayerCollision(ragdoll, ragdoll);
    Recorder& sensorLog = record(sensor);
    runSeconds(2.0f);
    EXPECT_EQ(sensorLog.events, (std::vector<std::string>{"enter Ground"}));
    EXPECT_NEAR(sensor.transform().position().y, torso.transform().position().y, 1e-5f);
    EXPECT_NEAR(torso.transform().position().y, 0.3f, 0.03f);  // the sensor pushed nothing
}

TEST_F(ContactEvents, StaticTriggersDoNotReportStaticScenery) {
    makeGround(engine);
    GameObject& zone = triggerBox(Vec3(0.0f), Vec3(2.0f));
    Recorder& zoneLog = record(zone);
    run(10);
    EXPECT_TRUE(zoneLog.events.empty());
}

}  // namespace
}  // namespace sl::test
