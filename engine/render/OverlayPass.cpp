#include "engine/render/detail/OverlayPass.h"

#include "engine/render/detail/Shaders.h"

#include <cstddef>

namespace sl::detail {

OverlayPass::OverlayPass()
    : program_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment),
      vao_(GlVertexArray::create()),
      buffer_(GlBuffer::create()) {
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, pixel));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 4, offsetof(Vertex, shape));
    attribute(4, 1, offsetof(Vertex, radius));
    attribute(5, 4, offsetof(Vertex, clip));
    glBindVertexArray(0);
}

int OverlayPass::draw(const Overlay& overlay, const Vec2& screen, GpuTextureCache& textures, std::uint64_t frame) {
    const auto& quads = overlay.quads();
    if (quads.empty() || !program_.valid()) return 0;
    vertices_.clear();
    vertices_.reserve(quads.size() * 6);
    for (const OverlayQuad& q : quads) {
        const Vec2 centre = (q.min + q.max) * 0.5f;
        const Vec2 half = glm::abs(q.max - q.min) * 0.5f;
        const Vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
        const Vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        for (int k : {0, 1, 2, 0, 2, 3}) {
            const Vec2 p = corners[k];
            vertices_.push_back({{p.x, p.y},
                                 {uvs[k].x, uvs[k].y},
                                 {q.color.r, q.color.g, q.color.b, q.color.a},
                                 {p.x - centre.x, p.y - centre.y, half.x, half.y},
                                 q.cornerRadius,
                                 {q.clipMin.x, q.clipMin.y, q.clipMax.x, q.clipMax.y}});
        }
    }
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    program_.use();
    program_.set("uScreen", screen);
    program_.set("uTexture", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    size_t runStart = 0;
    for (size_t i = 1; i <= quads.size(); ++i) {
        if (i < quads.size() && quads[i].texture == quads[runStart].texture) continue;
        glBindTexture(GL_TEXTURE_2D, textures.get(quads[runStart].texture, frame));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(runStart * 6), static_cast<GLsizei>((i - runStart) * 6));
        ++draws;
        runStart = i;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return draws;
}

}  // namespace sl::detail
