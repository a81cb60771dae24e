// The icon is one picture at every size and in the SVG: the game's bike over
// its canyon, on a tile with transparent corners.
#include "game/content/IconArt.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Texture.h"
#include "game/content/PosterArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

// Channels are ints, not bytes, so differences can go negative and sums over many pixels can pass
// 255.
struct Pixel {
    int r, g, b, a;
};

Pixel at(const sl::Texture& t, int x, int y) {
    // Rows lie one after another, four bytes a pixel: in a 48-wide texture (3, 2) starts at (2 *
    // 48 + 3) * 4 = 396. Nothing checks x and y, so callers stay inside the texture.
    const size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
    return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2], t.rgba[i + 3]};
}

class IconArtTest : public ::testing::Test {
protected:
    IconArtTest() {
        engine.addSystem(std::make_unique<sl::MaterialRegistry>());
        art = makeGameIconArt(engine);
    }
    sl::Engine engine;
    IconArt art;
};

TEST_F(IconArtTest, EverySizeIsATileWithTransparentCornersAndTheBikeUponIt) {
    // Built from no shapes of the game's, this is the bare tile that the full icon is compared
    // with.
    const IconArt backdrop = makeIconArt({});
    for (const int size : {48, 64, 128, 256}) {
        const auto icon = rasterIcon(art, size);
        ASSERT_EQ(icon->width, size);
        ASSERT_EQ(icon->height, size);
        for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
            EXPECT_EQ(at(*icon, x, y).a, 0) << size << " corner " << x << "," << y;
        }
        EXPECT_EQ(at(*icon, size / 2, size / 2).a, 255) << size;
        // The bike covers a good part of the tile: drawn, in view, not a speck.
        const auto bare = rasterIcon(backdrop, size);
        int changed = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel p = at(*icon, x, y), q = at(*bare, x, y);
                // The comparison binds last, so each pixel adds 0 or 1: channel differences of 10,
                // 10 and 10 do not count, 10, 10 and 11 do.
                changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            }
        }
        // At size 48, of 2304 pixels, more than 384 and fewer than 1536 must change.
        EXPECT_GT(changed, size * size / 6) << size;
        EXPECT_LT(changed, size * size * 2 / 3) << size;
    }
}

TEST_F(IconArtTest, TheSmallSizesAreTheLargeOneScaledDown) {
    const auto large = rasterIcon(art, 256), small = rasterIcon(art, 64);
    double difference = 0.0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Each small pixel stands for a 4 by 4 block of the large icon, as 256 / 64 =
                    // 4.
                    const Pixel p = at(*large, x * 4 + sx, y * 4 + sy);
                    // Premultiplied, as the edges blend.
                    sum[0] += p.r * p.a / 255, sum[1] += p.g * p.a / 255, sum[2] += p.b * p.a / 255, sum[3] += p.a;
                }
            }
            const Pixel s = at(*small, x, y);
            // Sums over 16 pixels become means, set against the small pixel premultiplied the same
            // way. A block half opaque at red 255 gives 8 * 255 / 16 = 127, as does a small pixel
            // of red 255 and alpha 127.
            difference += std::abs(sum[0] / 16 - s.r * s.a / 255) + std::abs(sum[1] / 16 - s.g * s.a / 255) +
                          std::abs(sum[2] / 16 - s.b * s.a / 255) + std::abs(sum[3] / 16 - s.a);
        }
    }
    EXPECT_LT(difference / (64 * 64 * 4), 4.0) << "mean difference per channel, of 255";
}

TEST_F(IconArtTest, TheSvgDrawsEveryShapeInsideItsSquare) {
    const std::string svg = iconSvg(art);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("clip-path=\"url(#tile)\""), std::string::npos);
    size_t paths = 0;
    for (size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) ++paths;
    EXPECT_EQ(paths, art.shapes.size());
    // Every number of every path lies in the 256-unit square.
    size_t checked = 0;
    for (size_t at = svg.find(" d=\"M"); at != std::string::npos; at = svg.find(" d=\"M", at + 1)) {
        // Skips the five characters matched and stops before the closing Z, leaving only the
        // coordinates.
        std::istringstream numbers(svg.substr(at + 5, svg.find('Z', at) - at - 5));
        for (double v; numbers >> v; ++checked) {
            EXPECT_GE(v, -1.0) << svg.substr(at, 80);
            EXPECT_LE(v, 257.0) << svg.substr(at, 80);
        }
    }
    // Reading ends at the first text that is not a number, so this count keeps the range checks
    // from passing on few or no values.
    EXPECT_GT(checked, art.shapes.size() * 6);
}

}  // namespace
