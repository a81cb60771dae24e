// Levels built in code for the course tests (a list of sections between a
// level lead-in and a finish, with nothing else on the course) and a probe of
// the course meshes.
#pragma once

#include "game/content/levels/LevelData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace levels::testing {

inline Section flat(float length) { return Section{.type = SectionType::Flat, .length = length}; }
inline Section slope(float length, float height) {
    return Section{.type = SectionType::Slope, .length = length, .height = height};
}
inline Section kicker(float length, float height, float lip) {
    return Section{.type = SectionType::Kicker, .length = length, .height = height, .angle = lip};
}
inline Section landing(float length, float height, float angle) {
    return Section{.type = SectionType::Landing, .length = length, .height = height, .angle = angle};
}
inline Section gap(float width, float height = 0.0f) {
    return Section{.type = SectionType::Gap, .length = width, .height = height};
}
inline Section stairs(int steps, float stepHeight, float stepLength) {
    return Section{.type = SectionType::Stairs,
                   .length = static_cast<float>(steps) * stepLength,
                   .steps = steps,
                   .stepHeight = stepHeight,
                   .stepLength = stepLength};
}
inline Section bridge(float length, float sag) {
    return Section{.type = SectionType::Bridge, .length = length, .sag = sag, .thickness = 0.35f, .look = Look::Planks};
}
inline Section platform(float length) {
    return Section{.type = SectionType::Platform, .length = length, .thickness = 0.8f, .look = Look::Rock};
}
inline Section quarter(float radius, float angle) {
    return Section{.type = SectionType::Quarter, .angle = angle, .radius = radius};
}
inline Section finish(float length = 30.0f) {
    return Section{.type = SectionType::Finish, .length = length, .endMarker = 6.0f};
}

// A course from x = -20 at height 0: 30 m of flat, the given sections, a finish.
inline LevelData courseOf(std::initializer_list<Section> middle) {
    LevelData level;
    level.source = "course.toml";
    level.courseBeginX = -20.0f;
    level.sections.push_back(flat(30.0f));
    level.sections.insert(level.sections.end(), middle.begin(), middle.end());
    level.sections.push_back(finish());
    return level;
}

// The highest point where a vertical line at (x, z) meets a triangle mesh, as
// a ray cast straight down from above the course would find it. Triangles are
// bucketed by metre of x so that a whole course can be probed quickly.
class TopProbe {
public:
    TopProbe(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Triangle tri{positions[indices[t]], positions[indices[t + 1]], positions[indices[t + 2]]};
            const float lo = std::min({tri.a.x, tri.b.x, tri.c.x});
            const float hi = std::max({tri.a.x, tri.b.x, tri.c.x});
            for (int bucket = key(lo); bucket <= key(hi); ++bucket) buckets_[bucket].push_back(tri);
        }
    }

    std::optional<float> at(float x, float z) const {
        const auto it = buckets_.find(key(x));
        if (it == buckets_.end()) return std::nullopt;
        std::optional<float> best;
        for (const Triangle& t : it->second) {
            // Barycentric coordinates in the x-z plane.
            const Vec3 a = t.a, b = t.b, c = t.c;
            const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
            if (std::fabs(det) < 1e-9f) continue;
            const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
            const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
            if (u < -1e-5f || v < -1e-5f || u + v > 1.0f + 1e-5f) continue;
            const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
            if (!best || y > *best) best = y;
        }
        return best;
    }

private:
    struct Triangle {
        Vec3 a, b, c;
    };
    static int key(float x) { return static_cast<int>(std::floor(x)); }
    std::map<int, std::vector<Triangle>> buckets_;
};

}  // namespace levels::testing
