// Where glyph images come from: a font opened at one pixel size. The atlas asks
// a source for coverage bitmaps and metrics; the FreeType implementation lives
// in engine/ui/detail so no font-library type reaches code that draws text.
// All values are in pixels of the source's size; y grows up from the baseline.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sl {

struct FontMetrics {
    float ascender = 0.0f;    // baseline to the top of the tallest glyphs
    float descender = 0.0f;   // baseline to the bottom of descenders (negative)
    float lineHeight = 0.0f;  // baseline to baseline
};

struct RasterGlyph {
    int width = 0;   // bitmap size; 0 x 0 for blanks such as the space
    int height = 0;
    int left = 0;    // pen position to the bitmap's left edge
    int top = 0;     // baseline to the bitmap's top edge (up is positive)
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual int pixelSize() const = 0;
    virtual FontMetrics metrics() const = 0;
    // nullopt when the font has no glyph for this character.
    virtual std::optional<RasterGlyph> render(char32_t character) = 0;
    // Extra advance between a pair of characters (usually negative, 0 without kerning).
    virtual float kerning(char32_t left, char32_t right) const = 0;
};

}  // namespace sl
