/*
 * Reorders a mesh's triangles into runs along its longest axis, so that each run can be culled by
 * its own bounds. Every submesh keeps its own slot of ranges, and a run's indices lie next to each
 * other in the new index list. Vertices stay where they are.
 */
#include "engine/render/detail/DrawRanges.h"

#include <algorithm>
#include <cmath>

namespace sl::detail {

namespace {

// Below this a mesh is drawn whole: culling its parts would cost more draw calls than it saves.
constexpr size_t kFewestTrianglesToCut = 256;

int longestAxis(const Bounds& b) {
    const Vec3 size = b.size();
    if (size.x >= size.y && size.x >= size.z) return 0;
    return size.y >= size.z ? 1 : 2;
}

}  // namespace

DrawRanges drawRanges(const Mesh& mesh, float runLength) {
    DrawRanges out;
    out.indices.reserve(mesh.indices.size());
    out.bounds = mesh.bounds();
    const Bounds& whole = out.bounds;
    const int axis = longestAxis(whole);
    // With runLength 10, a mesh 19 long stays whole, while one 20 long is cut if it has enough
    // triangles.
    const bool cut = whole.size()[axis] >= 2.0f * runLength && mesh.triangleCount() >= kFewestTrianglesToCut;

    struct Triangle {
        std::uint32_t first;  // into mesh.indices
        int run;
    };
    std::vector<Triangle> triangles;
    for (size_t slot = 0; slot < mesh.subMeshCount(); ++slot) {
        const SubMesh range = mesh.subMesh(slot);
        // Added even for an empty submesh, so slot numbers keep matching those of the mesh.
        std::vector<DrawRange>& runs = out.slots.emplace_back();
        const std::uint32_t end = std::min<std::uint32_t>(range.firstIndex + range.indexCount,
                                                          static_cast<std::uint32_t>(mesh.indices.size()));
        triangles.clear();
        for (std::uint32_t i = range.firstIndex; i + 3 <= end; i += 3) {
            int run = 0;
            if (cut) {
                const float centre = (mesh.positions[mesh.indices[i]][axis] + mesh.positions[mesh.indices[i + 1]][axis] +
                                      mesh.positions[mesh.indices[i + 2]][axis]) / 3.0f;
                // With min 0 and runLength 10, a centre at 25 falls in run 2. Corners may reach
                // past the run's border, so the bounds are grown from the vertices later.
                run = static_cast<int>(std::floor((centre - whole.min[axis]) / runLength));
            }
            triangles.push_back({i, run});
        }
        // Stable, so triangles keep their order within a run and an uncut submesh keeps its
        // original order.
        std::stable_sort(triangles.begin(), triangles.end(),
                         [](const Triangle& a, const Triangle& b) { return a.run < b.run; });
        for (size_t t = 0; t < triangles.size(); ++t) {
            if (t == 0 || triangles[t].run != triangles[t - 1].run) {
                // Runs without triangles get no range.
                runs.push_back({static_cast<std::uint32_t>(out.indices.size()), 0, Bounds{}});
            }
            DrawRange& run = runs.back();
            for (std::uint32_t k = 0; k < 3; ++k) {
                const std::uint32_t v = mesh.indices[triangles[t].first + k];
                out.indices.push_back(v);
                run.bounds.include(mesh.positions[v]);
            }
            run.indexCount += 3;
        }
    }
    return out;
}

}  // namespace sl::detail
