// World moves through a hierarchy: translate lands exactly where setting the
// moved world position would.
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"

#include <gtest/gtest.h>

namespace {

// Transforms are checked from two sides: that translate ends exactly where setting the moved world
// position would, and that the pose setters change the pose version. The first test moves pairs of
// twins that start from the same local pose, one by translate and one by setPosition, both under a
// rotated and scaled hierarchy and at the root. The second runs a table of setters on one object
// and compares the version around each call.
TEST(Transform, TranslateIsSettingTheMovedPosition) {
    sl::Engine engine;
    sl::GameObject& grand = engine.createObject("grand");
    grand.transform().setPosition({3.0f, -1.0f, 2.0f});
    grand.transform().setEulerAngles({10.0f, 35.0f, -20.0f});
    grand.transform().setLocalScale({1.5f, 0.5f, 2.0f});
    sl::GameObject& parent = engine.createObject("parent", &grand);
    parent.transform().setLocalPosition({0.5f, 4.0f, -1.0f});
    parent.transform().setLocalEulerAngles({0.0f, 90.0f, 15.0f});
    sl::GameObject& moved = engine.createObject("moved", &parent);
    sl::GameObject& twin = engine.createObject("twin", &parent);
    sl::GameObject& root = engine.createObject("root");
    sl::GameObject& rootTwin = engine.createObject("rootTwin");
    for (sl::GameObject* o : {&moved, &twin, &root, &rootTwin}) {
        o->transform().setLocalPosition({1.25f, -0.75f, 2.5f});
        o->transform().setLocalEulerAngles({5.0f, 200.0f, 30.0f});
    }

    const sl::Vec3 deltas[] = {{0.013f, 0.0f, 0.0f}, {-2.0f, 0.5f, 7.0f}, {0.0f, 0.0f, -0.001f}};
    // Fifty rounds of three deltas in two spaces give 300 steps per pair. The comparison is exact
    // and the positions carry over, so a rounding difference between the two routes would not be
    // averaged away.
    for (int frame = 0; frame < 50; ++frame) {
        for (const sl::Vec3& delta : deltas) {
            for (const sl::Space space : {sl::Space::World, sl::Space::Self}) {
                const auto expectMatch = [&](sl::GameObject& a, sl::GameObject& b) {
                    // A Self step is turned into a world direction before it is added. Taking it
                    // from b is the same as taking it from a, since the pair share a rotation and
                    // nothing in the loop turns them.
                    const sl::Vec3 step = space == sl::Space::World ? delta : b.transform().transformDirection(delta);
                    a.transform().translate(delta, space);
                    b.transform().setPosition(b.transform().position() + step);
                    // Inside a lambda a failed ASSERT leaves the lambda, not the test, so the
                    // loops carry on.
                    ASSERT_EQ(a.transform().localPosition(), b.transform().localPosition()) << a.name();
                };
                expectMatch(moved, twin);
                expectMatch(root, rootTwin);
            }
        }
    }
}

// The physics world re-reads a collider's pose only when a version in its chain
// moved on, so every way of setting a pose must move it.
TEST(Transform, EverySetMovesThePoseVersionOn) {
    sl::Engine engine;
    sl::GameObject& other = engine.createObject("other");
    sl::GameObject& object = engine.createObject("object");
    sl::Transform& t = object.transform();
    using Set = void (*)(sl::Transform&, sl::Transform&);
    // Lambdas without captures convert to the plain function pointer type. The second argument is
    // the other object's transform, which the setParent entry needs. The entries run in order on
    // the same object, so "setParent (none)" really detaches it, as the entry before has just
    // attached it.
    const std::pair<const char*, Set> sets[] = {
        {"setLocalPosition", [](sl::Transform& x, sl::Transform&) { x.setLocalPosition({1, 2, 3}); }},
        {"setLocalRotation", [](sl::Transform& x, sl::Transform&) { x.setLocalRotation(sl::Quat(1, 0, 0, 0)); }},
        {"setLocalScale", [](sl::Transform& x, sl::Transform&) { x.setLocalScale({2, 2, 2}); }},
        {"setLocalEulerAngles", [](sl::Transform& x, sl::Transform&) { x.setLocalEulerAngles({0, 30, 0}); }},
        {"setPosition", [](sl::Transform& x, sl::Transform&) { x.setPosition({4, 5, 6}); }},
        {"setRotation", [](sl::Transform& x, sl::Transform&) { x.setRotation(sl::Quat(1, 0, 0, 0)); }},
        {"setEulerAngles", [](sl::Transform& x, sl::Transform&) { x.setEulerAngles({10, 0, 0}); }},
        {"setPositionAndRotation",
         [](sl::Transform& x, sl::Transform&) { x.setPositionAndRotation({0, 0, 0}, sl::Quat(1, 0, 0, 0)); }},
        {"translate", [](sl::Transform& x, sl::Transform&) { x.translate({1, 0, 0}); }},
        {"rotate (euler)", [](sl::Transform& x, sl::Transform&) { x.rotate(sl::Vec3(0, 10, 0)); }},
        {"rotate (axis)", [](sl::Transform& x, sl::Transform&) { x.rotate(sl::Vec3(0, 1, 0), 10.0f); }},
        {"rotate (world)", [](sl::Transform& x, sl::Transform&) { x.rotate(sl::Vec3(0, 10, 0), sl::Space::World); }},
        {"lookAt", [](sl::Transform& x, sl::Transform&) { x.lookAt({9, 9, 9}); }},
        {"setParent", [](sl::Transform& x, sl::Transform& p) { x.setParent(&p); }},
        {"setParent (none)", [](sl::Transform& x, sl::Transform&) { x.setParent(nullptr); }},
    };
    for (const auto& [name, set] : sets) {
        // Read afresh for each entry, so one setter's change cannot stand in for the next one's.
        const std::uint64_t before = t.poseVersion();
        set(t, other.transform());
        EXPECT_NE(t.poseVersion(), before) << name;
    }
}

}  // namespace
