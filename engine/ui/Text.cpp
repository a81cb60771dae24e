/*
 * Draws a string as textured quads, one per visible glyph and layer. Layout is done in atlas
 * pixels and cached; draw picks the atlas for the size on screen, refreshes the layout if needed,
 * and emit scales the block to the window. Setters that affect the layout invalidate the cache,
 * while colours, outline, shadow and vertical alignment are applied at each draw.
 */
#include "engine/ui/Text.h"

#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace sl {

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    cache_.valid = false;
}

void Text::setFont(std::string pattern) {
    font_ = std::move(pattern);
    cache_.valid = false;
}

void Text::setSize(float canvasUnits) {
    size_ = canvasUnits;
    cache_.valid = false;
}

void Text::setAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    // Only horizontal alignment is built into the cached block; the vertical one is worked out in
    // emit.
    if (horizontal != horizontal_) cache_.valid = false;
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void Text::setWrap(bool wrap) {
    wrap_ = wrap;
    cache_.valid = false;
}

void Text::setOutline(bool on, Vec4 color) {
    outline_ = on;
    outlineColor_ = color;
}

void Text::setShadow(bool on, Vec4 color, Vec2 offset) {
    shadow_ = on;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Text::refreshLayout(GlyphAtlas& atlas, float boxWidthPx) {
    // The comparison is with the width of the last real layout, so small changes that add up to
    // half a pixel still cause a new one.
    if (cache_.valid && cache_.atlas == &atlas && std::abs(cache_.boxWidthPx - boxWidthPx) < 0.5f) return;
    const std::u32string characters = decodeUtf8(text_);
    cache_.block = layoutText(atlas, characters, boxWidthPx, wrap_ ? boxWidthPx : 0.0f, horizontal_);
    cache_.atlas = &atlas;
    cache_.boxWidthPx = boxWidthPx;
    cache_.valid = true;
}

void Text::draw(const DrawContext& context) {
    const Vec4 colour = drawColor();
    if (text_.empty() || colour.a <= 0.0f || size_ <= 0.0f) return;
    const float elementScale = std::abs(context.placement.scale.y);
    const float onScreenPx = size_ * context.canvas.scaleFactor() * elementScale;
    if (onScreenPx < 0.5f) return;
    GlyphAtlas* atlas = cache_.atlas;
    // The atlas is kept while the prepared size stays the same, even if the exact size on screen
    // varies.
    if (!atlas || cache_.library != &context.fonts || cache_.font != font_ ||
        atlas->pixelSize() != FontLibrary::preparedSize(onScreenPx)) {
        atlas = context.fonts.atlas(font_, onScreenPx);
        if (!atlas) return;
        cache_.library = &context.fonts;
        cache_.font = font_;
        // Must be worked out before cache_.atlas is replaced: refreshLayout would then compare the
        // new atlas with itself and keep glyphs placed for the old one.
        cache_.valid = cache_.valid && cache_.atlas == atlas;
        cache_.atlas = atlas;
    }
    // Converts between canvas units and atlas pixels: size 20 on a 40 pixel atlas gives 0.5, so a
    // box 100 units wide is laid out as 200 pixels.
    const float unitsPerPx = size_ / static_cast<float>(atlas->pixelSize());
    refreshLayout(*atlas, context.placement.localRect.width() / unitsPerPx);

    // Added first, with the outline next and the fill last. With an outline on, the shadow uses
    // the outline images so that it matches the wider shape. Multiplying by the text's alpha fades
    // all the layers together.
    if (shadow_) emit(context, outline_ ? Layer::Outline : Layer::Fill, shadowColor_ * Vec4(1, 1, 1, colour.a), shadowOffset_);
    if (outline_) emit(context, Layer::Outline, outlineColor_ * Vec4(1, 1, 1, colour.a), Vec2(0.0f));
    emit(context, Layer::Fill, colour, Vec2(0.0f));
}

// Relies on draw having set cache_.atlas and refreshed the block.
void Text::emit(const DrawContext& context, Layer layer, Vec4 colour, Vec2 offsetUnits) const {
    const GlyphAtlas& atlas = *cache_.atlas;
    const float u = size_ / static_cast<float>(atlas.pixelSize());  // canvas units per atlas pixel
    const Rect& box = context.placement.localRect;
    const float blockHeight = cache_.block.height * u;
    // Top edge of the block with y up. In a box from -50 to 50, a block 20 high starts at 50 for
    // Top, 10 for Middle and -30 for Bottom.
    const float top = vertical_ == VerticalAlign::Top      ? box.max.y
                      : vertical_ == VerticalAlign::Middle ? box.centre().y + blockHeight * 0.5f
                                                           : box.min.y + blockHeight;
    const Vec2 origin{box.min.x + offsetUnits.x, top + offsetUnits.y};
    // Block pixels (x right, y down) straight to window pixels: elements neither
    // rotate nor shear, so this is a scale and an offset per axis.
    const float s = context.canvas.scaleFactor();
    const Placement& p = context.placement;
    const Vec2 pixelScale{u * p.scale.x * s, u * p.scale.y * s};
    // Only the offset flips y, by subtracting from the screen height; block pixels already run
    // downwards like window pixels, so pixelScale keeps its sign.
    const Vec2 pixelOffset{(p.origin.x + p.scale.x * origin.x) * s,
                           context.canvas.screenSize().y - (p.origin.y + p.scale.y * origin.y) * s};
    const Texture& texture = atlas.texture();
    const Vec2 texel{1.0f / static_cast<float>(texture.width), 1.0f / static_cast<float>(texture.height)};
    const int grow = layer == Layer::Fill ? 0 : atlas.outlineRadius();

    OverlayQuad quad;
    quad.color = colour;
    quad.texture = &texture;
    for (const PlacedGlyph& placed : cache_.block.glyphs) {
        const Glyph& g = *placed.glyph;
        const PixelBox& image = layer == Layer::Fill ? g.fill : g.outline;
        if (image.width == 0) continue;
        // The outline image reaches further left and up by the radius. With the pen at (10, 30),
        // left 1, top 12 and grow 2, the corner is (9, 16).
        const Vec2 topLeft{placed.pen.x + static_cast<float>(g.left - grow), placed.pen.y - static_cast<float>(g.top + grow)};
        const Vec2 a = pixelOffset + pixelScale * topLeft;
        const Vec2 b = pixelOffset + pixelScale * (topLeft + Vec2(image.width, image.height));
        quad.min = glm::min(a, b);
        quad.max = glm::max(a, b);
        quad.uvMin = Vec2(image.x, image.y) * texel;
        quad.uvMax = Vec2(image.x + image.width, image.y + image.height) * texel;
        context.overlay.add(quad);
    }
}

}  // namespace sl
