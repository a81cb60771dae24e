// GPU copies of the meshes being drawn. A mesh is uploaded the first time it is
// drawn and again when its `version` changes; a copy unused for a few seconds'
// worth of frames, or whose mesh is gone, is freed. A draw-only mesh gives up
// its CPU arrays once uploaded, so its copy is kept for as long as the mesh
// lives. Entries are keyed by the mesh's address and hold a weak reference, so
// a new mesh allocated where an old one lived is never mistaken for it.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/detail/DrawRanges.h"
#include "engine/render/detail/GlObjects.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sl::detail {

struct GpuMesh {
    GlVertexArray vao;
    GlBuffer vertices;
    GlBuffer indices;
    GLsizei indexCount = 0;
    std::vector<std::vector<DrawRange>> slots;  // what each material slot draws, in runs
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> source;
    bool sourceReleased = false;  // the mesh was draw-only: this is its only copy
    std::uint64_t lastUsedFrame = 0;
    Bounds bounds;  // local space
};

class GpuMeshCache {
public:
    // The uploaded mesh, uploading it now if new or changed; nullptr for an empty mesh.
    // A draw-only mesh's arrays are emptied here after its upload.
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame);
    // Frees copies unused since `frame - keepFrames` (never a draw-only mesh's
    // while it lives) or whose mesh was destroyed.
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 300);
    size_t size() const { return meshes_.size(); }
    std::uint64_t uploads() const { return uploads_; }

private:
    void upload(GpuMesh& gpu, const Mesh& mesh);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::uint64_t uploads_ = 0;
};

}  // namespace sl::detail
