// The course meshes a collider and the renderer take, and where the course puts
// what stands on it.
#include "game/content/levels/CourseGeometry.h"

#include "tests/game/levels/CourseFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using namespace levels;
using namespace levels::testing;

// Every piece of course there is: kicker over a gap onto a platform, a drop
// onto a landing, stairs, a bridge, a quarter pipe over a last gap.
LevelData everyPiece() {
    // Rock differs only in look, yet it must not add a mesh piece: the first test below still
    // counts three pieces with this section in the course.
    Section rock = flat(15.0f);
    rock.look = Look::Rock;
    return courseOf({kicker(8.0f, 1.5f, 22.0f), gap(5.0f), platform(10.0f), gap(4.0f, -2.0f),
                     landing(10.0f, -2.0f, 20.0f), rock, stairs(4, -0.3f, 1.5f), flat(10.0f), bridge(24.0f, 0.8f),
                     flat(15.0f), quarter(5.0f, 45.0f), gap(6.0f, -1.0f), landing(12.0f, -2.0f, 25.0f),
                     flat(20.0f)});
}

// The checks run from sizes to contents, because the triangle loop reads normals with position
// indices and would run past the end if the arrays differed in length.
TEST(CourseGeometry, MeshesAreWellFormed) {
    const CourseGeometry course = buildCourse(everyPiece());
    // An assertion, since the next lines index pieces 1 and 2. All ground lands in piece 0,
    // however many gaps, platforms and looks interrupt it.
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
            // The cross product points to the side the winding faces and is as long as twice the
            // triangle's area, so one vector serves both the size and the winding check.
            const Vec3 cross = glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a);
            const Vec3 n = m.normals[m.indices[t]];
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            tinyTriangles += glm::length(cross) < 1e-6f;
            // A dot product of zero counts as bad too, so a triangle seen edge-on from its own
            // normal fails. Counting keeps a broken mesh to one failure for each piece instead of
            // one for each triangle.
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

// The highest surface of all pieces at (x, z), as a ray cast down meets it.
std::optional<float> courseTop(const std::vector<TopProbe>& pieces, float x, float z) {
    // Stays empty when no piece lies under the point, so the caller can tell a hole from a surface
    // at height 0.
    std::optional<float> top;
    for (const TopProbe& piece : pieces)
        if (auto y = piece.at(x, z); y && (!top || *y > *top)) top = y;
    return top;
}

// Each piece gets its own probe, and courseTop takes the highest hit among them. That matters
// where a platform or bridge hangs above something lower.
TEST(CourseGeometry, DrawnAndCollisionTopsFollowTheRidingSurface) {
    const CourseGeometry course = buildCourse(everyPiece());
    const CourseProfile& profile = course.profile;
    std::vector<TopProbe> drawn;
    std::vector<TopProbe> collision;
    for (const CoursePiece& piece : course.pieces) {
        drawn.emplace_back(piece.mesh.positions, piece.mesh.indices);
        collision.emplace_back(piece.collision.positions, piece.collision.indices);
    }
    // The odd start and step keep samples off the joins, where a vertical edge has two heights.
    // Around the join at x = 10, for example, the samples fall at 9.73 and 10.10.
    for (float x = profile.beginX + 0.13f; x < profile.endX; x += 0.37f) {
        // Three lines across the width, so a top that tilts or stops short beside the riding line
        // is noticed.
        for (const float z : {-1.5f, 0.0f, 1.0f}) {
            SCOPED_TRACE(::testing::Message() << "x " << x << ", z " << z);
            const std::optional<float> top = courseTop(collision, x, z);
            ASSERT_TRUE(top);
            // Over a gap the bike would fall to the pit floor; elsewhere it meets the surface.
            EXPECT_NEAR(*top, profile.surfaceHeightAt(x).value_or(profile.floorY), 0.02f);
            // Exact equality works because the collision mesh keeps the drawn corners and their
            // order, so the probe does the same arithmetic on both. The near faces missing from
            // the collision mesh are upright: their determinant in the probe is zero and they are
            // skipped in the drawn mesh as well.
            EXPECT_EQ(top, courseTop(drawn, x, z)) << "the drawn surface";
        }
    }
}

// The collision mesh keeps exactly the drawn triangles that do not face the
// camera from the piece's near edge, in the drawn order, and welds their corners.
TEST(CourseGeometry, CollisionMeshIsTheTouchableDrawnTrianglesWelded) {
    const CourseGeometry course = buildCourse(everyPiece());
    for (const CoursePiece& piece : course.pieces) {
        SCOPED_TRACE(static_cast<int>(piece.kind));
        const CollisionMesh& c = piece.collision;
        const MeshData& m = piece.mesh;
        ASSERT_EQ(c.indices.size() % 3, 0u);
        // Marks the positions some triangle refers to; one left unmarked would be a leftover of
        // the welding.
        std::vector<bool> used(c.positions.size(), false);
        for (const std::uint32_t i : c.indices) {
            ASSERT_LT(i, c.positions.size());
            used[i] = true;
        }
        EXPECT_EQ(std::count(used.begin(), used.end(), false), 0) << "every position is used";
        // Copied into arrays because those compare element by element, which sorting needs. Once
        // sorted, equal positions are neighbours and one pass finds them.
        std::vector<std::array<float, 3>> sorted;
        for (const Vec3& p : c.positions) sorted.push_back({p.x, p.y, p.z});
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no position twice";

        // The camera looks from the negative z side, so the smallest z of the piece is its near
        // edge.
        const float nearZ = std::min_element(m.positions.begin(), m.positions.end(), [](Vec3 a, Vec3 b) {
                                return a.z < b.z;
                            })->z;
        size_t next = 0;  // the next collision triangle to meet
        size_t kept = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const std::array<Vec3, 3> drawn{m.positions[m.indices[t]], m.positions[m.indices[t + 1]],
                                            m.positions[m.indices[t + 2]]};
            // Both conditions are needed: a face that looks at the camera from further back than
            // the near edge stays in the collision mesh.
            const bool facesCamera = m.normals[m.indices[t]] == Vec3(0, 0, -1) &&
                                     std::all_of(drawn.begin(), drawn.end(), [&](Vec3 p) { return p.z == nearZ; });
            if (facesCamera) continue;
            ++kept;
            // Since next moves in threes and the index count is a multiple of three, this one
            // check covers all three corners read below.
            ASSERT_LT(next, c.indices.size()) << "drawn triangle " << t / 3 << " has no collision triangle";
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(c.positions[c.indices[next + static_cast<size_t>(k)]], drawn[static_cast<size_t>(k)])
                    << "drawn triangle " << t / 3 << ", corner " << k;
            next += 3;
        }
        // With the corner checks above, this makes the match complete: a collision triangle that
        // was added, or moved out of drawn order, leaves next at the wrong place or fails a
        // corner.
        EXPECT_EQ(next, c.indices.size()) << "no collision triangle of its own";
        EXPECT_LT(kept, m.triangleCount()) << "the near faces are left out";
        EXPECT_LT(c.positions.size(), m.positions.size() / 3) << "corners are shared";
    }
}

TEST(CourseGeometry, PlacesEverythingRelativeToTheCourse) {
    LevelData level = courseOf({slope(20.0f, 2.0f), flat(10.0f), gap(3.0f), flat(40.0f)});
    // Flat to 10, slope to 30 (y 2), flat to 40, gap to 43, flat to 83, finish to 113.
    level.start = StartPoints{.motorcycleX = 0.0f, .motorcycleHeight = 0.6f, .startPointX = -4.0f, .startPointZ = -1.5f};
    // The first group sits on the slope at 20, 22 and 24. The second runs from 39 to 43 and so
    // crosses the gap between 40 and 43.
    level.coins = {CoinGroup{.x = 20.0f, .count = 3, .spacing = 2.0f, .height = 1.0f},
                   CoinGroup{.x = 39.0f, .count = 5, .spacing = 1.0f, .height = 1.0f, .arc = 2.0f}};
    level.checkpoints = {Checkpoint{.x = 60.0f, .height = 0.6f}};
    // One prop stands on the flat at height 2, the other over the gap, to show both ways a prop
    // finds its ground.
    level.props = {Prop{.tag = "rigidon", .kind = "tyres", .x = 35.0f, .size = Vec3(0.8f, 1.0f, 0.8f)},
                   Prop{.tag = "Untagged", .kind = "spikes", .x = 41.5f, .size = Vec3(2.0f, 0.5f, 2.0f)}};
    // Index 1 is the slope, because courseOf puts its lead-in at index 0. The hint should
    // therefore cover x from 10 to 30.
    level.sections[1].hint = RideHint::Throttle;
    level.sections[1].speed = 12.0f;
    const CourseGeometry course = buildCourse(level);
    const CourseProfile& p = course.profile;

    EXPECT_EQ(course.motorcyclePoint, Vec3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(course.startPoint, Vec3(-4.0f, 0.0f, -1.5f));
    // Coins come out in group order, so 0 to 2 are the first group and 3 to 7 the arc, with its
    // middle at index 5.
    ASSERT_EQ(course.coins.size(), 8u);
    for (int i = 0; i < 3; ++i) {
        const float x = 20.0f + 2.0f * static_cast<float>(i);
        EXPECT_EQ(course.coins[static_cast<size_t>(i)], Vec3(x, *p.surfaceHeightAt(x) + 1.0f, 0.0f));
    }
    // The arc's middle coin is over the gap, its peak above the riding line.
    EXPECT_FLOAT_EQ(course.coins[5].x, 41.0f);
    EXPECT_FLOAT_EQ(course.coins[5].y, 2.0f + 1.0f + 2.0f);
    // The arc adds nothing at its first coin: 2 + 1 + 0.
    EXPECT_FLOAT_EQ(course.coins[3].y, 3.0f);
    ASSERT_EQ(course.checkpoints.size(), 1u);
    // The marker is lifted by the checkpoint's height of 0.6, while the trigger stays on the
    // ground at 2.
    EXPECT_EQ(course.checkpoints[0].marker, Vec3(60.0f, 2.6f, 0.0f));
    EXPECT_EQ(course.checkpoints[0].trigger, Vec3(60.0f, 2.0f, 0.0f));
    ASSERT_EQ(course.props.size(), 2u);
    EXPECT_EQ(course.props[0].position, Vec3(35.0f, 2.0f, 0.0f));
    EXPECT_EQ(course.props[0].tag, "rigidon");
    EXPECT_EQ(course.props[1].position, Vec3(41.5f, p.floorY, 0.0f));  // in the pit
    EXPECT_EQ(course.finishLine, Vec3(83.0f, 2.0f, 0.0f));
    // The end marker lies 6 m into the finish section, which begins at 83.
    EXPECT_EQ(course.endMarker, Vec3(89.0f, 2.0f, 0.0f));
    ASSERT_EQ(course.hints.size(), 1u);
    EXPECT_FLOAT_EQ(course.hints[0].beginX, 10.0f);
    EXPECT_FLOAT_EQ(course.hints[0].endX, 30.0f);
    EXPECT_EQ(course.hints[0].speed, 12.0f);
    ASSERT_EQ(course.jumps.size(), 1u);
    EXPECT_FLOAT_EQ(course.jumps[0].gapBeginX, 40.0f);
}

}  // namespace
