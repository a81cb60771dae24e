/*
 * Provides materials that parts share by name and places objects along a line between two points.
 * segmentObject takes its turn from alongSegment, which looks at x and y only and ignores z.
 */
#include "game/content/PartBuilding.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<sl::Material> sharedMaterial(sl::Engine& engine, std::string_view name, const sl::Vec4& firstColour) {
    std::shared_ptr<sl::Material> material;
    if (auto* registry = engine.findSystem<sl::MaterialRegistry>()) {
        material = registry->get(name);
    } else {
        material = std::make_shared<sl::Material>(std::string(name));
    }
    // Plain white without a texture counts as not yet coloured, so a colour set by an earlier
    // caller stays.
    if (!material->mainTexture && material->color == sl::Vec4(1.0f)) material->color = firstColour;
    return material;
}

sl::Quat alongSegment(const sl::Vec3& from, const sl::Vec3& to) {
    // The turn a about z with (-sin a, cos a) along the segment, from the
    // half-angle formulas: the seated rider is posed with it every frame.
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-6f) return sl::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const float cosine = dy / length;
    const float halfCos = std::sqrt(std::max(0.0f, 0.5f * (1.0f + cosine)));
    float halfSin = std::sqrt(std::max(0.0f, 0.5f * (1.0f - cosine)));
    // The square root loses the sign, and a segment towards +x needs a negative turn. For the
    // direction (1, 0) cosine is 0, both halves are 0.707 and the sine becomes -0.707: a turn of
    // -90 degrees.
    if (dx > 0.0f) halfSin = -halfSin;
    return sl::Quat(halfCos, 0.0f, 0.0f, halfSin);
}

sl::GameObject& segmentObject(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::Vec3& from,
                              const sl::Vec3& to) {
    sl::GameObject& object = engine.createObject(std::move(name), &parent);
    object.transform().setLocalPosition((from + to) * 0.5f);
    object.transform().setLocalRotation(alongSegment(from, to));
    return object;
}
