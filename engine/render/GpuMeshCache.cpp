/*
 * Keeps one GPU copy per drawn mesh, keyed by the mesh's address. get() hands back a copy that is
 * still current, or sends a new or edited mesh through upload(), which interleaves the vertices,
 * lets drawRanges arrange the indices and fills the vertex array with its two buffers. collect()
 * later drops copies whose mesh has died or has gone undrawn too long. The GL calls need a current
 * context on the calling thread.
 */
#include "engine/render/detail/GpuMeshCache.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <vector>

namespace sl::detail {

namespace {

// One interleaved vertex: 36 bytes, colour as normalised bytes.
struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

// Clamps first, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
std::uint8_t unorm(float v) { return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

namespace {

template <typename T>
void release(std::vector<T>& v) {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<T>().swap(v);
}

}  // namespace

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<Mesh>& mesh, std::uint64_t frame) {
    if (!mesh) return nullptr;
    if (auto it = meshes_.find(mesh.get()); it != meshes_.end()) {
        GpuMesh& gpu = it->second;
        // A new mesh can reuse a dead one's address, so the weak pointer must still lead to this
        // very mesh before the version means anything.
        if (gpu.source.lock() == mesh && gpu.version == mesh->version) {
            gpu.lastUsedFrame = frame;
            // Zero indices marks a mesh with nothing to draw, such as one refused for a bad index.
            // Its entry stays, so the check and the log line do not repeat each frame.
            return gpu.indexCount > 0 ? &gpu : nullptr;
        }
    }
    // A draw-only mesh whose version changes after its arrays were emptied also ends here and is
    // no longer drawn.
    if (mesh->indices.empty() || mesh->positions.empty()) return nullptr;
    GpuMesh& gpu = meshes_[mesh.get()];
    gpu.source = mesh;
    upload(gpu, *mesh);
    gpu.lastUsedFrame = frame;
    // Keeps collect() from dropping this copy by age, since the arrays emptied below could not be
    // uploaded again.
    gpu.sourceReleased = mesh->drawOnly;
    if (mesh->drawOnly) {
        release(mesh->positions);
        release(mesh->normals);
        release(mesh->colors);
        release(mesh->uvs);
        release(mesh->indices);
    }
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

void GpuMeshCache::upload(GpuMesh& gpu, const Mesh& source) {
    ++uploads_;
    gpu.version = source.version;
    // A mesh without normals is drawn flat; mismatched arrays fall back to defaults.
    const Mesh* mesh = &source;
    Mesh flat;
    if (source.normals.size() != source.positions.size()) {
        flat = flatShaded(source);
        mesh = &flat;
    }
    const size_t n = mesh->positions.size();
    const bool hasColors = mesh->colors.size() == n;
    const bool hasUvs = mesh->uvs.size() == n;
    std::vector<PackedVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        PackedVertex& v = vertices[i];
        const Vec3& p = mesh->positions[i];
        const Vec3& nrm = mesh->normals[i];
        const Vec4 c = hasColors ? mesh->colors[i] : Vec4(1.0f);
        const Vec2 uv = hasUvs ? mesh->uvs[i] : Vec2(0.0f);
        v = {{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {unorm(c.r), unorm(c.g), unorm(c.b), unorm(c.a)}, {uv.x, uv.y}};
    }
    for (std::uint32_t i : mesh->indices) {
        if (i >= n) {
            logWarn("Renderer: mesh '{}' has an index past its {} vertices; not drawn", source.name, n);
            gpu.indexCount = 0;
            gpu.slots.clear();
            return;
        }
    }
    DrawRanges ranges = drawRanges(*mesh);
    const std::vector<std::uint32_t>& indices = ranges.indices;
    gpu.slots = std::move(ranges.slots);
    gpu.bounds = ranges.bounds;

    // Made on the first accepted upload; later ones keep the ids and only replace the buffer
    // contents.
    if (!gpu.vao) {
        gpu.vao = GlVertexArray::create();
        gpu.vertices = GlBuffer::create();
        gpu.indices = GlBuffer::create();
    }
    glBindVertexArray(gpu.vao.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The bound vertex array records this binding, so it has to be bound before the index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
}

void GpuMeshCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    std::erase_if(meshes_, [&](const auto& entry) {
        const GpuMesh& gpu = entry.second;
        if (gpu.source.expired()) return true;
        // With keepFrames 60, a mesh last used in frame 100 stays through frame 160. Subtracting
        // instead would wrap the unsigned value in the first frames.
        return !gpu.sourceReleased && gpu.lastUsedFrame + keepFrames < frame;
    });
}

}  // namespace sl::detail
