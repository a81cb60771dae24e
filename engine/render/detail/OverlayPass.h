// Draws the interface overlay over the finished 3D frame: the quads in order,
// batched into one draw per run of quads sharing a texture and program. Clip
// rectangles cut the quads before they are drawn; rounded corners are worked
// out per pixel by a program of their own, which only rounded quads pay for.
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
    bool valid() const { return plain_.valid() && rounded_.valid(); }
    // Returns the number of draw calls. Expects the window-sized framebuffer bound.
    int draw(const Overlay& overlay, const Vec2& screen, GpuTextureCache& textures, std::uint64_t frame);

private:
    struct Vertex {
        float pixel[2];
        float uv[2];
        float color[4];
        float shape[4];
        float radius;
    };
    struct Run {
        const Texture* texture;
        bool rounded;
        size_t first;
        size_t count;
    };
    // Adds the quad's drawn part; false when nothing of it shows.
    bool append(const OverlayQuad& quad);

    GlProgram plain_;
    GlProgram rounded_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace sl::detail
