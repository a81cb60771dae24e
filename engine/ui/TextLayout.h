// Places the glyphs of a text in a block: lines split at '\n' and, when a width
// is given, wrapped at spaces (a word wider than the line keeps a line of its
// own). Units are the atlas's pixels; x runs right from the block's left edge,
// y runs down from its top, and each pen position is on the line's baseline.
#pragma once

#include "engine/ui/GlyphAtlas.h"

#include <string_view>
#include <vector>

namespace sl {

enum class HorizontalAlign { Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Vec2 pen{0.0f};
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;  // blanks (spaces) included: they carry no image
    int lineCount = 0;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // top of the first line to the descender of the last
};

// Lines are aligned inside `boxWidth`; `wrapWidth` <= 0 means no wrapping.
TextBlock layoutText(GlyphAtlas& atlas, std::u32string_view text, float boxWidth, float wrapWidth,
                     HorizontalAlign align);

}  // namespace sl
