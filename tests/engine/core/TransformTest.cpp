// World moves through a hierarchy: translate lands exactly where setting the
// moved world position would.
#include "engine/core/Engine.h"
#include "engine/math/Euler.h"

#include <gtest/gtest.h>

namespace {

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
    for (int frame = 0; frame < 50; ++frame) {
        for (const sl::Vec3& delta : deltas) {
            for (const sl::Space space : {sl::Space::World, sl::Space::Self}) {
                const auto expectMatch = [&](sl::GameObject& a, sl::GameObject& b) {
                    const sl::Vec3 step = space == sl::Space::World ? delta : b.transform().transformDirection(delta);
                    a.transform().translate(delta, space);
                    b.transform().setPosition(b.transform().position() + step);
                    ASSERT_EQ(a.transform().localPosition(), b.transform().localPosition()) << a.name();
                };
                expectMatch(moved, twin);
                expectMatch(root, rootTwin);
            }
        }
    }
}

}  // namespace
