/*
 * Builds the scenery around a course: sky, fog and sun at once, the heavy meshes only when the
 * backdrop's object wakes and frames are drawn. A SceneryPlan carries what the meshes depend on:
 * sampled course heights, backdrop kind, density, seed and the level's own lamps. sceneryPlanFor
 * fills it, a build function takes it, and BackGround turns it into the heights on which props and
 * lamps stand. The random choices start from the plan's seed, so the same plan gives the same
 * scenery as long as the order of the draws is kept.
 */
#include "game/scenes/Scenery.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NothingDrawn.h"
#include "engine/render/SkySettings.h"
#include "game/content/levels/CourseGeometry.h"
#include "game/scenes/LampLook.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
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
// The back ground's rows, metres behind the riding plane: close rows follow the
// course, the last ones meet the foot of the far ridges.
constexpr std::array<float, 10> kBackRows{3.0f, 4.5f, 7.0f, 10.5f, 15.0f, 21.0f, 29.0f, 40.0f, 60.0f, 100.0f};
constexpr float kBackStep = 4.0f;  // metres between the back ground's columns
constexpr float kLampZ = 4.6f;     // the lamps' row, just behind the course

Vec4 rgb(int r, int g, int b, int a = 255) { return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// A vertex is scaled about its own origin, then turned about y, then moved. Props made with their
// foot at y = 0 therefore keep it at the given position at any scale.
Mat4 placed(const Vec3& position, float yawDegrees = 0.0f, const Vec3& scale = Vec3(1.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Adds one object drawing `mesh`, with shadows as asked.
sl::GameObject& addMesh(sl::Engine& engine, sl::GameObject& parent, const char* name, Mesh mesh, bool castShadows,
                        std::shared_ptr<sl::Material> material = nullptr) {
    sl::GameObject& o = engine.createObject(name, &parent);
    mesh.drawOnly = true;  // scenery is never read again once on the GPU
    auto& r = o.addComponent<sl::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    r.castShadows = castShadows;
    return o;
}

// A backdrop: it takes no shadows, so nothing near the ride casts a detached
// shape on it (and the wide back ground costs no shadow lookups).
void addBackdrop(sl::Engine& engine, sl::GameObject& parent, const char* name, Mesh mesh) {
    addMesh(engine, parent, name, std::move(mesh), false).getComponent<sl::MeshRenderer>()->receiveShadows = false;
}

// A ridge line: a noisy skyline extruded into a thick slab standing at depth z.
Mesh ridge(sl::Random& random, float x0, float x1, float baseHeight, float roughness, float step, float z,
           float thickness, const Vec4& top, const Vec4& side) {
    std::vector<Vec2> line;
    float h = baseHeight;
    for (float x = x0; x <= x1; x += step) {
        // A random walk, one draw per step, held between 0.4 and 1.7 of the base height: a base of
        // 34 stays within 13.6 and 57.8.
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

// A fixed scramble of three integers into 0 to 1, both ends included. It keeps no state, so
// shading the ground takes no draws from the sequence that places the props; unsigned arithmetic
// makes the overflow wrap in a defined way.
float hash01(int a, int b, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// The ground behind the course: at its front edge a little below the course's
// height (smoothed), so the course's rim stands out against it; further back it
// eases down to a plain with gentle swells.
class BackGround {
public:
    // Holds a reference to the plan, which must outlive this object. The search starts from 0, so
    // the plain is never higher than -3: a lowest point of -2 gives -5, a course wholly above 0
    // gives -3.
    explicit BackGround(const SceneryPlan& plan) : plan_(plan), bump_(plan.swell), seed_(plan.seed) {
        float lowest = 0.0f;
        for (const Vec2& p : plan.groundLine) lowest = std::min(lowest, p.y);
        plainY_ = lowest - 3.0f;
    }

    // t runs smoothly from 0 at the front row to 1 at 30 metres back. With a level course at 2 and
    // the plain at -3, the height is 1.65 at z = 3 and, at z = 16.5 where t is 0.5, -0.675 before
    // the swell. The swell is scaled by t as well, so the front edge follows the smoothed course
    // undisturbed.
    float at(float x, float z) const {
        const float t = glm::smoothstep(kBackRows.front(), 30.0f, z);
        const float near = smoothedCourse(x) - 0.35f;
        const float swell = bump_ * t * (0.6f * std::sin(x * 0.11f + seed_) + 0.4f * std::sin(x * 0.043f + z * 0.17f));
        return glm::mix(near, plainY_, t) + swell;
    }

    // Each triangle gets its own three vertices and one normal, which gives flat shading and a
    // colour per face. Neighbouring cells still meet without cracks because both take their shared
    // corners from at().
    Mesh mesh(float x0, float x1, const Vec4& colour, float variation) const {
        Mesh m;
        auto emit = [&](Vec3 a, Vec3 b, Vec3 c, const Vec4& col) {
            Vec3 n = glm::cross(b - a, c - a);
            // The corners below are listed so that the normal first points down (x cross z is -y);
            // the swap turns winding and normal up together.
            if (n.y < 0.0f) {
                std::swap(b, c);
                n = -n;
            }
            n = glm::normalize(n);
            for (const Vec3& p : {a, b, c}) {
                m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
                m.positions.push_back(p);
                m.normals.push_back(n);
                m.colors.push_back(col);
                m.uvs.emplace_back(p.x * 0.25f, p.z * 0.25f);
            }
        };
        int column = 0;
        for (float x = x0; x < x1; x += kBackStep, ++column) {
            for (size_t r = 1; r < kBackRows.size(); ++r) {
                const float za = kBackRows[r - 1], zb = kBackRows[r];
                const Vec3 p00(x, at(x, za), za), p10(x + kBackStep, at(x + kBackStep, za), za);
                const Vec3 p01(x, at(x, zb), zb), p11(x + kBackStep, at(x + kBackStep, zb), zb);
                // With variation 0.08 the factor lies between 0.96 and 1.04. The rows go up to 9,
                // so adding 50 gives the second triangle a shade of its own.
                const float k1 = 1.0f + variation * (hash01(column, static_cast<int>(r), seed_) - 0.5f);
                const float k2 = 1.0f + variation * (hash01(column, static_cast<int>(r) + 50, seed_) - 0.5f);
                emit(p00, p10, p11, Vec4(Vec3(colour) * k1, 1.0f));
                emit(p00, p11, p01, Vec4(Vec3(colour) * k2, 1.0f));
            }
        }
        return m;
    }

private:
    // The mean of five heights from 4 m before to 4 m after x, which blunts steps: heights 0, 0,
    // 0, 1, 1 give 0.4.
    float smoothedCourse(float x) const {
        float sum = 0.0f;
        for (int i = -2; i <= 2; ++i) sum += plan_.groundAt(x + 2.0f * static_cast<float>(i));
        return sum / 5.0f;
    }

    const SceneryPlan& plan_;
    float bump_;
    int seed_;
    float plainY_ = -3.0f;
};

// Props scattered behind the riding plane, each standing on the back ground,
// merged into one mesh.
Mesh scatter(sl::Random& random, const BackGround& ground, float courseEnd, float spacing, float zNear, float zFar,
             const std::vector<const Mesh*>& kinds) {
    // The parts hold pointers to the kinds, so those must live until the merge, and kinds must not
    // be empty. The draws run in a fixed order of depth, kind, size, turn and next gap: an added
    // draw changes the props after it.
    std::vector<sl::MeshPart> parts;
    for (float x = kStartX; x < courseEnd + 40.0f; x += spacing * random.range(0.6f, 1.4f)) {
        const float z = random.range(zNear, zFar);
        const Mesh* kind = kinds[static_cast<size_t>(random.range(0, static_cast<int>(kinds.size())))];
        const float s = random.range(0.7f, 1.3f);
        // Sunk a little at its lowest corner, so a slope never shows a gap under it.
        const float y = std::min({ground.at(x - 1.5f * s, z), ground.at(x, z), ground.at(x + 1.5f * s, z)}) - 0.15f;
        parts.push_back({kind, placed(Vec3(x, y, z), random.range(0.0f, 360.0f), Vec3(s))});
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

// A boulder resting on its flat underside.
Mesh rock(const Vec4& color, float squash) {
    Mesh m = sl::makeSphere(1.2f, 6, color);
    // The centre is raised by only three quarters of the squashed half height, so some of the rock
    // lies underground: with squash 0.9 the half height is 1.08, the centre 0.81, and 0.27 is
    // below y = 0.
    sl::transformMesh(m, placed({0, 1.2f * squash * 0.75f, 0}, 0.0f, Vec3(1.6f, squash, 1.2f)));
    return m;
}

Mesh container(const Vec4& color) {
    const Mesh body = sl::makeBox(Vec3(6.0f, 2.6f, 2.5f), color);
    // The ribs are slightly taller and deeper than the body, so their faces stand clear of it and
    // do not flicker against it. Darkening scales alpha too, hence the 0.2 added back to keep it
    // at 1.
    const Mesh rib = sl::makeBox(Vec3(0.12f, 2.62f, 2.55f), color * 0.8f + Vec4(0, 0, 0, 0.2f));
    std::vector<sl::MeshPart> parts{{&body, placed({0, 1.3f, 0})}};
    for (int i = -4; i <= 4; ++i) parts.push_back({&rib, placed({i * 0.65f, 1.3f, 0})});
    return sl::mergeMeshes(parts);
}

// Two containers, one across the other: the yard's stacks.
Mesh containerStack(const Mesh& lower, const Mesh& upper) {
    return sl::mergeMeshes({{&lower, Mat4(1.0f)}, {&upper, placed({0.4f, 2.6f, 0.1f}, 8.0f)}});
}

void buildCanyonMeshes(sl::Engine& engine, sl::GameObject& env, const SceneryPlan& plan) {
    sl::Random random(static_cast<std::uint32_t>(1234 + plan.seed * 7919));
    const float x1 = plan.courseEnd + 200.0f;
    // The backdrop kind sets the skyline: flat-topped mesas, tall jagged
    // cliffs, or low rolling dunes.
    const bool cliffs = plan.backdrop == "cliffs";
    const bool dunes = plan.backdrop == "dunes";
    const float farHeight = cliffs ? 44.0f : dunes ? 16.0f : 34.0f;
    const float nearHeight = cliffs ? 30.0f : dunes ? 10.0f : 22.0f;
    const float rough = cliffs ? 9.0f : dunes ? 1.5f : 5.0f;
    const float step = cliffs ? 8.0f : dunes ? 14.0f : 11.0f;
    addBackdrop(engine, env, "FarMesas",
                ridge(random, kStartX - 150, x1, farHeight, rough * 1.2f, step * 1.6f, 190, 30,
                      dunes ? rgb(226, 170, 110) : rgb(214, 132, 92), dunes ? rgb(200, 140, 92) : rgb(178, 96, 70)));
    addBackdrop(engine, env, "Mesas",
                ridge(random, kStartX - 100, x1, nearHeight, rough, step, 115, 24,
                      dunes ? rgb(232, 182, 118) : rgb(200, 104, 64), dunes ? rgb(212, 156, 100) : rgb(160, 76, 52)));

    const BackGround ground(plan);
    addBackdrop(engine, env, "BackGround", ground.mesh(kStartX - 60, plan.courseEnd + 200, rgb(222, 176, 114), 0.08f));

    const Mesh c = cactus(rgb(74, 140, 72));
    const Mesh r1 = rock(rgb(176, 86, 58), 0.9f);
    const Mesh r2 = rock(rgb(150, 112, 84), 0.6f);
    const Mesh bush = sl::makeSphere(0.8f, 6, rgb(120, 130, 60));
    // A kind listed twice is picked twice as often: r1 makes up about half the props of the
    // cliffs, the cactus about half those of the mesas.
    std::vector<const Mesh*> kinds = dunes ? std::vector<const Mesh*>{&c, &bush, &r2}
                                 : cliffs ? std::vector<const Mesh*>{&r1, &r2, &c, &r1}
                                          : std::vector<const Mesh*>{&c, &r1, &r2, &c};
    // Mean metres between props: density 0 gives 26, 0.5 gives 17.5 and 1 gives 9; values outside
    // are clamped.
    const float spacing = glm::mix(26.0f, 9.0f, std::clamp(plan.density, 0.0f, 1.0f));
    addMesh(engine, env, "Cacti", scatter(random, ground, plan.courseEnd, spacing, 7.0f, 26.0f, kinds), true);
}

// Lit windows on the near factories and the glowing lamp heads: drawn as they
// are, whatever the light.
std::shared_ptr<sl::Material> glowMaterial(sl::Engine& engine, const char* name) {
    auto m = engine.findSystem<sl::MaterialRegistry>()->get(name);
    m->unlit = true;
    return m;
}

// One skyline layer of the yard: sheds, chimneys or cranes, by backdrop kind.
void skyline(sl::Random& random, const std::string& kind, float x0, float x1, float z, const Vec4& color,
             std::vector<Mesh>& store, std::vector<sl::MeshPart>& parts, std::vector<Vec3>& windows) {
    // Fills one layer from x0 to x1, with the buildings based at y = -8. The parts keep addresses
    // inside store, so the caller must reserve room beforehand: a reallocation would move the
    // meshes that earlier parts point to.
    const bool stacks = kind == "stacks";
    const bool cranes = kind == "cranes";
    for (float x = x0; x < x1; x += random.range(10.0f, 24.0f)) {
        const float wide = stacks ? random.range(8.0f, 16.0f) : random.range(12.0f, 28.0f);
        const Vec3 size(wide, random.range(stacks ? 14.0f : 10.0f, stacks ? 40.0f : 28.0f), 20.0f);
        store.push_back(sl::makeBox(size, color));
        parts.push_back({&store.back(), placed({x, size.y * 0.5f - 8.0f, z})});
        if (!stacks) {  // a pitched roof
            store.push_back(sl::makeBox(Vec3(size.x * 0.72f, 2.5f, 20.0f), color * 0.94f + Vec4(0, 0, 0, 0.06f)));
            parts.push_back({&store.back(), placed({x, size.y - 8.0f + 1.2f, z})});
        }
        // Seven in ten buildings get a chimney among the stacks, one in five elsewhere. h is
        // measured from the base, so the chimney rises 12 to 26 above the walls, with a red band 2
        // below its tip.
        if (stacks ? random.value() < 0.7f : random.value() < 0.2f) {
            const float h = size.y + random.range(12.0f, 26.0f);
            store.push_back(sl::makeCylinder(1.3f, h, 8, sl::Axis::Y, color * 0.9f + Vec4(0, 0, 0, 0.1f)));
            parts.push_back({&store.back(), placed({x + 3, h * 0.5f - 8.0f, z - 6})});
            store.push_back(sl::makeCylinder(1.45f, 1.2f, 8, sl::Axis::Y, rgb(190, 70, 50)));
            parts.push_back({&store.back(), placed({x + 3, h - 10.0f, z - 6})});
        }
        // The chance is drawn only for cranes, so other kinds use fewer random numbers. The mast
        // stands 2 in front of the shed's face; the jib reaches from x - 9 to x + 17 at its top,
        // and the cable hangs 9 down from it.
        if (cranes && random.value() < 0.5f) {
            const float h = random.range(34.0f, 48.0f);
            store.push_back(sl::makeBox(Vec3(1.4f, h, 1.4f), rgb(210, 150, 60)));
            parts.push_back({&store.back(), placed({x - 4, h * 0.5f - 8.0f, z - 12})});
            store.push_back(sl::makeBox(Vec3(26.0f, 1.2f, 1.2f), rgb(210, 150, 60)));
            parts.push_back({&store.back(), placed({x + 4, h - 8.0f, z - 12})});
            store.push_back(sl::makeBox(Vec3(0.15f, 9.0f, 0.15f), rgb(60, 56, 60)));
            parts.push_back({&store.back(), placed({x + 12, h - 12.5f, z - 12})});
        }
        // A row of lit windows across the front of the shed.
        const int count = static_cast<int>(size.x / 3.0f);
        const float wy = random.range(2.0f, std::max(2.5f, size.y * 0.5f)) - 8.0f;
        for (int w = 0; w < count; ++w) {
            // A shed 20 wide has 6 places, from -8.5 to 6.5 about its centre, each lit with a
            // chance of 0.45. The depth puts a pane 0.1 thick just in front of the wall, which is
            // at z - 10.
            if (random.value() < 0.45f) windows.emplace_back(x - size.x * 0.5f + 1.5f + 3.0f * w, wy, z - 10.05f);
        }
    }
}

void buildYardMeshes(sl::Engine& engine, sl::GameObject& env, const SceneryPlan& plan) {
    sl::Random random(static_cast<std::uint32_t>(4321 + plan.seed * 7919));
    const std::string kind = plan.backdrop.empty() ? std::string("warehouses") : plan.backdrop;
    std::vector<Vec3> windows;
    for (int layer = 0; layer < 2; ++layer) {
        const float z = layer == 0 ? 150.0f : 85.0f;
        // Far sheds fade into the glow of the evening; near ones are darker and warmer.
        const Vec4 color = layer == 0 ? rgb(150, 96, 108) : rgb(104, 74, 84);
        std::vector<Mesh> store;
        std::vector<sl::MeshPart> parts;
        store.reserve(400);
        std::vector<Vec3> layerWindows;
        skyline(random, kind, kStartX - 120, plan.courseEnd + 220, z, color, store, parts, layerWindows);
        addBackdrop(engine, env, layer == 0 ? "FarFactories" : "Factories", sl::mergeMeshes(parts));
        // Only the near layer's windows are kept. They are plain positions, so they outlive the
        // store, which ends with each pass.
        if (layer == 1) windows = std::move(layerWindows);
    }
    const Mesh pane = sl::makeBox(Vec3(1.6f, 1.1f, 0.1f), rgb(255, 200, 120));
    std::vector<sl::MeshPart> panes;
    for (const Vec3& w : windows) panes.push_back({&pane, placed(w)});
    if (!panes.empty()) addMesh(engine, env, "FactoryWindows", sl::mergeMeshes(panes), false, glowMaterial(engine, "WindowGlow"));

    const BackGround ground(plan);
    addBackdrop(engine, env, "YardFloor", ground.mesh(kStartX - 60, plan.courseEnd + 200, rgb(150, 128, 116), 0.12f));

    const Mesh red = container(rgb(196, 62, 44));
    const Mesh blue = container(rgb(50, 110, 186));
    const Mesh green = container(rgb(64, 150, 100));
    const Mesh crate = sl::makeBox(Vec3(1.4f), rgb(176, 124, 64));
    Mesh crateOnFloor = crate;
    sl::transformMesh(crateOnFloor, placed({0, 0.7f, 0}));
    const Mesh stack = containerStack(blue, red);
    const float spacing = glm::mix(28.0f, 11.0f, std::clamp(plan.density, 0.0f, 1.0f));
    addMesh(engine, env, "Containers",
            scatter(random, ground, plan.courseEnd, spacing, 9.0f, 30.0f, {&red, &blue, &green, &crateOnFloor, &stack}),
            true);

    // Lamps where the course is level enough for their pool of light to lie on
    // it, and clear of the level's own lamps.
    const Mesh pole = lampPoleMesh();
    const Mesh head = lampHeadMesh();
    std::vector<sl::MeshPart> poles, heads;
    std::vector<Mesh> pools;
    pools.reserve(64);
    // A pool of light can cross the front edge of the back ground, so in front of that edge the
    // height comes from the course and behind it from the back ground.
    const auto surface = [&](float x, float z) { return z < kBackRows.front() ? plan.groundAt(x) : ground.at(x, z); };
    for (float x = kStartX + 8.0f; x < plan.courseEnd + 40; x += 22.0f) {
        // Three heights over 6 metres must agree within 0.6: 0, 0.2 and 0.5 pass, 0, 0.4 and 0.8
        // do not. A place that fails, or has a level lamp nearer than 9 metres, is left out and
        // not moved.
        const float lo = std::min({plan.groundAt(x - 3.0f), plan.groundAt(x), plan.groundAt(x + 3.0f)});
        const float hi = std::max({plan.groundAt(x - 3.0f), plan.groundAt(x), plan.groundAt(x + 3.0f)});
        const bool crowded = std::any_of(plan.levelLampsX.begin(), plan.levelLampsX.end(),
                                         [x](float lamp) { return std::abs(lamp - x) < 9.0f; });
        if (hi - lo > 0.6f || crowded) continue;
        const float y = ground.at(x, kLampZ) - 0.1f;
        poles.push_back({&pole, placed({x, y, kLampZ})});
        heads.push_back({&head, placed({x, y, kLampZ})});
        pools.push_back(lampPoolMesh(x, kLampZ - kLampReach, 3.6f, surface));
    }
    if (poles.empty()) return;
    addMesh(engine, env, "Lamps", sl::mergeMeshes(poles), true);
    addMesh(engine, env, "LampHeads", sl::mergeMeshes(heads), false, lampGlowMaterial(engine));
    std::vector<sl::MeshPart> poolParts;
    for (const Mesh& p : pools) poolParts.push_back({&p, Mat4(1.0f)});
    sl::GameObject& lit = addMesh(engine, env, "LampLight", sl::mergeMeshes(poolParts), false, lampLightMaterial(engine));
    lit.getComponent<sl::MeshRenderer>()->receiveShadows = false;
}

// Makes a backdrop's meshes the first time the backdrop is active: the riding
// scene holds both backdrops and shows one, so the other is never made.
class SceneryMeshes : public sl::Behaviour {
public:
    using Build = void (*)(sl::Engine&, sl::GameObject& env, const SceneryPlan& plan);
    // Keeps its own copy of the plan, since the build can run after the caller's plan is gone;
    // BackGround then refers to this copy.
    SceneryMeshes(Build build, SceneryPlan plan) : build_(build), plan_(std::move(plan)) {}
    void awake() override {
        if (sl::framesAreDrawn(engine())) build_(engine(), gameObject(), plan_);
    }

private:
    Build build_;
    SceneryPlan plan_;
};

}  // namespace

float SceneryPlan::groundAt(float x) const {
    // Without samples the course counts as level at 0; beyond either end the nearest height goes
    // on.
    if (groundLine.empty()) return 0.0f;
    if (x <= groundLine.front().x) return groundLine.front().y;
    if (x >= groundLine.back().x) return groundLine.back().y;
    // Needs groundLine in rising order of x. The checks above leave x strictly between the ends,
    // so both it and it - 1 are valid. Points (10, 1) and (12, 3) give 1.5 at x = 10.5.
    const auto it = std::lower_bound(groundLine.begin(), groundLine.end(), x,
                                     [](const Vec2& p, float v) { return p.x < v; });
    const Vec2 b = *it;
    const Vec2 a = *(it - 1);
    const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return glm::mix(a.y, b.y, t);
}

SceneryPlan sceneryPlanFor(const levels::CourseGeometry& course, float courseEnd) {
    SceneryPlan plan;
    plan.courseEnd = courseEnd;
    plan.backdrop = course.scenery.backdrop;
    plan.density = course.scenery.density;
    // The course number spreads the seeds, so courses with the same scenery seed still differ:
    // seed 2 on course 3 gives 95.
    plan.seed = course.scenery.seed + course.number * 31;
    plan.swell = course.theme == levels::Theme::Yard ? 0.4f : plan.backdrop == "dunes" ? 1.6f : 0.9f;
    // Every two metres, gaps bridged from edge to edge.
    for (float x = kStartX; x <= courseEnd + 200.0f; x += 2.0f) {
        // Places without a surface add no point, and groundAt then runs a straight line across. x
        // only rises here, which gives the order groundAt needs.
        if (const std::optional<float> y = course.surfaceHeightAt(x)) plan.groundLine.emplace_back(x, *y);
    }
    for (const auto& d : course.decorations) {
        if (d.decoration.kind == "lamp") plan.levelLampsX.push_back(d.position.x);
    }
    return plan;
}

float backGroundHeight(const SceneryPlan& plan, float x, float z) { return BackGround(plan).at(x, z); }

// Only the sky, the sun and the component that will make the meshes are set up here; they all hang
// on env, so the backdrop is switched through that one object.
sl::GameObject& buildCanyonScenery(sl::Engine& engine, const SceneryPlan& plan) {
    sl::GameObject& env = engine.createObject("Canyon");
    auto& sky = env.addComponent<sl::SkySettings>();
    sky.topColor = Vec3(0.16f, 0.42f, 0.86f);
    sky.horizonColor = Vec3(0.72f, 0.84f, 0.95f);
    sky.groundColor = Vec3(0.85f, 0.66f, 0.45f);
    sky.fogColor = Vec3(0.86f, 0.82f, 0.78f);
    sky.fogDensity = 0.005f;
    sky.fogStart = 25.0f;
    addSun(engine, env, Vec3(-0.45f, -0.75f, 0.5f), Vec3(1.0f, 0.92f, 0.78f), 1.0f, Vec3(0.42f, 0.42f, 0.5f));
    env.addComponent<SceneryMeshes>(&buildCanyonMeshes, plan);
    return env;
}

sl::GameObject& buildCanyonScenery(sl::Engine& engine, float courseEnd) {
    // With no ground line the back ground takes the course as level at 0, and the plan's other
    // defaults stand.
    SceneryPlan plan;
    plan.courseEnd = courseEnd;
    return buildCanyonScenery(engine, plan);
}

// Set up like the canyon; the backdrop kind changes the skyline, while this light and fog hold for
// every yard.
sl::GameObject& buildYardScenery(sl::Engine& engine, const SceneryPlan& plan) {
    sl::GameObject& env = engine.createObject("Yard");
    auto& sky = env.addComponent<sl::SkySettings>();
    // An orange evening: a violet-rose zenith over a glowing horizon.
    sky.topColor = Vec3(0.42f, 0.30f, 0.52f);
    sky.horizonColor = Vec3(1.0f, 0.62f, 0.30f);
    sky.groundColor = Vec3(0.55f, 0.42f, 0.38f);
    sky.sunGlowColor = Vec3(1.0f, 0.62f, 0.28f);
    sky.sunGlow = 0.8f;
    sky.fogColor = Vec3(0.92f, 0.62f, 0.46f);
    sky.fogDensity = 0.006f;
    sky.fogStart = 22.0f;
    // A sun still high enough that shadows stay short, warm and bright enough
    // that the deck and the rider read against the sheds.
    addSun(engine, env, Vec3(-0.5f, -0.68f, 0.55f), Vec3(1.0f, 0.78f, 0.56f), 1.05f, Vec3(0.52f, 0.44f, 0.50f));
    env.addComponent<SceneryMeshes>(&buildYardMeshes, plan);
    return env;
}

}  // namespace scenes
