/*
 * Paints textures pixel by pixel from formulas, so the same arguments give the same picture. Each
 * maker gets a blank texture, works out a colour for every pixel and writes it through put(),
 * which clamps to bytes. The irregular patterns rest on tiledNoise(), which blends hashed lattice
 * values and wraps at the texture's edge. The sand texture is a second pass over a finished noise
 * texture.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// The clamp is needed because brightness factors can push a channel above 1, which would wrap in a
// byte. 0.5 becomes 127.5 and rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void put(Texture& t, int x, int y, const Vec4& c) { t.setPixel(x, y, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }

// At least 1x1, which also keeps the makers' divisions by width and height away from zero.
std::shared_ptr<Texture> blank(const char* name, int w, int h) {
    return std::make_shared<Texture>(name, std::max(w, 1), std::max(h, 1));
}

// Integer hash to [0, 1): deterministic, platform-independent.
float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so overflow here is part of the mixing.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result is 16777215 / 16777216 and never rounds
    // up to 1.
    return static_cast<float>(h & 0xffffffu) / 16777216.0f;
}

// Smooth value noise on a lattice of `period` cells that wraps, so it tiles.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    // floor, unlike a cast, rounds negative coordinates down too, so the fractions below stay in 0
    // to 1.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    auto lattice = [&](int i, int j) {
        // Adding period before the second modulo handles negative indices. With period 6, index 6
        // becomes 0 and -1 becomes 5, so the last cell blends into the first.
        const auto wi = static_cast<std::uint32_t>(((i % period) + period) % period);
        const auto wj = static_cast<std::uint32_t>(((j % period) + period) % period);
        return hash01(wi, wj, seed);
    };
    // This curve is flat at both ends, so the slope does not jump at cell borders and the lattice
    // stays hidden.
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = glm::mix(lattice(xi, yi), lattice(xi + 1, yi), sx);
    const float bottom = glm::mix(lattice(xi, yi + 1), lattice(xi + 1, yi + 1), sx);
    return glm::mix(top, bottom, sy);
}

// Two octaves of tiling noise over a texture of `size` pixels, in [0, 1].
float tiledNoise(int x, int y, int size, int cells, std::uint32_t seed) {
    // Scales a full width to exactly `cells` lattice cells, the period at which the noise wraps.
    const float s = static_cast<float>(cells) / static_cast<float>(size);
    const float n1 = valueNoise(static_cast<float>(x) * s, static_cast<float>(y) * s, cells, seed);
    // Coordinates and period double together, so this finer layer tiles as well. The weights 0.7
    // and 0.3 add up to 1 and keep the sum in range.
    const float n2 = valueNoise(static_cast<float>(x) * s * 2.0f, static_cast<float>(y) * s * 2.0f, cells * 2, seed + 1);
    return n1 * 0.7f + n2 * 0.3f;
}

// Seven-segment layout of each digit: segments a (top), b (top right),
// c (bottom right), d (bottom), e (bottom left), f (top left), g (middle).
constexpr std::uint8_t kDigitSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

bool insideRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // Finds the nearest point of the rectangle shrunk by r; anything within r of it is inside. r
    // may be at most half the shorter side, or the clamp bounds cross.
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r && x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// `digit` indexes the table unchecked, so the caller must keep it in 0 to 9.
bool onDigit(int digit, float u, float v) {
    // u, v in [0, 1] over the digit's cell; segments are rounded bars.
    const std::uint8_t segments = kDigitSegments[digit];
    const float t = 0.09f;  // half thickness of a bar
    struct Bar {
        float x0, y0, x1, y1;
    };
    // Bar s belongs to bit s of the mask, so this order must stay in step with segments a to g. y
    // grows downwards.
    const Bar bars[7] = {
        {0.2f, 0.1f, 0.8f, 0.1f}, {0.8f, 0.1f, 0.8f, 0.5f}, {0.8f, 0.5f, 0.8f, 0.9f}, {0.2f, 0.9f, 0.8f, 0.9f},
        {0.2f, 0.5f, 0.2f, 0.9f}, {0.2f, 0.1f, 0.2f, 0.5f}, {0.2f, 0.5f, 0.8f, 0.5f},
    };
    for (int s = 0; s < 7; ++s) {
        if (!(segments & (1u << s))) continue;
        const Bar& b = bars[s];
        const Vec2 a(b.x0, b.y0), d(b.x1 - b.x0, b.y1 - b.y0), p(u, v);
        // Position of the nearest point along the bar; clamping it to the bar's ends is what
        // rounds them. No bar has zero length, so the division holds.
        const float h = std::clamp(glm::dot(p - a, d) / glm::dot(d, d), 0.0f, 1.0f);
        if (glm::length(p - a - d * h) <= t) return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<Texture> makeStripesTexture(int size, const Vec4& a, const Vec4& b, int count, bool vertical) {
    auto tex = blank("Stripes", size, size);
    count = std::max(count, 1);
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            const int along = vertical ? x : y;
            // `count` is the number of colour pairs: at size 64 and count 4, bands are 64 / 8 = 8
            // pixels wide. Multiplying before dividing spreads any remainder over the bands.
            put(*tex, x, y, (along * count * 2 / tex->width) % 2 == 0 ? a : b);
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeChecksTexture(int size, const Vec4& a, const Vec4& b, int cells) {
    auto tex = blank("Checks", size, size);
    cells = std::max(cells, 1);
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            // Cell indices by integer division: at size 64 with 4 cells, x = 20 falls in cell 1.
            // An even `cells` lets the colours alternate across the tiled edge too.
            const int cx = x * cells / tex->width, cy = y * cells / tex->height;
            put(*tex, x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeFlamesTexture(int size, const Vec4& base, const Vec4& core, const Vec4& tip,
                                           std::uint32_t seed) {
    auto tex = blank("Flames", size, size);
    const float s = static_cast<float>(tex->width);
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            const float u = static_cast<float>(x) / s;
            const float height = 1.0f - static_cast<float>(y) / s;  // 0 at the bottom edge
            // Tongues: a wavy ceiling whose height varies across, wrapped so it tiles.
            const float wave = 0.5f + 0.5f * std::sin(u * 2.0f * kPi * 5.0f);
            const float wobble = tiledNoise(x, y, tex->width, 6, seed);
            // Squaring the wave narrows the tongues. The ceiling lies between 0.25 and 0.9, so the
            // division below is sound and the top tenth keeps the base colour.
            const float ceiling = 0.25f + 0.45f * wave * wave + 0.2f * wobble;
            if (height < ceiling) {
                const float heat = height / ceiling;  // 0 at the root, 1 at the tip
                // The lower 45 percent is pure core colour, then it fades: heat 0.725 is halfway
                // to the tip colour.
                put(*tex, x, y, heat < 0.45f ? core : glm::mix(core, tip, (heat - 0.45f) / 0.55f));
            } else {
                put(*tex, x, y, base);
            }
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeCamouflageTexture(int size, const std::vector<Vec4>& palette, std::uint32_t seed) {
    auto tex = blank("Camouflage", size, size);
    // An empty palette gets one green, since the lookup below needs at least one colour.
    const std::vector<Vec4> colors = palette.empty() ? std::vector<Vec4>{Vec4(0.3f, 0.4f, 0.2f, 1.0f)} : palette;
    const auto count = static_cast<float>(colors.size());
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            const float n = tiledNoise(x, y, tex->width, 5, seed);
            // Stretch the noise so each colour gets a fair share of blotches.
            const float stretched = std::clamp((n - 0.2f) / 0.6f, 0.0f, 0.9999f);
            // The 0.9999 limit keeps the index below the count: with 4 colours, 3.9996 becomes 3.
            // Noise of 0.5 picks index 2.
            put(*tex, x, y, colors[static_cast<size_t>(stretched * count)]);
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeNumberTexture(int size, int digit, const Vec4& plate, const Vec4& ink) {
    auto tex = blank("Number", size, size);
    tex->repeat = false;
    const float s = static_cast<float>(tex->width);
    // Transparent pixels keep the plate's colour, so filtering at the rim does not mix in a
    // foreign one.
    const Vec4 clear(plate.r, plate.g, plate.b, 0.0f);
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            // Sampling at pixel centres keeps the plate symmetrical.
            const float u = (static_cast<float>(x) + 0.5f) / s, v = (static_cast<float>(y) + 0.5f) / s;
            Vec4 c = clear;
            if (insideRoundedRect(u, v, 0.04f, 0.04f, 0.96f, 0.96f, 0.16f)) {
                // The inner shape is inset by 0.09 against 0.04, which leaves a border 0.05 of the
                // texture wide.
                const bool border = !insideRoundedRect(u, v, 0.09f, 0.09f, 0.91f, 0.91f, 0.12f);
                c = border ? ink : plate;
                // The range test must come before onDigit(); other values leave the plate blank.
                // The digit's cell spans u 0.2 to 0.8 and v 0.14 to 0.86.
                if (!border && digit >= 0 && digit <= 9 && onDigit(digit, (u - 0.2f) / 0.6f, (v - 0.14f) / 0.72f)) {
                    c = ink;
                }
            }
            put(*tex, x, y, c);
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeGradientTexture(int width, int height, const Vec4& top, const Vec4& bottom) {
    auto tex = blank("Gradient", width, height);
    tex->repeat = false;
    for (int y = 0; y < tex->height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a single row gets `top`.
        const float t = tex->height > 1 ? static_cast<float>(y) / static_cast<float>(tex->height - 1) : 0.0f;
        const Vec4 c = glm::mix(top, bottom, t);
        for (int x = 0; x < tex->width; ++x) put(*tex, x, y, c);
    }
    return tex;
}

std::shared_ptr<Texture> makeNoiseTexture(int size, const Vec4& base, float variation, float grain, std::uint32_t seed) {
    auto tex = blank("Noise", size, size);
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            // Centred on zero, so after the doubling below the brightness swings by up to
            // `variation` either way: 0.12 gives 0.88 to 1.12.
            const float n = tiledNoise(x, y, tex->width, 8, seed) - 0.5f;
            // The speck is hashed per pixel without blending, and its separate seed keeps it
            // independent of the blotches.
            const float speck = grain > 0.0f ? (hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 9) - 0.5f) * grain : 0.0f;
            const float k = 1.0f + n * 2.0f * variation + speck;
            // One factor for all three channels shifts brightness and leaves alpha alone.
            put(*tex, x, y, Vec4(Vec3(base) * k, base.a));
        }
    }
    return tex;
}

std::shared_ptr<Texture> makeSandTexture(int size, std::uint32_t seed) {
    auto tex = makeNoiseTexture(size, Vec4(0.93f, 0.76f, 0.5f, 1.0f), 0.12f, 0.12f, seed);
    tex->name = "Sand";
    // Wind ripples: a gentle wave across, whole periods so it still tiles.
    for (int y = 0; y < tex->height; ++y) {
        for (int x = 0; x < tex->width; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(tex->width);
            const float v = static_cast<float>(y) / static_cast<float>(tex->height);
            // Six whole periods run down the texture, and the sideways bend completes one period
            // across it. Brightness moves between 0.94 and 1.06.
            const float ripple = 1.0f + 0.06f * std::sin(2.0f * kPi * (6.0f * v + std::sin(2.0f * kPi * u) * 0.3f));
            const size_t i = (static_cast<size_t>(y) * tex->width + x) * 4;
            // Stops before the fourth byte, so alpha stays as it was.
            for (int c = 0; c < 3; ++c) {
                tex->rgba[i + c] = toByte(static_cast<float>(tex->rgba[i + c]) / 255.0f * ripple);
            }
        }
    }
    return tex;
}

}  // namespace sl
