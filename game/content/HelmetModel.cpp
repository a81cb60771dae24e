#include "game/content/HelmetModel.h"

#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <functional>

namespace {

using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

constexpr float kDeg = 3.14159265f / 180.0f;
// The shell's proportions: a head is longer front to back than it is wide.
constexpr Vec3 kStretch{1.08f, 0.96f, 0.9f};
// The face opening, in degrees of azimuth from the front (+x) and elevation.
constexpr float kOpeningHalfWidth = 50.0f, kOpeningLow = -32.0f, kOpeningHigh = 18.0f;
constexpr float kNeck = -58.0f;  // open below this elevation
constexpr float kVisorLow = -6.0f;

// One flat face: its own vertices and normal.
void face(sl::Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-10f) return;
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
        m.positions.push_back(p);
        m.normals.push_back(n / len);
        m.colors.push_back(Vec4(1.0f));
        m.uvs.push_back(uv);
    }
}

// A piece of the stretched sphere of `radius` between the given elevations and
// azimuths (degrees), in steps of about 9 degrees, keeping the cells `keep`
// says; facing out, or in.
sl::Mesh patch(float radius, float elLow, float elHigh, float azLow, float azHigh, bool inward,
               const std::function<bool(float az, float el)>& keep) {
    sl::Mesh m;
    const int rows = std::max(1, static_cast<int>(std::ceil((elHigh - elLow) / 9.0f)));
    const int columns = std::max(3, static_cast<int>(std::ceil((azHigh - azLow) / 9.0f)));
    auto point = [&](float az, float el) {
        const float a = az * kDeg, e = el * kDeg;
        return kStretch * radius * Vec3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a));
    };
    auto uv = [&](float az, float el) { return Vec2(az / 360.0f + 0.5f, 0.5f - el / 180.0f); };
    for (int r = 0; r < rows; ++r) {
        const float e0 = elLow + (elHigh - elLow) * static_cast<float>(r) / static_cast<float>(rows);
        const float e1 = elLow + (elHigh - elLow) * static_cast<float>(r + 1) / static_cast<float>(rows);
        for (int c = 0; c < columns; ++c) {
            const float a0 = azLow + (azHigh - azLow) * static_cast<float>(c) / static_cast<float>(columns);
            const float a1 = azLow + (azHigh - azLow) * static_cast<float>(c + 1) / static_cast<float>(columns);
            if (keep && !keep(0.5f * (a0 + a1), 0.5f * (e0 + e1))) continue;
            // As the lathe winds its outer faces: low row, high row, high row on, low row on.
            Vec3 p[4] = {point(a0, e0), point(a0, e1), point(a1, e1), point(a1, e0)};
            Vec2 t[4] = {uv(a0, e0), uv(a0, e1), uv(a1, e1), uv(a1, e0)};
            if (inward) {
                std::swap(p[1], p[3]);
                std::swap(t[1], t[3]);
            }
            face(m, p[0], p[1], p[2], t[0], t[1], t[2]);
            face(m, p[0], p[2], p[3], t[0], t[2], t[3]);
        }
    }
    return m;
}

bool inOpening(float az, float el) {
    const float wrapped = std::fabs(std::remainder(az, 360.0f));
    return wrapped < kOpeningHalfWidth && el > kOpeningLow && el < kOpeningHigh;
}

}  // namespace

HelmetMeshes makeHelmetMeshes(float radius) {
    HelmetMeshes h;
    h.shell = patch(radius, kNeck, 90.0f, -180.0f, 180.0f, false, [](float az, float el) { return !inOpening(az, el); });
    h.shell.name = "HelmetShell";
    h.lining = patch(radius * 0.93f, kNeck, 90.0f, -180.0f, 180.0f, true, {});
    h.lining.name = "HelmetLining";
    // The visor stands a little proud of the shell, over the opening's upper part and its edges.
    h.visor = patch(radius * 1.03f, kVisorLow, kOpeningHigh + 4.0f, -kOpeningHalfWidth - 6.0f, kOpeningHalfWidth + 6.0f,
                    false, {});
    h.visor.name = "HelmetVisor";

    // A peak over the brow, tipped down a little, and a vent across the chin bar.
    const float brow = radius * kStretch.y * std::sin((kOpeningHigh + 14.0f) * kDeg);
    const sl::Mesh peak = sl::makeBox(Vec3(radius * 0.62f, radius * 0.06f, radius * 1.1f));
    const sl::Mesh vent = sl::makeBox(Vec3(radius * 0.12f, radius * 0.1f, radius * 0.52f));
    sl::Mat4 peakAt = glm::translate(sl::Mat4(1.0f), Vec3(radius * 0.82f, brow + radius * 0.12f, 0.0f));
    peakAt = glm::rotate(peakAt, -14.0f * kDeg, Vec3(0, 0, 1));
    const float chin = radius * kStretch.y * std::sin(-45.0f * kDeg);
    const sl::Mat4 ventAt = glm::translate(sl::Mat4(1.0f), Vec3(radius * kStretch.x * 0.72f, chin, 0.0f));
    h.trim = sl::mergeMeshes({{&peak, peakAt}, {&vent, ventAt}});
    h.trim.name = "HelmetTrim";
    return h;
}
