#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kInitialHeight = 128;
constexpr int kMaxHeight = 8192;
// Empty pixels around every image so filtering never reads a neighbour.
constexpr int kPadding = 2;
// Outline thickness as a share of the font size: about 1/12 reads well over the 3D view.
constexpr float kOutlineShare = 0.085f;
constexpr char32_t kMissingGlyph = U'?';
}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<GlyphSource> source, std::string name)
    : source_(std::move(source)),
      pixelSize_(source_->pixelSize()),
      metrics_(source_->metrics()),
      outlineRadius_(std::max(1, static_cast<int>(std::lround(pixelSize_ * kOutlineShare)))),
      texture_(std::move(name), kAtlasWidth, kInitialHeight, TextureFormat::Alpha8) {
    texture_.repeat = false;
    texture_.smooth = true;
}

const Glyph* GlyphAtlas::glyph(char32_t character) {
    if (auto it = glyphs_.find(character); it != glyphs_.end()) return &it->second;
    return pack(character);
}

const Glyph* GlyphAtlas::pack(char32_t character) {
    std::optional<RasterGlyph> raster = source_->render(character);
    if (!raster) {
        if (character == kMissingGlyph) return nullptr;
        const Glyph* standIn = glyph(kMissingGlyph);
        if (!standIn) return nullptr;
        Glyph copy = *standIn;
        copy.character = character;
        return &glyphs_.emplace(character, copy).first->second;
    }
    Glyph g;
    g.character = character;
    g.left = raster->left;
    g.top = raster->top;
    g.advance = raster->advance;
    if (raster->width > 0 && raster->height > 0) {
        const int r = outlineRadius_;
        const std::vector<std::uint8_t> grown = growCoverage(raster->coverage, raster->width, raster->height, r);
        g.fill = reserve(raster->width, raster->height);
        g.outline = reserve(raster->width + 2 * r, raster->height + 2 * r);
        blit(g.fill, raster->coverage);
        blit(g.outline, grown);
        ++texture_.version;
    }
    return &glyphs_.emplace(character, g).first->second;
}

PixelBox GlyphAtlas::reserve(int width, int height) {
    if (shelfX_ + width + kPadding > kAtlasWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const int needed = shelfY_ + height + kPadding;
    if (needed > texture_.height) {
        int grown = texture_.height;
        while (grown < needed) grown *= 2;
        if (grown > kMaxHeight) {
            logWarn("Interface text: glyph atlas '{}' is full; further characters will be blank", texture_.name);
            return {};
        }
        // Rows run top to bottom, so growing downwards only appends transparent rows.
        texture_.rgba.resize(static_cast<size_t>(kAtlasWidth) * grown, 0);
        texture_.height = grown;
    }
    const PixelBox box{shelfX_ + kPadding, shelfY_ + kPadding, width, height};
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height);
    return box;
}

void GlyphAtlas::blit(const PixelBox& box, const std::vector<std::uint8_t>& coverage) {
    if (box.width == 0) return;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const size_t dst = static_cast<size_t>(box.y + y) * kAtlasWidth + box.x + x;
            texture_.rgba[dst] = coverage[static_cast<size_t>(y) * box.width + x];
        }
    }
}

Vec2 GlyphAtlas::uvMin(const PixelBox& box) const {
    return {static_cast<float>(box.x) / texture_.width, static_cast<float>(box.y) / texture_.height};
}

Vec2 GlyphAtlas::uvMax(const PixelBox& box) const {
    return {static_cast<float>(box.x + box.width) / texture_.width,
            static_cast<float>(box.y + box.height) / texture_.height};
}

std::vector<std::uint8_t> growCoverage(const std::vector<std::uint8_t>& coverage, int width, int height, int radius) {
    const int outW = width + 2 * radius;
    const int outH = height + 2 * radius;
    std::vector<std::uint8_t> out(static_cast<size_t>(outW) * outH, 0);
    // The brush: weight 1 inside the radius, fading over the last pixel for a smooth rim.
    const int span = 2 * radius + 1;
    std::vector<float> brush(static_cast<size_t>(span) * span);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            brush[static_cast<size_t>(dy + radius) * span + dx + radius] = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
        }
    }
    // Splat only covered pixels: most of a glyph's box is empty. A fully covered
    // pixel whose four neighbours are fully covered adds nothing either: for any
    // point of its brush, the neighbour one step towards that point is nearer
    // and so already gives it at least as much (the pixel itself still gets its full value). Large letters are mostly such
    // interior, so this keeps big outlined text cheap to rasterise.
    auto full = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && coverage[static_cast<size_t>(y) * width + x] == 255;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t c = coverage[static_cast<size_t>(y) * width + x];
            if (c == 0) continue;
            if (c == 255 && full(x - 1, y) && full(x + 1, y) && full(x, y - 1) && full(x, y + 1)) {
                out[static_cast<size_t>(y + radius) * outW + x + radius] = 255;  // its own centre
                continue;
            }
            for (int dy = 0; dy < span; ++dy) {
                std::uint8_t* row = &out[static_cast<size_t>(y + dy) * outW + x];
                const float* weights = &brush[static_cast<size_t>(dy) * span];
                for (int dx = 0; dx < span; ++dx) {
                    const auto v = static_cast<std::uint8_t>(c * weights[dx] + 0.5f);
                    if (v > row[dx]) row[dx] = v;
                }
            }
        }
    }
    return out;
}

}  // namespace sl
