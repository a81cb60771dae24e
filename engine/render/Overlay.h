// What the interface layer hands the renderer each frame: rectangles in window
// pixels (origin top-left, y down), drawn in submission order after the 3D view
// and its colour grade, then cleared. Text is drawn as one quad per glyph from a
// glyph atlas texture.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <vector>

namespace sl {

struct OverlayQuad {
    Vec2 min{0.0f};              // top-left corner, window pixels
    Vec2 max{0.0f};              // bottom-right corner, window pixels
    Vec2 uvMin{0.0f, 0.0f};      // texture coordinates at min (v = 0 is the top row)
    Vec2 uvMax{1.0f, 1.0f};
    Vec4 color{1.0f};            // multiplies the texture; alpha blends
    const Texture* texture = nullptr;  // nullptr = plain colour
    float cornerRadius = 0.0f;   // pixels; > 0 draws a rounded rectangle
    // Optional clip rectangle in window pixels; ignored while clipMax <= clipMin.
    Vec2 clipMin{0.0f};
    Vec2 clipMax{0.0f};
};

class Overlay {
public:
    void add(const OverlayQuad& quad) { quads_.push_back(quad); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    // Window size in pixels that the quads refer to; set by the renderer each frame.
    Vec2 size{1280.0f, 720.0f};

private:
    std::vector<OverlayQuad> quads_;
};

}  // namespace sl
