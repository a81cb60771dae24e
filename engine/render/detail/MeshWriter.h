// Internal helper of the mesh builders: appends flat-shaded faces (own vertices,
// face normal) to a Mesh. Degenerate triangles (zero area, e.g. at the poles of
// a lathe) are skipped so no face has an undefined normal.
#pragma once

#include "engine/render/Mesh.h"

namespace sl::detail {

class MeshWriter {
public:
    explicit MeshWriter(Mesh& mesh) : mesh_(mesh) {}

    void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& color, const Vec2& ua = Vec2(0.0f),
                  const Vec2& ub = Vec2(0.0f), const Vec2& uc = Vec2(0.0f)) {
        triangle(a, b, c, color, color, color, ua, ub, uc);
    }

    void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& ca, const Vec4& cb, const Vec4& cc,
                  const Vec2& ua, const Vec2& ub, const Vec2& uc) {
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        if (len < 1e-10f) return;
        push(a, n / len, ca, ua);
        push(b, n / len, cb, ub);
        push(c, n / len, cc, uc);
    }

    // A planar quad a-b-c-d (outward normal cross(b - a, c - a)), as two triangles.
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
              const Vec2& ua = Vec2(0, 1), const Vec2& ub = Vec2(0, 0), const Vec2& uc = Vec2(1, 0),
              const Vec2& ud = Vec2(1, 1)) {
        quad(a, b, c, d, color, color, color, color, ua, ub, uc, ud);
    }

    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& ca, const Vec4& cb,
              const Vec4& cc, const Vec4& cd, const Vec2& ua, const Vec2& ub, const Vec2& uc, const Vec2& ud) {
        triangle(a, b, c, ca, cb, cc, ua, ub, uc);
        triangle(a, c, d, ca, cc, cd, ua, uc, ud);
    }

private:
    void push(const Vec3& p, const Vec3& n, const Vec4& c, const Vec2& uv) {
        mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(n);
        mesh_.colors.push_back(c);
        mesh_.uvs.push_back(uv);
    }

    Mesh& mesh_;
};

}  // namespace sl::detail
