// The intro's set and its cast, in the order the views see them: a camera
// helicopter lifting off a pad in the canyon at golden hour (view 1), chased
// down the canyon on its flight path (view 2), crossing the setting sun (view
// 3, the backdrop `sky`), hovering while the bike flips a kicker below it
// (view 4, the intro's own animation), and the title dropping onto the canyon
// floor "Object188" in a burst of dust (view 5). Coordinates are metres, the
// canyon running along +x as the riding scene's does.
#include "engine/core/Engine.h"
#include "engine/core/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SkySettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Widgets.h"
#include "game/content/DisplayBike.h"
#include "game/content/HelicopterModel.h"
#include "game/content/TitleModel.h"
#include "game/intro/CameraMove.h"
#include "game/intro/EmitOnEnable.h"
#include "game/intro/IntroHandOver.h"
#include "game/intro/KeyframeAnimator.h"
#include "game/intro/startscene.h"
#include "game/intro/startsceneeffect.h"
#include "game/props/Rotation.h"
#include "game/props/moveforward.h"
#include "game/scenes/FirstRun.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/Scenery.h"
#include "game/ui/Look.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace scenes {

namespace {

using sl::Anchor;
using sl::GameObject;
using sl::Mesh;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

constexpr float kHeliSpeed = 15.0f;      // metres per second along the flight path
constexpr float kWheelSpin = -900.0f;    // degrees per second: rolling towards +x
// The pad, the rotor wash and the first three lift-off keys are placed from this point. The later
// lift-off keys and the flight path are absolute, so moving the pad means adjusting them too.
const Vec3 kPad{0.0f, 0.0f, 24.0f};
// Where the title hangs before its fall. The landing collider, the dust and cam3 are derived from
// it, while the stunt's run past the title uses its own figures.
const Vec3 kTitleDrop{150.0f, 9.5f, 10.0f};

// The pad, the kicker and the title pass no material; the pad and kicker carry their colours in
// the mesh instead.
GameObject& meshObject(sl::Engine& e, GameObject& parent, std::string name, Mesh mesh,
                       std::shared_ptr<sl::Material> material = nullptr, const Vec3& at = Vec3(0.0f)) {
    GameObject& o = e.createObject(std::move(name), &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<sl::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return o;
}

// Works in world coordinates, and the position must be set before lookAt, which aims from wherever
// the object stands at that moment.
GameObject& cameraAt(sl::Engine& e, GameObject& parent, const char* name, const Vec3& position, const Vec3& target,
                     float fov) {
    GameObject& o = e.createObject(name, &parent);
    o.transform().setPosition(position);
    o.transform().lookAt(target);
    auto& camera = o.addComponent<sl::Camera>();
    camera.fieldOfView = fov;
    camera.farClip = 1200.0f;
    return o;
}

// Golden hour over the canyon: the menu's canyon scenery under a low warm sun behind the cameras.
void buildWorld(sl::Engine& e, GameObject& root) {
    GameObject& canyon = buildCanyonScenery(e, 260.0f);
    canyon.setName("IntroCanyon");
    canyon.setParent(&root);
    // The scenery comes from a shared builder, so both the sky and the "Sun" child are looked up
    // and checked; if one is absent, the canyon keeps the look it was built with.
    if (auto* sky = canyon.getComponent<sl::SkySettings>()) {
        sky->topColor = Vec3(0.2f, 0.3f, 0.62f);
        sky->horizonColor = Vec3(1.0f, 0.72f, 0.48f);
        sky->sunGlowColor = Vec3(1.0f, 0.62f, 0.32f);
        sky->sunGlow = 0.5f;
        sky->fogColor = Vec3(0.96f, 0.7f, 0.52f);
        sky->fogDensity = 0.004f;
        sky->fogStart = 30.0f;
    }
    if (GameObject* sunObject = canyon.findChild("Sun")) {
        if (auto* sun = sunObject->getComponent<sl::Light>()) {
            // This is the way the light travels: down at about 30 degrees, towards -x and +z. It
            // therefore falls on the sides seen by cameras that stand at low z and look towards
            // +z.
            sun->setDirection(glm::normalize(Vec3(-0.55f, -0.5f, 0.67f)));
            sun->color = Vec3(1.0f, 0.8f, 0.58f);
            sun->intensity = 1.1f;
            sun->ambientColor = Vec3(0.44f, 0.36f, 0.46f);
        }
    }

    // The canyon floor the title lands on: drawn wide, solid only where it falls.
    auto sand = std::make_shared<sl::Material>("IntroSand");
    sand->mainTexture = sl::makeSandTexture(128, 17);
    sand->textureScale = Vec2(120.0f, 48.0f);
    GameObject& floor = meshObject(e, root, "Object188", sl::makePlane(Vec2(1000.0f, 400.0f), Vec4(0.9f, 0.78f, 0.66f, 1.0f)),
                                   sand, Vec3(150.0f, 0.0f, 60.0f));
    // Only 60 by 40 metres are solid, x 120 to 180 and z -10 to 30 in the world. The centre is
    // local to the floor object, hence the subtraction of its position, 150 and 60; move the floor
    // and these two numbers must follow. Being 2 thick and centred at -1, the box has its top
    // level with the drawn sand at y 0.
    auto& ground = floor.addComponent<sl::BoxCollider>(Vec3(60.0f, 2.0f, 40.0f));
    ground.setCenter(Vec3(kTitleDrop.x - 150.0f, -1.0f, kTitleDrop.z - 60.0f));
    ground.restitution = 0.3f;

    // The pad the helicopter lifts off, and the kicker the bike flips from.
    const Mesh pad = sl::makeCylinder(4.2f, 0.3f, 24, sl::Axis::Y, Vec4(0.24f, 0.24f, 0.27f, 1.0f));
    const Mesh ring = sl::makeTorus(3.4f, 0.12f, 24, 4, sl::Axis::Y, Vec4(0.95f, 0.8f, 0.2f, 1.0f));
    const Mesh bar = sl::makeBox(Vec3(0.35f, 0.05f, 2.4f), Vec4(0.95f, 0.95f, 0.92f, 1.0f));
    const Mesh cross = sl::makeBox(Vec3(1.3f, 0.05f, 0.35f), Vec4(0.95f, 0.95f, 0.92f, 1.0f));
    auto at = [](float x, float y, float z) { return glm::translate(sl::Mat4(1.0f), Vec3(x, y, z)); };
    // The two bars and the cross piece form an H inside the ring. The pad's top is at 0.3 and the
    // bars, 0.05 thick and centred at 0.32, reach 0.345, so they sit slightly sunk yet stand clear
    // of the surface. The merge list holds pointers to the local meshes, which must live until the
    // call is done.
    meshObject(e, root, "Helipad",
               sl::mergeMeshes({{&pad, at(0, 0.15f, 0)}, {&ring, at(0, 0.32f, 0)}, {&bar, at(-0.65f, 0.32f, 0)},
                                {&bar, at(0.65f, 0.32f, 0)}, {&cross, at(0, 0.32f, 0)}}),
               nullptr, kPad);
    // The profile's x values are world positions, since the object stays at x 0. The ramp climbs
    // 2.3 over 5.5 metres, about 23 degrees, which is the bike's angle in the stunt key at x 101.
    // Change one and the other must change with it.
    Mesh kicker = sl::extrudeProfile({{95.5f, 0.0f}, {101.0f, 2.3f}}, 2.6f, Vec4(0.62f, 0.42f, 0.24f, 1.0f),
                                     Vec4(0.42f, 0.27f, 0.16f, 1.0f), 1.0f);
    meshObject(e, root, "Kicker", std::move(kicker), nullptr, Vec3(0.0f, 0.0f, 6.0f));

    // Rotor wash: the pad's sand blown up as the helicopter spools up and lifts.
    GameObject& wash = e.createObject("RotorWash", &root);
    wash.transform().setPosition(kPad + Vec3(0, 0.3f, 0));
    auto& dust = wash.addComponent<sl::ParticleSystem>(7);
    dust.playOnAwake = true;
    // 45 particles a second living 1.8 seconds make about 81 alive at once, well under the limit
    // of 160, so the cap does not thin the cloud.
    dust.rate = 45.0f;
    dust.maxParticles = 160;
    dust.spreadAngle = 85.0f;
    dust.startSpeed = 5.0f;
    dust.lifetime = 1.8f;
    // Gravity points upwards here, so the dust keeps rising gently as drag slows it; the title's
    // dust is pulled down instead.
    dust.gravity = Vec3(0, 0.3f, 0);
    dust.drag = 1.2f;
    dust.startColor = Vec4(0.96f, 0.88f, 0.76f, 0.7f);
    dust.endColor = Vec4(0.98f, 0.92f, 0.82f, 0.0f);
    dust.startSize = 1.0f;
    dust.endSize = 4.2f;

    e.createObject("IntroGrade", &root).addComponent<sl::ColorGrade>(sl::ColorGradeKind::Colorful);
}

// The helicopter: its lift-off (the animation the first step stops), its bob, and its flight path.
GameObject& buildHeli(sl::Engine& e, GameObject& root) {
    const Helicopter heli = buildHelicopter(e, "heli", &root);
    // The lift-off and the path both move the root, while the bob moves the airframe below it. The
    // bob therefore adds to either motion rather than overwriting it.
    auto& liftOff = heli.root->addComponent<KeyframeAnimator>();
    // Each key is a time in seconds, a position and angles in degrees. The helicopter stays almost
    // still on the pad until 1.4, then climbs and turns to heading 90. The last key, (6, 10, 22),
    // is also the first waypoint of the path, so the change from one to the other makes no jump.
    liftOff.keys = {{0.0f, kPad + Vec3(0, 0.3f, 0), {0, 150, 0}},
                    {1.4f, kPad + Vec3(0, 0.35f, 0), {0, 150, 0}},
                    {2.8f, kPad + Vec3(0.3f, 3.8f, 0), {-2, 132, 2}},
                    {4.0f, Vec3(2.4f, 7.6f, 23.2f), {4, 104, -4}},
                    {5.0f, Vec3(6.0f, 10.0f, 22.0f), {5, 90, 0}}};
    // Puts the helicopter on the pad at once, before the animator has run.
    liftOff.sample(0.0f);
    auto& bob = heli.airframe->addComponent<KeyframeAnimator>();
    bob.loop = true;
    // The last key repeats the first, so the loop closes without a jerk.
    bob.keys = {{0.0f, Vec3(0.0f), {0, 0, 0}}, {1.3f, Vec3(0, 0.12f, 0), {1.2f, 0, -1.5f}},
                {2.6f, Vec3(0, -0.04f, 0), {-0.6f, 0, 1.2f}}, {3.9f, Vec3(0.0f), {0, 0, 0}}};
    auto& path = heli.root->addComponent<sl::PathFollower>();
    path.speed = kHeliSpeed;
    // Measured straight from point to point the path is about 143 metres, some 9.5 seconds at
    // kHeliSpeed. View 3 looks at a point close to the leg from x 52 to x 78, so shifting those
    // waypoints takes the helicopter off the sun.
    path.setWaypoints({{6, 10, 22}, {28, 12, 18}, {52, 9, 10}, {78, 12, 16}, {100, 16, 28}, {120, 19, 40}, {138, 20, 46}},
                      false);
    // Left off while the lift-off plays, because both components drive the same transform.
    path.setEnabled(false);
    return *heli.root;
}

// The stunt of view 4: the bike rides at the kicker and flips over backwards,
// turned about its middle (the rig), not its wheels' contact.
GameObject& buildStunt(sl::Engine& e, GameObject& root, startscene& sequence) {
    GameObject& rig = e.createObject("StuntRig", &root);
    const DisplayBike bike = buildDisplayBike(e, 0, "StuntBike", Vec3(0.0f), &rig, true);
    // The bike hangs 0.7 below the rig, so a rig height of 0.7 in the keys means wheels on the
    // ground. On the kicker's lip the key has 3.0, the ramp's 2.3 plus this 0.7.
    bike.root->transform().setLocalPosition(Vec3(0.0f, -0.7f, 0.0f));
    for (GameObject* wheel : {bike.frontWheel, bike.rearWheel}) {
        if (!wheel) continue;
        auto& spin = wheel->addComponent<Rotation>();
        spin.z = true;
        spin.speed = kWheelSpin;
    }
    // The animator lives on the sequence's object and moves the rig through `target`, so the
    // object that carries it stays where it is.
    auto& stunt = sequence.gameObject().addComponent<KeyframeAnimator>();
    stunt.target = &rig.transform();
    // In the air the heights follow free fall: from 2.18 on, the 0.33 second steps change by
    // +1.20, +0.14, -0.94 and -2.00 metres, each about 1.06 less than the one before, close to 9.8
    // metres per second squared. Retimed keys need new heights to keep that arc. The angle climbs
    // on to 360 and stays there; going back to 0 would ask for a turn the other way.
    stunt.keys = {{0.0f, {78.0f, 0.7f, 6}, {0, 0, 0}},      {1.0f, {90.0f, 0.7f, 6}, {0, 0, 0}},
                  {1.45f, {95.5f, 0.75f, 6}, {0, 0, 2}},    {1.85f, {101.0f, 3.0f, 6}, {0, 0, 23}},
                  {2.18f, {105.6f, 5.27f, 6}, {0, 0, 48}},  {2.51f, {110.2f, 6.47f, 6}, {0, 0, 109}},
                  {2.84f, {114.9f, 6.61f, 6}, {0, 0, 189}}, {3.17f, {119.5f, 5.67f, 6}, {0, 0, 268}},
                  {3.5f, {124.1f, 3.67f, 6}, {0, 0, 326}},  {3.82f, {128.6f, 0.7f, 6}, {0, 0, 352}},
                  {4.1f, {132.5f, 0.7f, 6}, {0, 0, 360}},   {5.2f, {146.0f, 0.7f, 6}, {0, 0, 360}},
                  {9.4f, {200.0f, 0.7f, 6}, {0, 0, 360}}};  // on past the title as it lands
    // Poses the bike at the start of its run, then leaves the animation off until it is wanted.
    stunt.sample(0.0f);
    stunt.setEnabled(false);
    return *bike.root;
}

// Paints a round glow whose alpha fades from the centre to nothing at the rim, with the colour
// moving from `edge` to `core` as alpha rises. A higher sharpness gives a smaller, softer heart.
std::shared_ptr<sl::Texture> glowTexture(const char* name, const Vec3& core, const Vec3& edge, float sharpness) {
    constexpr int kSize = 128;
    auto t = std::make_shared<sl::Texture>(name, kSize, kSize);
    t->repeat = false;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance of the pixel's middle from the texture's centre, where 1 is the middle of
            // an edge. Pixel 0 maps to about -0.99 on its axis, so corners come out near 1.4.
            const float d = glm::length((Vec2(x, y) + 0.5f) / static_cast<float>(kSize) * 2.0f - 1.0f);
            // The factor 1 - d * d brings alpha to zero at d = 1 and below zero in the corners,
            // where the clamp catches it, so the quad's square outline does not show. At d = 0.5 a
            // sharpness of 2.5 gives about 0.40 and one of 0.2 about 0.71: a haze against a nearly
            // solid disc.
            const float a = std::clamp(std::exp(-d * d * sharpness) * (1.0f - d * d), 0.0f, 1.0f);
            // The colour is pure `core` once alpha passes about 0.71, which for the sun's disc
            // means out to roughly half its radius.
            const Vec3 c = glm::mix(edge, core, std::min(1.0f, a * 1.4f));
            t->setPixel(x, y, static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                        static_cast<std::uint8_t>(c.b * 255), static_cast<std::uint8_t>(a * 255));
        }
    }
    return t;
}

// The backdrop of view 3: the setting sun right behind the helicopter's line, and clouds drifting across it.
GameObject& buildSunset(sl::Engine& e, GameObject& root, const Vec3& eye, const Vec3& target) {
    GameObject& sky = e.createObject("sky", &root);
    const Vec3 toward = glm::normalize(target - eye);
    auto billboard = [&](const char* name, float distance, Vec2 size, std::shared_ptr<sl::Texture> texture,
                         Vec3 offset) -> GameObject& {
        auto m = std::make_shared<sl::Material>(name);
        m->mainTexture = std::move(texture);
        m->transparent = true;
        m->unlit = true;
        GameObject& o = meshObject(e, sky, name, sl::makeQuad(size), m);
        o.transform().setPosition(eye + toward * distance + offset);
        // Aims at a point straight ahead along the view direction, so the quads all stand parallel
        // to each other instead of each tilting towards the eye.
        o.transform().lookAt(o.transform().position() + toward);
        o.getComponent<sl::MeshRenderer>()->castShadows = false;
        return o;
    };
    // Everything is laid out along the line from View1's eye, with the glow farthest at 170, the
    // disc at 165 and the clouds at 150, 140 and 130 in front. The glow spans about 48 degrees
    // there, enough to fill the 45 degree height of the camera moved to View1.
    billboard("SunGlow", 170.0f, Vec2(150.0f), glowTexture("SunGlow", Vec3(1.0f, 0.78f, 0.46f), Vec3(1.0f, 0.5f, 0.3f), 2.5f),
              Vec3(0.0f));
    billboard("SunDisc", 165.0f, Vec2(34.0f), glowTexture("SunDisc", Vec3(1.0f, 0.97f, 0.85f), Vec3(1.0f, 0.85f, 0.55f), 0.2f),
              Vec3(0.0f));
    // A level direction across the view; it needs `toward` not to be vertical, or the cross
    // product would have no length to normalise.
    const Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), toward));
    for (int i = 0; i < 3; ++i) {
        // Each further cloud is 10 metres nearer, shorter, thicker and higher: 120 by 9 at a
        // height offset of -14, then 100 by 11 at -3, then 80 by 13 at +8. They also drift at
        // different speeds, 2.5, 3.5 and 4.5, so they slide apart.
        GameObject& cloud = billboard(("Cloud" + std::to_string(i)).c_str(), 150.0f - 10.0f * i,
                                      Vec2(120.0f - 20.0f * i, 9.0f + 2.0f * i),
                                      glowTexture("Cloud", Vec3(0.98f, 0.62f, 0.52f), Vec3(0.7f, 0.36f, 0.42f), 1.2f),
                                      side * (-30.0f + 28.0f * i) + Vec3(0, -14.0f + 11.0f * i, 0));
        auto& drift = cloud.addComponent<moveforward>();
        drift.Forward = true;
        drift.speed = 2.5f + i;
    }
    sky.setActive(false);
    return sky;
}

// The title, kinematic until the fifth step drops it, and the dust its landing raises.
GameObject& buildTitle(sl::Engine& e, GameObject& root, CameraMove& watching) {
    GameObject& title = meshObject(e, root, "GameName", makeTitleMesh());
    title.transform().setPosition(kTitleDrop);
    auto& body = title.addComponent<sl::Rigidbody>(300.0f);
    // Kinematic keeps the title hanging at its drop height. Once released, the constraints leave
    // only the vertical movement free, so it comes down upright on the spot where the floor is
    // solid.
    body.setKinematic(true);
    body.setConstraints(sl::RigidbodyConstraints::FreezeRotation | sl::RigidbodyConstraints::FreezePositionX |
                        sl::RigidbodyConstraints::FreezePositionZ);
    const Vec3 size = titleSize();
    auto& box = title.addComponent<sl::BoxCollider>(size);
    // The box reaches 0.08 below the title's origin, so the title comes to rest with its origin
    // 0.08 above the sand.
    box.setCenter(Vec3(0.0f, size.y * 0.5f - 0.08f, 0.0f));
    box.restitution = 0.3f;

    GameObject& effect = e.createObject("Effect", &root);
    // Set 0.6 towards cam3, so the dust rises in front of the letters. The five puffs stand 4
    // metres apart, from 8 metres left of the middle to 8 metres right.
    effect.transform().setPosition(Vec3(kTitleDrop.x, 0.15f, kTitleDrop.z - 0.6f));
    for (int i = 0; i < 5; ++i) {
        GameObject& puff = e.createObject("Dust" + std::to_string(i), &effect);
        puff.transform().setLocalPosition(Vec3(-8.0f + 4.0f * i, 0.0f, 0.0f));
        auto& dust = puff.addComponent<sl::ParticleSystem>(11 + i);
        dust.maxParticles = 120;
        dust.spreadAngle = 80.0f;
        dust.startSpeed = 6.5f;
        dust.speedVariation = 0.5f;
        dust.lifetime = 2.6f;
        dust.gravity = Vec3(0, -0.5f, 0);
        dust.drag = 2.0f;
        dust.startColor = Vec4(0.9f, 0.76f, 0.6f, 0.6f);
        dust.endColor = Vec4(0.96f, 0.86f, 0.74f, 0.0f);
        dust.startSize = 0.8f;
        dust.endSize = 3.4f;
    }
    auto& burst = effect.addComponent<EmitOnEnable>();
    burst.count = 18;
    // The camera move of cam3 is handed in so that the landing can shake the view that is watching
    // it; that is why cam3 must exist before the title is built.
    burst.shake = &watching;
    burst.shakeMetres = 0.14f;
    // The burst is tied to this object being enabled, so it stays off here and startsceneeffect
    // gets the link to it.
    effect.setActive(false);
    title.addComponent<startsceneeffect>().Effect = &effect;
    return title;
}

// The loading screen the sequence ends on, which then hands over to the puzzle.
GameObject& buildLoading(sl::Engine& e, GameObject& root, GameObject& next) {
    GameObject& canvas = sl::ui::createCanvas(e, "IntroLoadingCanvas", 6);
    canvas.setParent(&root, false);
    sl::Image& screen = sl::ui::createImage(e, canvas, "Loading", {Anchor::Stretch, {0, 0}, {0, 0}},
                                            Vec4(0.05f, 0.03f, 0.07f, 1.0f));
    logoImage(e, screen.gameObject(), "IntroLoadingTitle", Anchor::Centre, {0, 70}, 860.0f);
    sl::ui::createLabel(e, screen.gameObject(), "IntroLoadingTip", "RIDE  -  FLIP  -  LAND",
                        {Anchor::Centre, {0, -30}, {900, 50}}, look::kSmall);
    sl::Image& bar = sl::ui::createImage(e, screen.gameObject(), "IntroLoadingBar", {Anchor::Centre, {0, -120}, {520, 22}},
                                         Vec4(1.0f, 1.0f, 1.0f, 0.12f), 11.0f);
    sl::Image& fill = sl::ui::createImage(e, bar.gameObject(), "IntroLoadingFill", {Anchor::Stretch, {0, 0}, {0, 0}},
                                          look::kGold, 11.0f);
    auto* fillRect = fill.gameObject().getComponent<sl::RectTransform>();
    // With the pivot on the left edge, a change of the bar's width or scale grows it rightwards; a
    // central pivot would spread it both ways.
    fillRect->setPivot(Vec2(0.0f, 0.5f));
    auto& handOver = screen.gameObject().addComponent<IntroHandOver>();
    handOver.intro = &root;
    handOver.next = &next;
    handOver.fill = fillRect;
    sl::Engine* engine = &e;
    sl::GameObject* puzzle = &next;
    // Runs after this function has returned, so it captures two pointers by value. The engine and
    // the puzzle object must still exist when it is called.
    handOver.prepare = [engine, puzzle] { paintPuzzlePoster(*engine, *puzzle); };
    // Only the screen is switched off, not its canvas. The caller gets the screen, so activating
    // that one object brings up the picture and its IntroHandOver together.
    screen.gameObject().setActive(false);
    return screen.gameObject();
}

}  // namespace

// Builds the whole intro under one root and links it to the sequence. The order matters: the stunt
// puts its animator on the sequence's object, cam1 hangs on the helicopter, cam2 follows the bike,
// and the title's burst needs the camera move of cam3.
GameObject& buildIntro(sl::Engine& e, GameObject& parent, GameObject& next) {
    GameObject& root = e.createObject("StartScene", &parent);
    auto& sequence = root.addComponent<startscene>();
    buildWorld(e, root);
    GameObject& heli = buildHeli(e, root);
    GameObject& stuntBike = buildStunt(e, root, sequence);

    // View 1: low on the canyon floor, the lift-off; view 3 puts this camera on View1.
    GameObject& cam = cameraAt(e, root, "cam", Vec3(13.0f, 1.3f, 6.5f), Vec3(0.0f, 4.0f, 24.0f), 45.0f);
    cam.addComponent<CameraMove>().drift = Vec3(-0.35f, 0.1f, 0.3f);
    // View 2: riding along, behind and above the helicopter.
    GameObject& cam1 = e.createObject("cam1", heli.findChild("Airframe") ? heli.findChild("Airframe") : &heli);
    cam1.transform().setLocalPosition(Vec3(-4.5f, 1.8f, -11.0f));
    // Position and direction are in the helicopter's own frame, where +z is ahead, which is why
    // cameraAt, working in world space, is not used. From (-4.5, 1.8, -11) this direction crosses
    // the centre line at (0, 0.9, 9), so the camera looks past the helicopter at a point 9 metres
    // in front of it.
    cam1.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(Vec3(4.5f, -0.9f, 20.0f)), Vec3(0, 1, 0)));
    cam1.addComponent<sl::Camera>().fieldOfView = 55.0f;
    // View 3: looking up from the floor as the helicopter crosses the sun.
    const Vec3 view1Eye(46.0f, 0.8f, -16.0f), view1Target(70.0f, 12.0f, 16.0f);
    // A bare marker without a camera of its own. It shares its eye and target with buildSunset,
    // which keeps the sun in the middle of the picture.
    GameObject& view1 = e.createObject("View1", &root);
    view1.transform().setPosition(view1Eye);
    view1.transform().lookAt(view1Target);
    GameObject& sky = buildSunset(e, root, view1Eye, view1Target);
    // View 4: the flip, followed from the side with the helicopter hovering beyond.
    GameObject& cam2 = cameraAt(e, root, "cam2", Vec3(104.0f, 2.2f, -20.0f), Vec3(80.0f, 2.0f, 6.0f), 42.0f);
    auto& follow = cam2.addComponent<CameraMove>();
    follow.lookAt = &stuntBike.transform();
    // The bike's root sits at the wheels, so the camera aims 1.4 above it rather than at the
    // ground.
    follow.lookOffset = Vec3(0.0f, 1.4f, 0.0f);
    follow.lookEase = 3.0f;
    follow.drift = Vec3(1.4f, 0.0f, 0.0f);
    // View 5: the title lands in front of us.
    GameObject& cam3 = cameraAt(e, root, "cam3", Vec3(kTitleDrop.x, 2.3f, -9.0f), Vec3(kTitleDrop.x, 2.0f, kTitleDrop.z), 40.0f);
    auto& push = cam3.addComponent<CameraMove>();
    push.drift = Vec3(0.0f, 0.08f, 0.55f);
    GameObject& title = buildTitle(e, root, push);

    // The sequence works through these plain pointers. The objects all sit under the root, so they
    // go when it goes; `next` is outside it and is known only to the loading screen.
    sequence.cam = &cam;
    sequence.cam1 = &cam1;
    sequence.cam2 = &cam2;
    sequence.cam3 = &cam3;
    sequence.heli = &heli;
    sequence.sky = &sky;
    sequence.GameName = &title;
    sequence.Loading = &buildLoading(e, root, next);
    sequence.StartScene = &root;
    sequence.View1 = &view1;
    // Leaves `cam` as the one active camera for the first view.
    for (GameObject* off : {&cam1, &cam2, &cam3}) off->setActive(false);
    return root;
}

}  // namespace scenes
