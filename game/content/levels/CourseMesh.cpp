// Extrusion of the course profile into flat-shaded quads. Facets alternate
// slightly in brightness so the low-poly surface reads even untextured;
// planks, crates and containers alternate more strongly, like boards and ribs.
// The front face under the riding edge reads as the course's edge: a bright
// rim the colour of the surface, a dark seam, then the face in an earthier
// tone of the section's own kind (the scene lays a strata texture over it).
#include "game/content/levels/CourseMesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace levels {
namespace {

constexpr float kRimBand = 0.24f;       // the bright lip under the riding edge
constexpr float kSeamBand = 0.08f;      // the dark seam under the lip
constexpr float kPostSpacing = 2.5f;    // bridge posts
constexpr float kRailHeight = 1.0f;

// Whether a body on the riding line can touch a face (see CourseMesh.h).
enum class Reach { Touchable, DrawnOnly };

// Appends triangles to a collision mesh, one vertex per distinct position.
class Welder {
public:
    explicit Welder(CollisionMesh& mesh) : mesh_(mesh) {}

    void triangle(const std::array<Vec3, 3>& corners) {
        for (const Vec3& p : corners) mesh_.indices.push_back(vertex(p));
    }

private:
    struct Key {
        std::array<std::uint32_t, 3> bits;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (static_cast<size_t>(k.bits[0]) * 0x9E3779B97F4A7C15ull) ^
                   (static_cast<size_t>(k.bits[1]) * 0xC2B2AE3D27D4EB4Full) ^ (static_cast<size_t>(k.bits[2]) << 1);
        }
    };

    std::uint32_t vertex(Vec3 p) {
        // Adding zero turns -0 into +0, so the two weld as the equal positions they are.
        const Key key{{std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
                       std::bit_cast<std::uint32_t>(p.z + 0.0f)}};
        const auto [it, added] = index_.try_emplace(key, static_cast<std::uint32_t>(mesh_.positions.size()));
        if (added) mesh_.positions.push_back(p);
        return it->second;
    }

    CollisionMesh& mesh_;
    std::unordered_map<Key, std::uint32_t, KeyHash> index_;
};

class MeshWriter {
public:
    explicit MeshWriter(PieceMeshes& meshes) : mesh_(meshes.drawn), solid_(meshes.collision) {}

    // A planar quad given as a loop of corners, wound to face `normal`. Corners
    // may coincide (a quad that tapers to a triangle); empty triangles are left out.
    void quadColored(std::array<Vec3, 4> c, Vec3 normal, std::array<Vec4, 4> colors, Reach reach = Reach::Touchable) {
        const Vec3 first = glm::cross(c[1] - c[0], c[2] - c[0]);
        const Vec3 second = glm::cross(c[2] - c[0], c[3] - c[0]);
        const Vec3 facing = glm::dot(first, first) > glm::dot(second, second) ? first : second;
        if (glm::dot(facing, normal) < 0.0f) {
            std::swap(c[1], c[3]);
            std::swap(colors[1], colors[3]);
        }
        triangle(c[0], c[1], c[2], normal, colors[0], colors[1], colors[2], reach);
        triangle(c[0], c[2], c[3], normal, colors[0], colors[2], colors[3], reach);
    }
    void quad(const std::array<Vec3, 4>& c, Vec3 normal, Vec4 color, Reach reach = Reach::Touchable) {
        quadColored(c, normal, {color, color, color, color}, reach);
    }

    // An axis-aligned box without its bottom.
    void box(Vec3 lo, Vec3 hi, Vec4 color) {
        const Vec4 side = shade(color, 0.8f);
        quad({Vec3(lo.x, hi.y, lo.z), Vec3(hi.x, hi.y, lo.z), Vec3(hi.x, hi.y, hi.z), Vec3(lo.x, hi.y, hi.z)},
             Vec3(0, 1, 0), color);
        quad({Vec3(lo.x, lo.y, lo.z), Vec3(hi.x, lo.y, lo.z), Vec3(hi.x, hi.y, lo.z), Vec3(lo.x, hi.y, lo.z)},
             Vec3(0, 0, -1), color);
        quad({Vec3(lo.x, lo.y, hi.z), Vec3(hi.x, lo.y, hi.z), Vec3(hi.x, hi.y, hi.z), Vec3(lo.x, hi.y, hi.z)},
             Vec3(0, 0, 1), side);
        quad({Vec3(lo.x, lo.y, lo.z), Vec3(lo.x, lo.y, hi.z), Vec3(lo.x, hi.y, hi.z), Vec3(lo.x, hi.y, lo.z)},
             Vec3(-1, 0, 0), side);
        quad({Vec3(hi.x, lo.y, lo.z), Vec3(hi.x, lo.y, hi.z), Vec3(hi.x, hi.y, hi.z), Vec3(hi.x, hi.y, lo.z)},
             Vec3(1, 0, 0), side);
    }

    static Vec4 shade(Vec4 c, float f) { return Vec4(glm::clamp(Vec3(c) * f, Vec3(0.0f), Vec3(1.0f)), c.a); }

private:
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Vec4 ca, Vec4 cb, Vec4 cc, Reach reach) {
        if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) return;
        const std::array<Vec3, 3> corners{a, b, c};
        const std::array<Vec4, 3> colors{ca, cb, cc};
        for (int i = 0; i < 3; ++i) {
            mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
            mesh_.positions.push_back(corners[i]);
            mesh_.normals.push_back(normal);
            mesh_.colors.push_back(colors[i]);
        }
        if (reach == Reach::Touchable) solid_.triangle(corners);
    }

    MeshData& mesh_;
    Welder solid_;
};

// Brightness of facet i: boards and ribs alternate, natural ground varies gently.
float facetShade(Look look, size_t i) {
    switch (look) {
        case Look::Planks:
        case Look::Crate:
            return i % 2 == 0 ? 1.0f : 0.82f;
        case Look::Container:
            return i % 2 == 0 ? 1.0f : 0.86f;
        default:
            return 0.95f + 0.05f * static_cast<float>((i * 7) % 5) / 4.0f;
    }
}

Vec3 surfaceNormal(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    return glm::normalize(Vec3(-d.y, d.x, 0.0f));
}

// The top of a stretch: one quad per segment across [-halfWidth, halfWidth].
void writeTop(MeshWriter& out, const Stretch& s, float halfWidth, Vec4 color) {
    for (size_t i = 1; i < s.points.size(); ++i) {
        const Vec2 a = s.points[i - 1];
        const Vec2 b = s.points[i];
        out.quad({Vec3(a, -halfWidth), Vec3(b, -halfWidth), Vec3(b, halfWidth), Vec3(a, halfWidth)},
                 surfaceNormal(a, b), MeshWriter::shade(color, facetShade(s.look, i)));
    }
}

// The yard's riding line against its brown backdrop: a pale kerb along the
// top's far edge, where the course meets what lies behind it, so the line the
// bike rides reads from the view. Drawn just over the top, never touched, on
// the outer quarter of the width only: a wheel rides well inside it.
constexpr float kKerbWidth = 0.8f;
constexpr float kKerbLift = 0.01f;
const Vec4 kKerb{0.9f, 0.88f, 0.8f, 1.0f};

void writeKerb(MeshWriter& out, const Stretch& s, float halfWidth) {
    const Vec3 lift(0.0f, kKerbLift, 0.0f);
    const float inner = halfWidth - std::min(kKerbWidth, halfWidth * 0.25f);
    for (size_t i = 1; i < s.points.size(); ++i) {
        const Vec2 a = s.points[i - 1];
        const Vec2 b = s.points[i];
        out.quad({Vec3(a, inner) + lift, Vec3(b, inner) + lift, Vec3(b, halfWidth) + lift, Vec3(a, halfWidth) + lift},
                 surfaceNormal(a, b), kKerb, Reach::DrawnOnly);
    }
}

// A vertical wall across the ground at x, from the floor up to y.
void writeWall(MeshWriter& out, float x, float y, float floorY, float halfWidth, float facing, Vec4 color) {
    out.quad({Vec3(x, floorY, -halfWidth), Vec3(x, floorY, halfWidth), Vec3(x, y, halfWidth), Vec3(x, y, -halfWidth)},
             Vec3(facing, 0.0f, 0.0f), color);
}

bool touches(const Stretch& a, const Stretch& b) { return glm::distance(a.points.back(), b.points.front()) < 1e-3f; }

Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1.0f); }

}  // namespace

Vec4 lookColor(Look look, Theme theme) {
    switch (look) {
        case Look::Sand: return rgb(0.88f, 0.72f, 0.47f);
        case Look::Rock: return theme == Theme::Canyon ? rgb(0.72f, 0.40f, 0.27f) : rgb(0.45f, 0.42f, 0.40f);
        case Look::Asphalt: return rgb(0.36f, 0.35f, 0.38f);
        case Look::Concrete: return rgb(0.70f, 0.67f, 0.62f);
        case Look::Steel: return rgb(0.60f, 0.70f, 0.80f);
        case Look::Planks: return rgb(0.60f, 0.41f, 0.23f);
        case Look::Container: return rgb(0.86f, 0.43f, 0.16f);
        case Look::Crate: return rgb(0.68f, 0.50f, 0.28f);
    }
    return rgb(1.0f, 1.0f, 1.0f);
}

Vec4 faceColor(Look look, Theme theme) {
    const bool canyon = theme == Theme::Canyon;
    switch (look) {
        case Look::Sand: return canyon ? rgb(0.78f, 0.50f, 0.30f) : rgb(0.62f, 0.48f, 0.36f);
        case Look::Rock: return canyon ? rgb(0.62f, 0.30f, 0.19f) : rgb(0.42f, 0.38f, 0.37f);
        case Look::Asphalt: return rgb(0.56f, 0.46f, 0.40f);  // the earth under the yard's tarmac
        case Look::Concrete: return rgb(0.58f, 0.54f, 0.50f);
        case Look::Steel: return rgb(0.95f, 0.72f, 0.16f);    // safety yellow
        case Look::Planks: return rgb(0.46f, 0.30f, 0.17f);
        case Look::Container: return rgb(0.70f, 0.33f, 0.12f);
        case Look::Crate: return rgb(0.52f, 0.37f, 0.20f);
    }
    return rgb(0.5f, 0.5f, 0.5f);
}

PieceMeshes buildGroundMeshes(const CourseProfile& profile, Theme theme) {
    PieceMeshes meshes;
    MeshWriter out(meshes);
    const float hw = kGroundHalfWidth;
    const float floorY = profile.floorY;
    const Vec4 cliffFoot = theme == Theme::Canyon ? rgb(0.46f, 0.21f, 0.14f) : rgb(0.30f, 0.24f, 0.22f);
    const Vec4 pit = MeshWriter::shade(cliffFoot, 0.8f);

    const Stretch* previousGround = nullptr;
    for (size_t si = 0; si < profile.stretches.size(); ++si) {
        const Stretch& s = profile.stretches[si];
        if (s.kind != StretchKind::Ground) continue;
        const Vec4 top = lookColor(s.look, theme);
        const Vec4 rim = MeshWriter::shade(top, 1.18f);
        const Vec4 seam = MeshWriter::shade(top, 0.45f);
        const Vec4 face = faceColor(s.look, theme);
        const Vec4 foot = MeshWriter::shade(glm::mix(face, cliffFoot, 0.6f), 0.9f);
        writeTop(out, s, hw, top);
        if (theme == Theme::Yard) writeKerb(out, s, hw);
        for (size_t i = 1; i < s.points.size(); ++i) {
            const Vec2 a = s.points[i - 1];
            const Vec2 b = s.points[i];
            if (b.x - a.x < 1e-5f) continue;  // a riser has no front face of its own
            const auto band = [&](const Vec4& colour, float from, float to) {
                const float a0 = std::max(floorY, a.y - from), a1 = std::max(floorY, a.y - to);
                const float b0 = std::max(floorY, b.y - from), b1 = std::max(floorY, b.y - to);
                out.quad({Vec3(a.x, a1, -hw), Vec3(b.x, b1, -hw), Vec3(b.x, b0, -hw), Vec3(a.x, a0, -hw)},
                         Vec3(0, 0, -1), colour, Reach::DrawnOnly);
            };
            band(rim, 0.0f, kRimBand);
            band(seam, kRimBand, kRimBand + kSeamBand);
            const float depth = kRimBand + kSeamBand;
            const float bandA = std::max(floorY, a.y - depth);
            const float bandB = std::max(floorY, b.y - depth);
            const auto faceTop = [&](float y) { return MeshWriter::shade(face, 0.9f + 0.1f * (y - floorY) / 40.0f); };
            out.quadColored({Vec3(a.x, floorY, -hw), Vec3(b.x, floorY, -hw), Vec3(b.x, bandB, -hw), Vec3(a.x, bandA, -hw)},
                            Vec3(0, 0, -1), {foot, foot, faceTop(bandB), faceTop(bandA)}, Reach::DrawnOnly);
        }
        const bool joinedBefore = si > 0 && profile.stretches[si - 1].kind == StretchKind::Ground &&
                                  touches(profile.stretches[si - 1], s);
        const bool joinedAfter = si + 1 < profile.stretches.size() &&
                                 profile.stretches[si + 1].kind == StretchKind::Ground &&
                                 touches(s, profile.stretches[si + 1]);
        const Vec4 wall = MeshWriter::shade(face, 0.85f);
        if (!joinedBefore) writeWall(out, s.beginX(), s.points.front().y, floorY, hw, -1.0f, wall);
        if (!joinedAfter) writeWall(out, s.endX(), s.points.back().y, floorY, hw, 1.0f, wall);
        // The floor of the pit between this ground and the ground before it.
        if (previousGround && !joinedBefore && s.beginX() > previousGround->endX())
            out.quad({Vec3(previousGround->endX(), floorY, -hw), Vec3(s.beginX(), floorY, -hw),
                      Vec3(s.beginX(), floorY, hw), Vec3(previousGround->endX(), floorY, hw)},
                     Vec3(0, 1, 0), pit);
        previousGround = &s;
    }
    return meshes;
}

PieceMeshes buildDeckMeshes(const Stretch& deck, Theme theme) {
    PieceMeshes meshes;
    MeshWriter out(meshes);
    const bool bridge = deck.kind == StretchKind::Bridge;
    const float hw = bridge ? kBridgeHalfWidth : kPlatformHalfWidth;
    const Vec4 top = lookColor(deck.look, theme);
    const Vec2 down(0.0f, -deck.thickness);
    writeTop(out, deck, hw, top);
    if (theme == Theme::Yard) writeKerb(out, deck, hw);
    for (size_t i = 1; i < deck.points.size(); ++i) {
        const Vec2 a = deck.points[i - 1];
        const Vec2 b = deck.points[i];
        const Vec4 side = MeshWriter::shade(top, 0.75f * facetShade(deck.look, i));
        // A deck's edge: a lip in its face colour (safety yellow on steel), then its side.
        const Vec2 lip(0.0f, -std::min(deck.thickness * 0.45f, 0.22f));
        out.quad({Vec3(a + lip, -hw), Vec3(b + lip, -hw), Vec3(b, -hw), Vec3(a, -hw)}, Vec3(0, 0, -1),
                 faceColor(deck.look, theme), Reach::DrawnOnly);
        out.quad({Vec3(a + down, -hw), Vec3(b + down, -hw), Vec3(b + lip, -hw), Vec3(a + lip, -hw)}, Vec3(0, 0, -1), side,
                 Reach::DrawnOnly);
        out.quad({Vec3(a + down, -hw), Vec3(b + down, -hw), Vec3(b + down, hw), Vec3(a + down, hw)},
                 -surfaceNormal(a, b), MeshWriter::shade(top, 0.5f));
    }
    const Vec4 cap = MeshWriter::shade(top, 0.7f);
    for (const auto& [p, facing] : {std::pair{deck.points.front(), -1.0f}, std::pair{deck.points.back(), 1.0f}})
        out.quad({Vec3(p + down, -hw), Vec3(p + down, hw), Vec3(p, hw), Vec3(p, -hw)}, Vec3(facing, 0, 0), cap);
    if (!bridge) return meshes;

    // Posts and a hand rail along the far edge only, so nothing hides the bike.
    const Vec4 post = MeshWriter::shade(top, 0.65f);
    const float length = deck.endX() - deck.beginX();
    const int posts = std::max(2, static_cast<int>(std::round(length / kPostSpacing)) + 1);
    std::vector<Vec2> railTop;
    for (int i = 0; i < posts; ++i) {
        const float x = deck.beginX() + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        const auto it = std::lower_bound(deck.points.begin(), deck.points.end(), x,
                                         [](const Vec2& p, float v) { return p.x < v; });
        const float y = it == deck.points.end() ? deck.points.back().y : it->y;
        out.box(Vec3(x - 0.06f, y, hw - 0.2f), Vec3(x + 0.06f, y + kRailHeight, hw - 0.08f), post);
        railTop.emplace_back(x, y + kRailHeight);
    }
    for (size_t i = 1; i < railTop.size(); ++i) {
        const Vec2 a = railTop[i - 1];
        const Vec2 b = railTop[i];
        out.quad({Vec3(a.x, a.y - 0.1f, hw - 0.2f), Vec3(b.x, b.y - 0.1f, hw - 0.2f), Vec3(b, hw - 0.2f),
                  Vec3(a, hw - 0.2f)},
                 Vec3(0, 0, -1), post);
        out.quad({Vec3(a, hw - 0.2f), Vec3(b, hw - 0.2f), Vec3(b, hw - 0.08f), Vec3(a, hw - 0.08f)},
                 surfaceNormal(a, b), MeshWriter::shade(post, 1.1f));
    }
    return meshes;
}

}  // namespace levels
