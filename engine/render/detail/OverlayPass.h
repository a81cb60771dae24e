// Draws the interface overlay over the finished 3D frame: the quads in order,
// batched into one draw per run of quads sharing a texture, with rounded
// corners and clip rectangles worked out per pixel.
#pragma once

#include "engine/render/Overlay.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/GpuTextureCache.h"

#include <cstdint>
#include <vector>

namespace sl::detail {

class OverlayPass {
public:
    OverlayPass();
    bool valid() const { return program_.valid(); }
    // Returns the number of draw calls. Expects the window-sized framebuffer bound.
    int draw(const Overlay& overlay, const Vec2& screen, GpuTextureCache& textures, std::uint64_t frame);

private:
    struct Vertex {
        float pixel[2];
        float uv[2];
        float color[4];
        float shape[4];
        float radius;
        float clip[4];
    };

    GlProgram program_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;
};

}  // namespace sl::detail
