/*
 * Builds a yard lamp as separate meshes, plus the two materials meant for its bright parts. The
 * pole and head are merged from simple shapes around one shared origin, using the same height and
 * reach, so both must be placed with the same transform to meet. The light pool differs: its
 * vertices already hold the given x and z and the heights from the caller's surface function. The
 * material functions look up a named material in the engine's registry and set its flags on every
 * call.
 */
#include "game/scenes/LampLook.h"

#include "engine/core/Engine.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <utility>

namespace scenes {

namespace {

using sl::Mat4;
using sl::Vec3;
using sl::Vec4;

constexpr Vec4 kSteel{0.24f, 0.25f, 0.28f, 1.0f};
constexpr float kPoleHeight = 5.2f;  // low enough that the head shows in the riding view

// Scaling applies before the translation, so `p` is not multiplied by `scale`.
Mat4 at(const Vec3& p, const Vec3& scale = Vec3(1.0f)) { return glm::scale(glm::translate(Mat4(1.0f), p), scale); }

}  // namespace

sl::Mesh lampPoleMesh() {
    const sl::Mesh pole = sl::makeCylinder(0.13f, kPoleHeight, 6, sl::Axis::Y, kSteel);
    // With a reach of 2.4 the arm is 2.6 long and centred at z = -1.2, so it runs from 0.1 behind
    // the pole's axis to 0.1 past the head's centre.
    const sl::Mesh arm = sl::makeBox(Vec3(0.15f, 0.15f, kLampReach + 0.2f), kSteel);
    const sl::Mesh foot = sl::makeCylinder(0.3f, 0.3f, 6, sl::Axis::Y, kSteel);
    return sl::mergeMeshes({{&pole, at({0, kPoleHeight * 0.5f, 0})},
                            {&arm, at({0, kPoleHeight, -kLampReach * 0.5f})},
                            {&foot, at({0, 0.15f, 0})}});
}

sl::Mesh lampHeadMesh() {
    const sl::Mesh head = sl::makeBox(Vec3(0.8f, 0.22f, 0.55f), Vec4(1.0f, 0.93f, 0.72f, 1.0f));
    const sl::Mesh glow = sl::makeSphere(0.32f, 8, Vec4(1.0f, 0.86f, 0.6f, 1.0f));
    return sl::mergeMeshes({{&head, at({0, kPoleHeight - 0.1f, -kLampReach})},
                            {&glow, at({0, kPoleHeight - 0.28f, -kLampReach}, Vec3(1.4f, 0.5f, 1.0f))}});
}

sl::Mesh lampPoolMesh(float x, float z, float radius, const std::function<float(float, float)>& surface) {
    sl::Mesh m;
    constexpr int kSegments = 18;
    const Vec4 centre(1.0f, 0.84f, 0.55f, 0.5f);
    const Vec4 rim(1.0f, 0.75f, 0.43f, 0.0f);
    auto vertex = [&](float px, float pz, const Vec4& colour) {
        m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
        // The small lift keeps the pool from flickering against the surface it follows.
        m.positions.emplace_back(px, surface(px, pz) + 0.05f, pz);
        m.normals.emplace_back(0.0f, 1.0f, 0.0f);
        m.colors.push_back(colour);
        m.uvs.emplace_back(0.5f, 0.5f);
    };
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 6.2831853f * static_cast<float>(i) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
        vertex(x, z, centre);
        // The later angle comes first so that the triangle winds counter-clockwise seen from
        // above, matching its upward normal.
        vertex(x + radius * std::cos(a1), z + radius * 0.8f * std::sin(a1), rim);
        vertex(x + radius * std::cos(a0), z + radius * 0.8f * std::sin(a0), rim);
    }
    return m;
}

std::shared_ptr<sl::Material> lampGlowMaterial(sl::Engine& engine) {
    auto m = engine.findSystem<sl::MaterialRegistry>()->get("LampGlow");
    m->unlit = true;
    return m;
}

std::shared_ptr<sl::Material> lampLightMaterial(sl::Engine& engine) {
    auto m = engine.findSystem<sl::MaterialRegistry>()->get("LampLight");
    m->unlit = true;
    // Without blending, the rim's zero alpha could not fade the pool out.
    m->transparent = true;
    return m;
}

}  // namespace scenes
