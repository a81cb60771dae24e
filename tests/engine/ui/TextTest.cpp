// Text: the glyph atlas holds what the game writes, labels lay out inside their
// box, and outline and shadow add their layers.
#include "UiTestScene.h"

#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>


namespace {

using sl::Anchor;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// Follows text from bytes to drawn quads: UTF-8 decoding, packing glyphs into an atlas, growing
// their outlines, breaking lines, and finally labels on a canvas. The lower-level tests call those
// functions directly, with a font library of their own where glyphs are needed. The label tests
// build a scene, run frames and then measure or count the quads of the last overlay. These
// messages feed the packing test, and the first one is also the text that gets wrapped.
const char* const kMessages[] = {
    "You Don't Cross Any CheckPoint Or Maybe You Don't Have Enough Coins.",
    "You Don't Have Enough Coins To Skip Level.",
    "Completed",
    "Not Completed",
    "0123456789/.:+",
};

// Tells whether a glyph's box in the atlas holds any ink. The index has no factor of four because
// the atlas keeps one coverage byte per pixel. An empty box gives false.
bool coveredSomewhere(const sl::GlyphAtlas& atlas, const sl::PixelBox& box) {
    const sl::Texture& t = atlas.texture();
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (t.rgba[static_cast<size_t>(y) * t.width + x] > 0) return true;
        }
    }
    return false;
}

TEST(GlyphAtlas, HoldsEveryCharacterOfTheGamesMessages) {
    sl::FontLibrary fonts;
    for (float size : {24.0f, 48.0f}) {
        sl::GlyphAtlas* atlas = fonts.atlas(sl::FontLibrary::kDefaultFont, size);
        ASSERT_NE(atlas, nullptr) << "the DejaVu fonts are a dependency of the game";
        for (const char* message : kMessages) {
            // Casting a char straight to a code point works because the messages are plain ASCII;
            // other text would have to go through decodeUtf8 first.
            for (char c : std::string(message)) {
                SCOPED_TRACE(std::string("character '") + c + "' at " + std::to_string(size));
                // Asking for the glyph is what packs it, so this has to come before the contains
                // check.
                const sl::Glyph* g = atlas->glyph(static_cast<char32_t>(c));
                ASSERT_NE(g, nullptr);
                ASSERT_TRUE(atlas->contains(static_cast<char32_t>(c))) << "packed on first use";
                EXPECT_GT(g->advance, 0.0f);
                // A space moves the pen but has no ink, so the image checks do not apply to it.
                if (c == ' ') continue;
                EXPECT_GT(g->fill.width, 0);
                EXPECT_TRUE(coveredSomewhere(*atlas, g->fill));
                EXPECT_GT(g->outline.width, g->fill.width) << "the outline image is the glyph grown";
            }
        }
    }
}

TEST(GlyphAtlas, AddsOtherCharactersOnFirstUseAndStandsInForMissingOnes) {
    sl::FontLibrary fonts;
    sl::GlyphAtlas& atlas = *fonts.atlas(sl::FontLibrary::kDefaultFont, 32);
    // Taken before the new glyph is requested, so the later comparison shows that packing raised
    // it.
    const auto version = atlas.texture().version;
    EXPECT_FALSE(atlas.contains(U'é'));
    const sl::Glyph* e = atlas.glyph(U'é');
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->fill.width, 0);
    EXPECT_GT(atlas.texture().version, version) << "the renderer must upload the new glyph";

    const sl::Glyph* missing = atlas.glyph(U'\U000F0000');  // a private-use character no font has
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->fill.x, atlas.glyph(U'?')->fill.x);
}

TEST(GlyphAtlas, SizesSharingAFontFileKeepTheirOwnSize) {
    // Every size of a file draws from one shared face; packing characters at
    // two sizes in turn must give each its own size, as a size opened alone does.
    sl::FontLibrary shared;
    sl::GlyphAtlas& small = *shared.atlas(sl::FontLibrary::kDefaultFont, 16);
    sl::GlyphAtlas& large = *shared.atlas(sl::FontLibrary::kDefaultFont, 64);
    for (char32_t c : std::u32string(U"MgWy")) {
        SCOPED_TRACE(static_cast<char>(c));
        // Copies, so that packing further characters cannot alter the values being compared.
        const sl::Glyph s = *small.glyph(c);
        const sl::Glyph l = *large.glyph(c);
        // A fresh library opens the file at size 16 alone, so no other size can have influenced
        // the expected glyph.
        sl::FontLibrary alone;
        const sl::Glyph expected = *alone.atlas(sl::FontLibrary::kDefaultFont, 16)->glyph(c);
        EXPECT_EQ(s.fill.width, expected.fill.width);
        EXPECT_EQ(s.fill.height, expected.fill.height);
        EXPECT_FLOAT_EQ(s.advance, expected.advance);
        // 64 is four times 16. Asking for more than three times leaves room for rounding to whole
        // pixels: a 12 pixel letter should grow to about 48, and 36 is the bound.
        EXPECT_GT(l.fill.height, 3 * s.fill.height);
    }
    EXPECT_LT(small.metrics().lineHeight, large.metrics().lineHeight / 3.0f);
}

TEST(GlyphAtlas, OutlineGrowsARoundRim) {
    const std::vector<std::uint8_t> dot{255};
    const int r = 3;
    // The result is r pixels larger on every side, so a single pixel becomes a 7 x 7 image with
    // the dot at (3, 3).
    const auto grown = sl::growCoverage(dot, 1, 1, r);
    const int w = 1 + 2 * r;
    auto at = [&](int x, int y) { return grown[static_cast<size_t>(y) * w + x]; };
    EXPECT_EQ(at(r, r), 255);
    EXPECT_EQ(at(1, r), 255) << "full strength inside the radius";
    // Strength falls off as r + 0.5 - distance, clamped to 0..1. At distance 3 that is 0.5, or
    // about 128; at distance 2 it is already full, and the corner at about 4.24 gets nothing.
    EXPECT_NEAR(at(0, r), 128, 1) << "a soft edge at the radius";
    EXPECT_EQ(at(0, 0), 0) << "corners stay empty: the rim is round";
}

TEST(GlyphAtlas, OutlineOfASolidShapeMatchesSplattingEveryPixel) {
    // A filled disc with soft edges and a hole: interior pixels are skipped by
    // the fast path, which must not change a single value.
    const int w = 40, h = 36, r = 4;
    std::vector<std::uint8_t> shape(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(x - 19.5f, y - 17.5f);
            const float hole = std::hypot(x - 24.0f, y - 12.0f);
            // The first factor is 1 up to 14 pixels from the disc's centre and 0 from 15 on. The
            // second is 0 within 3 pixels of the hole's centre and 1 from 4 on. Partial coverage
            // therefore appears on the outer rim as well as around the hole.
            float c = std::clamp(15.0f - d, 0.0f, 1.0f) * std::clamp(hole - 3.0f, 0.0f, 1.0f);
            shape[static_cast<size_t>(y) * w + x] = static_cast<std::uint8_t>(c * 255.0f + 0.5f);
        }
    }
    const auto fast = sl::growCoverage(shape, w, h, r);
    // Reference: every covered pixel splats the brush.
    const int ow = w + 2 * r, oh = h + 2 * r;
    std::vector<std::uint8_t> reference(static_cast<size_t>(ow) * oh, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t c = shape[static_cast<size_t>(y) * w + x];
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    // The brush is full up to distance 3.5, half at 4 and empty from 4.5, which
                    // makes it round although the loops visit a square.
                    const float weight = std::clamp(r + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    // Shifting by r keeps the index in range: at x = 0 and dx = -4 it lands in
                    // column 0.
                    auto& o = reference[static_cast<size_t>(y + r + dy) * ow + x + r + dx];
                    // Overlapping splats keep the strongest value instead of adding up, so the
                    // order of visiting pixels does not matter.
                    o = std::max(o, static_cast<std::uint8_t>(c * weight + 0.5f));
                }
            }
        }
    }
    EXPECT_EQ(fast, reference);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(sl::decodeUtf8("A\xC3\xA9+"), U"A\u00E9+");
    EXPECT_EQ(sl::decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(sl::decodeUtf8("a\xC3"), U"a\uFFFD") << "cut short";
    // The bad byte is replaced by itself and decoding resumes at the next one, so the z survives.
    EXPECT_EQ(sl::decodeUtf8("\xFFz"), U"\uFFFDz");
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidthAndKeepsNewlines) {
    sl::FontLibrary fonts;
    sl::GlyphAtlas& atlas = *fonts.atlas(sl::FontLibrary::kDefaultFont, 32);
    const std::u32string message = sl::decodeUtf8(kMessages[0]);
    // Zero widths turn wrapping off, which gives the length of the whole message on one line.
    const sl::TextBlock oneLine = sl::layoutText(atlas, message, 0, 0, sl::HorizontalAlign::Left);
    EXPECT_EQ(oneLine.lineCount, 1);

    // At 45% of the full length at least three lines are needed, since two hold at most 90%.
    // Breaking at spaces leaves lines partly empty, so a fourth is allowed.
    const float width = oneLine.width * 0.45f;
    const sl::TextBlock wrapped = sl::layoutText(atlas, message, width, width, sl::HorizontalAlign::Left);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.lineCount, 4);
    EXPECT_LE(wrapped.width, width);
    // Spaces inside a line still count as glyphs; with three lines, two are missing from the
    // total.
    EXPECT_EQ(wrapped.glyphs.size(), message.size() - static_cast<size_t>(wrapped.lineCount - 1))
        << "the space at each break is dropped";

    const sl::TextBlock lines = sl::layoutText(atlas, U"Not\nCompleted", 0, 0, sl::HorizontalAlign::Left);
    EXPECT_EQ(lines.lineCount, 2);
    // The newline makes no glyph, so index 3 is the C that opens the second line. Pen y grows
    // downwards.
    EXPECT_NEAR(lines.glyphs[3].pen.y - lines.glyphs[0].pen.y, atlas.metrics().lineHeight, 1e-3);
}

// The window-pixel bounds of every quad a label drew.
sl::Rect drawnBounds(const sl::Overlay& overlay) {
    // Starts inside out so that the first quad sets both corners; with no quads it stays that way.
    sl::Rect r{Vec2(1e9f), Vec2(-1e9f)};
    for (const auto& q : overlay.quads()) {
        r.min = glm::min(r.min, q.min);
        r.max = glm::max(r.max, q.max);
    }
    return r;
}

TEST(Text, LabelsAlignInsideTheirBox) {
    struct Case {
        sl::HorizontalAlign h;
        sl::VerticalAlign v;
    };
    // Three pairings are enough to use every horizontal and every vertical alignment once.
    for (Case c : {Case{sl::HorizontalAlign::Left, sl::VerticalAlign::Top},
                   Case{sl::HorizontalAlign::Centre, sl::VerticalAlign::Middle},
                   Case{sl::HorizontalAlign::Right, sl::VerticalAlign::Bottom}}) {
        // A new scene for each case keeps the overlay free of anything but this label.
        UiScene scene;
        sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
        sl::Text& label = ui::createLabel(scene.engine, canvas, "Timer", "12:34", {Anchor::Centre, {0, 0}, {600, 200}}, 40);
        // An outline would widen the drawn bounds; without it they are those of the letters.
        label.setOutline(false);
        label.setAlignment(c.h, c.v);
        scene.frames();
        const sl::Rect box = label.gameObject().getComponent<sl::RectTransform>()->windowRect();
        const sl::Rect ink = drawnBounds(scene.ui.lastOverlay());
        SCOPED_TRACE(static_cast<int>(c.h));
        // Sideways the glyph images may overhang the box by up to 4 pixels; vertically they must
        // stay inside it.
        EXPECT_GE(ink.min.x, box.min.x - 4);
        EXPECT_LE(ink.max.x, box.max.x + 4);
        EXPECT_GE(ink.min.y, box.min.y);
        EXPECT_LE(ink.max.y, box.max.y);
        // Side bearings and the space above the digits leave a little room at the edges.
        switch (c.h) {
            case sl::HorizontalAlign::Left: EXPECT_LT(ink.min.x - box.min.x, 8); break;
            case sl::HorizontalAlign::Centre: EXPECT_NEAR(ink.centre().x, box.centre().x, 3); break;
            case sl::HorizontalAlign::Right: EXPECT_LT(box.max.x - ink.max.x, 8); break;
        }
        switch (c.v) {
            case sl::VerticalAlign::Top: EXPECT_LT(ink.min.y - box.min.y, 16); break;
            case sl::VerticalAlign::Middle: EXPECT_NEAR(ink.centre().y, box.centre().y, 6); break;
            case sl::VerticalAlign::Bottom: EXPECT_LT(box.max.y - ink.max.y, 16); break;
        }
    }
}

TEST(Text, OutlineAndShadowAddALayerEach) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::Text& label = ui::createLabel(scene.engine, canvas, "Result", "Completed", {Anchor::Centre, {0, 0}, {600, 100}});
    const size_t letters = 9;
    // One label goes through all four states, so the last step also shows that turning the outline
    // off removes its layer.
    const std::pair<bool, bool> layers[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (auto [outline, shadow] : layers) {
        label.setOutline(outline);
        label.setShadow(shadow);
        scene.frames();
        // A layer is one quad per letter, giving 9, 18, 27 and 18 in turn.
        const size_t expected = letters * (1 + (outline ? 1 : 0) + (shadow ? 1 : 0));
        EXPECT_EQ(scene.ui.lastOverlay().quads().size(), expected) << outline << shadow;
    }
    // Drawn bottom to top: shadow, outline, then the white letters.
    const auto& quads = scene.ui.lastOverlay().quads();
    EXPECT_EQ(quads.back().color, label.color());
}

TEST(Text, GlyphsFollowTheWindowScale) {
    float heights[2] = {};
    int i = 0;
    // The second window is 1.5 times the first in both directions, so the same canvas units cover
    // 1.5 times the pixels.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(1920, 1080)}) {
        UiScene scene(screen);
        sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
        ui::createLabel(scene.engine, canvas, "Coins", "888", {Anchor::Centre, {0, 0}, {400, 100}}, 40).setOutline(false);
        scene.frames();
        heights[i++] = drawnBounds(scene.ui.lastOverlay()).height();
    }
    EXPECT_NEAR(heights[1] / heights[0], 1.5f, 0.05f);
}

TEST(Text, SetTextChangesWhatIsDrawn) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::Text& label = ui::createLabel(scene.engine, canvas, "highscoretext", "0", {Anchor::Centre, {0, 0}, {400, 100}});
    label.setOutline(false);
    scene.frames();
    EXPECT_EQ(scene.ui.lastOverlay().quads().size(), 1u);
    // The stored text changes at once; the quads follow with the next frame, one per digit.
    label.setText("1500");
    EXPECT_EQ(label.text(), "1500");
    scene.frames();
    EXPECT_EQ(scene.ui.lastOverlay().quads().size(), 4u);
}

}  // namespace
