/*
 * Turns the name of a look into a texture. A request is matched against a fixed table that pairs
 * names with small painter functions. A painter either works out a colour for each pixel through
 * `painted`, or takes a picture from one of the engine's generators and renames it through
 * `named`. Nothing is cached here, so asking twice for a look paints it twice. The padlock icon
 * shares the pixel loop but stands outside the table, so it can't be asked for by name.
 */
#include "game/content/GarageTextures.h"

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture.h"
#include "game/content/BikeSpecs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace garagelooks {

namespace {

using sl::Vec4;

constexpr int kSize = 128;
constexpr int kIconSize = 64;

// Clamps first, so colour sums that run past 1 saturate instead of wrapping round in eight bits.
// Rounds to nearest: 0.5 gives 127.5, which becomes 128.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Scales the colour but leaves alpha alone, so darkening a paint doesn't make it see-through.
// Factors above 1 are allowed; each channel stops at 1.
Vec4 shade(const Vec4& c, float factor) { return Vec4(glm::clamp(glm::vec3(c) * factor, 0.0f, 1.0f), c.a); }

// A texture of `size` whose pixel at texture coordinates (u, v), both 0..1 with
// v = 0 the top row, is `colour(u, v)`.
std::shared_ptr<sl::Texture> painted(std::string name, int size, const std::function<Vec4(float, float)>& colour) {
    auto t = std::make_shared<sl::Texture>(std::move(name), size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres: with 128 pixels, u runs from 0.0039 to 0.9961 and never
            // reaches 0 or 1. The patterns then come out symmetrical about the middle, and a cell
            // index such as `u * 16` stays at 15 or below.
            const Vec4 c = colour((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            t->setPixel(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        }
    }
    return t;
}

// Renames the texture in place and returns the same object. The generators used below are given no
// name, so this is how their pictures come to carry the look's name.
std::shared_ptr<sl::Texture> named(std::shared_ptr<sl::Texture> t, std::string name) {
    t->name = std::move(name);
    return t;
}

// Factory gloss: the colour lighter at the top, a soft highlight band, darker below.
std::shared_ptr<sl::Texture> gloss(std::string name, const Vec4& c) {
    return painted(std::move(name), kSize, [c](float, float v) {
        // A bell curve centred at v = 0.28, adding 0.18 at its peak and about 0.066 at a distance
        // of 0.07 either way.
        const float band = std::exp(-std::pow((v - 0.28f) / 0.07f, 2.0f)) * 0.18f;
        // The factor falls from 1.15 at the top to 0.8 at the bottom. The band is added after
        // `shade` has clamped, so a bright paint can pass 1 here; `byte` cuts it back. Its alpha
        // term is 0 to keep the paint's own opacity.
        return shade(c, 1.15f - 0.35f * v) + Vec4(band, band, band, 0.0f);
    });
}

// Two racing stripes down the middle with thin pinstripes beside them.
std::shared_ptr<sl::Texture> racing(std::string name, const Vec4& base, const Vec4& stripe) {
    return painted(std::move(name), kSize, [base, stripe](float u, float v) {
        // Distance from the centre line, so one test draws both sides. The wide stripes cover u =
        // 0.34 to 0.46 and 0.54 to 0.66, with base colour between them; the pinstripes lie at
        // 0.275 to 0.3 and 0.7 to 0.725.
        const float d = std::abs(u - 0.5f);
        const bool wide = d > 0.04f && d < 0.16f;
        const bool pin = d > 0.2f && d < 0.225f;
        return shade(wide || pin ? stripe : base, 1.1f - 0.25f * v);
    });
}

// Diagonal bands, as a zebra or hazard livery.
std::shared_ptr<sl::Texture> diagonal(std::string name, const Vec4& a, const Vec4& b, int bands) {
    return painted(std::move(name), kSize, [a, b, bands](float u, float v) {
        // Two bands make one period, so 6 bands give 3 periods across the texture. Keep `bands`
        // even: an odd count ends on half a period, and the pattern would show a seam where the
        // texture wraps.
        const float t = (u + v) * static_cast<float>(bands) * 0.5f;
        return t - std::floor(t) < 0.5f ? a : b;
    });
}

// A woven carbon look: small offset checks with a sheen.
std::shared_ptr<sl::Texture> carbon(std::string name, const Vec4& dark, const Vec4& light) {
    return painted(std::move(name), kSize, [dark, light](float u, float v) {
        // Splits the texture into 16 by 16 cells of 8 pixels each at this size. The even cell
        // count keeps the alternation going across the wrapped edge.
        const int cx = static_cast<int>(u * 16.0f), cy = static_cast<int>(v * 16.0f);
        const float fu = u * 16.0f - static_cast<float>(cx), fv = v * 16.0f - static_cast<float>(cy);
        const bool across = (cx + cy) % 2 == 0;
        // Neighbouring cells ripple along different axes, which gives the over-and-under of a
        // weave. The position within a cell runs from 0 to 1, so the sine covers half a wave and
        // each thread is brightest along its middle.
        const float ripple = 0.5f + 0.5f * std::sin((across ? fu : fv) * sl::kPi);
        // The ripple lies between 0.5 and 1, so the share of `light` is 0.55 to 0.85 in the cells
        // running across and about 0.46 to 0.67 in the others.
        return glm::mix(dark, light, 0.25f + 0.6f * ripple * (across ? 1.0f : 0.7f));
    });
}

// A stripe from the front of the helmet over the crown to the back: the shell's
// u runs around it from its front, so the stripe sits at u = 0 and 0.5.
std::shared_ptr<sl::Texture> helmetStripe(std::string name, const Vec4& base, const Vec4& stripe, const Vec4& edge) {
    return painted(std::move(name), kSize, [base, stripe, edge](float u, float v) {
        // The distance to the nearest stripe centre. Since u wraps, the front stripe is split
        // between both ends of the texture, and `1.0f - u` draws the half that lies near u = 1.
        const float d = std::min({u, std::abs(u - 0.5f), 1.0f - u});
        // Tested from the inside out, so the edge colour is left with the ring from 0.05 to 0.065,
        // about two pixels wide at 128.
        const Vec4 c = d < 0.05f ? stripe : d < 0.065f ? edge : base;
        return shade(c, 1.12f - 0.3f * v);
    });
}

Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

const Vec4 kWhite = rgb(0.96f, 0.96f, 0.95f);
const Vec4 kBlack = rgb(0.07f, 0.07f, 0.08f);

// Read from the bike's spec when a look is painted, so the stock and racing looks follow a change
// of paint there.
Vec4 stockPaint(int bike) { return bikeSpec(bike).paint; }

using Painter = std::shared_ptr<sl::Texture> (*)(std::string name);

// The painter is a plain function pointer, so the lambdas in the table can't capture anything;
// they reach the shared colours and specs directly.
struct Look {
    std::string_view name;
    Painter painter;
};

// Every picture the shop's rows may name.
const Look kLooks[] = {
    {"Bike0 stock", [](std::string n) { return gloss(std::move(n), stockPaint(0)); }},
    {"Bike0 racing", [](std::string n) { return racing(std::move(n), kWhite, stockPaint(0)); }},
    {"Bike0 flames",
     [](std::string n) {
         return named(sl::makeFlamesTexture(kSize, kBlack, rgb(1.0f, 0.95f, 0.4f), rgb(1.0f, 0.45f, 0.05f), 9), std::move(n));
     }},
    {"Bike0 desert camo",
     [](std::string n) {
         return named(sl::makeCamouflageTexture(kSize, {rgb(0.85f, 0.74f, 0.52f), rgb(0.66f, 0.52f, 0.33f),
                                                        rgb(0.45f, 0.33f, 0.2f), rgb(0.55f, 0.56f, 0.38f)},
                                                17),
                      std::move(n));
     }},
    {"Bike1 stock", [](std::string n) { return gloss(std::move(n), stockPaint(1)); }},
    {"Bike1 racing", [](std::string n) { return racing(std::move(n), stockPaint(1), kWhite); }},
    {"Bike1 ice flames",
     [](std::string n) {
         return named(sl::makeFlamesTexture(kSize, rgb(0.05f, 0.08f, 0.22f), rgb(0.85f, 0.95f, 1.0f),
                                            rgb(0.1f, 0.75f, 0.95f), 21),
                      std::move(n));
     }},
    {"Bike1 checkers",
     [](std::string n) { return named(sl::makeChecksTexture(kSize, kWhite, rgb(0.1f, 0.3f, 0.85f), 8), std::move(n)); }},
    {"Bike1 bar stock", [](std::string n) { return gloss(std::move(n), bikeSpec(1).metal); }},
    {"Bike1 bar white", [](std::string n) { return gloss(std::move(n), kWhite); }},
    {"Bike1 bar anodised", [](std::string n) { return gloss(std::move(n), rgb(0.1f, 0.7f, 0.95f)); }},
    {"Bike1 bar black", [](std::string n) { return gloss(std::move(n), rgb(0.12f, 0.12f, 0.14f)); }},
    {"Bike2 stock", [](std::string n) { return gloss(std::move(n), stockPaint(2)); }},
    {"Bike2 racing", [](std::string n) { return racing(std::move(n), kBlack, stockPaint(2)); }},
    {"Bike2 toxic flames",
     [](std::string n) {
         return named(sl::makeFlamesTexture(kSize, rgb(0.22f, 0.06f, 0.3f), rgb(0.85f, 1.0f, 0.3f),
                                            rgb(0.3f, 0.85f, 0.15f), 33),
                      std::move(n));
     }},
    {"Bike2 zebra", [](std::string n) { return diagonal(std::move(n), stockPaint(2), kBlack, 6); }},
    {"Bike3 stock", [](std::string n) { return gloss(std::move(n), stockPaint(3)); }},
    {"Bike3 racing", [](std::string n) { return racing(std::move(n), kBlack, stockPaint(3)); }},
    {"Bike3 flames",
     [](std::string n) {
         return named(sl::makeFlamesTexture(kSize, kBlack, rgb(1.0f, 0.92f, 0.3f), rgb(0.9f, 0.12f, 0.08f), 45), std::move(n));
     }},
    {"Bike3 carbon", [](std::string n) { return carbon(std::move(n), rgb(0.06f, 0.06f, 0.07f), rgb(0.32f, 0.33f, 0.36f)); }},
    {"Helmet stock", [](std::string n) { return gloss(std::move(n), rgb(0.98f, 0.86f, 0.15f)); }},
    {"Helmet racer",
     [](std::string n) { return helmetStripe(std::move(n), kWhite, rgb(0.88f, 0.12f, 0.12f), rgb(0.1f, 0.1f, 0.12f)); }},
    {"Helmet checker", [](std::string n) { return named(sl::makeChecksTexture(kSize, kWhite, kBlack, 8), std::move(n)); }},
    {"Helmet inferno",
     [](std::string n) {
         return named(sl::makeFlamesTexture(kSize, kBlack, rgb(1.0f, 0.9f, 0.35f), rgb(0.95f, 0.25f, 0.05f), 57), std::move(n));
     }},
    {"Suit stock", [](std::string n) { return gloss(std::move(n), rgb(0.18f, 0.32f, 0.85f)); }},
    {"Suit pro", [](std::string n) { return named(sl::makeStripesTexture(kSize, rgb(0.85f, 0.12f, 0.12f), kWhite, 6), std::move(n)); }},
    {"Suit camo",
     [](std::string n) {
         return named(sl::makeCamouflageTexture(kSize, {rgb(0.3f, 0.4f, 0.2f), rgb(0.45f, 0.52f, 0.28f),
                                                        rgb(0.2f, 0.24f, 0.14f), rgb(0.6f, 0.58f, 0.4f)},
                                                29),
                      std::move(n));
     }},
    {"Suit neon",
     [](std::string n) {
         return named(sl::makeStripesTexture(kSize, rgb(0.08f, 0.08f, 0.1f), rgb(0.75f, 1.0f, 0.1f), 10, true), std::move(n));
     }},
};

}  // namespace

// An exact, case-sensitive search from the top, so if a name were listed twice the first entry
// would win. Callers must be ready for a null result.
std::shared_ptr<sl::Texture> paint(std::string_view look) {
    for (const Look& entry : kLooks) {
        if (entry.name == look) return entry.painter(std::string(look));
    }
    sl::logWarn("Garage looks: no picture is called '{}'", sl::forLog(look));
    return nullptr;
}

// The views point at the string literals of the table, so they stay valid after the vector is
// gone.
std::vector<std::string_view> allLooks() {
    std::vector<std::string_view> names;
    for (const Look& entry : kLooks) names.push_back(entry.name);
    return names;
}

std::shared_ptr<sl::Texture> padlockIcon() {
    auto t = painted("Padlock", kIconSize, [](float u, float v) {
        const float x = u - 0.5f;
        // The body: a rounded block over the lower half, with a keyhole.
        const float bx = std::max(std::abs(x) - 0.26f, 0.0f), by = std::max(std::abs(v - 0.7f) - 0.17f, 0.0f);
        const bool body = bx * bx + by * by < 0.06f * 0.06f;
        const bool keyhole = (x * x + (v - 0.66f) * (v - 0.66f) < 0.055f * 0.055f) ||
                             (std::abs(x) < 0.025f && v > 0.66f && v < 0.8f);
        // The shackle: a half ring above the body.
        const float r = std::sqrt(x * x + (v - 0.42f) * (v - 0.42f));
        // Above v = 0.42 the whole ring shows; below it, just the two legs. They run on to 0.55,
        // past the body's top at 0.47, so no gap opens between the two.
        const bool shackle = r > 0.14f && r < 0.22f && (v < 0.42f || (v < 0.55f && std::abs(x) > 0.14f));
        const bool ink = (body && !keyhole) || shackle;
        // Clear pixels are white as well, so smoothing between neighbours doesn't pull a dark
        // fringe into the outline.
        return Vec4(1.0f, 1.0f, 1.0f, ink ? 1.0f : 0.0f);
    });
    t->repeat = false;
    return t;
}

}  // namespace garagelooks
