/*
 * Builds two still figures out of simple shapes: a rider in one of three poses, and a starter with
 * a raised flag. limb turns a pair of joints into a capsule's transform; the builders collect
 * meshes and transforms in two parallel lists, link them by index and merge them into one body
 * mesh. Because the pose is baked into that mesh, changing it means building the figure again.
 * Both face +x, with y = 0 near the feet.
 */
#include "game/scenes/RiderModels.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/RiderLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace scenes {

namespace {

using sl::Mat4;
using sl::Vec3;

// A limb from `from` to `to` as a capsule of `radius`.
Mat4 limb(const Vec3& from, const Vec3& to, float& length) {
    // The capsule stands along y around its own centre, so it is moved to the midpoint and turned
    // from up to the limb's axis. from and to must differ, or normalize has no direction to give.
    const Vec3 d = to - from;
    length = glm::length(d);
    const Vec3 mid = (from + to) * 0.5f;
    const Vec3 axis = glm::normalize(d);
    const Vec3 up(0, 1, 0);
    Mat4 m = glm::translate(Mat4(1.0f), mid);
    const float c = glm::dot(up, axis);
    // For a limb pointing straight up the cross product is near zero and gives no usable axis, and
    // no turn is needed. The torso takes this path.
    if (c < 0.9999f) {
        // Straight down has the same trouble, so x serves as the axis of the half turn. The legs
        // lean 0.02 over 0.9, which makes c about -0.99975, and still use the cross product.
        const Vec3 k = c < -0.9999f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(up, axis));
        // Rounding can leave c just below -1, where acos would give NaN.
        m = glm::rotate(m, std::acos(std::clamp(c, -1.0f, 1.0f)), k);
    }
    return m;
}

void addLimb(std::vector<sl::Mesh>& store, std::vector<sl::MeshPart>& parts, const Vec3& from, const Vec3& to,
             float radius) {
    float length = 0.0f;
    const Mat4 m = limb(from, to, length);
    // The radius is added at each end for the round caps: torso joints 0.5 apart with radius 0.19
    // give a length of 0.88.
    store.push_back(sl::makeCapsule(radius, length + 2 * radius, 8));
    // The mesh pointer stays null until the store has stopped growing, as a push_back may move its
    // elements.
    parts.push_back({nullptr, m});
}

}  // namespace

sl::GameObject& buildRiderModel(sl::Engine& engine, const char* name, RiderPose pose, sl::GameObject* parent) {
    // The garage's shared suit and helmet, as every rider wears them.
    const RiderLooks looks(engine);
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
    // Only the arms differ; a pose without a case here would leave the rider armless.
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
    body.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::mergeMeshes(parts)), looks.dress);

    sl::GameObject& helmet = engine.createObject("Helmet", &root);
    helmet.transform().setLocalPosition(Vec3(0, 1.72f, 0));
    helmet.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::makeSphere(0.19f, 10)), looks.helmet);
    sl::Mesh visor = sl::makeBox(Vec3(0.08f, 0.1f, 0.26f), sl::Vec4(0.1f, 0.12f, 0.16f, 1.0f));
    // Moves the box to x 0.12 to 0.20, so it stands 0.01 proud of the 0.19 helmet sphere.
    sl::transformMesh(visor, glm::translate(Mat4(1.0f), Vec3(0.16f, 0.0f, 0.0f)));
    engine.createObject("Visor", &helmet).addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(std::move(visor)));
    return root;
}

sl::GameObject& buildStarterModel(sl::Engine& engine, const char* name, sl::GameObject* parent) {
    sl::GameObject& root = engine.createObject(name, parent);
    const sl::Vec4 vest(1.0f, 0.45f, 0.05f, 1.0f);
    const sl::Vec4 trousers(0.16f, 0.18f, 0.26f, 1.0f);
    const sl::Vec4 skin(0.87f, 0.66f, 0.5f, 1.0f);
    const sl::Vec4 stripe(0.95f, 0.95f, 0.85f, 1.0f);
    std::vector<sl::Mesh> store;
    std::vector<sl::MeshPart> parts;
    store.reserve(16);
    auto part = [&](const Vec3& from, const Vec3& to, float radius, const sl::Vec4& colour) {
        float length = 0.0f;
        const Mat4 m = limb(from, to, length);
        store.push_back(sl::makeCapsule(radius, length + 2 * radius, 8, sl::Axis::Y, colour));
        parts.push_back({nullptr, m});
    };
    const float hipY = 0.95f, shoulderY = 1.45f;
    part({0, hipY, -0.12f}, {0.0f, 0.05f, -0.14f}, 0.085f, trousers);
    part({0, hipY, 0.12f}, {0.0f, 0.05f, 0.14f}, 0.085f, trousers);
    part({0, hipY, 0}, {0, shoulderY, 0}, 0.2f, vest);
    // Its radius is 0.015 larger than the torso's, so it shows only from about y 1.12 to 1.32; the
    // rest lies inside the vest.
    part({0, 1.2f, 0}, {0, 1.24f, 0}, 0.215f, stripe);  // the vest's reflective band
    part({0, shoulderY, -0.24f}, {0.1f, 0.9f, -0.32f}, 0.065f, vest);
    part({0, shoulderY, 0.24f}, {0.05f, 2.05f, 0.4f}, 0.065f, vest);
    part({0, 1.62f, 0}, {0, 1.78f, 0}, 0.15f, skin);  // head
    for (size_t i = 0; i < parts.size(); ++i) parts[i].mesh = &store[i];
    engine.createObject("StarterBody", &root)
        .addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::mergeMeshes(parts)));

    // A cap with its peak to the front.
    sl::Mesh crown = sl::makeCylinder(0.17f, 0.1f, 10, sl::Axis::Y, vest);
    sl::Mesh peak = sl::makeBox(Vec3(0.16f, 0.03f, 0.26f), vest);
    engine.createObject("StarterCap", &root)
        .addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::mergeMeshes(
            {{&crown, glm::translate(Mat4(1.0f), Vec3(0, 1.86f, 0))}, {&peak, glm::translate(Mat4(1.0f), Vec3(0.15f, 1.83f, 0))}})));

    // The flag on a short stick in the raised hand.
    auto checks = engine.findSystem<sl::MaterialRegistry>()->get("FinishBanner");
    sl::GameObject& flag = engine.createObject("StarterFlag", &root);
    // The raised arm ends at (0.05, 2.05, 0.4); move both together.
    flag.transform().setLocalPosition(Vec3(0.05f, 2.05f, 0.42f));
    engine.createObject("StarterFlagStick", &flag)
        .addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::makeCylinder(0.02f, 0.8f, 6, sl::Axis::Y, trousers)))
        .transform().setLocalPosition(Vec3(0, 0.3f, 0));
    sl::GameObject& cloth = engine.createObject("StarterFlagCloth", &flag);
    cloth.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(sl::makeBox(Vec3(0.5f, 0.34f, 0.02f))), checks);
    // Puts the cloth's near edge at x 0.01, against the stick, and its top at 0.69, just under the
    // stick's end at 0.70.
    cloth.transform().setLocalPosition(Vec3(0.26f, 0.52f, 0));
    return root;
}

}  // namespace scenes
