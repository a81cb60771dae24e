// Draws every live particle as a camera-facing soft disc: one vertex buffer
// rebuilt each frame, one draw for blended particles and one for glowing
// (additive) ones, in the colour grade folded into the view's shaders.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/detail/FrameView.h"
#include "engine/render/detail/ProgramVariants.h"

#include <vector>

namespace sl::detail {

class ParticlePass {
public:
    ParticlePass();
    // Returns the number of particles drawn. Expects the 3D view's framebuffer
    // bound; `gradeKind` and `gradeStrength` are the grade folded into the view.
    int draw(const std::vector<ParticleSystem*>& systems, const FrameView& view, int gradeKind,
             float gradeStrength);

private:
    struct Vertex {
        float position[3];
        float color[4];
        float corner[2];
    };
    void append(const ParticleSystem& system, const Vec3& right, const Vec3& up);

    ProgramVariants programs_;
    GlVertexArray vao_;
    GlBuffer vertexBuffer_, indexBuffer_;
    size_t indexCapacity_ = 0;  // particles the index buffer covers
    std::vector<Vertex> vertices_;
};

}  // namespace sl::detail
