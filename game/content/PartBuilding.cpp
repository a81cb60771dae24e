#include "game/content/PartBuilding.h"

#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"

#include <cmath>

std::shared_ptr<sl::Material> sharedMaterial(sl::Engine& engine, std::string_view name, const sl::Vec4& firstColour) {
    std::shared_ptr<sl::Material> material;
    if (auto* registry = engine.findSystem<sl::MaterialRegistry>()) {
        material = registry->get(name);
    } else {
        material = std::make_shared<sl::Material>(std::string(name));
    }
    if (!material->mainTexture && material->color == sl::Vec4(1.0f)) material->color = firstColour;
    return material;
}

sl::Quat alongSegment(const sl::Vec3& from, const sl::Vec3& to) {
    const sl::Vec3 d = to - from;
    // Turning +y by a counter-clockwise angle a about z gives (-sin a, cos a).
    const float degrees = std::atan2(-d.x, d.y) * sl::kRadToDeg;
    return sl::angleAxis(degrees, sl::Vec3(0.0f, 0.0f, 1.0f));
}

sl::GameObject& segmentObject(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::Vec3& from,
                              const sl::Vec3& to) {
    sl::GameObject& object = engine.createObject(std::move(name), &parent);
    object.transform().setLocalPosition((from + to) * 0.5f);
    object.transform().setLocalRotation(alongSegment(from, to));
    return object;
}
