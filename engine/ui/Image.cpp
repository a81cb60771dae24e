/*
 * Draws an element's box as one overlay quad, passing on the texture, its visible part and the
 * tinted colour, with the corner radius converted to window pixels.
 */
#include "engine/ui/Image.h"

#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace sl {

void Image::draw(const DrawContext& context) {
    const Vec4 colour = drawColor();
    if (colour.a <= 0.0f) return;  // still hit by pointers, just not drawn
    OverlayQuad quad;
    quad.min = context.windowRect.min;
    quad.max = context.windowRect.max;
    quad.uvMin = uvRect_.min;
    quad.uvMax = uvRect_.max;
    quad.color = colour;
    quad.texture = texture_.get();
    const Vec2 scale = glm::abs(context.placement.scale);
    // The smaller axis keeps corners round under uneven scaling: radius 8, canvas factor 1.5 and
    // scale (2, 1) give 12. abs() keeps a mirrored element's radius positive.
    quad.cornerRadius = cornerRadius_ * context.canvas.scaleFactor() * std::min(scale.x, scale.y);
    context.overlay.add(quad);
}

}  // namespace sl
