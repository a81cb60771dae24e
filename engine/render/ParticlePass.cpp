/*
 * Draws the particles of all given systems as camera-facing quads from one shared vertex buffer.
 * Blended systems are written first and additive ones after them, so at most two draw calls are
 * needed, one per blend mode. The index pattern does not depend on particle data, so its buffer is
 * refilled only when it has to grow.
 */
#include "engine/render/detail/ParticlePass.h"

#include "engine/render/detail/Shaders.h"

#include <cstddef>
#include <cstdint>

namespace sl::detail {

ParticlePass::ParticlePass()
    : programs_("particles", shaders::kParticleVertex, shaders::kParticleFragment, true),
      vao_(GlVertexArray::create()),
      vertexBuffer_(GlBuffer::create()),
      indexBuffer_(GlBuffer::create()) {
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, corner)));
    // The vertex array stores this binding, so it must be made while vao_ is bound, and draw()
    // gets it back by binding vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.id());
    glBindVertexArray(0);
}

void ParticlePass::append(const ParticleSystem& system, const Vec3& right, const Vec3& up) {
    static constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const Particle& p : system.particles()) {
        const float half = p.size * 0.5f;
        for (const auto& corner : kCorners) {
            // Corners lie at -1 and 1, hence the half size: a size of 0.2 reaches 0.1 either way
            // from the centre.
            const Vec3 pos = p.position + (right * corner[0] + up * corner[1]) * half;
            vertices_.push_back({{pos.x, pos.y, pos.z}, {p.color.r, p.color.g, p.color.b, p.color.a}, {corner[0], corner[1]}});
        }
    }
}

int ParticlePass::draw(const std::vector<ParticleSystem*>& systems, const FrameView& view, int gradeKind,
                       float gradeStrength) {
    // The camera's own x and y axes in world space; quads spanned by them face the view.
    const Vec3 right = view.cameraRotation * Vec3(1, 0, 0);
    const Vec3 up = view.cameraRotation * Vec3(0, 1, 0);
    vertices_.clear();
    size_t blendedParticles = 0;
    for (bool additive : {false, true}) {
        for (const ParticleSystem* s : systems) {
            if (s->additive == additive) append(*s, right, up);
        }
        // Taken between the two rounds, this count marks where the additive particles begin.
        if (!additive) blendedParticles = vertices_.size() / 4;
    }
    const size_t total = vertices_.size() / 4;
    if (total == 0) return 0;
    const GlProgram& program = programs_.get(viewDefines(0, false, gradeKind)).program;
    if (!program.valid()) return 0;

    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    if (total > indexCapacity_) {
        // At least doubling keeps refills rare: a capacity of 100 that meets 120 particles becomes
        // 200.
        indexCapacity_ = std::max<size_t>(total, indexCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(indexCapacity_ * 6);
        for (std::uint32_t q = 0; q < indexCapacity_; ++q) {
            // Two triangles over the four corners in append() order; quad 1 gets 4, 5, 6 and 4, 6,
            // 7.
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
    }

    program.use();
    program.set("uViewProjection", view.viewProjection);
    program.set("uCameraPosition", view.cameraPosition);
    program.set("uFogColor", view.fogColor);
    program.set("uFogDensity", view.fogDensity);
    program.set("uFogStart", view.fogStart);
    program.set("uGradeStrength", gradeStrength);
    glEnable(GL_BLEND);
    // Particles are not sorted by depth. If they wrote depth, a near quad drawn early could cut
    // out those drawn later behind it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (blendedParticles > 0) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(blendedParticles * 6), GL_UNSIGNED_INT, nullptr);
    }
    if (total > blendedParticles) {
        // Adding light gives the same sum in any order, and the destination is never darkened.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // The last argument is a byte offset into the index buffer: after 10 blended particles it
        // is 10 * 6 * 4 = 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((total - blendedParticles) * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(blendedParticles * 6 * sizeof(std::uint32_t)));
    }
    // The depth mask also governs depth clears, so it must be on again before the next one.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(total);
}

}  // namespace sl::detail
