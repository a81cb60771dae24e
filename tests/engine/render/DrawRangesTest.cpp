// How a mesh's triangles are laid out for drawing: a long mesh in runs along
// its length, each run with a box around its own triangles, every triangle of
// every slot kept exactly once; a short or small mesh in one run per slot.
#include "engine/render/detail/DrawRanges.h"
#include "engine/render/MeshBuilders.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace sl::detail {
namespace {

// Boxes in a row along x from `from`, every other one in slot 1.
Mesh row(int count, float spacing, float from = 0.0f) {
    const Mesh box = makeBox(Vec3(1.0f));
    std::vector<MeshPart> parts;
    for (int i = 0; i < count; ++i) parts.push_back({&box, glm::translate(Mat4(1.0f), Vec3(from + i * spacing, 0, 0))});
    std::vector<MeshPart> evens, odds;
    for (int i = 0; i < count; ++i) (i % 2 ? odds : evens).push_back(parts[static_cast<size_t>(i)]);
    const Mesh even = mergeMeshes(evens);
    const Mesh odd = mergeMeshes(odds);
    return mergeMeshes({{&even, Mat4(1.0f)}, {&odd, Mat4(1.0f)}}, MergeSlots::OnePerPart);
}

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> trianglesOf(const std::vector<std::uint32_t>& indices, std::uint32_t first, std::uint32_t count) {
    std::vector<Triangle> out;
    for (std::uint32_t i = first; i + 3 <= first + count; i += 3) out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::sort(out.begin(), out.end());
    return out;
}

struct Case {
    std::string name;
    int boxes;
    float spacing;
    bool cut;
};

class DrawRangesOf : public ::testing::TestWithParam<Case> {};

TEST_P(DrawRangesOf, KeepEveryTriangleOnceInRunsThatBoxTheirOwn) {
    const Case& c = GetParam();
    const Mesh mesh = row(c.boxes, c.spacing, -3.0f);
    ASSERT_EQ(mesh.subMeshCount(), 2u);
    const DrawRanges laid = drawRanges(mesh, 32.0f);
    ASSERT_EQ(laid.slots.size(), 2u);
    EXPECT_EQ(laid.indices.size(), mesh.indices.size());

    for (size_t slot = 0; slot < 2; ++slot) {
        const std::vector<DrawRange>& runs = laid.slots[slot];
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.size() > 1, c.cut) << "slot " << slot;
        // The runs follow one another in the index list and hold the slot's triangles.
        const SubMesh original = mesh.subMesh(slot);
        std::uint32_t next = runs.front().firstIndex;
        for (const DrawRange& run : runs) {
            EXPECT_EQ(run.firstIndex, next);
            next += run.indexCount;
            for (std::uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
                const Vec3& p = mesh.positions[laid.indices[i]];
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, run.bounds.min)) &&
                            glm::all(glm::lessThanEqual(p, run.bounds.max)));
            }
            if (c.cut) {
                EXPECT_LE(run.bounds.size().x, 32.0f + 1.0f + 1e-3f) << "a run spans one stretch and a box";
            }
        }
        EXPECT_EQ(trianglesOf(laid.indices, runs.front().firstIndex, next - runs.front().firstIndex),
                  trianglesOf(mesh.indices, original.firstIndex, original.indexCount));
    }
}

INSTANTIATE_TEST_SUITE_P(Meshes, DrawRangesOf,
                         ::testing::Values(Case{"LongRowInRuns", 200, 2.0f, true},
                                           Case{"ShortRowWhole", 30, 1.5f, false},
                                           Case{"LongButFewTrianglesWhole", 8, 40.0f, false}),
                         [](const auto& info) { return info.param.name; });

TEST(DrawRanges, AnEmptySlotDrawsNothing) {
    Mesh mesh = makeBox(Vec3(1.0f));
    mesh.subMeshes = {{0, static_cast<std::uint32_t>(mesh.indices.size())}, {0, 0}};
    const DrawRanges laid = drawRanges(mesh);
    ASSERT_EQ(laid.slots.size(), 2u);
    EXPECT_EQ(laid.slots[0].size(), 1u);
    EXPECT_TRUE(laid.slots[1].empty());
}

}  // namespace
}  // namespace sl::detail
