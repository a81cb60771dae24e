// The course meshes a collider and the renderer take, and where the course puts
// what stands on it.
#include "game/content/levels/CourseGeometry.h"

#include "tests/game/levels/CourseFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace levels;
using namespace levels::testing;

// Every piece of course there is: kicker over a gap onto a platform, a drop
// onto a landing, stairs, a bridge, a quarter pipe over a last gap.
LevelData everyPiece() {
    Section rock = flat(15.0f);
    rock.look = Look::Rock;
    return courseOf({kicker(8.0f, 1.5f, 22.0f), gap(5.0f), platform(10.0f), gap(4.0f, -2.0f),
                     landing(10.0f, -2.0f, 20.0f), rock, stairs(4, -0.3f, 1.5f), flat(10.0f), bridge(24.0f, 0.8f),
                     flat(15.0f), quarter(5.0f, 45.0f), gap(6.0f, -1.0f), landing(12.0f, -2.0f, 25.0f),
                     flat(20.0f)});
}

// Highest point where the vertical line at (x, z) meets the mesh.
std::optional<float> topHit(const MeshData& mesh, float x, float z) {
    std::optional<float> best;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]];
        const Vec3 b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        // Barycentric coordinates in the x-z plane.
        const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::fabs(det) < 1e-9f) continue;
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
        if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
        const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        if (!best || y > *best) best = y;
    }
    return best;
}

TEST(CourseGeometry, MeshesAreWellFormed) {
    const CourseGeometry course = buildCourse(everyPiece());
    ASSERT_EQ(course.pieces.size(), 3u);  // ground, platform, bridge
    EXPECT_EQ(course.pieces[1].kind, StretchKind::Platform);
    EXPECT_EQ(course.pieces[2].kind, StretchKind::Bridge);
    for (const CoursePiece& piece : course.pieces) {
        SCOPED_TRACE(static_cast<int>(piece.kind));
        const MeshData& m = piece.mesh;
        EXPECT_EQ(piece.tag, "Ground");
        ASSERT_GT(m.triangleCount(), 0u);
        ASSERT_EQ(m.normals.size(), m.positions.size());
        ASSERT_EQ(m.colors.size(), m.positions.size());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int badWinding = 0;
        int tinyTriangles = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[t + k], m.positions.size());
            const Vec3 a = m.positions[m.indices[t]];
            const Vec3 cross = glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
            const Vec3 n = m.normals[m.indices[t]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            tinyTriangles += glm::length(cross) < 1e-6f;
            badWinding += glm::dot(cross, n) <= 0.0f;
        }
        EXPECT_EQ(badWinding, 0);
        EXPECT_EQ(tinyTriangles, 0);
        for (const Vec4& c : m.colors) {
            EXPECT_GE(glm::min(glm::min(c.r, c.g), c.b), 0.0f);
            EXPECT_LE(glm::max(glm::max(c.r, c.g), c.b), 1.0f);
        }
    }
}

TEST(CourseGeometry, ColliderTopFollowsTheRidingSurface) {
    const CourseGeometry course = buildCourse(everyPiece());
    const CourseProfile& profile = course.profile;
    for (float x = profile.beginX + 0.13f; x < profile.endX; x += 0.77f) {
        SCOPED_TRACE(x);
        std::optional<float> hit;
        for (const CoursePiece& piece : course.pieces)
            if (auto y = topHit(piece.mesh, x, 0.0f); y && (!hit || *y > *hit)) hit = y;
        ASSERT_TRUE(hit);
        // Over a gap the bike would fall to the pit floor; elsewhere it meets the surface.
        EXPECT_NEAR(*hit, profile.surfaceHeightAt(x).value_or(profile.floorY), 0.02f);
    }
}

TEST(CourseGeometry, PlacesEverythingRelativeToTheCourse) {
    LevelData level = courseOf({slope(20.0f, 2.0f), flat(10.0f), gap(3.0f), flat(40.0f)});
    // Flat to 10, slope to 30 (y 2), flat to 40, gap to 43, flat to 83, finish to 113.
    level.start = StartPoints{.motorcycleX = 0.0f, .motorcycleHeight = 0.6f, .startPointX = -4.0f, .startPointZ = -1.5f};
    level.coins = {CoinGroup{.x = 20.0f, .count = 3, .spacing = 2.0f, .height = 1.0f},
                   CoinGroup{.x = 39.0f, .count = 5, .spacing = 1.0f, .height = 1.0f, .arc = 2.0f}};
    level.checkpoints = {Checkpoint{.x = 60.0f, .height = 0.6f}};
    level.props = {Prop{.tag = "rigidon", .kind = "tyres", .x = 35.0f, .size = Vec3(0.8f, 1.0f, 0.8f)},
                   Prop{.tag = "Untagged", .kind = "spikes", .x = 41.5f, .size = Vec3(2.0f, 0.5f, 2.0f)}};
    level.sections[1].hint = RideHint::Throttle;
    level.sections[1].speed = 12.0f;
    const CourseGeometry course = buildCourse(level);
    const CourseProfile& p = course.profile;

    EXPECT_EQ(course.motorcyclePoint, Vec3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(course.startPoint, Vec3(-4.0f, 0.0f, -1.5f));
    ASSERT_EQ(course.coins.size(), 8u);
    for (int i = 0; i < 3; ++i) {
        const float x = 20.0f + 2.0f * static_cast<float>(i);
        EXPECT_EQ(course.coins[static_cast<size_t>(i)], Vec3(x, *p.surfaceHeightAt(x) + 1.0f, 0.0f));
    }
    // The arc's middle coin is over the gap, its peak above the riding line.
    EXPECT_FLOAT_EQ(course.coins[5].x, 41.0f);
    EXPECT_FLOAT_EQ(course.coins[5].y, 2.0f + 1.0f + 2.0f);
    EXPECT_FLOAT_EQ(course.coins[3].y, 3.0f);
    ASSERT_EQ(course.checkpoints.size(), 1u);
    EXPECT_EQ(course.checkpoints[0].marker, Vec3(60.0f, 2.6f, 0.0f));
    EXPECT_EQ(course.checkpoints[0].trigger, Vec3(60.0f, 2.0f, 0.0f));
    ASSERT_EQ(course.props.size(), 2u);
    EXPECT_EQ(course.props[0].position, Vec3(35.0f, 2.0f, 0.0f));
    EXPECT_EQ(course.props[0].tag, "rigidon");
    EXPECT_EQ(course.props[1].position, Vec3(41.5f, p.floorY, 0.0f));  // in the pit
    EXPECT_EQ(course.finishLine, Vec3(83.0f, 2.0f, 0.0f));
    EXPECT_EQ(course.endMarker, Vec3(89.0f, 2.0f, 0.0f));
    ASSERT_EQ(course.hints.size(), 1u);
    EXPECT_FLOAT_EQ(course.hints[0].beginX, 10.0f);
    EXPECT_FLOAT_EQ(course.hints[0].endX, 30.0f);
    EXPECT_EQ(course.hints[0].speed, 12.0f);
    ASSERT_EQ(course.jumps.size(), 1u);
    EXPECT_FLOAT_EQ(course.jumps[0].gapBeginX, 40.0f);
}

}  // namespace
