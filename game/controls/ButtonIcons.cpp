#include "game/controls/ButtonIcons.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace ControlLayout {

namespace {

using sl::Vec2;

constexpr int kSize = 128;
constexpr float kEdge = 3.0f;  // texels of dark edge around the white

// Distance from p to the segment ab.
float segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Signed distance to a triangle (negative inside).
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d = std::min({segment(p, a, b), segment(p, b, c), segment(p, c, a)});
    auto side = [](Vec2 q, Vec2 u, Vec2 v) { return (v.x - u.x) * (q.y - u.y) - (v.y - u.y) * (q.x - u.x); };
    const float s1 = side(p, a, b), s2 = side(p, b, c), s3 = side(p, c, a);
    const bool inside = (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    return inside ? -d : d;
}

// A shape as a signed distance in texels (negative inside), y up, origin at the
// centre. Every shape below is a true distance (it changes by at most one texel
// per texel moved), which is what lets paint() skip whole blocks.
using Shape = std::function<float(Vec2)>;

struct Texel {
    std::uint8_t grey;
    std::uint8_t alpha;
};

// White inside, a dark edge just outside, clear beyond.
Texel shade(float d) {
    const float fill = std::clamp(0.5f - d, 0.0f, 1.0f);
    const float rim = std::clamp(0.5f - (d - kEdge), 0.0f, 1.0f);
    const float alpha = std::max(fill, rim * 0.85f);
    return {static_cast<std::uint8_t>(255.0f * (fill + (1.0f - fill) * 0.08f)), static_cast<std::uint8_t>(255.0f * alpha)};
}

Vec2 texelCentre(int x, int y) {
    return {static_cast<float>(x) + 0.5f - kSize * 0.5f, kSize * 0.5f - static_cast<float>(y) - 0.5f};
}

// Only texels near the outline need their own distance: a block whose centre is
// further from it than the block's half-diagonal is wholly inside or wholly
// clear. That is most of the square, and painting the icons is part of every
// ride's start.
std::shared_ptr<sl::Texture> paint(const char* name, const Shape& shape) {
    constexpr int kBlock = 8;
    static_assert(kSize % kBlock == 0);
    const float reach = (kBlock - 1) * 0.5f * std::sqrt(2.0f);
    const Texel inside = shade(-1e9f), clear = shade(1e9f);
    auto tex = std::make_shared<sl::Texture>(name, kSize, kSize);
    tex->repeat = false;
    for (int by = 0; by < kSize; by += kBlock) {
        for (int bx = 0; bx < kSize; bx += kBlock) {
            const float centre = shape(texelCentre(bx, by) + Vec2(kBlock - 1, -(kBlock - 1)) * 0.5f);
            const bool allInside = centre + reach < -0.5f;
            const bool allClear = centre - reach > kEdge + 0.5f;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const Texel t = allInside ? inside : allClear ? clear : shade(shape(texelCentre(x, y)));
                    tex->setPixel(x, y, t.grey, t.grey, t.grey, t.alpha);
                }
            }
        }
    }
    return tex;
}

// Distance to the arc of radius r round c from `fromDegrees` to `toDegrees`
// (counter-clockwise, both within -180..180): the ring inside that angle, the
// nearer end outside it.
float arc(Vec2 p, Vec2 c, float r, float fromDegrees, float toDegrees) {
    const float angle = glm::degrees(std::atan2(p.y - c.y, p.x - c.x));
    if (angle > fromDegrees && angle < toDegrees) return std::abs(glm::length(p - c) - r);
    auto end = [&](float degrees) {
        const float a = glm::radians(degrees);
        return glm::length(p - (c + r * Vec2(std::cos(a), std::sin(a))));
    };
    return std::min(end(fromDegrees), end(toDegrees));
}

Vec2 rotate(Vec2 p, float degrees) {
    const float a = glm::radians(degrees);
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// A side-on bike, facing right, turned by `tilt` degrees (positive: nose up).
float bike(Vec2 p, float tilt) {
    const Vec2 q = rotate(p - Vec2(0.0f, -14.0f), -tilt);
    const Vec2 rear(-26.0f, 0.0f), front(26.0f, 0.0f);
    const float wheels = std::min(std::abs(glm::length(q - rear) - 12.0f), std::abs(glm::length(q - front) - 12.0f)) - 3.5f;
    const float frame = std::min({segment(q, rear, Vec2(-4.0f, 14.0f)), segment(q, Vec2(-4.0f, 14.0f), Vec2(16.0f, 16.0f)),
                                  segment(q, Vec2(16.0f, 16.0f), front), segment(q, Vec2(-14.0f, 16.0f), Vec2(2.0f, 16.0f))}) -
                        4.0f;
    const float rider = std::min(segment(q, Vec2(-6.0f, 18.0f), Vec2(4.0f, 34.0f)) - 5.0f, glm::length(q - Vec2(6.0f, 42.0f)) - 6.5f);
    return std::min({wheels, frame, rider});
}

// A curved arrow round the bike's middle: counter-clockwise when `back`.
float turnArrow(Vec2 p, bool back) {
    const Vec2 c(0.0f, -10.0f);
    const float r = 50.0f;
    const float over = arc(p, c, r, 35.0f, 145.0f) - 3.5f;  // over the top
    const float tipAngle = glm::radians(back ? 150.0f : 30.0f);
    const Vec2 tip = c + r * Vec2(std::cos(tipAngle), std::sin(tipAngle));
    const Vec2 along = back ? Vec2(-std::sin(tipAngle), std::cos(tipAngle)) : Vec2(std::sin(tipAngle), -std::cos(tipAngle));
    const Vec2 across(-along.y, along.x);
    const float head = triangle(p, tip + along * 13.0f, tip + across * 10.0f, tip - across * 10.0f);
    return std::min(over, head);
}

float doubleArrow(Vec2 p, bool forward) {
    const float s = forward ? 1.0f : -1.0f;
    const float a = triangle(p, Vec2(s * -34.0f, 28.0f), Vec2(s * -34.0f, -28.0f), Vec2(s * 2.0f, 0.0f));
    const float b = triangle(p, Vec2(s * 2.0f, 28.0f), Vec2(s * 2.0f, -28.0f), Vec2(s * 38.0f, 0.0f));
    return std::min(a, b) - 2.0f;
}

float pauseBars(Vec2 p) {
    auto bar = [](Vec2 q, float x) { return std::max(std::abs(q.x - x) - 8.0f, std::abs(q.y) - 28.0f); };
    return std::min(bar(p, -14.0f), bar(p, 14.0f)) - 2.0f;
}

float roundArrow(Vec2 p) {
    const float r = 30.0f;
    // All round but the gap from 60 to 110 degrees, where the head points.
    const float ring = std::min(arc(p, Vec2(0.0f), r, -180.0f, 60.0f), arc(p, Vec2(0.0f), r, 110.0f, 180.0f)) - 6.0f;
    const float tipAngle = glm::radians(60.0f);
    const Vec2 tip = r * Vec2(std::cos(tipAngle), std::sin(tipAngle));
    const Vec2 along(-std::sin(tipAngle), std::cos(tipAngle));
    const Vec2 across(-along.y, along.x);
    return std::min(ring, triangle(p, tip + along * 18.0f, tip + across * 16.0f, tip - across * 16.0f));
}

std::shared_ptr<sl::Texture> make(Icon icon) {
    switch (icon) {
        case Icon::LeanBack:
            return paint("IconLeanBack", [](Vec2 p) { return std::min(bike(p, 28.0f), turnArrow(p, true)); });
        case Icon::LeanForward:
            return paint("IconLeanForward", [](Vec2 p) { return std::min(bike(p, -28.0f), turnArrow(p, false)); });
        case Icon::Forward: return paint("IconForward", [](Vec2 p) { return doubleArrow(p, true); });
        case Icon::Reverse: return paint("IconReverse", [](Vec2 p) { return doubleArrow(p, false); });
        case Icon::Pause: return paint("IconPause", pauseBars);
        case Icon::Restart: return paint("IconRestart", roundArrow);
        case Icon::None: break;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<const sl::Texture> iconTexture(Icon icon) { return make(icon); }

}  // namespace ControlLayout
