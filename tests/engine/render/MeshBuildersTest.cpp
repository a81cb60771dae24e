// The mesh builders must hand the renderer and the physics solid, outward-facing
// meshes: closed (every edge shared by two oppositely wound triangles), unit
// normals that agree with the winding, indices in range, and the right volume.
#include "engine/render/MeshBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace sl {
namespace {

// Welds positions so edges of neighbouring faces (which have their own vertices) match.
std::tuple<long, long, long> key(const Vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// True when every directed edge a->b is matched by exactly as many b->a edges.
bool isClosed(const Mesh& mesh) {
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        for (int e = 0; e < 3; ++e) {
            const auto a = key(mesh.positions[mesh.indices[t + e]]);
            const auto b = key(mesh.positions[mesh.indices[t + (e + 1) % 3]]);
            ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count) return false;
    }
    return true;
}

// Volume enclosed by a closed mesh; positive when faces point outwards.
double signedVolume(const Mesh& mesh) {
    double v = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]];
        const Vec3 b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

void expectWellFormed(const Mesh& mesh, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colors.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.positions.size());
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]];
        const Vec3 b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 face = glm::normalize(glm::cross(b - a, c - a));
        for (int k = 0; k < 3; ++k) {
            const Vec3 n = mesh.normals[mesh.indices[t + k]];
            ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
            // Flat shading: the vertex normal is the face normal, and agrees with the winding.
            ASSERT_GT(glm::dot(n, face), 0.999f) << "triangle " << t / 3;
        }
    }
}

struct SolidCase {
    std::string name;
    std::function<Mesh()> build;
    double expectedVolume;
    double tolerance;  // fraction; faceted curves hold a little less than the true solid
};

TEST(MeshBuilders, SolidsAreClosedOutwardAndHoldTheirVolume) {
    const double pi = 3.14159265358979;
    const std::vector<SolidCase> cases = {
        {"box", [] { return makeBox(Vec3(2, 3, 4)); }, 24.0, 1e-4},
        // A 24-gon holds 24/(2 pi) sin(2 pi/24) of its circle's area.
        {"cylinder y", [] { return makeCylinder(1.0f, 2.0f, 24, Axis::Y); }, 2.0 * 12.0 * std::sin(2 * pi / 24), 1e-4},
        {"cylinder x", [] { return makeCylinder(0.5f, 4.0f, 24, Axis::X); }, 4.0 * 0.25 * 12.0 * std::sin(2 * pi / 24), 1e-4},
        {"cylinder z", [] { return makeCylinder(0.5f, 1.0f, 16, Axis::Z); }, 0.25 * 8.0 * std::sin(2 * pi / 16), 1e-4},
        {"sphere", [] { return makeSphere(1.0f, 24); }, 4.0 / 3.0 * pi, 0.05},
        {"capsule", [] { return makeCapsule(0.5f, 3.0f, 24, Axis::X); }, pi * 0.25 * 2.0 + 4.0 / 3.0 * pi * 0.125, 0.05},
        {"torus", [] { return makeTorus(2.0f, 0.5f, 32, 12, Axis::Z); }, 2.0 * pi * pi * 2.0 * 0.25, 0.07},
    };
    for (const SolidCase& c : cases) {
        const Mesh mesh = c.build();
        expectWellFormed(mesh, c.name);
        EXPECT_TRUE(isClosed(mesh)) << c.name;
        EXPECT_NEAR(signedVolume(mesh), c.expectedVolume, c.expectedVolume * c.tolerance) << c.name;
    }
}

TEST(MeshBuilders, AxisChoiceTurnsTheLongSide) {
    struct Case {
        Axis axis;
        Vec3 expectedSize;
    };
    for (const Case& c : {Case{Axis::X, {4, 1, 1}}, Case{Axis::Y, {1, 4, 1}}, Case{Axis::Z, {1, 1, 4}}}) {
        const Vec3 size = makeCapsule(0.5f, 4.0f, 16, c.axis).bounds().size();
        EXPECT_NEAR(size.x, c.expectedSize.x, 1e-3f);
        EXPECT_NEAR(size.y, c.expectedSize.y, 1e-3f);
        EXPECT_NEAR(size.z, c.expectedSize.z, 1e-3f);
    }
}

TEST(MeshBuilders, WheelIsClosedAndSitsInItsRadius) {
    const Mesh wheel = makeWheel(0.34f, 0.12f);
    expectWellFormed(wheel, "wheel");
    EXPECT_TRUE(isClosed(wheel));
    const Bounds b = wheel.bounds();
    EXPECT_NEAR(b.max.x, 0.34f, 1e-3f);
    EXPECT_NEAR(b.max.y, 0.34f, 0.01f);  // 16 segments: the top is a flat, not a point
    EXPECT_LE(b.size().z, 0.12f + 1e-4f);  // the axle runs along z
}

TEST(MeshBuilders, FacingPlanesAreOneSidedTowardsTheirViewer) {
    const Mesh quad = makeQuad(Vec2(2, 1));
    expectWellFormed(quad, "quad");
    EXPECT_EQ(quad.triangleCount(), 2u);
    EXPECT_GT(glm::dot(quad.normals[0], Vec3(0, 0, -1)), 0.999f);  // faces the default camera
    // The top-left corner carries the texture's top-left.
    for (size_t i = 0; i < quad.positions.size(); ++i) {
        if (quad.positions[i].x < 0 && quad.positions[i].y > 0) {
            EXPECT_EQ(quad.uvs[i], Vec2(0, 0));
        }
    }
    const Mesh plane = makePlane(Vec2(3, 3));
    expectWellFormed(plane, "plane");
    EXPECT_GT(plane.normals[0].y, 0.999f);
}

TEST(MeshBuilders, ExtrudedCourseIsSolidDownToItsFloor) {
    const std::vector<Vec2> profile = {{0, 0}, {10, 0}, {14, 2}, {20, 2}, {26, -1}, {40, -1}};
    const float depth = 6.0f, floorDepth = 4.0f;
    const Mesh course = extrudeProfile(profile, depth, Vec4(1, 0.8f, 0.5f, 1), Vec4(0.7f, 0.3f, 0.2f, 1), floorDepth);
    expectWellFormed(course, "course");
    EXPECT_TRUE(isClosed(course));

    // Volume: area between the profile and the floor (-5), times depth.
    double area = 0.0;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 a = profile[i], b = profile[i + 1];
        area += (b.x - a.x) * ((a.y + 5.0) + (b.y + 5.0)) / 2.0;
    }
    EXPECT_NEAR(signedVolume(course), area * depth, 1e-2);

    const Bounds b = course.bounds();
    EXPECT_FLOAT_EQ(b.min.y, -5.0f);
    EXPECT_FLOAT_EQ(b.min.z, -3.0f);
    EXPECT_FLOAT_EQ(b.max.z, 3.0f);
    // Upward faces carry the top colour, and every top face points up.
    for (size_t i = 0; i < course.positions.size(); ++i) {
        if (course.normals[i].y > 0.1f) {
            EXPECT_EQ(course.colors[i], Vec4(1, 0.8f, 0.5f, 1));
        }
    }
}

TEST(MeshBuilders, ExtrudeNeedsTwoPoints) {
    EXPECT_TRUE(extrudeProfile({}, 4.0f, kWhite, kWhite).indices.empty());
    EXPECT_TRUE(extrudeProfile({{1, 1}}, 4.0f, kWhite, kWhite).indices.empty());
}

TEST(MeshBuilders, MergePlacesPartsAndKeepsSlotsWhenAsked) {
    const Mesh box = makeBox(Vec3(1.0f), Vec4(1, 0, 0, 1));
    const Mesh ball = makeSphere(0.5f, 8, Vec4(0, 0, 1, 1));
    const Mat4 right = glm::translate(Mat4(1.0f), Vec3(3, 0, 0));
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(-3, 0, 0)), Vec3(-1, 1, 1));

    const Mesh single = mergeMeshes({{&box, Mat4(1.0f)}, {&ball, right}, {&box, mirrored}});
    expectWellFormed(single, "merged");
    EXPECT_TRUE(isClosed(single));
    EXPECT_EQ(single.subMeshCount(), 1u);
    EXPECT_EQ(single.triangleCount(), 2 * box.triangleCount() + ball.triangleCount());
    // The mirrored box still faces outwards: volumes add up.
    EXPECT_NEAR(signedVolume(single), 2.0 * signedVolume(box) + signedVolume(ball), 1e-4);
    EXPECT_NEAR(single.bounds().max.x, 3.5f, 1e-4f);
    EXPECT_NEAR(single.bounds().min.x, -3.5f, 1e-4f);

    const Mesh slotted = mergeMeshes({{&box, Mat4(1.0f)}, {nullptr, Mat4(1.0f)}, {&ball, right}}, MergeSlots::OnePerPart);
    ASSERT_EQ(slotted.subMeshCount(), 3u);
    EXPECT_EQ(slotted.subMesh(0).indexCount, box.indices.size());
    EXPECT_EQ(slotted.subMesh(1).indexCount, 0u);
    EXPECT_EQ(slotted.subMesh(2).firstIndex, box.indices.size());
    EXPECT_EQ(slotted.subMesh(2).indexCount, ball.indices.size());
    EXPECT_EQ(slotted.colors[slotted.indices[slotted.subMesh(2).firstIndex]], Vec4(0, 0, 1, 1));
}

// Merging gives what placing a copy of each part and appending it gives.
TEST(MeshBuilders, MergeIsPlacedCopiesAppended) {
    const Mesh box = makeBox(Vec3(1.0f, 2.0f, 0.5f), Vec4(1, 0, 0, 1));
    const Mesh ball = makeSphere(0.5f, 6, Vec4(0, 0, 1, 1));
    const Mesh plane = makePlane(Vec2(2.0f, 3.0f));  // with uvs
    Mesh bare;  // positions only, and a stray index after its one triangle
    bare.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    bare.indices = {0, 1, 2, 1};
    Mesh slotted = mergeMeshes({{&box, Mat4(1.0f)}, {&ball, Mat4(1.0f)}}, MergeSlots::OnePerPart);
    const Mat4 turned = glm::rotate(glm::translate(Mat4(1.0f), Vec3(1, 2, 3)), 0.7f, glm::normalize(Vec3(1, 2, 0.5f)));
    const Mat4 squashed = glm::scale(turned, Vec3(2.0f, 0.5f, 1.5f));
    const Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(-3, 0, 0)), Vec3(-1, 1, 1));

    const std::vector<std::vector<MeshPart>> cases{
        {{&box, Mat4(1.0f)}, {&ball, turned}, {&box, mirrored}},
        {{&bare, squashed}, {&box, turned}, {&bare, mirrored}, {&plane, Mat4(1.0f)}},
        {{&plane, mirrored}, {nullptr, turned}, {&slotted, squashed}, {&ball, mirrored}},
        {},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        for (const MergeSlots slots : {MergeSlots::Single, MergeSlots::OnePerPart}) {
            SCOPED_TRACE(::testing::Message() << "case " << c << (slots == MergeSlots::Single ? ", single" : ", slots"));
            Mesh expected;
            std::vector<SubMesh> ranges;
            for (const MeshPart& part : cases[c]) {
                const auto first = static_cast<std::uint32_t>(expected.indices.size());
                if (part.mesh) {
                    Mesh piece = *part.mesh;
                    transformMesh(piece, part.transform);
                    piece.subMeshes.clear();
                    expected.append(piece);
                }
                ranges.push_back({first, static_cast<std::uint32_t>(expected.indices.size()) - first});
            }
            const Mesh merged = mergeMeshes(cases[c], slots);
            EXPECT_EQ(merged.positions, expected.positions);
            EXPECT_EQ(merged.normals, expected.normals);
            EXPECT_EQ(merged.colors, expected.colors);
            EXPECT_EQ(merged.uvs, expected.uvs);
            EXPECT_EQ(merged.indices, expected.indices);
            ASSERT_EQ(merged.subMeshCount(), slots == MergeSlots::Single ? 1u : std::max<size_t>(1, ranges.size()));
            if (slots == MergeSlots::OnePerPart) {
                for (size_t i = 0; i < ranges.size(); ++i) {
                    EXPECT_EQ(merged.subMesh(i).firstIndex, ranges[i].firstIndex);
                    EXPECT_EQ(merged.subMesh(i).indexCount, ranges[i].indexCount);
                }
            }
        }
    }
}

TEST(Mesh, FlatShadedSplitsSharedVerticesIntoFaces) {
    // A tetrahedron with shared corners and no normals.
    Mesh tetra;
    tetra.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    tetra.colors = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1), Vec4(1)};
    tetra.uvs.assign(4, Vec2(0.0f));
    tetra.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    const Mesh flat = flatShaded(tetra);
    expectWellFormed(flat, "tetra");
    EXPECT_EQ(flat.positions.size(), 12u);
    EXPECT_TRUE(isClosed(flat));
    EXPECT_NEAR(signedVolume(flat), 1.0 / 6.0, 1e-6);
    EXPECT_EQ(flat.colors[1], Vec4(0, 0, 1, 1));  // corner 2 of the first face
}

TEST(Mesh, AppendKeepsSlotsApart) {
    Mesh a = makeBox(Vec3(1));
    const Mesh b = makeBox(Vec3(2));
    a.append(b);
    EXPECT_EQ(a.subMeshCount(), 1u) << "two single-slot meshes stay single-slot";
    Mesh slotted = mergeMeshes({{&b, Mat4(1.0f)}, {&b, Mat4(1.0f)}}, MergeSlots::OnePerPart);
    const std::uint64_t before = slotted.version;
    slotted.append(b);
    EXPECT_EQ(slotted.subMeshCount(), 3u);
    EXPECT_EQ(slotted.subMesh(2).firstIndex, 2 * b.indices.size());
    EXPECT_GT(slotted.version, before);
}

}  // namespace
}  // namespace sl
