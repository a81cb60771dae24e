/*
 * Turns the frame's quads into one triangle list on the CPU, uploads it once and draws it in runs.
 * A run is a stretch of consecutive quads with the same texture and the same plain or rounded
 * program. Submission order is kept, so later quads blend over earlier ones. Clipping cuts the
 * geometry itself, so a change of clip rectangle does not split a run.
 */
#include "engine/render/detail/OverlayPass.h"

#include "engine/render/detail/Shaders.h"

#include <algorithm>
#include <cstddef>

namespace sl::detail {

namespace {

// A clip rectangle with no width or no height counts as no clip at all; it does not hide the quad.
bool hasClip(const OverlayQuad& q) { return q.clipMax.x > q.clipMin.x && q.clipMax.y > q.clipMin.y; }

}  // namespace

OverlayPass::OverlayPass()
    : plain_("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment),
      rounded_("overlay (rounded)", shaders::kOverlayVertex, shaders::kOverlayRoundedFragment),
      vao_(GlVertexArray::create()),
      buffer_(GlBuffer::create()) {
    glBindVertexArray(vao_.id());
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind must
    // come first.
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
    glBindVertexArray(0);
}

bool OverlayPass::append(const OverlayQuad& q) {
    const Vec2 size = q.max - q.min;
    // The texture coordinates below are divided by size, so a zero extent has to leave here.
    if (size.x == 0.0f || size.y == 0.0f) return false;
    // The drawn part: the quad, cut to its clip rectangle. Texture coordinates
    // and the offsets from the centre are linear across the quad, so the cut
    // corners carry exactly what the pixels there would have had.
    Vec2 lo = glm::min(q.min, q.max);
    Vec2 hi = glm::max(q.min, q.max);
    if (hasClip(q)) {
        lo = glm::max(lo, q.clipMin);
        hi = glm::min(hi, q.clipMax);
        if (lo.x >= hi.x || lo.y >= hi.y) return false;
    }
    const Vec2 centre = (q.min + q.max) * 0.5f;
    const Vec2 half = glm::abs(size) * 0.5f;
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
        const Vec2 p = corners[k];
        // size keeps its sign, so a quad with max below min still maps min to uvMin. With min.x
        // 10, max.x 110 and u from 0 to 1, a cut at x = 60 gets u = 0.5.
        const Vec2 uv = q.uvMin + (q.uvMax - q.uvMin) * ((p - q.min) / size);
        // Centre and half size come from the uncut quad, so rounding stays at its own corners and
        // not at the clip's.
        vertices_.push_back({{p.x, p.y},
                             {uv.x, uv.y},
                             {q.color.r, q.color.g, q.color.b, q.color.a},
                             {p.x - centre.x, p.y - centre.y, half.x, half.y},
                             q.cornerRadius});
    }
    return true;
}

int OverlayPass::draw(const Overlay& overlay, const Vec2& screen, GpuTextureCache& textures, std::uint64_t frame) {
    const auto& quads = overlay.quads();
    if (quads.empty() || !valid()) return 0;
    vertices_.clear();
    vertices_.reserve(quads.size() * 6);
    runs_.clear();
    for (const OverlayQuad& q : quads) {
        // A skipped quad adds no vertices, so size() - 6 below is the first vertex of the quad
        // just appended.
        if (!append(q)) continue;
        const bool rounded = q.cornerRadius > 0.0f;
        if (runs_.empty() || runs_.back().texture != q.texture || runs_.back().rounded != rounded) {
            runs_.push_back({q.texture, rounded, vertices_.size() - 6, 0});
        }
        runs_.back().count += 6;
    }
    if (runs_.empty()) return 0;
    glBindVertexArray(vao_.id());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const GlProgram* p : {&plain_, &rounded_}) {
        p->use();
        p->set("uScreen", screen);
        p->set("uTexture", 0);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it builds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The uniform loop above ends with rounded_ in use; this must match the last program in that
    // loop.
    const GlProgram* bound = &rounded_;
    for (const Run& run : runs_) {
        const GlProgram& program = run.rounded ? rounded_ : plain_;
        if (&program != bound) {
            program.use();
            bound = &program;
        }
        glBindTexture(GL_TEXTURE_2D, textures.get(run.texture, frame));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(runs_.size());
}

}  // namespace sl::detail
