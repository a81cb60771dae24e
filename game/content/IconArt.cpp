/*
 * Builds the icon as an ordered list of flat shapes, then renders that list either to pixels or to
 * SVG text. The backdrop goes in first, then the dashed trail and the bike's faces, and each shape
 * covers those before it, so the order of the list is the only depth there is. The bike's faces
 * are rotated, lit, scaled to fit and sorted once while the list is built, so both outputs draw
 * the same geometry. Shapes may run to the edges of the unit square; each output cuts them to the
 * rounded tile itself.
 */
#include "game/content/IconArt.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "game/content/DisplayBike.h"
#include "game/content/PosterArt.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using sl::Mat4;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

// Gives 16 samples a pixel. The sample buffer grows with its square: a 256 pixel icon needs 1024
// by 1024 samples.
constexpr int kSamples = 4;          // per pixel and axis, for smooth edges
constexpr float kBikeSpan = 0.7f;    // of the tile, the bike's longer side
// Enough for the largest circle here, radius 0.3: its flat sides miss the true curve by about
// 0.0006 of the tile, a sixth of a pixel at 256.
constexpr int kCircleSegments = 48;

Vec3 rgb(int r, int g, int b) { return Vec3(r, g, b) / 255.0f; }

IconShape polygon(std::vector<Vec2> points, Vec3 colour, float opacity = 1.0f) {
    return IconShape{std::move(points), colour, opacity};
}

IconShape circle(Vec2 centre, float radius, Vec3 colour, float opacity = 1.0f) {
    std::vector<Vec2> points;
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = static_cast<float>(i) / kCircleSegments * 2.0f * sl::kPi;
        points.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return polygon(std::move(points), colour, opacity);
}

// The sky in bands from dusk blue at the top to the burning horizon, fine
// enough to read as one gradient at 256 pixels.
void addSky(IconArt& art) {
    const Vec3 top = rgb(38, 30, 86), middle = rgb(214, 84, 72), low = rgb(255, 176, 84);
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        const float y0 = static_cast<float>(i) / kBands, y1 = static_cast<float>(i + 1) / kBands;
        // Taken at the band's middle and scaled so that t reaches 1 at y = 0.8. The middle colour
        // falls at y = 0.48, and below 0.8 the `min` holds the horizon colour.
        const float t = (y0 + y1) * 0.5f / 0.8f;
        const Vec3 c = t < 0.6f ? glm::mix(top, middle, t / 0.6f) : glm::mix(middle, low, std::min(1.0f, (t - 0.6f) / 0.4f));
        // Each band overlaps the next a little, so no seam shows between them.
        art.shapes.push_back(polygon({{0, y0}, {1, y0}, {1, y1 + 0.002f}, {0, y1 + 0.002f}}, c));
    }
}

void addSun(IconArt& art) {
    const Vec2 sun(0.67f, 0.6f);
    // Largest first, because each is painted over the last. Where both halos overlap they cover 1
    // - 0.88 * 0.75 = 0.34 of the sky; the disc itself is opaque.
    art.shapes.push_back(circle(sun, 0.3f, rgb(255, 214, 150), 0.12f));
    art.shapes.push_back(circle(sun, 0.21f, rgb(255, 214, 150), 0.25f));
    art.shapes.push_back(circle(sun, 0.14f, rgb(255, 240, 196)));
}

// Flat-topped mesas on the horizon, then the near cliffs either side of the gap.
void addCanyon(IconArt& art) {
    art.shapes.push_back(polygon({{0.0f, 1.0f}, {0.0f, 0.66f}, {0.14f, 0.66f}, {0.2f, 0.74f}, {0.34f, 0.74f},
                                  {0.38f, 0.7f}, {0.46f, 0.7f}, {0.5f, 0.76f}, {0.76f, 0.76f}, {0.8f, 0.68f},
                                  {1.0f, 0.68f}, {1.0f, 1.0f}},
                                 rgb(150, 64, 92)));
    const Vec3 rock = rgb(92, 34, 26), lit = rgb(255, 150, 70);
    art.shapes.push_back(polygon({{0.0f, 0.8f}, {0.28f, 0.8f}, {0.36f, 0.9f}, {0.36f, 1.0f}, {0.0f, 1.0f}}, rock));
    // The lit strip is 0.025 deep and its slanted end follows the cliff's own slope: from (0.28,
    // 0.8) towards (0.36, 0.9), the edge passes x = 0.3 at y = 0.825. Move the cliff and its strip
    // together, or the light will hang over the sky.
    art.shapes.push_back(polygon({{0.0f, 0.8f}, {0.28f, 0.8f}, {0.3f, 0.825f}, {0.0f, 0.825f}}, lit, 0.8f));
    art.shapes.push_back(polygon({{1.0f, 0.84f}, {0.72f, 0.84f}, {0.65f, 0.93f}, {0.65f, 1.0f}, {1.0f, 1.0f}}, rock));
    art.shapes.push_back(polygon({{1.0f, 0.84f}, {0.72f, 0.84f}, {0.7f, 0.865f}, {1.0f, 0.865f}}, lit, 0.8f));
}

// The flip's path: a dashed arc behind the bike.
void addTrail(IconArt& art, Vec2 centre, float radius) {
    // Seven dashes of 8 degrees with gaps of 6, starting at 120 and 204 degrees for the first and
    // last. As y points down, they climb from the lower left to the upper left, and their opacity
    // grows from 0.3 to about 0.7.
    for (float a = 120.0f; a < 215.0f; a += 14.0f) {
        const float a0 = glm::radians(a), a1 = glm::radians(a + 8.0f);
        const float fade = (a - 120.0f) / 95.0f;
        const Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        art.shapes.push_back(polygon({centre + d0 * (radius - 0.012f), centre + d1 * (radius - 0.012f),
                                      centre + d1 * (radius + 0.012f), centre + d0 * (radius + 0.012f)},
                                     Vec3(1.0f), 0.3f + 0.45f * fade));
    }
}

// The bike's faces seen nose up in a back flip and turned a little towards us
// (the poster's view), lit by its key light and the sun's rim, far to near.
void addBike(IconArt& art, const std::vector<PaintedFace>& faces) {
    // The matrices multiply on the right, so a point is first turned about the upright axis and
    // then tipped nose up. In view space y is up and a larger z is farther away.
    Mat4 view = glm::rotate(Mat4(1.0f), glm::radians(52.0f), Vec3(0, 0, 1));
    view = glm::rotate(view, glm::radians(-28.0f), Vec3(0, 1, 0));
    const Vec3 key = glm::normalize(Vec3(-0.45f, 0.6f, -0.65f));
    const Vec3 rim = glm::normalize(Vec3(0.7f, 0.1f, 0.7f));
    const Vec3 rimColour = rgb(255, 150, 70);
    constexpr float kAmbient = 0.42f;

    struct Seen {
        Vec3 a, b, c;  // view space
        Vec3 colour;
    };
    std::vector<Seen> seen;
    Vec2 low(1e30f), high(-1e30f);
    for (const PaintedFace& f : faces) {
        const Vec3 a(view * Vec4(f.a, 1.0f)), b(view * Vec4(f.b, 1.0f)), c(view * Vec4(f.c, 1.0f));
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A face without area has no normal, and dividing by its length would spread invalid
        // numbers into the colour. Skipping it here also keeps it out of the bounds.
        if (len < 1e-9f) continue;
        n /= len;
        if (n.z > 0.0f) n = -n;  // the side seen is the one towards the viewer
        // A face square to the viewer has normal (0, 0, -1), which meets the key light at about
        // 0.65 and comes out at 0.42 + 0.58 * 0.65 = 0.8 of its colour.
        const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(n, key));
        // The rim light comes from behind, so a face square to the viewer gets none; those turned
        // well to the right catch it. Squaring keeps the glow near the outline.
        const float edge = std::pow(std::max(0.0f, glm::dot(n, rim)), 2.0f);
        seen.push_back({a, b, c, glm::min(f.colour * light + rimColour * edge, Vec3(1.0f))});
        for (const Vec3& p : {a, b, c}) {
            low = glm::min(low, Vec2(p));
            high = glm::max(high, Vec2(p));
        }
    }
    // With no faces the bounds still hold their starting values and would give a meaningless
    // scale. The icon then keeps its backdrop but has no trail either.
    if (seen.empty()) return;
    const Vec2 extent = high - low;
    // One scale for both axes keeps the bike's proportions; the longer side fills 0.7 of the tile.
    const float scale = kBikeSpan / std::max(extent.x, extent.y);
    const Vec2 middle = (low + high) * 0.5f;
    const Vec2 centre(0.52f, 0.5f);
    // Added before the faces so that the bike covers it.
    addTrail(art, centre + Vec2(-0.02f, 0.04f), 0.37f);
    // Far first: the larger the view depth, the earlier it is painted.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& l, const Seen& r) {
        // Comparing the sums of three depths is the same as comparing their averages. The stable
        // sort keeps faces of equal depth in their given order, so the same bike gives the same
        // list.
        return l.a.z + l.b.z + l.c.z > r.a.z + r.b.z + r.c.z;
    });
    // Flips y, since view space points up and the icon points down.
    auto place = [&](const Vec3& p) { return centre + Vec2(p.x - middle.x, middle.y - p.y) * scale; };
    constexpr float kTiny = 1e-7f;  // a face smaller than this (of the tile) shows at no size
    for (const Seen& s : seen) {
        const Vec2 a = place(s.a), b = place(s.b), c = place(s.c);
        // Half the cross product of two sides. This drops faces seen edge on, which would add to
        // the SVG without showing: at 256 pixels the limit is under a hundredth of a pixel.
        const float area = std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        if (area < kTiny) continue;
        art.shapes.push_back(polygon({a, b, c}, s.colour));
    }
}

bool insideTile(Vec2 p) {
    // Clamps the point to an inner square from 0.23 to 0.77 and measures how far it had to move.
    // (0.05, 0.5) moves 0.18 and is inside; (0.05, 0.05) moves about 0.25 and falls outside the
    // rounded corner.
    const float lo = kIconInset + kIconCornerRadius, hi = 1.0f - kIconInset - kIconCornerRadius;
    const Vec2 nearest = glm::clamp(p, Vec2(lo), Vec2(hi));
    return glm::length(p - nearest) <= kIconCornerRadius;
}

// Paints `shape` over `samples` (premultiplied RGBA, `n` a side): every sample
// whose centre is inside the polygon (even-odd), row by row.
void fill(std::vector<Vec4>& samples, int n, const IconShape& shape) {
    const auto& pts = shape.points;
    float top = 1e30f, bottom = -1e30f;
    for (const Vec2& p : pts) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rows are cut to the image, so a shape reaching past the square, as the last sky band does,
    // can't write outside the buffer.
    const int y0 = std::max(0, static_cast<int>(std::floor(top * n))), y1 = std::min(n - 1, static_cast<int>(std::ceil(bottom * n)));
    const Vec4 paint(shape.colour * shape.opacity, shape.opacity);
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float sy = (static_cast<float>(y) + 0.5f) / n;
        crossings.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // An end exactly on the row counts as above it, so a corner shared by two edges is not
            // counted twice where the outline passes through. Level edges are skipped too, which
            // keeps the division below from dividing by zero.
            if ((a.y <= sy) == (b.y <= sy)) continue;
            crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // The span takes its left edge but not its right: crossings at 2.0 and 5.0 samples
            // fill 2, 3 and 4. Two shapes that share an edge therefore neither overlap nor leave a
            // gap.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] * n - 0.5f)));
            const int x1 = std::min(n - 1, static_cast<int>(std::ceil(crossings[i + 1] * n - 0.5f)) - 1);
            for (int x = x0; x <= x1; ++x) {
                Vec4& s = samples[static_cast<size_t>(y) * n + x];
                // Paint over what is there. The colour is already multiplied by its opacity, so
                // one formula serves colour and alpha alike.
                s = paint + s * (1.0f - paint.a);
            }
        }
    }
}

std::string hexColour(const Vec3& c) {
    // Exactly the seven characters and the closing null. The clamp in `channel` keeps each pair at
    // two digits.
    char text[8];
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
    return text;
}

// Converts a tile coordinate to the 256 unit view box, with at most two decimals: 0.03 gives 7.68,
// 0.2 gives 51.2 and 1 gives 256. The point stops the stripping of zeros, so whole numbers such as
// 10 keep theirs.
std::string number(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", v * 256.0f);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

IconArt makeIconArt(const std::vector<PaintedFace>& bike) {
    IconArt art;
    addSky(art);
    addSun(art);
    addCanyon(art);
    addBike(art, bike);
    return art;
}

IconArt makeGameIconArt(sl::Engine& engine) {
    DisplayBike bike = buildDisplayBike(engine, 0, "IconBike", Vec3(0.0f));
    // The faces are gathered before the bike is destroyed, and the icon is built from that list
    // alone.
    const std::vector<PaintedFace> faces = facesOf(*bike.root);
    bike.root->destroy();
    return makeIconArt(faces);
}

std::shared_ptr<sl::Texture> rasterIcon(const IconArt& art, int size) {
    const int n = size * kSamples;
    std::vector<Vec4> samples(static_cast<size_t>(n) * n, Vec4(0.0f));
    for (const IconShape& shape : art.shapes) fill(samples, n, shape);
    auto image = std::make_shared<sl::Texture>("Icon", size, size);
    image->repeat = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int px = x * kSamples + sx, py = y * kSamples + sy;
                    const Vec2 centre((static_cast<float>(px) + 0.5f) / n, (static_cast<float>(py) + 0.5f) / n);
                    // Samples outside the tile add nothing but still count in the division by 16,
                    // which is what smooths the rounded edge.
                    if (insideTile(centre)) sum += samples[static_cast<size_t>(py) * n + px];
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            // Takes the opacity back out, since the image stores plain colour beside its alpha. A
            // pixel with 4 of 16 samples covered gets alpha 0.25 and its full colour rather than a
            // darkened one; an empty pixel avoids dividing by zero.
            const Vec3 colour = sum.a > 0.0f ? Vec3(sum) / sum.a : Vec3(0.0f);
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            image->setPixel(x, y, byte(colour.r), byte(colour.g), byte(colour.b), byte(sum.a));
        }
    }
    return image;
}

std::string iconSvg(const IconArt& art) {
    const float inset = kIconInset, side = 1.0f - 2.0f * kIconInset;
    // The clip path is the same rounded square that `insideTile` tests, built from the same two
    // constants, so the outlines agree.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
                      "<title>Stuntline</title>\n"
                      "<clipPath id=\"tile\"><rect x=\"" + number(inset) + "\" y=\"" + number(inset) + "\" width=\"" +
                      number(side) + "\" height=\"" + number(side) + "\" rx=\"" + number(kIconCornerRadius) +
                      "\"/></clipPath>\n<g clip-path=\"url(#tile)\">\n";
    for (const IconShape& shape : art.shapes) {
        out += "<path d=\"M";
        for (size_t i = 0; i < shape.points.size(); ++i) {
            // In SVG, further pairs after the first move are read as lines, so no other commands
            // are needed before the closing Z.
            out += (i ? " " : "") + number(shape.points[i].x) + " " + number(shape.points[i].y);
        }
        out += "Z\" fill=\"" + hexColour(shape.colour) + "\"";
        // Keeps two decimals by cutting, not rounding: 0.698 is written as 0.69. Opaque shapes
        // leave it out, as 1 is the default.
        if (shape.opacity < 1.0f) out += " fill-opacity=\"" + std::to_string(shape.opacity).substr(0, 4) + "\"";
        out += "/>\n";
    }
    out += "</g>\n</svg>\n";
    return out;
}
