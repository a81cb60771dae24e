/*
 * Builds the title as one mesh from letters made of overlapping convex pieces on a grid. Each
 * piece becomes two prisms, a grown dark body and a gold plate in front of it, and the slant and
 * the scale to metres are applied only as corners are placed. The mesh and the reported size both
 * rest on gridWidth, so a change to the letters or gaps reaches both.
 */
#include "game/content/TitleModel.h"

#include <array>
#include <vector>

namespace {

using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

// Letters are drawn on a grid 5 units tall; a stroke is 1 unit thick.
constexpr float kUnit = kTitleHeight / 5.0f;
constexpr float kGap = 0.85f;     // units between letters
// Over the 5 units of height the top moves 5 * 0.22 = 1.1 units, or 0.55 m.
constexpr float kSlant = 0.22f;   // x moved per unit of height: leaning forward
// Neighbouring bodies each grow into the gap, leaving 0.85 - 2 * 0.16 = 0.53 units between them.
constexpr float kOutline = 0.16f; // units the body stands out around the face
constexpr float kFaceDepth = 0.1f;  // metres of the gold plate

const Vec4 kFaceTop{1.0f, 0.86f, 0.2f, 1.0f};
const Vec4 kFaceBottom{1.0f, 0.58f, 0.08f, 1.0f};
const Vec4 kFaceSide{0.95f, 0.62f, 0.12f, 1.0f};
const Vec4 kBody{0.16f, 0.07f, 0.04f, 1.0f};
const Vec4 kBodySide{0.55f, 0.2f, 0.06f, 1.0f};

using Piece = std::vector<Vec2>;  // a convex outline, counter-clockwise, in grid units

// Corners run counter-clockwise, which grown and addPrism need to tell outside from inside.
Piece box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct Letter {
    float width;
    std::vector<Piece> pieces;
};

// A character with no case gives a blank 2 units wide.
Letter letter(char c) {
    switch (c) {
        case 'S': return {4, {box(0, 4, 4, 5), box(0, 2, 1, 5), box(0, 2, 4, 3), box(3, 0, 4, 3), box(0, 0, 4, 1)}};
        case 'T': return {4, {box(0, 4, 4, 5), box(1.5f, 0, 2.5f, 5)}};
        case 'U': return {4, {box(0, 0, 1, 5), box(3, 0, 4, 5), box(0, 0, 4, 1)}};
        case 'N': return {4, {box(0, 0, 1, 5), box(3, 0, 4, 5), {{2.3f, 0}, {3.4f, 0}, {1.7f, 5}, {0.6f, 5}}}};
        case 'L': return {3.6f, {box(0, 0, 1, 5), box(0, 0, 3.6f, 1)}};
        case 'I': return {1.1f, {box(0, 0, 1.1f, 5)}};
        case 'E': return {3.8f, {box(0, 0, 1, 5), box(0, 4, 3.8f, 5), box(0, 2, 3.2f, 3), box(0, 0, 3.8f, 1)}};
        default: return {2, {}};
    }
}

// The outline pushed out by `by` on every side (each edge moved along its normal).
Piece grown(const Piece& p, float by) {
    const size_t n = p.size();
    Piece out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
        const Vec2 e0 = glm::normalize(here - prev), e1 = glm::normalize(next - here);
        const Vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);
        const Vec2 bisector = n0 + n1;
        // Moving a corner by `by` along the bisector would shift its edges by less, so the
        // distance is divided by the cosine. At a square corner 0.16 / 0.707 = 0.226 units, which
        // is 0.16 along each axis. Repeated points would make an edge of no length, which cannot
        // be normalized.
        const float cosHalf = glm::dot(glm::normalize(bisector), n0);
        out[i] = here + glm::normalize(bisector) * (by / cosHalf);
    }
    return out;
}

Vec3 place(Vec2 grid, float xOffset, float z) {
    return Vec3((grid.x + xOffset + grid.y * kSlant) * kUnit, grid.y * kUnit, z);
}

void addTriangle(sl::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec4 ca, Vec4 cb, Vec4 cc) {
    // The normal follows from the order of the corners, so swapping two turns the triangle round.
    // Vertices are not shared, which keeps the facets flat.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const auto& [p, col] : std::array<std::pair<Vec3, Vec4>, 3>{{{a, ca}, {b, cb}, {c, cc}}}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.colors.push_back(col);
        m.uvs.emplace_back(p.x, p.y);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A prism of `piece` from z0 (front, facing -z) to z1; the front's colour runs top to bottom.
void addPrism(sl::Mesh& m, const Piece& piece, float xOffset, float z0, float z1, Vec4 top, Vec4 bottom,
              Vec4 side) {
    // Colour depends on height alone, so pieces that overlap within a letter agree where they
    // meet.
    auto faceColour = [&](Vec2 g) { return glm::mix(bottom, top, g.y / 5.0f); };
    const size_t n = piece.size();
    // A fan from the first corner fills the outline only if it is convex; a box gives two
    // triangles.
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vec2 a = piece[0], b = piece[i + 1], c = piece[i];  // clockwise seen from +z: faces -z
        addTriangle(m, place(a, xOffset, z0), place(b, xOffset, z0), place(c, xOffset, z0), faceColour(a),
                    faceColour(b), faceColour(c));
        addTriangle(m, place(piece[0], xOffset, z1), place(piece[i], xOffset, z1), place(piece[i + 1], xOffset, z1),
                    side * 0.6f, side * 0.6f, side * 0.6f);
    }
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = piece[i], b = piece[(i + 1) % n];
        const Vec3 a0 = place(a, xOffset, z0), b0 = place(b, xOffset, z0);
        const Vec3 b1 = place(b, xOffset, z1), a1 = place(a, xOffset, z1);
        // With a counter-clockwise outline this order turns the wall outwards: a bottom edge
        // running towards +x gets a normal of -y.
        addTriangle(m, a0, b0, b1, side, side, side);
        addTriangle(m, a0, b1, a1, side, side, side);
    }
}

constexpr const char* kName = "STUNTLINE";

float gridWidth() {
    float w = 0.0f;
    // c[1] is the terminator after the last letter, so no gap is added there: 32.5 units of
    // letters and 8 gaps of 0.85 make 39.3.
    for (const char* c = kName; *c; ++c) w += letter(*c).width + (c[1] ? kGap : 0.0f);
    return w;
}

}  // namespace

sl::Mesh makeTitleMesh() {
    sl::Mesh m;
    m.name = "Title";
    const float front = -kTitleDepth * 0.5f;
    const float back = kTitleDepth * 0.5f;
    // Centred on x = 0, the slant included.
    float x = -(gridWidth() + 5.0f * kSlant) * 0.5f;
    for (const char* c = kName; *c; ++c) {
        const Letter l = letter(*c);
        for (const Piece& p : l.pieces) {
            // The body starts at z = -0.40, between the plate's front at -0.45 and its back at
            // -0.35, so the plate stands out 0.05 m and no gap shows behind it.
            addPrism(m, grown(p, kOutline), x, front + kFaceDepth * 0.5f, back, kBody, kBody, kBodySide);
            addPrism(m, p, x, front, front + kFaceDepth, kFaceTop, kFaceBottom, kFaceSide);
        }
        x += l.width + kGap;
    }
    return m;
}

sl::Vec3 titleSize() {
    // The outline adds to both ends of each extent: the height is 2.5 + 2 * 0.16 * 0.5 = 2.66 m.
    return Vec3((gridWidth() + 5.0f * kSlant + 2.0f * kOutline) * kUnit, kTitleHeight + 2.0f * kOutline * kUnit,
                kTitleDepth);
}
