// The Euler convention and the angle helpers the riding code relies on.
#include "engine/math/Angles.h"
#include "engine/math/Euler.h"

#include <gtest/gtest.h>

namespace {

// Pins down the Euler order and the angle helpers with known inputs. Angles in degrees go through
// a quaternion and back and are compared as rotations, while the scalar helpers are checked where
// 0 and 360 meet. The quaternion checks take the absolute dot product, because q and -q are the
// same rotation.
TEST(Euler, AnglesReadBackInZeroTo360) {
    const sl::Vec3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 0, 350}, {45, 200, 290}, {0, 0, -90}};
    for (const sl::Vec3& c : cases) {
        const sl::Vec3 e = sl::eulerFromQuat(sl::quatFromEuler(c));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        const sl::Quat back = sl::quatFromEuler(e);
        const sl::Quat orig = sl::quatFromEuler(c);
        EXPECT_NEAR(std::abs(glm::dot(back, orig)), 1.0f, 1e-4f) << c.x << "," << c.y << "," << c.z;
    }
    const sl::Vec3 e = sl::eulerFromQuat(sl::quatFromEuler({0, 0, -90}));
    EXPECT_NEAR(e.z, 270.0f, 1e-3f);
}

TEST(Euler, ZRotationOf90TurnsXIntoY) {
    const sl::Vec3 v = sl::quatFromEuler({0, 0, 90}) * sl::Vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
}

TEST(Euler, ZIsAppliedFirstThenXThenY) {
    const sl::Quat q = sl::quatFromEuler({30, 40, 50});
    const sl::Quat expected = sl::angleAxis(40, {0, 1, 0}) * sl::angleAxis(30, {1, 0, 0}) * sl::angleAxis(50, {0, 0, 1});
    EXPECT_NEAR(std::abs(glm::dot(q, expected)), 1.0f, 1e-5f);
}

TEST(Angles, DeltaAndLerpTakeTheShorterArcAcrossZero) {
    EXPECT_NEAR(sl::deltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(sl::deltaAngle(10, 350), -20.0f, 1e-4f);
    // Half a turn is a tie between both directions; the positive one is expected.
    EXPECT_NEAR(sl::deltaAngle(0, 180), 180.0f, 1e-4f);
    // The result is not wrapped: 350 plus half of the +20 delta is 360, and the 0.75 case gives
    // 365, which only wrapDegrees turns into 5.
    EXPECT_NEAR(sl::lerpAngle(350, 10, 0.5f), 360.0f, 1e-3f);  // through 0, never 180
    EXPECT_NEAR(sl::wrapDegrees(sl::lerpAngle(350, 10, 0.75f)), 5.0f, 1e-3f);
    EXPECT_NEAR(sl::lerpAngle(10, 350, 2.0f), -10.0f, 1e-3f) << "t is clamped";
}

}  // namespace
