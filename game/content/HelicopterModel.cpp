/*
 * Builds a helicopter out of primitive shapes as a small tree of objects and returns plain
 * pointers to its main parts. The body's shapes are baked into one mesh, while the two rotors stay
 * separate objects so that each can turn about its own hub. buildHelicopter creates the root
 * first, hangs the airframe on it and the rotors on the airframe, so swaying the airframe takes
 * the rotors along.
 */
#include "game/content/HelicopterModel.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace {

using sl::Mat4;
using sl::Mesh;
using sl::Vec3;
using sl::Vec4;

constexpr float kMainRotorSpeed = 1150.0f;  // degrees per second
constexpr float kTailRotorSpeed = 2100.0f;
constexpr float kBladeLength = 5.4f;        // metres, hub to tip

const Vec4 kPaint{0.86f, 0.16f, 0.12f, 1.0f};
const Vec4 kStripe{0.96f, 0.94f, 0.9f, 1.0f};
const Vec4 kGlass{0.12f, 0.2f, 0.28f, 1.0f};
const Vec4 kMetal{0.22f, 0.23f, 0.26f, 1.0f};

// Scale acts first and translation second, so p is where the shape's own origin lands whatever the
// scale.
Mat4 at(const Vec3& p, const Vec3& scale = Vec3(1.0f)) { return glm::scale(glm::translate(Mat4(1.0f), p), scale); }

Mesh airframeMesh() {
    const Mesh cabin = sl::makeSphere(1.0f, 14, kPaint);
    const Mesh glass = sl::makeSphere(1.0f, 14, kGlass);
    const Mesh stripe = sl::makeBox(Vec3(1.0f), kStripe);
    const Mesh boom = sl::makeCylinder(0.22f, 4.6f, 8, sl::Axis::Z, kPaint);
    const Mesh fin = sl::makeBox(Vec3(0.12f, 1.3f, 0.8f), kPaint);
    const Mesh tailWing = sl::makeBox(Vec3(1.5f, 0.08f, 0.45f), kPaint);
    const Mesh skid = sl::makeCylinder(0.06f, 3.4f, 6, sl::Axis::Z, kMetal);
    const Mesh strut = sl::makeBox(Vec3(0.08f, 0.7f, 0.08f), kMetal);
    const Mesh mast = sl::makeCylinder(0.12f, 0.5f, 8, sl::Axis::Y, kMetal);
    // Scaling the paint by 0.85 darkens it but takes alpha down to 0.85 as well; the added 0.15
    // brings alpha back to 1.
    const Mesh engineHousing = sl::makeBox(Vec3(0.9f, 0.45f, 1.4f), kPaint * 0.85f + Vec4(0, 0, 0, 0.15f));
    // A skid of radius 0.06 centred at y = 0.06 just touches y = 0, so a new radius needs a new
    // height too.
    return sl::mergeMeshes({
        {&cabin, at({0, 1.35f, 0.1f}, {1.05f, 0.95f, 1.7f})},
        {&glass, at({0, 1.5f, 0.85f}, {0.92f, 0.72f, 1.0f})},
        {&stripe, at({0, 1.0f, -0.2f}, {2.12f, 0.16f, 2.4f})},
        {&engineHousing, at({0, 2.25f, -0.3f})},
        {&mast, at({0, 2.6f, 0.0f})},
        {&boom, at({0, 1.55f, -2.9f})},
        {&fin, at({0, 2.05f, -5.05f})},
        {&tailWing, at({0, 1.55f, -4.5f})},
        {&skid, at({0.85f, 0.06f, 0.1f})},
        {&skid, at({-0.85f, 0.06f, 0.1f})},
        {&strut, at({0.8f, 0.4f, 0.75f})},
        {&strut, at({-0.8f, 0.4f, 0.75f})},
        {&strut, at({0.8f, 0.4f, -0.6f})},
        {&strut, at({-0.8f, 0.4f, -0.6f})},
    });
}

Mesh bladesMesh(float length, float chord, int blades, sl::Axis axis) {
    const Mesh blade = sl::makeBox(Vec3(length, 0.05f, chord), kMetal);
    const Mesh hub = sl::makeCylinder(0.18f, 0.2f, 8, sl::Axis::Y, kMetal);
    std::vector<sl::MeshPart> parts{{&hub, Mat4(1.0f)}};
    for (int i = 0; i < blades; ++i) {
        // The blade is pushed out by half its length before it is turned, so its inner end sits on
        // the axis and its tip at `length`. Four blades land at 0, 90, 180 and 270 degrees.
        Mat4 m = glm::rotate(Mat4(1.0f), glm::radians(360.0f * i / blades), Vec3(0, 1, 0));
        parts.push_back({&blade, glm::translate(m, Vec3(length * 0.5f, 0, 0))});
    }
    Mesh out = sl::mergeMeshes(parts);
    // The blades are laid out around y; this quarter turn about z lays their axis along x. It is
    // baked into the vertices, so the object itself stays unturned.
    if (axis == sl::Axis::X) sl::transformMesh(out, glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(0, 0, 1)));
    return out;
}

sl::GameObject& part(sl::Engine& engine, sl::GameObject& parent, const char* name, Mesh mesh, const Vec3& at,
                     std::shared_ptr<sl::Material> material = nullptr) {
    sl::GameObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<sl::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return o;
}

Rotation& spin(sl::GameObject& o, bool aboutX, float speed) {
    auto& r = o.addComponent<Rotation>();
    r.x = aboutX;
    r.y = !aboutX;
    r.speed = speed;
    return r;
}

}  // namespace

Helicopter buildHelicopter(sl::Engine& engine, std::string name, sl::GameObject* parent) {
    Helicopter heli;
    heli.root = &engine.createObject(std::move(name), parent);
    heli.airframe = &part(engine, *heli.root, "Airframe", airframeMesh(), Vec3(0.0f));
    heli.mainRotor = &part(engine, *heli.airframe, "MainRotor", bladesMesh(kBladeLength, 0.32f, 4, sl::Axis::Y),
                           Vec3(0, 2.9f, 0));
    spin(*heli.mainRotor, false, kMainRotorSpeed);
    auto blur = std::make_shared<sl::Material>("RotorBlur", Vec4(0.32f, 0.32f, 0.34f, 0.13f));
    blur->transparent = true;
    sl::GameObject& disc =
        part(engine, *heli.airframe, "RotorDisc", sl::makeCylinder(kBladeLength, 0.02f, 24, sl::Axis::Y),
             Vec3(0, 2.88f, 0), blur);
    // Otherwise the faint disc could throw a shadow 5.4 m in radius.
    disc.getComponent<sl::MeshRenderer>()->castShadows = false;
    // The hub, 0.2 long and centred at x = 0.2, begins at x = 0.1 and so clears the fin, whose
    // side is at 0.06.
    heli.tailRotor = &part(engine, *heli.airframe, "TailRotor", bladesMesh(0.75f, 0.14f, 2, sl::Axis::X),
                           Vec3(0.2f, 2.1f, -5.1f));
    spin(*heli.tailRotor, true, kTailRotorSpeed);
    return heli;
}
