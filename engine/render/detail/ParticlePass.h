// Draws every live particle as a camera-facing soft disc: one vertex buffer
// rebuilt each frame, one draw for blended particles and one for glowing
// (additive) ones.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/GlProgram.h"

#include <vector>

namespace sl::detail {

class ParticlePass {
public:
    ParticlePass();
    bool valid() const { return program_.valid(); }
    // Returns the number of particles drawn. Expects the 3D view's framebuffer bound.
    int draw(const std::vector<ParticleSystem*>& systems, const FrameView& view);

private:
    struct Vertex {
        float position[3];
        float color[4];
        float corner[2];
    };
    void append(const ParticleSystem& system, const Vec3& right, const Vec3& up);

    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer vertexBuffer_, indexBuffer_;
    size_t indexCapacity_ = 0;  // particles the index buffer covers
    std::vector<Vertex> vertices_;
};

}  // namespace sl::detail
