// One font at one pixel size packed into a texture: for every glyph its coverage
// image and a rounded outline image (the coverage grown by outlineRadius()
// pixels), so outlined text costs one extra quad per glyph. A character is
// packed the first time it is asked for: a screen's texts use a few dozen
// characters at each size, and rasterising and outlining all of printable ASCII
// for every size would hold up the first frame. The texture holds only the
// coverage (Alpha8, drawn as white at that opacity); it only grows downwards, so pixel boxes of packed glyphs
// never move (texture coordinates are taken from the current size when
// drawing). Characters the font lacks draw as '?'.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphSource.h"

#include <memory>
#include <unordered_map>

namespace sl {

struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Glyph {
    char32_t character = 0;
    PixelBox fill;     // coverage image in the atlas
    PixelBox outline;  // the same grown by the outline radius on every side
    int left = 0;      // pen position to the fill image's left edge, pixels
    int top = 0;       // baseline to the fill image's top edge, pixels (up is positive)
    float advance = 0.0f;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(std::unique_ptr<GlyphSource> source, std::string name = "ui-glyphs");

    int pixelSize() const { return pixelSize_; }
    const FontMetrics& metrics() const { return metrics_; }
    int outlineRadius() const { return outlineRadius_; }

    // The glyph for `character`, packing it first if needed; nullptr only if the
    // font has neither it nor '?'.
    const Glyph* glyph(char32_t character);
    // Already packed (no rasterising).
    bool contains(char32_t character) const { return glyphs_.contains(character); }
    size_t glyphCount() const { return glyphs_.size(); }
    float kerning(char32_t left, char32_t right) const { return source_->kerning(left, right); }

    const Texture& texture() const { return texture_; }
    // Texture coordinates of a pixel box's corners, for the atlas's current size.
    Vec2 uvMin(const PixelBox& box) const;
    Vec2 uvMax(const PixelBox& box) const;

private:
    const Glyph* pack(char32_t character);
    PixelBox reserve(int width, int height);
    void blit(const PixelBox& box, const std::vector<std::uint8_t>& coverage);

    std::unique_ptr<GlyphSource> source_;
    int pixelSize_;
    FontMetrics metrics_;
    int outlineRadius_;
    Texture texture_;
    std::unordered_map<char32_t, Glyph> glyphs_;  // node based: Glyph pointers stay valid
    // Shelf packing: glyphs fill rows left to right; a new shelf opens below.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

// The coverage grown by `radius` pixels on every side with a round brush (soft
// edge), as a (width + 2r) x (height + 2r) image. Exposed for its test.
std::vector<std::uint8_t> growCoverage(const std::vector<std::uint8_t>& coverage, int width, int height, int radius);

}  // namespace sl
