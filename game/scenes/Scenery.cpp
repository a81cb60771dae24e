#include "game/scenes/Scenery.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkySettings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace scenes {

namespace {

using sl::Mat4;
using sl::Mesh;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

constexpr float kStartX = -60.0f;

Vec4 rgb(int r, int g, int b) { return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

Mat4 placed(const Vec3& position, float yawDegrees = 0.0f, const Vec3& scale = Vec3(1.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Adds one object drawing `mesh`, with shadows as asked.
sl::GameObject& addMesh(sl::Engine& engine, sl::GameObject& parent, const char* name, Mesh mesh,
                        bool castShadows) {
    sl::GameObject& o = engine.createObject(name, &parent);
    auto& r = o.addComponent<sl::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)));
    r.castShadows = castShadows;
    return o;
}

// A ridge line: a noisy skyline extruded into a thick slab standing at depth z.
Mesh ridge(sl::Random& random, float x0, float x1, float baseHeight, float roughness, float step, float z,
           float thickness, const Vec4& top, const Vec4& side) {
    std::vector<Vec2> line;
    float h = baseHeight;
    for (float x = x0; x <= x1; x += step) {
        h += random.range(-roughness, roughness);
        h = std::clamp(h, baseHeight * 0.4f, baseHeight * 1.7f);
        line.emplace_back(x, h);
    }
    Mesh m = sl::extrudeProfile(line, thickness, top, side, baseHeight + 20.0f);
    sl::transformMesh(m, glm::translate(Mat4(1.0f), Vec3(0, -8.0f, z)));
    return m;
}

void addSun(sl::Engine& engine, sl::GameObject& parent, const Vec3& direction, const Vec3& color, float intensity,
            const Vec3& ambient) {
    auto& sun = engine.createObject("Sun", &parent).addComponent<sl::Light>();
    sun.setDirection(direction);
    sun.color = color;
    sun.intensity = intensity;
    sun.ambientColor = ambient;
}

// Props scattered on both sides of the riding plane, merged into one mesh.
Mesh scatter(sl::Random& random, float courseEnd, float spacing, float zNear, float zFar,
             const std::vector<const Mesh*>& kinds) {
    std::vector<sl::MeshPart> parts;
    for (float x = kStartX; x < courseEnd + 40.0f; x += spacing * random.range(0.6f, 1.4f)) {
        const float side = random.value() < 0.75f ? 1.0f : -1.0f;  // mostly behind the ride
        const float z = side * random.range(zNear, zFar);
        const Mesh* kind = kinds[static_cast<size_t>(random.range(0, static_cast<int>(kinds.size())))];
        const float s = random.range(0.7f, 1.4f);
        parts.push_back({kind, placed(Vec3(x, -1.5f, z), random.range(0.0f, 360.0f), Vec3(s))});
    }
    return sl::mergeMeshes(parts);
}

Mesh cactus(const Vec4& green) {
    const Mesh trunk = sl::makeCapsule(0.35f, 4.0f, 8, sl::Axis::Y, green);
    const Mesh arm = sl::makeCapsule(0.25f, 1.6f, 8, sl::Axis::Y, green);
    const Mesh elbow = sl::makeCapsule(0.25f, 1.2f, 8, sl::Axis::X, green);
    return sl::mergeMeshes({{&trunk, placed({0, 2.0f, 0})},
                            {&elbow, placed({0.55f, 2.0f, 0})},
                            {&arm, placed({1.05f, 2.6f, 0})},
                            {&elbow, placed({-0.5f, 2.6f, 0})},
                            {&arm, placed({-0.95f, 3.1f, 0})}});
}

Mesh rock(const Vec4& color) {
    Mesh m = sl::makeSphere(1.2f, 6, color);
    sl::transformMesh(m, glm::scale(Mat4(1.0f), Vec3(1.6f, 0.9f, 1.2f)));
    return m;
}

Mesh container(const Vec4& color) {
    const Mesh body = sl::makeBox(Vec3(6.0f, 2.6f, 2.5f), color);
    const Mesh rib = sl::makeBox(Vec3(0.12f, 2.62f, 2.55f), color * 0.8f + Vec4(0, 0, 0, 0.2f));
    std::vector<sl::MeshPart> parts{{&body, placed({0, 1.3f, 0})}};
    for (int i = -4; i <= 4; ++i) parts.push_back({&rib, placed({i * 0.65f, 1.3f, 0})});
    return sl::mergeMeshes(parts);
}

Mesh lamp() {
    const Mesh pole = sl::makeCylinder(0.12f, 8.0f, 6, sl::Axis::Y, rgb(70, 72, 78));
    const Mesh arm = sl::makeBox(Vec3(1.6f, 0.15f, 0.15f), rgb(70, 72, 78));
    const Mesh head = sl::makeBox(Vec3(0.6f, 0.25f, 0.5f), rgb(255, 226, 150));
    return sl::mergeMeshes({{&pole, placed({0, 4.0f, 0})}, {&arm, placed({0.7f, 8.0f, 0})},
                            {&head, placed({1.4f, 7.85f, 0})}});
}

// Makes a backdrop's meshes the first time the backdrop is active: the riding
// scene holds both backdrops and shows one, so the other is never made.
class SceneryMeshes : public sl::Behaviour {
public:
    using Build = void (*)(sl::Engine&, sl::GameObject& env, float courseEnd);
    SceneryMeshes(Build build, float courseEnd) : build_(build), courseEnd_(courseEnd) {}
    void awake() override { build_(engine(), gameObject(), courseEnd_); }

private:
    Build build_;
    float courseEnd_;
};

void buildCanyonMeshes(sl::Engine& engine, sl::GameObject& env, float courseEnd) {
    sl::Random random(1234);
    const float x1 = courseEnd + 200.0f;
    addMesh(engine, env, "FarMesas", ridge(random, kStartX - 150, x1, 34, 6, 18, 190, 30, rgb(205, 120, 84), rgb(170, 88, 64)), false);
    addMesh(engine, env, "Mesas", ridge(random, kStartX - 100, x1, 22, 5, 11, 110, 24, rgb(196, 98, 62), rgb(158, 74, 50)), false);
    addMesh(engine, env, "Dunes", ridge(random, kStartX - 60, x1, 7, 1.2f, 6, 48, 30, rgb(226, 178, 112), rgb(200, 146, 92)), true);
    addMesh(engine, env, "NearSand", ridge(random, kStartX - 60, x1, 2.5f, 0.4f, 5, -26, 24, rgb(232, 188, 124), rgb(210, 160, 104)), false);

    const Mesh c = cactus(rgb(74, 140, 72));
    const Mesh r1 = rock(rgb(176, 86, 58));
    const Mesh r2 = rock(rgb(150, 112, 84));
    addMesh(engine, env, "Cacti", scatter(random, courseEnd, 14.0f, 7.0f, 26.0f, {&c, &r1, &r2, &c}), true);
}

void buildYardMeshes(sl::Engine& engine, sl::GameObject& env, float courseEnd) {
    sl::Random random(4321);
    // Factory skyline: boxes of varying height, merged per layer.
    for (int layer = 0; layer < 2; ++layer) {
        const float z = layer == 0 ? 150.0f : 80.0f;
        const Vec4 color = layer == 0 ? rgb(88, 70, 92) : rgb(70, 64, 74);
        std::vector<Mesh> blocks;
        std::vector<sl::MeshPart> parts;
        blocks.reserve(200);
        for (float x = kStartX - 120; x < courseEnd + 220; x += random.range(10.0f, 26.0f)) {
            const Vec3 size(random.range(8.0f, 24.0f), random.range(12.0f, 45.0f), 20.0f);
            blocks.push_back(sl::makeBox(size, color));
            parts.push_back({&blocks.back(), placed({x, size.y * 0.5f - 8.0f, z})});
            if (random.value() < 0.3f) {
                blocks.push_back(sl::makeCylinder(1.2f, size.y + 18.0f, 8, sl::Axis::Y, color * 0.9f));
                parts.push_back({&blocks.back(), placed({x + 3, (size.y + 18.0f) * 0.5f - 8.0f, z - 6})});
            }
        }
        addMesh(engine, env, layer == 0 ? "FarFactories" : "Factories", sl::mergeMeshes(parts), false);
    }
    addMesh(engine, env, "YardFloor", ridge(random, kStartX - 60, courseEnd + 200, 1.0f, 0.05f, 20, 40, 60, rgb(92, 90, 94), rgb(70, 68, 72)), false);

    const Mesh red = container(rgb(178, 58, 44));
    const Mesh blue = container(rgb(44, 92, 160));
    const Mesh green = container(rgb(60, 130, 92));
    const Mesh crate = sl::makeBox(Vec3(1.4f), rgb(166, 118, 64));
    addMesh(engine, env, "Containers", scatter(random, courseEnd, 16.0f, 8.0f, 30.0f, {&red, &blue, &green, &crate}), true);
    const Mesh l = lamp();
    std::vector<sl::MeshPart> lamps;
    for (float x = kStartX; x < courseEnd + 40; x += 24.0f) lamps.push_back({&l, placed({x, -1.5f, 6.5f})});
    addMesh(engine, env, "Lamps", sl::mergeMeshes(lamps), true);
}

}  // namespace

sl::GameObject& buildCanyonScenery(sl::Engine& engine, float courseEnd) {
    sl::GameObject& env = engine.createObject("Canyon");
    auto& sky = env.addComponent<sl::SkySettings>();
    sky.topColor = Vec3(0.16f, 0.42f, 0.86f);
    sky.horizonColor = Vec3(0.72f, 0.84f, 0.95f);
    sky.groundColor = Vec3(0.85f, 0.66f, 0.45f);
    sky.fogColor = Vec3(0.86f, 0.82f, 0.78f);
    sky.fogDensity = 0.005f;
    sky.fogStart = 25.0f;
    addSun(engine, env, Vec3(-0.45f, -0.75f, 0.5f), Vec3(1.0f, 0.92f, 0.78f), 1.0f, Vec3(0.42f, 0.42f, 0.5f));
    env.addComponent<SceneryMeshes>(&buildCanyonMeshes, courseEnd);
    return env;
}

sl::GameObject& buildYardScenery(sl::Engine& engine, float courseEnd) {
    sl::GameObject& env = engine.createObject("Yard");
    auto& sky = env.addComponent<sl::SkySettings>();
    sky.topColor = Vec3(0.24f, 0.22f, 0.42f);
    sky.horizonColor = Vec3(1.0f, 0.58f, 0.32f);
    sky.groundColor = Vec3(0.32f, 0.3f, 0.32f);
    sky.sunGlowColor = Vec3(1.0f, 0.55f, 0.25f);
    sky.sunGlow = 0.6f;
    sky.fogColor = Vec3(0.78f, 0.52f, 0.42f);
    sky.fogDensity = 0.007f;
    sky.fogStart = 20.0f;
    addSun(engine, env, Vec3(-0.7f, -0.35f, 0.6f), Vec3(1.0f, 0.7f, 0.45f), 0.9f, Vec3(0.36f, 0.32f, 0.44f));
    env.addComponent<SceneryMeshes>(&buildYardMeshes, courseEnd);
    return env;
}

}  // namespace scenes
