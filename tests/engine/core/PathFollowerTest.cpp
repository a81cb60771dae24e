// The waypoint path follower, driven through frames: waypoints in order at the
// follower's speed, facing along the path, still while disabled, and the
// degenerate paths (a zero-length segment, a single point).
#include "engine/core/Engine.h"
#include "engine/core/PathFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using sl::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct FollowRun {
    sl::Engine engine;
    sl::GameObject& object = engine.createObject("heli");
    sl::PathFollower& follower = object.addComponent<sl::PathFollower>();
    std::vector<std::pair<int, float>> reached;  // waypoint, seconds
    float seconds = 0.0f;

    FollowRun(std::vector<Vec3> points, bool closed, float speed) {
        follower.speed = speed;
        follower.setWaypoints(std::move(points), closed);
        follower.onWaypointReached = [this](int i) { reached.emplace_back(i, seconds); };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            seconds += kFrame;
            engine.frame(kFrame);
        }
    }
    Vec3 position() const { return object.transform().position(); }
};

std::vector<int> order(const std::vector<std::pair<int, float>>& reached) {
    std::vector<int> out;
    for (const auto& r : reached) out.push_back(r.first);
    return out;
}

TEST(PathFollower, ReachesEachWaypointInOrderAtItsSpeedAlongTheCurve) {
    // A bent open path: the curve through the corners is longer than the chords.
    FollowRun run({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {40, 5, 20}}, false, 8.0f);
    run.frames(1);
    Vec3 before = run.position();
    const float start = run.follower.travelled();
    float moved = 0.0f;
    for (int i = 0; i < 60 * 12 && !run.follower.finished(); ++i) {
        run.frames(1);
        moved += glm::length(run.position() - before);
        before = run.position();
        // Constant speed along the curve, corners included (a chord is a touch shorter than its arc).
        if (!run.follower.finished()) {
            EXPECT_NEAR(glm::length(run.follower.directionAt(run.follower.travelled())), 1.0f, 1e-3f);
        }
    }
    ASSERT_TRUE(run.follower.finished());
    EXPECT_EQ(order(run.reached), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_GT(run.follower.length(), 20.0f + 20.0f + std::sqrt(20.0f * 20.0f + 25.0f));
    EXPECT_NEAR(moved, run.follower.length() - start, 0.05f);
    // Reached when the distance along the curve says so, at its speed.
    EXPECT_NEAR(run.reached.back().second, run.follower.length() / 8.0f + kFrame, 2.0f * kFrame);
    EXPECT_NEAR(glm::length(run.position() - Vec3(40, 5, 20)), 0.0f, 1e-4f);
    // Each waypoint is passed through, not cut: the object stood on it the frame it was reached.
    FollowRun check({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {40, 5, 20}}, false, 8.0f);
    for (int i = 0; i < 60 * 12; ++i) {
        const size_t seen = check.reached.size();
        check.frames(1);
        if (check.reached.size() > seen && check.reached.back().first > 0) {
            const Vec3 waypoint = check.follower.waypoints()[static_cast<size_t>(check.reached.back().first)];
            EXPECT_LT(glm::length(check.position() - waypoint), 8.0f * kFrame + 1e-3f);
        }
    }
}

TEST(PathFollower, FacesAlongThePathAndTurnsSmoothlyAtACorner) {
    FollowRun run({{0, 0, 0}, {30, 0, 0}, {30, 0, 30}}, false, 10.0f);
    run.frames(30);  // on the first leg, heading +x
    EXPECT_NEAR(run.object.transform().forward().x, 1.0f, 1e-2f);
    float largestTurn = 0.0f;
    Vec3 previous = run.object.transform().forward();
    for (int i = 0; i < 60 * 5 && !run.follower.finished(); ++i) {
        run.frames(1);
        const Vec3 forward = run.object.transform().forward();
        largestTurn = std::max(largestTurn, std::acos(std::clamp(glm::dot(previous, forward), -1.0f, 1.0f)));
        previous = forward;
        EXPECT_NEAR(forward.y, 0.0f, 1e-3f);  // level: the path is level
    }
    EXPECT_NEAR(run.object.transform().forward().z, 1.0f, 1e-2f);
    // A right angle spread over many frames, not a snap at the corner.
    EXPECT_LT(largestTurn * sl::kRadToDeg, 6.0f);
}

TEST(PathFollower, HoldsStillWhileDisabledAndGoesOnFromThereWhenEnabled) {
    FollowRun run({{0, 0, 0}, {50, 0, 0}}, false, 5.0f);
    run.frames(60);
    const Vec3 stopped = run.position();
    const float travelled = run.follower.travelled();
    run.follower.setEnabled(false);
    run.object.transform().setPosition(stopped);
    run.frames(120);
    EXPECT_EQ(run.position(), stopped);
    EXPECT_EQ(run.follower.travelled(), travelled);
    run.follower.setEnabled(true);
    run.frames(60);
    EXPECT_NEAR(run.follower.travelled(), travelled + 5.0f, 1e-3f);
}

TEST(PathFollower, AClosedPathRunsLapAfterLapThroughEveryWaypoint) {
    FollowRun run({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true, 12.0f);
    run.frames(1);
    const float length = run.follower.length();
    run.frames(static_cast<int>(std::ceil(2.0f * length / 12.0f * 60.0f)) + 2);
    EXPECT_EQ(order(run.reached), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_FALSE(run.follower.finished());
}

TEST(PathFollower, AZeroLengthSegmentIsPassedAtOnceWithoutTurningOrStopping) {
    // Waypoint 2 repeats waypoint 1; and the closed path below repeats its first point at the end.
    FollowRun run({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}}, false, 10.0f);
    run.frames(1);
    EXPECT_NEAR(run.follower.length(), 20.0f, 1e-3f);
    for (int i = 0; i < 200; ++i) {
        run.frames(1);
        const Vec3 p = run.position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        const Vec3 f = run.object.transform().forward();
        ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.z));
        EXPECT_NEAR(f.x, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(run.follower.finished());
    EXPECT_EQ(order(run.reached), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(run.reached[1].second, run.reached[2].second);

    FollowRun loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 0}}, true, 10.0f);
    loop.frames(1);
    const float length = loop.follower.length();
    loop.frames(static_cast<int>(std::ceil(length / 10.0f * 60.0f)) + 2);
    EXPECT_EQ(order(loop.reached), (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(PathFollower, APathOfOnePointKeepsTheObjectThereFacingAsItWas) {
    for (const auto& points : {std::vector<Vec3>{{3, 4, 5}}, std::vector<Vec3>{{3, 4, 5}, {3, 4, 5}, {3, 4, 5}}}) {
        FollowRun run(points, false, 10.0f);
        run.object.transform().setEulerAngles(Vec3(0, 90, 0));
        const sl::Quat facing = run.object.transform().rotation();
        run.frames(30);
        EXPECT_EQ(run.position(), Vec3(3, 4, 5));
        EXPECT_NEAR(glm::dot(run.object.transform().rotation(), facing), 1.0f, 1e-6f);
        EXPECT_EQ(run.follower.length(), 0.0f);
        EXPECT_TRUE(run.follower.finished());
    }
    // No waypoints at all: nothing moves.
    FollowRun none({}, true, 10.0f);
    none.object.transform().setPosition(Vec3(1, 2, 3));
    none.frames(10);
    EXPECT_EQ(none.position(), Vec3(1, 2, 3));
}

}  // namespace
