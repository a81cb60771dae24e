// The riding camera: heading eased along the shorter arc, height eased, placed
// behind the target and looking at it; the bike's pitch does not swing it; no
// target, no move.
#include "RidingTestSupport.h"

#include "engine/math/Angles.h"
#include "engine/math/Euler.h"
#include "game/riding/CameraFollow.h"

namespace riding_test {
namespace {

class Camera : public RidingTest {
protected:
    void SetUp() override {
        target = &engine.createObject("Target");
        camera = &engine.createObject("Camera");
        follow = &camera->addComponent<CameraFollow>();
        follow->target = target;
    }
    // One frame in which rotationDamping * dt and heightDamping * dt are both 0.5.
    void halfwayFrame() {
        follow->rotationDamping = 3.0f;
        follow->heightDamping = 3.0f;
        engine.frame(1.0f / 6.0f);
    }
    sl::GameObject* target = nullptr;
    sl::GameObject* camera = nullptr;
    CameraFollow* follow = nullptr;
};

struct HeadingCase {
    float camera;
    float target;
    float expected;
};

class HeadingTable : public Camera, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTable, EasesAlongTheShorterArc) {
    follow->targets.assign(1, target);  // start() picks bike 0's target
    camera->transform().setEulerAngles(sl::Vec3(0.0f, GetParam().camera, 0.0f));
    target->transform().setEulerAngles(sl::Vec3(0.0f, GetParam().target, 0.0f));
    halfwayFrame();
    EXPECT_NEAR(sl::deltaAngle(camera->transform().eulerAngles().y, GetParam().expected), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingTable,
                         ::testing::Values(HeadingCase{10.0f, 350.0f, 0.0f}, HeadingCase{350.0f, 10.0f, 0.0f},
                                           HeadingCase{0.0f, 90.0f, 45.0f}, HeadingCase{170.0f, 190.0f, 180.0f},
                                           HeadingCase{0.0f, 0.0f, 0.0f}));

TEST_F(Camera, SitsBehindAndAboveAndLooksAtItsTarget) {
    target->transform().setPosition(sl::Vec3(5.0f, 2.0f, 0.0f));
    target->transform().setEulerAngles(sl::Vec3(0.0f, 0.0f, 140.0f));  // a bike mid-flip
    camera->transform().setPosition(sl::Vec3(0.0f, 7.0f, -10.0f));
    follow->targets.assign(1, target);
    halfwayFrame();
    const sl::Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, -10.0f, 1e-4f);  // distance behind, along -z
    EXPECT_NEAR(p.y, 7.0f, 1e-4f);    // already at target height + 5
    const sl::Vec3 view = camera->transform().forward();
    EXPECT_GT(glm::dot(view, glm::normalize(target->transform().position() - p)), 0.9999f);
    EXPECT_NEAR(camera->transform().eulerAngles().z, 0.0f, 0.01f);  // no roll from the flip

    target->transform().setPosition(sl::Vec3(5.0f, 6.0f, 0.0f));
    halfwayFrame();
    EXPECT_NEAR(camera->transform().position().y, 9.0f, 1e-3f);  // half way to 11
}

TEST_F(Camera, StartsOnTheSelectedBikesTarget) {
    sl::GameObject& other = engine.createObject("Bike2");
    GarageStatics::bikeIndex = 2;
    follow->target = nullptr;
    follow->targets = {target, target, &other, target};
    engine.frame(kFrame);
    EXPECT_EQ(follow->target.get(), &other);
}

TEST_F(Camera, WithoutALiveTargetTheCameraStaysPut) {
    camera->transform().setPosition(sl::Vec3(1.0f, 2.0f, 3.0f));
    follow->target = nullptr;
    engine.frame(kFrame);  // no targets at all: start keeps the empty target
    EXPECT_EQ(camera->transform().position(), sl::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(camera->transform().position(), sl::Vec3(1.0f, 2.0f, 3.0f));
    follow->target = target;
    target->destroy();
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_EQ(camera->transform().position(), sl::Vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
}  // namespace riding_test
