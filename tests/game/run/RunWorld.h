// A headless engine for the riding scene's behaviours, one per test or per case
// of a table: the shared fields back at their program-start values, a memory-only
// store, and helpers to run frames, make tagged objects and touch triggers.
#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/StoredSettings.h"
#include "game/riding/failcompleteCoins.h"
#include "game/state/SharedFields.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace runtest {

constexpr float kFrame = 1.0f / 60.0f;

// Runs first, so every world starts from the program-start values.
struct FreshStatics {
    FreshStatics() {
        resetSharedFieldsForTests();
    }
};

// Counts how often its object is activated.
class ActivationCounter : public sl::Behaviour {
public:
    int count = 0;
    void onEnable() override { ++count; }
};

struct RunWorld {
    FreshStatics fresh;
    sl::Engine engine;
    std::vector<std::string> loads;  // scenes loaded, in order
    int taggedCount = 0;

    RunWorld() {
        sl::PhysicsWorld::ensure(engine);
        engine.registerScene("Menu", 0, [this](sl::Engine&) { loads.push_back("Menu"); });
        engine.registerScene("Garage", 1, [this](sl::Engine&) { loads.push_back("Garage"); });
        engine.registerScene("Game", 2, [this](sl::Engine&) { loads.push_back("Game"); });
    }

    sl::Prefs& prefs() { return sl::storedSettings(engine); }

    // Real seconds of frames; scaled time passes at the current time scale.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }

    sl::GameObject& object(std::string name, bool active = true, sl::GameObject* parent = nullptr) {
        sl::GameObject& o = engine.createObject(std::move(name), parent);
        o.setActive(active);
        return o;
    }
    std::vector<sl::GameObject*> objects(const std::string& prefix, int count, bool active) {
        std::vector<sl::GameObject*> list;
        for (int i = 0; i < count; ++i) list.push_back(&object(prefix + std::to_string(i), active));
        return list;
    }
    // An object with a box collider and a tag, as scenery and markers are. Each
    // stands far from the others and from the origin, where the bike and rider
    // are, so nothing touches unless a test says so.
    sl::BoxCollider& tagged(std::string name, std::string tag) {
        sl::GameObject& o = object(std::move(name));
        o.setTag(std::move(tag));
        o.transform().setPosition({1000.0f + 100.0f * static_cast<float>(taggedCount++), 0.0f, 0.0f});
        return o.addComponent<sl::BoxCollider>();
    }

    // Runs `action` as a press of an interface button, then one frame. What it
    // asks for (a destroy, a scene load) waits, as it always does, and that frame
    // applies it.
    void duringFrame(const std::function<void()>& action) {
        action();
        engine.frame(kFrame);
    }
};

}  // namespace runtest
