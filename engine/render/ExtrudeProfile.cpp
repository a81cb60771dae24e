// The course ground builder declared in MeshBuilders.h. Each polyline segment
// becomes a top quad, a front and a back trapezoid down to the floor and a
// floor quad; two end walls close the solid. Segments that run backwards
// (x decreasing) keep their faces pointing outwards, though such a course is
// no longer a closed solid.
#include "engine/render/MeshBuilders.h"

#include "engine/render/detail/MeshWriter.h"

#include <algorithm>

namespace sl {

Mesh extrudeProfile(const std::vector<Vec2>& polyline, float depth, const Vec4& topColor, const Vec4& sideColor,
                    float floorDepth) {
    Mesh mesh;
    mesh.name = "Course";
    if (polyline.size() < 2) return mesh;
    detail::MeshWriter out(mesh);

    float lowest = polyline.front().y;
    for (const Vec2& p : polyline) lowest = std::min(lowest, p.y);
    const float floorY = lowest - std::max(floorDepth, 0.01f);
    const float front = -depth * 0.5f;
    const float back = depth * 0.5f;
    // Sides darken towards the floor so the course reads as a solid mass.
    const Vec4 floorColor(Vec3(sideColor) * 0.55f, sideColor.a);
    auto sideShade = [&](float y, float topY) {
        const float t = topY > floorY ? (y - floorY) / (topY - floorY) : 1.0f;
        return glm::mix(floorColor, sideColor, t);
    };
    float highest = lowest;
    for (const Vec2& p : polyline) highest = std::max(highest, p.y);

    float along = 0.0f;
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        Vec2 p0 = polyline[i];
        Vec2 p1 = polyline[i + 1];
        const float length = glm::length(p1 - p0);
        if (length < 1e-6f) continue;
        const float u0 = along, u1 = along + length;
        along = u1;
        if (p1.x < p0.x) std::swap(p0, p1);  // keep faces outward on overhangs

        // Top: A front-left, B back-left, C back-right, D front-right; normal up.
        out.quad(Vec3(p0, front), Vec3(p0, back), Vec3(p1, back), Vec3(p1, front), topColor, Vec2(u0, 0),
                 Vec2(u0, depth), Vec2(u1, depth), Vec2(u1, 0));

        const Vec4 c0 = sideShade(p0.y, highest), c1 = sideShade(p1.y, highest), cf = floorColor;
        const Vec3 f0(p0.x, floorY, front), t0(p0, front), t1(p1, front), f1(p1.x, floorY, front);
        out.quad(f0, t0, t1, f1, cf, c0, c1, cf, Vec2(p0.x, floorY), Vec2(p0), Vec2(p1), Vec2(p1.x, floorY));
        const Vec3 bf0(p0.x, floorY, back), bt0(p0, back), bt1(p1, back), bf1(p1.x, floorY, back);
        out.quad(bf0, bf1, bt1, bt0, cf, cf, c1, c0, Vec2(p0.x, floorY), Vec2(p1.x, floorY), Vec2(p1), Vec2(p0));
        out.quad(f0, f1, bf1, bf0, cf, Vec2(p0.x, 0), Vec2(p1.x, 0), Vec2(p1.x, depth), Vec2(p0.x, depth));
    }

    // End walls: -x at the first point, +x at the last.
    const Vec2 first = polyline.front(), last = polyline.back();
    const Vec4 cf = floorColor;
    const Vec4 cFirst = sideShade(first.y, highest), cLast = sideShade(last.y, highest);
    out.quad(Vec3(first.x, floorY, front), Vec3(first.x, floorY, back), Vec3(first, back), Vec3(first, front), cf, cf,
             cFirst, cFirst, Vec2(front, floorY), Vec2(back, floorY), Vec2(back, first.y), Vec2(front, first.y));
    out.quad(Vec3(last.x, floorY, back), Vec3(last.x, floorY, front), Vec3(last, front), Vec3(last, back), cf, cf,
             cLast, cLast, Vec2(back, floorY), Vec2(front, floorY), Vec2(front, last.y), Vec2(back, last.y));
    return mesh;
}

}  // namespace sl
