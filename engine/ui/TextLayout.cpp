/*
 * Turns decoded text into positioned glyphs in two stages. The text is first cut into index
 * ranges, one per line, by splitting at newlines and wrapping each paragraph; then each range is
 * walked again to place glyphs along its baseline and shift them into alignment. The resulting
 * block holds glyph pointers obtained from the atlas, so it relies on the atlas keeping them.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace sl {

namespace {

struct Line {
    size_t begin = 0;
    size_t end = 0;  // one past the last character drawn on the line
};

float advanceOf(GlyphAtlas& atlas, char32_t c) {
    const Glyph* g = atlas.glyph(c);
    return g ? g->advance : 0.0f;
}

// Greedy wrapping of one paragraph (no '\n' inside) into lines.
void wrapParagraph(GlyphAtlas& atlas, std::u32string_view text, size_t begin, size_t end, float wrapWidth,
                   std::vector<Line>& lines) {
    if (wrapWidth <= 0.0f) {
        lines.push_back({begin, end});
        return;
    }
    Line line{begin, begin};
    float lineWidth = 0.0f;
    size_t i = begin;
    while (i < end) {
        // A run of spaces, then a word.
        size_t wordStart = i;
        float spaces = 0.0f;
        while (wordStart < end && text[wordStart] == U' ') spaces += advanceOf(atlas, text[wordStart++]);
        size_t wordEnd = wordStart;
        float word = 0.0f;
        while (wordEnd < end && text[wordEnd] != U' ') word += advanceOf(atlas, text[wordEnd++]);
        // The first test lets a line's first word stay however wide it is, so an overlong word
        // gets its own line. With a width of 100, two words of 60 and a space of 10 need 130, so
        // the second word starts a new line of width 60.
        if (line.end > line.begin && lineWidth + spaces + word > wrapWidth) {
            lines.push_back(line);
            line = {wordStart, wordEnd};  // the spaces at the break are dropped
            lineWidth = word;
        } else {
            line.end = wordEnd;
            lineWidth += spaces + word;
        }
        i = wordEnd;
    }
    // An empty paragraph skips the loop and still adds an empty line here, so "a\n\nb" gives three
    // lines.
    lines.push_back(line);
}

}  // namespace

TextBlock layoutText(GlyphAtlas& atlas, std::u32string_view text, float boxWidth, float wrapWidth,
                     HorizontalAlign align) {
    std::vector<Line> lines;
    size_t start = 0;
    // Running one step past the last character closes the final paragraph, which has no newline
    // after it.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            wrapParagraph(atlas, text, start, i, wrapWidth, lines);
            start = i + 1;
        }
    }

    const FontMetrics& m = atlas.metrics();
    TextBlock block;
    block.lineCount = static_cast<int>(lines.size());
    block.glyphs.reserve(text.size());
    for (size_t n = 0; n < lines.size(); ++n) {
        const size_t first = block.glyphs.size();
        const float baseline = m.ascender + static_cast<float>(n) * m.lineHeight;
        float x = 0.0f;
        char32_t previous = 0;
        for (size_t i = lines[n].begin; i < lines[n].end; ++i) {
            const Glyph* g = atlas.glyph(text[i]);
            // A character without a glyph takes no room, matching its zero advance during
            // wrapping, and the next kerning pairs with the last glyph placed.
            if (!g) continue;
            if (previous) x += atlas.kerning(previous, text[i]);
            block.glyphs.push_back({g, {x, baseline}});
            x += g->advance;
            previous = text[i];
        }
        // The line's width is known only now, so its glyphs are moved afterwards. In a box of 200,
        // a line of 120 shifts by 40 when centred and 80 when right-aligned; a line wider than the
        // box gets a negative shift.
        const float shift = align == HorizontalAlign::Left     ? 0.0f
                            : align == HorizontalAlign::Centre ? (boxWidth - x) * 0.5f
                                                               : boxWidth - x;
        for (size_t k = first; k < block.glyphs.size(); ++k) block.glyphs[k].pen.x += shift;
        block.width = std::max(block.width, x);
    }
    block.height = lines.empty() ? 0.0f
                                 : m.ascender - m.descender + static_cast<float>(lines.size() - 1) * m.lineHeight;
    return block;
}

}  // namespace sl
