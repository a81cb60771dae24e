// Where a mesh's triangles go in its GPU index list. A mesh far longer than
// the view (a course, a skyline, a row of lamps along a whole level) is cut
// into runs of triangles lying together along its longest side, each with its
// box, so a frame draws only the runs its view or the sun's box can see:
// the software rasteriser shades every vertex a draw hands it, seen or not.
// Other meshes keep one run per material slot.
#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace sl::detail {

struct DrawRange {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    Bounds bounds;  // of the run's triangles, in the mesh's space
};

struct DrawRanges {
    std::vector<std::uint32_t> indices;       // every slot's triangles, slot after slot
    std::vector<std::vector<DrawRange>> slots;  // per material slot, in index order; empty = nothing to draw
    Bounds bounds;                              // of every vertex, in the mesh's space
};

// Runs of about `runLength` metres; a mesh under twice that, or with few
// triangles, is not cut. Indices must be in range (the caller checks).
DrawRanges drawRanges(const Mesh& mesh, float runLength = 32.0f);

}  // namespace sl::detail
