// The garage's 3D set: a dark studio floor, a turntable with a glowing rim
// under a ring of ceiling light, light pillars around it fading into the fog,
// the three preview models on the turntable and the orbit camera.
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Light.h"
#include "game/content/HelmetModel.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SkySettings.h"
#include "game/camera/RG_RotateAround.h"
#include "game/content/DisplayBike.h"
#include "game/content/RiderLooks.h"
#include "game/scenes/GarageSceneParts.h"

#include <cmath>
#include <memory>
#include <string>

namespace scenes::garagescene {

namespace {

using sl::Vec3;
using sl::Vec4;

constexpr float kTurntableTop = 0.2f;  // the models stand here
constexpr float kTurntableRadius = 2.3f;
constexpr int kPillars = 10;
constexpr float kPillarRing = 12.0f;

const Vec4 kRimGlow{1.0f, 0.58f, 0.16f, 1.0f};
const Vec4 kStripGlow{1.0f, 0.92f, 0.78f, 1.0f};

// Builds one mesh object: `at` is relative to the parent, the mesh is moved into a shared copy of
// its own, and the material is shared with whoever else holds it. The returned reference lets
// callers turn the object or hang children on it, as the pillars and the helmet shell do.
sl::GameObject& solid(sl::Engine& e, std::string name, sl::GameObject* parent, sl::Mesh mesh,
                      std::shared_ptr<sl::Material> material, const Vec3& at) {
    sl::GameObject& o = e.createObject(std::move(name), parent);
    o.transform().setLocalPosition(at);
    o.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(std::move(mesh)), std::move(material));
    return o;
}

// Unlit, so the colour shows at full strength whatever the sun and shadows do. The glow is only a
// look: no light source is made here.
std::shared_ptr<sl::Material> glowing(std::string name, const Vec4& colour) {
    auto m = std::make_shared<sl::Material>(std::move(name), colour);
    m->unlit = true;
    return m;
}

void buildAir(sl::Engine& e) {
    sl::GameObject& air = e.createObject("ShowroomAir");
    auto& sky = air.addComponent<sl::SkySettings>();
    // A bright studio, lit about as the menus are: pale walls far off, a light floor.
    sky.topColor = Vec3(0.5f, 0.56f, 0.66f);
    sky.horizonColor = Vec3(0.8f, 0.8f, 0.84f);
    sky.groundColor = Vec3(0.56f, 0.56f, 0.6f);
    sky.sunGlowColor = Vec3(1.0f, 0.85f, 0.65f);
    sky.sunGlow = 0.2f;
    sky.fogColor = Vec3(0.76f, 0.77f, 0.81f);
    // With the camera 5.1 from the centre, the pillars at 12 stand roughly 7 to 17 away from it.
    // Starting the fog at 7 therefore leaves the models clear and fades the far pillars; change
    // the orbit distance or the pillar ring and this needs another look.
    sky.fogDensity = 0.05f;
    sky.fogStart = 7.0f;
    air.addComponent<sl::ColorGrade>(sl::ColorGradeKind::Colorful);

    sl::GameObject& sun = e.createObject("ShowroomLight");
    auto& light = sun.addComponent<sl::Light>();
    light.setDirection(Vec3(0.4f, -0.85f, 0.45f));
    light.intensity = 1.2f;
    light.color = Vec3(1.0f, 0.96f, 0.9f);
    light.ambientColor = Vec3(0.62f, 0.63f, 0.7f);
    light.shadowStrength = 0.5f;
}

void buildSet(sl::Engine& e) {
    sl::GameObject& set = e.createObject("ShowroomSet");
    auto floor = std::make_shared<sl::Material>("Showroom floor");
    floor->mainTexture = sl::makeChecksTexture(64, Vec4(0.66f, 0.67f, 0.7f, 1.0f), Vec4(0.58f, 0.59f, 0.63f, 1.0f), 2);
    floor->textureScale = sl::Vec2(30.0f);
    solid(e, "ShowroomFloor", &set, sl::makePlane(sl::Vec2(60.0f)), floor, Vec3(0.0f));

    auto steel = std::make_shared<sl::Material>("Turntable steel", Vec4(0.4f, 0.41f, 0.45f, 1.0f));
    auto deck = std::make_shared<sl::Material>("Turntable deck");
    deck->mainTexture = sl::makeNoiseTexture(64, Vec4(0.5f, 0.51f, 0.56f, 1.0f), 0.08f, 0.25f, 19);
    solid(e, "TurntableBase", &set, sl::makeCylinder(kTurntableRadius + 0.15f, 0.16f, 48), steel,
          Vec3(0.0f, 0.08f, 0.0f));
    // The deck is 0.05 thick and centred 0.025 below kTurntableTop, so its upper face lies exactly
    // at 0.2, where the models stand. Its underside at 0.15 sinks slightly into the base, which
    // ends at 0.16, and leaves no gap.
    solid(e, "TurntableDeck", &set, sl::makeCylinder(kTurntableRadius, 0.05f, 48), deck,
          Vec3(0.0f, kTurntableTop - 0.025f, 0.0f));
    // The rim's radius of 2.4 falls between the deck's edge at 2.3 and the base's at 2.45, so it
    // fills the step between them.
    solid(e, "TurntableRim", &set, sl::makeTorus(kTurntableRadius + 0.1f, 0.04f, 64, 6, sl::Axis::Y),
          glowing("Turntable rim", kRimGlow), Vec3(0.0f, 0.14f, 0.0f));
    solid(e, "CeilingRing", &set, sl::makeTorus(3.2f, 0.08f, 64, 6, sl::Axis::Y), glowing("Ceiling ring", kStripGlow),
          Vec3(0.0f, 4.6f, 0.0f));

    auto pillar = std::make_shared<sl::Material>("Pillar", Vec4(0.72f, 0.73f, 0.77f, 1.0f));
    auto strip = glowing("Pillar strip", kStripGlow);
    auto stripWarm = glowing("Pillar strip warm", kRimGlow);
    // Ten pillars stand 36 degrees apart, the first on +x. Each is 9 high and centred at 4.5,
    // which puts its foot on the floor.
    for (int k = 0; k < kPillars; ++k) {
        const float a = 2.0f * sl::kPi * static_cast<float>(k) / static_cast<float>(kPillars);
        const Vec3 out(std::cos(a), 0.0f, std::sin(a));
        sl::GameObject& p = solid(e, "Pillar" + std::to_string(k), &set, sl::makeBox(Vec3(0.8f, 9.0f, 0.8f)), pillar,
                                  out * kPillarRing + Vec3(0.0f, 4.5f, 0.0f));
        // Turning by minus `a` about Y points the pillar's local +x along `out`, so its local -x
        // side faces the turntable. The strip below relies on this.
        p.transform().setLocalRotation(sl::angleAxis(-a * sl::kRadToDeg, Vec3(0, 1, 0)));
        // The pillar's inner face is at -0.4, and the strip, 0.1 thick and centred at -0.41,
        // stands 0.06 proud of it. Even pillars are warm and odd ones white; an odd kPillars would
        // put two warm ones side by side where the ring closes.
        solid(e, "PillarStrip" + std::to_string(k), &p, sl::makeBox(Vec3(0.1f, 7.5f, 0.16f)), k % 2 ? strip : stripWarm,
              Vec3(-0.41f, 0.0f, 0.0f));
    }
}

// Fills the model links of `room`. The three previews share one spot on the turntable, so only the
// bikes start active; switching to another preview means turning the current one off as well.
void buildModels(sl::Engine& e, Showroom& room) {
    sl::GameObject& bikes = e.createObject("BikesModel");
    bikes.transform().setPosition(Vec3(0.0f, kTurntableTop, 0.0f));
    room.bikesModel = &bikes;
    for (int n = 0; n < counts::kBikes; ++n) {
        DisplayBike bike = buildDisplayBike(e, n, "Bike" + std::to_string(n), Vec3(0.0f, kTurntableTop, 0.0f), &bikes,
                                            false);
        // The array index is the bike's number, and bike 0 is the one on show at first.
        room.bikes[static_cast<size_t>(n)] = bike.root;
        bike.root->setActive(n == 0);
    }

    // Built without a parent, so switching bikesModel off or on leaves this model alone.
    DisplayBike ridden = buildDisplayBike(e, 0, "CharacterModel", Vec3(0.0f, kTurntableTop, 0.0f), nullptr, true);
    room.characterModel = ridden.root;
    ridden.root->setActive(false);

    sl::GameObject& helmet = e.createObject("HelmetModel");
    helmet.transform().setPosition(Vec3(0.0f, kTurntableTop, 0.0f));
    auto plinth = std::make_shared<sl::Material>("Helmet plinth", Vec4(0.36f, 0.37f, 0.42f, 1.0f));
    solid(e, "HelmetPlinth", &helmet, sl::makeCylinder(0.42f, 0.3f, 32), plinth, Vec3(0.0f, 0.15f, 0.0f));
    // A showpiece of the rider's helmet, a full-face one in the same shared material.
    HelmetMeshes parts = makeHelmetMeshes(0.5f);
    // The helmet material is copied out of the temporary RiderLooks, so it stays valid after this
    // statement; the shell and the trim both use it.
    const auto looks = RiderLooks(e).helmet;
    // 0.3 is the plinth's height and 0.52 the lift above its top, which puts the shell's origin at
    // 1.02 in the world. Lining, visor and trim are children at zero offset, so they take the
    // shell's 35 degree turn with them.
    sl::GameObject& shell = solid(e, "HelmetShell", &helmet, std::move(parts.shell), looks, Vec3(0.0f, 0.3f + 0.52f, 0.0f));
    shell.transform().setLocalRotation(sl::angleAxis(35.0f, Vec3(0, 1, 0)));
    auto lining = std::make_shared<sl::Material>("Helmet lining", Vec4(0.05f, 0.05f, 0.06f, 1.0f));
    auto visor = std::make_shared<sl::Material>("Helmet visor", Vec4(0.12f, 0.2f, 0.3f, 1.0f));
    solid(e, "HelmetLining", &shell, std::move(parts.lining), lining, Vec3(0.0f));
    solid(e, "HelmetVisor", &shell, std::move(parts.visor), visor, Vec3(0.0f));
    solid(e, "HelmetTrim", &shell, std::move(parts.trim), looks, Vec3(0.0f));
    room.helmetModel = &helmet;
    helmet.setActive(false);
}

// Sets the camera's rotation but no position; the orbit component gets the target, 0.9 above the
// floor, and the distance to work from.
RG_RotateAround& buildCamera(sl::Engine& e) {
    sl::GameObject& centre = e.createObject("ShowroomTarget");
    centre.transform().setPosition(Vec3(0.0f, 0.9f, 0.0f));

    sl::GameObject& cam = e.createObject("GarageCamera");
    cam.transform().setRotation(sl::quatFromEuler(Vec3(13.0f, 330.0f, 0.0f)));
    cam.addComponent<sl::Camera>().fieldOfView = 40.0f;
    cam.addComponent<sl::AudioListener>();
    auto& orbit = cam.addComponent<RG_RotateAround>();
    orbit.target = &centre;
    orbit.distance = 5.1f;
    orbit.xSpeed = 100.0f;
    orbit.ySpeed = 60.0f;
    // The starting pitch of 13 lies inside these limits. At 5.1 from the target, 3 degrees puts
    // the eye about 1.2 above the floor, and 38 degrees about 4.0, still under the ceiling ring at
    // 4.6.
    orbit.yMinLimit = 3.0f;
    orbit.yMaxLimit = 38.0f;
    orbit.rotationSpeed = 3.0f;  // a full turn a minute
    return orbit;
}

}  // namespace

// The returned struct holds plain pointers to objects created through the engine; copying it
// copies no object, and the pointers last only as long as those objects do.
Showroom buildShowroom(sl::Engine& engine) {
    Showroom room;
    buildAir(engine);
    buildSet(engine);
    buildModels(engine, room);
    room.orbit = &buildCamera(engine);
    return room;
}

}  // namespace scenes::garagescene
