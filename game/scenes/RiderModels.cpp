#include "game/scenes/RiderModels.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace scenes {

namespace {

using sl::Mat4;
using sl::Vec3;

// A limb from `from` to `to` as a capsule of `radius`.
Mat4 limb(const Vec3& from, const Vec3& to, float& length) {
    const Vec3 d = to - from;
    length = glm::length(d);
    const Vec3 mid = (from + to) * 0.5f;
    const Vec3 axis = glm::normalize(d);
    const Vec3 up(0, 1, 0);
    Mat4 m = glm::translate(Mat4(1.0f), mid);
    const float c = glm::dot(up, axis);
    if (c < 0.9999f) {
        const Vec3 k = c < -0.9999f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(up, axis));
        m = glm::rotate(m, std::acos(std::clamp(c, -1.0f, 1.0f)), k);
    }
    return m;
}

void addLimb(std::vector<sl::Mesh>& store, std::vector<sl::MeshPart>& parts, const Vec3& from, const Vec3& to,
             float radius) {
    float length = 0.0f;
    const Mat4 m = limb(from, to, length);
    store.push_back(sl::makeCapsule(radius, length + 2 * radius, 8));
    parts.push_back({nullptr, m});
}

}  // namespace

sl::GameObject& buildRiderModel(sl::Engine& engine, const char* name, RiderPose pose, sl::GameObject* parent) {
    auto& registry = *engine.findSystem<sl::MaterialRegistry>();
    sl::GameObject& root = engine.createObject(name, parent);

    // Dress: body and limbs, one mesh; the helmet its own, so each takes its material.
    std::vector<sl::Mesh> store;
    std::vector<sl::MeshPart> parts;
    store.reserve(16);
    const float hipY = 0.95f, shoulderY = 1.45f;
    addLimb(store, parts, {0, hipY, -0.12f}, {0.02f, 0.05f, -0.12f}, 0.085f);  // legs
    addLimb(store, parts, {0, hipY, 0.12f}, {-0.02f, 0.05f, 0.12f}, 0.085f);
    addLimb(store, parts, {0, hipY, 0}, {0, shoulderY, 0}, 0.19f);             // torso
    const Vec3 lShoulder(0, shoulderY, -0.24f), rShoulder(0, shoulderY, 0.24f);
    switch (pose) {
    case RiderPose::Standing:
        addLimb(store, parts, lShoulder, {0.05f, 0.85f, -0.3f}, 0.065f);
        addLimb(store, parts, rShoulder, {0.05f, 0.85f, 0.3f}, 0.065f);
        break;
    case RiderPose::Waving:
        addLimb(store, parts, lShoulder, {0.05f, 0.85f, -0.3f}, 0.065f);
        addLimb(store, parts, rShoulder, {0.15f, 2.05f, 0.45f}, 0.065f);
        break;
    case RiderPose::ArmsUp:
        addLimb(store, parts, lShoulder, {0.1f, 2.1f, -0.45f}, 0.065f);
        addLimb(store, parts, rShoulder, {0.1f, 2.1f, 0.45f}, 0.065f);
        break;
    }
    for (size_t i = 0; i < parts.size(); ++i) parts[i].mesh = &store[i];
    sl::GameObject& body = engine.createObject("Dress", &root);
    body.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::mergeMeshes(parts)), registry.get("Dress"));

    sl::GameObject& helmet = engine.createObject("Helmet", &root);
    helmet.transform().setLocalPosition(Vec3(0, 1.72f, 0));
    helmet.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::makeSphere(0.19f, 10)), registry.get("Helmet"));
    sl::Mesh visor = sl::makeBox(Vec3(0.08f, 0.1f, 0.26f), sl::Vec4(0.1f, 0.12f, 0.16f, 1.0f));
    sl::transformMesh(visor, glm::translate(Mat4(1.0f), Vec3(0.16f, 0.0f, 0.0f)));
    engine.createObject("Visor", &helmet).addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(std::move(visor)));
    return root;
}

}  // namespace scenes
