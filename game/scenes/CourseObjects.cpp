/*
 * Turns the placements of a course into scene objects with meshes, colliders and the tags that
 * tell them apart. Coins, checkpoints, props and the finish each have a builder that attaches the
 * boxes and the looks directly. Decorations get no collider here: buildDecoration places a root,
 * buildLook picks a builder for the kind, and the part that builder returns receives the rotation,
 * if there is one. Several looks fetch their material by name from the MaterialRegistry and then
 * set it up, so a change to such a material belongs to the name and not to one object.
 */
#include "game/scenes/CourseObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralTextures.h"
#include "game/props/Rotation.h"
#include "game/props/Scrollwater.h"
#include "game/props/moveforward.h"
#include "game/scenes/LampLook.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/Tags.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace scenes {

namespace {

using sl::Vec3;
using sl::Vec4;

// Maps channels of 0 to 255 onto 0 to 1, opaque unless an alpha is given; an alpha of 110 becomes
// about 0.43.
Vec4 rgb(int r, int g, int b, int a = 255) { return Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

// Takes the mesh by value and moves it into storage of its own, so a caller that wants to use a
// mesh twice must pass a copy, as buildFinish does with its poles.
sl::GameObject& meshObject(sl::Engine& engine, sl::GameObject& parent, const char* name, sl::Mesh mesh,
                           std::shared_ptr<sl::Material> material = nullptr) {
    sl::GameObject& o = engine.createObject(name, &parent);
    o.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(std::move(mesh)), std::move(material));
    return o;
}

// The size is the full extent and the centre an offset from the object, so a marker with its
// origin on the ground can carry a box that reaches mostly upwards. As a trigger the box reports
// contact without stopping the bike.
sl::BoxCollider& trigger(sl::GameObject& o, const Vec3& size, const Vec3& center) {
    auto& box = o.addComponent<sl::BoxCollider>(size);
    box.setCenter(center);
    box.setTrigger(true);
    return box;
}

// A look for a prop kind: a low-poly solid of the prop's size, base at y = 0.
sl::Mesh propMesh(const std::string& kind, const Vec3& size, const Vec4& color) {
    sl::Mesh m;
    if (kind == "barrel" || kind == "drum" || kind == "tyres") {
        // Only the width and height count here: x is the diameter, and z has no effect on the
        // look.
        m = sl::makeCylinder(size.x * 0.5f, size.y, 10, sl::Axis::Y, color);
    } else if (kind == "cactus") {
        m = sl::makeCapsule(size.x * 0.5f, size.y, 8, sl::Axis::Y, color);
    } else if (kind == "rock") {
        // A sphere of diameter 1 scaled by the size fills the prop's box exactly, as an ellipsoid
        // when the sides differ.
        m = sl::makeSphere(0.5f, 6, color);
        sl::transformMesh(m, glm::scale(sl::Mat4(1.0f), size));
    } else if (kind == "log" || kind == "pipe") {
        // Lies across the course along Z, so the height serves as the diameter and the depth as
        // the length, while x is not used.
        m = sl::makeCylinder(size.y * 0.5f, size.z, 10, sl::Axis::Z, color);
    } else if (kind == "cone") {
        // The profile runs from the tip to the rim of the base and back to the axis, which closes
        // the cone underneath. It is centred on half its height like the other shapes, as the lift
        // below expects.
        m = sl::makeLathe({{0.0f, size.y * 0.5f}, {size.x * 0.5f, -size.y * 0.5f}, {0.0f, -size.y * 0.5f}}, 10, false,
                          color);
    } else {
        m = sl::makeBox(size, color);
    }
    // The shapes above are centred on the origin, so half the height brings the base to y = 0. A
    // log with size.y of 0.6 has a radius of 0.3 and is raised by 0.3, so it just touches the
    // ground.
    sl::transformMesh(m, glm::translate(sl::Mat4(1.0f), Vec3(0, size.y * 0.5f, 0)));
    return m;
}

// The tag is tested before the kind, so a barrel tagged as flame comes out red and not blue. The
// theme matters only for rocks and for the last line, which takes crates and every kind not named
// above.
Vec4 propColor(const std::string& tag, const std::string& kind, levels::Theme theme) {
    if (tag == tags::kFlame) return rgb(196, 48, 36);
    if (tag == tags::kTransparent) return rgb(160, 220, 255, 110);
    if (kind == "cactus") return rgb(74, 140, 72);
    if (kind == "rock") return theme == levels::Theme::Canyon ? rgb(170, 84, 56) : rgb(110, 110, 116);
    if (kind == "barrel" || kind == "drum") return rgb(40, 110, 170);
    if (kind == "tyres") return rgb(36, 36, 40);
    if (kind == "cone") return rgb(250, 120, 30);
    if (kind == "sign") return rgb(240, 200, 40);
    return theme == levels::Theme::Canyon ? rgb(176, 124, 72) : rgb(150, 112, 70);
}

std::shared_ptr<sl::Material> glassMaterial(sl::Engine& engine) {
    auto material = engine.findSystem<sl::MaterialRegistry>()->get("Glass");
    material->transparent = true;
    material->color = rgb(170, 225, 255, 120);
    return material;
}

}  // namespace

sl::GameObject& buildCoin(sl::Engine& engine, sl::GameObject& parent, const Vec3& position, sl::AudioClipPtr pickUp) {
    sl::GameObject& coin = engine.createObject("Coin", &parent);
    coin.setTag(tags::kCoin);
    coin.transform().setPosition(position);
    // Larger than the disc, whose radius is 0.34, and deep in Z, so the rider need not touch the
    // gold itself to collect the coin.
    trigger(coin, Vec3(0.8f, 0.8f, 2.0f), Vec3(0.0f));
    auto& sound = coin.addComponent<sl::AudioSource>();
    sound.setClip(std::move(pickUp));
    sound.setPlayOnEnable(true);
    sound.setEnabled(false);  // the rider's trigger enables it on pick-up

    auto gold = engine.findSystem<sl::MaterialRegistry>()->get("Coin");
    gold->emissive = Vec3(0.25f, 0.18f, 0.0f);
    sl::Mesh disc = sl::makeCylinder(0.34f, 0.08f, 14, sl::Axis::Z, rgb(255, 204, 40));
    // The disc is a child so that the Rotation turns only the look; on the coin itself it would
    // swing the trigger box round as well.
    sl::GameObject& look = meshObject(engine, coin, "CoinLook", std::move(disc), gold);
    auto& spin = look.addComponent<Rotation>();
    // The flat faces point along Z, so a turn about Y shows the face and the edge by turns.
    spin.y = true;
    spin.speed = 180.0f;
    return coin;
}

// Makes two separate objects under the parent, each with its own position, tag and trigger: the
// marker at place.marker and the flag at place.trigger. Neither is a child of the other, so moving
// one leaves the other where it was.
void buildCheckpoint(sl::Engine& engine, sl::GameObject& parent, const levels::CheckpointPlacement& place,
                     levels::Theme theme) {
    sl::GameObject& marker = engine.createObject("CheckpointMarker", &parent);
    marker.setTag(tags::kCheckpoint);
    marker.transform().setPosition(place.marker);
    // Four high around a centre at 1.5, so it reaches from 0.5 below the marker to 3.5 above it.
    trigger(marker, Vec3(0.6f, 4.0f, 4.0f), Vec3(0.0f, 1.5f, 0.0f));

    sl::GameObject& anim = engine.createObject("CheckpointFlag", &parent);
    anim.setTag(tags::kCheckpointAnim);
    anim.transform().setPosition(place.trigger);
    trigger(anim, Vec3(1.5f, 4.0f, 4.0f), Vec3(0.0f, 2.0f, 0.0f));
    const Vec4 pole = theme == levels::Theme::Canyon ? rgb(90, 70, 50) : rgb(80, 84, 92);
    // Both looks are built at once and only the first, red and named Waiting, starts active.
    // Showing the checkpoint as passed then takes no more than switching the two children.
    for (int look = 0; look < 2; ++look) {
        const Vec4 flag = look == 0 ? rgb(220, 50, 40) : rgb(60, 200, 80);
        sl::Mesh stick = sl::makeCylinder(0.06f, 3.2f, 6, sl::Axis::Y, pole);
        sl::Mesh cloth = sl::makeBox(Vec3(0.9f, 0.55f, 0.05f), flag);
        // The pole is 3.2 high and centred at 1.6, so its foot is at 0. The cloth begins at x =
        // 0.47 - 0.45 = 0.02, inside the pole's radius of 0.06, which leaves no gap, and its top
        // at 3.175 stays just under the pole's. The 2.4 in Z sets the flag back from the trigger's
        // middle.
        sl::Mesh both = sl::mergeMeshes({{&stick, glm::translate(sl::Mat4(1.0f), Vec3(0, 1.6f, 2.4f))},
                                         {&cloth, glm::translate(sl::Mat4(1.0f), Vec3(0.47f, 2.9f, 2.4f))}});
        sl::GameObject& o = meshObject(engine, anim, look == 0 ? "Waiting" : "Passed", std::move(both));
        o.setActive(look == 0);
    }
}

// The root's origin is the middle of the prop's base, so prop.angle tilts it about that point and
// not about its centre. The tag then decides which children and components it gets.
sl::GameObject& buildProp(sl::Engine& engine, sl::GameObject& parent, const levels::PropPlacement& prop,
                          levels::Theme theme) {
    // A prop without a kind is named after its tag.
    sl::GameObject& root = engine.createObject(prop.kind.empty() ? prop.tag : prop.kind, &parent);
    root.setTag(prop.tag);
    root.transform().setPosition(prop.position);
    root.transform().setEulerAngles(Vec3(0, 0, prop.angle));
    const Vec4 color = propColor(prop.tag, prop.kind, theme);
    // The collider is a solid box whatever the look, so a cone or a rock is hit as the box around
    // it. The centre is raised by half the height to match the way propMesh sets its shapes on y =
    // 0.
    auto& box = root.addComponent<sl::BoxCollider>(prop.size);
    box.setCenter(Vec3(0, prop.size.y * 0.5f, 0));

    if (prop.tag == tags::kDestroy) {
        // Two looks while whole, the third once the rider breaks it.
        const Vec3 lower(prop.size.x, prop.size.y * 0.6f, prop.size.z);
        // The two parts add up to the full height: a crate 1.0 high has a lower part of 0.6 and
        // this one of 0.4, placed on top of it at 0.6.
        const Vec3 upper(prop.size.x * 0.8f, prop.size.y * 0.4f, prop.size.z * 0.8f);
        meshObject(engine, root, "Whole", propMesh("crate", lower, color));
        sl::GameObject& top = meshObject(engine, root, "Top", propMesh("crate", upper, color * 0.85f));
        top.transform().setLocalPosition(Vec3(0, lower.y, 0));
        sl::GameObject& broken = meshObject(engine, root, "Broken",
                                            propMesh("crate", Vec3(prop.size.x * 1.6f, 0.15f, prop.size.z * 1.4f),
                                                     color * 0.7f));
        // Lies flat and wider than the whole crate, and stays hidden until the crate breaks.
        broken.setActive(false);
    } else if (prop.tag == tags::kFlame) {
        sl::GameObject& fire = engine.createObject("Fire", &root);
        fire.transform().setLocalPosition(Vec3(0, prop.size.y, 0));
        auto& particles = fire.addComponent<sl::ParticleSystem>();
        particles.additive = true;
        particles.play();
        // The flames sit at the top of the barrel and start switched off, so the barrel stands
        // unlit at first.
        fire.setActive(false);
        // The barrel shape is fixed for this tag; prop.kind affects only the object's name here.
        meshObject(engine, root, "Barrel", propMesh("barrel", prop.size, color));
    } else if (prop.tag == tags::kRigidOn || prop.tag == tags::kRigidOnLater) {
        // The mass follows the volume, with 2 added so that a tiny prop never becomes almost
        // weightless: a cube of side 1 gets 22, one of side 0.5 gets 4.5.
        auto& body = root.addComponent<sl::Rigidbody>(20.0f * prop.size.x * prop.size.y * prop.size.z + 2.0f);
        // Kinematic bodies ignore gravity and pushes, so the prop holds its place until this is
        // switched off.
        body.setKinematic(true);
        meshObject(engine, root, "Look", propMesh(prop.kind, prop.size, color));
    } else if (prop.tag == tags::kTransparent) {
        // The renderer sits on the root itself and not on a child as in the other branches, so
        // code that looks for this prop's mesh must look there. propMesh has no shape for "glass"
        // and falls back to the plain box.
        auto& r = root.addComponent<sl::MeshRenderer>(std::make_shared<sl::Mesh>(propMesh("glass", prop.size, color)));
        auto glass = glassMaterial(engine);
        r.setMaterials({glass, glass});
    } else {
        meshObject(engine, root, "Look", propMesh(prop.kind, prop.size, color));
    }
    return root;
}

void buildFinish(sl::Engine& engine, sl::GameObject& parent, const Vec3& finishLine, const Vec3& endMarker) {
    sl::GameObject& finish = engine.createObject("Finish", &parent);
    finish.setTag(tags::kFinish);
    finish.transform().setPosition(finishLine);
    trigger(finish, Vec3(0.5f, 6.0f, 4.0f), Vec3(0, 3.0f, 0));
    auto banner = engine.findSystem<sl::MaterialRegistry>()->get("FinishBanner");
    // Done only while the material has no texture, so a material that already carries the checks
    // is not given a second set.
    if (!banner->mainTexture) {
        banner->mainTexture = sl::makeChecksTexture(64, Vec4(1.0f), rgb(20, 20, 24), 8);
        banner->mainTexture->smooth = false;
    }
    const sl::Mesh pole = sl::makeCylinder(0.1f, 4.5f, 8, sl::Axis::Y, rgb(230, 230, 235));
    // The poles are 4.5 high, hence the lift of 2.25. They stand at -3.2 and 3.2, which the
    // banner's width of 6.4 joins exactly.
    meshObject(engine, finish, "PoleNear", sl::Mesh(pole)).transform().setLocalPosition(Vec3(0, 2.25f, -3.2f));
    meshObject(engine, finish, "PoleFar", sl::Mesh(pole)).transform().setLocalPosition(Vec3(0, 2.25f, 3.2f));
    meshObject(engine, finish, "Banner", sl::makeBox(Vec3(0.1f, 0.9f, 6.4f)), banner)
        .transform().setLocalPosition(Vec3(0, 4.2f, 0));

    sl::GameObject& end = engine.createObject("EndRider", &parent);
    end.setTag(tags::kEndRider);
    end.transform().setPosition(endMarker);
    // The box runs from 1 below the marker to 7 above it, taller than the finish line's 0 to 6, so
    // a bike still in the air after the line can meet it.
    trigger(end, Vec3(0.8f, 8.0f, 4.0f), Vec3(0, 3.0f, 0));
}

namespace {

// Where a decoration stands: on the back ground when it stands behind the
// course; clouds and balloons low over the far ridges, in front of them, at a
// height over the course that keeps them under the overlay's top row.
Vec3 decorationPosition(const levels::DecorationPlacement& placement, const SceneryPlan& ground) {
    const levels::Decoration& d = placement.decoration;
    Vec3 p = placement.position;
    // Only x is taken from the placement. Height and depth are set here, so the level file's own
    // values for them have no effect on clouds, nor on balloons in the next line.
    if (d.kind == "cloud") return Vec3(p.x, ground.groundAt(p.x) + 6.0f, 100.0f);
    if (d.kind == "balloon") return Vec3(p.x, ground.groundAt(p.x) + 7.0f, 80.0f);
    // Things up to 0.2 beyond the course's edge keep the height they were placed with, and so does
    // water at any depth.
    if (d.kind != "water" && p.z > levels::kGroundHalfWidth + 0.2f) {
        // Sunk by 0.1 so that no gap shows under the base on uneven ground: with the back ground
        // at 2.0 and d.height at 0, the base lies at 1.9.
        p.y = backGroundHeight(ground, p.x, p.z) + d.height - 0.1f;
    }
    return p;
}

sl::Mesh container(const Vec4& color) {
    const sl::Mesh body = sl::makeBox(Vec3(6.0f, 2.6f, 2.5f), color);
    // Slightly larger than the body, so the rib stands out by 0.01 above and 0.025 at each side
    // and its faces never coincide with the body's, which would flicker. Multiplying by 0.8 dims
    // the alpha too; the added 0.2 brings an opaque colour back to 1.
    const sl::Mesh rib = sl::makeBox(Vec3(0.12f, 2.62f, 2.55f), color * 0.8f + Vec4(0, 0, 0, 0.2f));
    std::vector<sl::MeshPart> parts{{&body, glm::translate(sl::Mat4(1.0f), Vec3(0, 1.3f, 0))}};
    // Nine ribs from -2.6 to 2.6, inside the body's ends at -3 and 3.
    for (int i = -4; i <= 4; ++i) parts.push_back({&rib, glm::translate(sl::Mat4(1.0f), Vec3(i * 0.65f, 1.3f, 0))});
    return sl::mergeMeshes(parts);
}

}  // namespace

namespace {

// What a decoration's look is built from; `root` is placed, turned and scaled.
struct DecorationBuild {
    // Most members are references, so this is meant to live for one buildDecoration call; a look
    // must not keep it.
    sl::Engine& engine;
    sl::GameObject& parent;  // the level entry
    sl::GameObject& root;
    const levels::Decoration& d;
    bool canyon;
    const SceneryPlan& ground;
};

sl::Mat4 translate(const Vec3& v) { return glm::translate(sl::Mat4(1.0f), v); }

// Each look builds under `root` and returns the part a rotation turns.
sl::GameObject& bladedLook(const DecorationBuild& b, float height) {
    meshObject(b.engine, b.root, "Mast", sl::makeCylinder(0.25f, height, 8, sl::Axis::Y, rgb(200, 200, 205)))
        .transform().setLocalPosition(Vec3(0, height * 0.5f, 0));
    sl::Mesh blade = sl::makeBox(Vec3(0.35f, height * 0.45f, 0.06f), rgb(240, 240, 245));
    std::vector<sl::MeshPart> blades;
    for (int i = 0; i < 4; ++i) {
        // The matrix on the right acts first: the blade is moved out from the hub and then turned
        // about it. In the other order all four would point the same way up. With a height of 9 a
        // blade is 4.05 long and centred 1.98 out, so its inner end just crosses the hub.
        blades.push_back({&blade, glm::rotate(sl::Mat4(1.0f), glm::radians(90.0f * i), Vec3(0, 0, 1)) *
                                      translate(Vec3(0, height * 0.22f, 0))});
    }
    sl::GameObject& rotor = meshObject(b.engine, b.root, "Rotor", sl::mergeMeshes(blades));
    // The rotor's origin is the hub at the top of the mast, so a rotation spins it in place. The
    // -0.35 brings the blades clear of the mast, whose radius is 0.25.
    rotor.transform().setLocalPosition(Vec3(0, height, -0.35f));
    return rotor;
}

// Clouds and balloons: puffs that glow a little, so their shaded undersides read as cloud, not rock.
sl::GameObject& cloudLook(const DecorationBuild& b) {
    auto cloud = b.engine.findSystem<sl::MaterialRegistry>()->get("Cloud");
    cloud->emissive = Vec3(0.45f, 0.45f, 0.47f);
    sl::Mesh puff = sl::makeSphere(2.0f, 10, rgb(250, 250, 255));
    auto& look = *meshObject(b.engine, b.root, "Puff",
                             sl::mergeMeshes({{&puff, sl::Mat4(1.0f)},
                                              {&puff, translate(Vec3(2.5f, -0.5f, 0))},
                                              {&puff, translate(Vec3(-2.2f, -0.6f, 0))}}),
                             cloud)
                      .getComponent<sl::MeshRenderer>();
    look.castShadows = false;
    look.receiveShadows = false;
    return b.root;
}

sl::GameObject& truckLook(const DecorationBuild& b) {
    meshObject(b.engine, b.root, "Cab", sl::makeBox(Vec3(2.0f, 2.2f, 2.2f), rgb(220, 170, 40)))
        .transform().setLocalPosition(Vec3(3.2f, 1.4f, 0));
    meshObject(b.engine, b.root, "Trailer", sl::makeBox(Vec3(5.5f, 2.8f, 2.3f), rgb(200, 200, 205)))
        .transform().setLocalPosition(Vec3(0, 1.7f, 0));
    // At 2.4 the wheels are wider than the trailer's 2.3 and the cab's 2.2, so they show on both
    // sides; a radius and a centre height of 0.45 put them on the ground.
    sl::Mesh wheel = sl::makeCylinder(0.45f, 2.4f, 10, sl::Axis::Z, rgb(30, 30, 34));
    meshObject(b.engine, b.root, "Wheels", sl::mergeMeshes({{&wheel, translate(Vec3(-2.0f, 0.45f, 0))},
                                                            {&wheel, translate(Vec3(0.8f, 0.45f, 0))},
                                                            {&wheel, translate(Vec3(3.4f, 0.45f, 0))}}));
    return b.root;
}

sl::GameObject& waterLook(const DecorationBuild& b) {
    auto water = b.engine.findSystem<sl::MaterialRegistry>()->get(b.canyon ? "Water" : "Oil");
    // The stripes are made only for a material still without a texture, so later pools of the same
    // name can use the first one's.
    if (!water->mainTexture) {
        water->mainTexture = b.canyon ? sl::makeStripesTexture(64, rgb(60, 150, 210), rgb(110, 190, 235), 6)
                                      : sl::makeStripesTexture(64, rgb(40, 50, 60), rgb(70, 80, 90), 6);
        water->textureScale = sl::Vec2(0.1f, 1.0f);
    }
    sl::GameObject& pool = meshObject(b.engine, b.root, "Surface", sl::makePlane(sl::Vec2(12.0f, 6.0f)), water);
    pool.getComponent<sl::MeshRenderer>()->castShadows = false;
    auto& scroll = pool.addComponent<Scrollwater>();
    // Without settings in the level file the component keeps its own default speed.
    if (b.d.scrollwater) scroll.scrollSpeed = b.d.scrollwater->scrollSpeed;
    return b.root;
}

sl::GameObject& lampLook(const DecorationBuild& b) {
    meshObject(b.engine, b.root, "LampPost", lampPoleMesh());
    meshObject(b.engine, b.root, "LampHead", lampHeadMesh(), lampGlowMaterial(b.engine))
        .getComponent<sl::MeshRenderer>()->castShadows = false;
    // The pool of light on the course below the head, in world space.
    const Vec3 at = b.root.transform().position();
    // The head hangs off the post by a distance that grows with the root's scale, so the pool must
    // move by the scaled distance too.
    const float reach = kLampReach * b.d.scale;
    const SceneryPlan& ground = b.ground;
    // Uses the same border as decorationPosition: the course's height up to 0.2 past its edge, the
    // back ground beyond, so the light follows whichever surface lies under each point.
    const auto surface = [&ground, at](float x, float z) {
        return z < levels::kGroundHalfWidth + 0.2f ? ground.groundAt(x) : backGroundHeight(ground, x, z);
    };
    // A child of the level entry and not of the root: the mesh is already in world coordinates,
    // and the root's position and scale would be applied to it a second time.
    sl::GameObject& light = b.engine.createObject("LampPool", &b.parent);
    auto& pool = light.addComponent<sl::MeshRenderer>(
        std::make_shared<sl::Mesh>(lampPoolMesh(at.x, at.z - reach, 3.6f, surface)), lampLightMaterial(b.engine));
    pool.castShadows = false;
    pool.receiveShadows = false;
    return b.root;
}

sl::GameObject& craneLook(const DecorationBuild& b) {
    const Vec4 yellow = rgb(230, 170, 40);
    meshObject(b.engine, b.root, "Tower", sl::makeBox(Vec3(0.8f, 10.0f, 0.8f), yellow))
        .transform().setLocalPosition(Vec3(0, 5.0f, 0));
    sl::Mesh arm = sl::makeBox(Vec3(9.0f, 0.6f, 0.6f), yellow);
    sl::Mesh weight = sl::makeBox(Vec3(1.4f, 1.0f, 0.9f), rgb(90, 90, 96));
    sl::Mesh cable = sl::makeBox(Vec3(0.06f, 3.0f, 0.06f), rgb(40, 40, 44));
    // The jib's origin is the point where it turns on the tower. The arm reaches from -2 to 7,
    // with the counterweight on the short end and the cable at 6, its top hidden inside the arm.
    sl::GameObject& jib = meshObject(b.engine, b.root, "Jib",
                                     sl::mergeMeshes({{&arm, translate(Vec3(2.5f, 0, 0))},
                                                      {&weight, translate(Vec3(-1.6f, -0.7f, 0))},
                                                      {&cable, translate(Vec3(6.0f, -1.7f, 0))}}));
    // With half its thickness at 0.3 the arm's underside is at 9.9, a little inside the tower's
    // top at 10, so no gap opens as it turns.
    jib.transform().setLocalPosition(Vec3(0, 10.2f, 0));
    // Returning the jib and not the root lets a rotation swing the arm while the tower stands
    // still.
    return jib;
}

sl::GameObject& containerLook(const DecorationBuild& b) {
    meshObject(b.engine, b.root, "Look", container(rgb(196, 62, 44)));
    return b.root;
}

sl::GameObject& tumbleweedLook(const DecorationBuild& b) {
    // The centre is 0.05 lower than the radius, so the ball sinks slightly into the ground.
    meshObject(b.engine, b.root, "Look", sl::makeSphere(0.6f, 6, rgb(170, 130, 80)))
        .transform().setLocalPosition(Vec3(0, 0.55f, 0));
    return b.root;
}

// A plain block (mesa, cactus, rock, sign) or a tall banded column (chimney, tower) in the theme's stone.
sl::GameObject& blockLook(const DecorationBuild& b, bool tall) {
    const Vec4 colour = b.canyon ? rgb(170, 100, 70) : rgb(120, 104, 108);
    sl::Mesh body = tall ? sl::makeCylinder(0.9f, 9.0f, 10, sl::Axis::Y, colour) : sl::makeBox(Vec3(1.5f, 1.5f, 1.5f), colour);
    sl::Mesh band = sl::makeCylinder(0.95f, 0.7f, 10, sl::Axis::Y, rgb(200, 70, 50));
    // The band is centred at 8 on a column 9 high, and its radius of 0.95 against 0.9 makes it
    // stand out as a ring.
    meshObject(b.engine, b.root, "Look",
               tall ? sl::mergeMeshes({{&body, translate(Vec3(0, 4.5f, 0))}, {&band, translate(Vec3(0, 8.0f, 0))}})
                    : sl::mergeMeshes({{&body, translate(Vec3(0, 0.75f, 0))}}));
    return b.root;
}

// Every kind's look; a kind added to the vocabulary without one does not compile (-Wswitch).
sl::GameObject& buildLook(levels::DecorationKind kind, const DecorationBuild& b) {
    using enum levels::DecorationKind;
    switch (kind) {
        case Windmill: return bladedLook(b, 9.0f);
        case Fan: return bladedLook(b, 3.0f);
        case Cloud:
        case Balloon: return cloudLook(b);
        case Truck: return truckLook(b);
        case Water: return waterLook(b);
        case Lamp: return lampLook(b);
        case Crane: return craneLook(b);
        case Container: return containerLook(b);
        case Tumbleweed: return tumbleweedLook(b);
        case Mesa:
        case Cactus:
        case Rock:
        case Sign: return blockLook(b, false);
        case Chimney:
        case Tower: return blockLook(b, true);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return blockLook(b, false);
}

}  // namespace

sl::GameObject& buildDecoration(sl::Engine& engine, sl::GameObject& parent,
                                const levels::DecorationPlacement& placement, levels::Theme theme,
                                const SceneryPlan& ground) {
    const levels::Decoration& d = placement.decoration;
    // The loader lets only known kinds through; a stray one takes the plain block.
    const levels::DecorationKind kind = levels::decorationKindFromName(d.kind).value_or(levels::DecorationKind::Rock);
    sl::GameObject& root = engine.createObject(d.kind, &parent);
    // Position, turn and scale must be set before buildLook runs: lampLook reads the root's world
    // position to lay its light on the ground.
    root.transform().setPosition(decorationPosition(placement, ground));
    root.transform().setEulerAngles(Vec3(0, d.yaw, 0));
    // Clouds and balloons hang low over the far ridges, so they are drawn smaller.
    const bool sky = kind == levels::DecorationKind::Cloud || kind == levels::DecorationKind::Balloon;
    // A balloon with a scale of 2 in the level file is drawn at 1.
    root.transform().setLocalScale(Vec3(sky ? d.scale * 0.5f : d.scale));
    sl::GameObject& spinning =
        buildLook(kind, DecorationBuild{engine, parent, root, d, theme == levels::Theme::Canyon, ground});
    // Goes on the part the look returned, such as a rotor or a jib, or on the whole root for looks
    // without a moving part.
    if (d.rotation) {
        auto& r = spinning.addComponent<Rotation>();
        r.x = d.rotation->x;
        r.y = d.rotation->y;
        r.z = d.rotation->z;
        r.speed = d.rotation->speed;
    }
    // Goes on the root, so the whole decoration travels, together with any part that spins.
    if (d.moveforward) {
        auto& m = root.addComponent<moveforward>();
        m.Forward = d.moveforward->forward;
        m.back = d.moveforward->back;
        m.speed = d.moveforward->speed;
    }
    return root;
}

}  // namespace scenes
