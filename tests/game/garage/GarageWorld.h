// The garage scene as the program builds it, headless: a memory-only store, the
// program-wide material registry, the shared fields back at their start values,
// and helpers that press buttons by object name, as a player or a script does.
#pragma once

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/garage/Garage.h"
#include "game/scenes/GarageScene.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "game/state/ShopItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace garagetest {

constexpr float kFrame = 1.0f / 60.0f;

struct GarageWorld {
    // The garage selling `items` (they must outlive the world): the program's own rows unless given.
    explicit GarageWorld(shop::Items items = shop::kItems) {
        resetSharedFieldsForTests();
        engine.addSystem(std::make_unique<sl::MaterialRegistry>());
        engine.registerScene("Menu", 0, [this](sl::Engine&) { loads.push_back("Menu"); });
        engine.registerScene(scenes::kGarageSceneName, scenes::kGarageSceneIndex,
                             [items](sl::Engine& e) { scenes::buildGarageScene(e, {}, items); });
    }

    sl::Prefs& prefs() { return sl::storedSettings(engine); }

    // Loads the garage with `coins` stored and runs its first frame.
    Garage& enter(float coins = 0.0f) {
        keys::highscore.set(prefs(), coins);
        engine.loadScene(scenes::kGarageSceneName);
        frames(1);
        Garage* garage = engine.findObjectOfType<Garage>();
        EXPECT_NE(garage, nullptr);
        return *garage;
    }

    void frames(int count) {
        for (int k = 0; k < count; ++k) engine.frame(kFrame);
    }

    // Clicks the active button of that name, then lets a frame run.
    void click(const std::string& name) {
        sl::GameObject* object = engine.find(name);
        ASSERT_NE(object, nullptr) << "no active object '" << name << "'";
        sl::Button* button = object->getComponent<sl::Button>();
        ASSERT_NE(button, nullptr) << "'" << name << "' is not a button";
        ASSERT_TRUE(button->onClick) << "'" << name << "' is not wired";
        button->onClick();
        frames(1);
    }

    // Whether the object of that name is active in the hierarchy; false when there is none.
    bool shown(const std::string& name) const {
        const sl::GameObject* o = engine.findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }

    std::string text(const std::string& name) const {
        const sl::GameObject* o = engine.findIncludingInactive(name);
        const sl::Text* t = o ? o->getComponent<sl::Text>() : nullptr;
        return t ? t->text() : "<no label '" + name + "'>";
    }

    // The showroom bikes on show, by index.
    std::vector<int> bikesOnShow() const {
        std::vector<int> on;
        for (int n = 0; n < 4; ++n) {
            if (shown("Bike" + std::to_string(n))) on.push_back(n);
        }
        return on;
    }

    sl::Engine engine;
    std::vector<std::string> loads;
};

}  // namespace garagetest
