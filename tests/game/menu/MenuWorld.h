// The menu scene as the program builds it, in a headless engine with a
// memory-only store: the platform records links instead of opening them, the
// riding and garage scenes only record that they were loaded, and an ad
// manager whose networks are a script stands in for the real one.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/menu/Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScene.h"
#include "game/state/SharedFields.h"
#include "game/ads/ADManager.h"
#include "game/ads/FakeAdNetworks.h"

#include <regex>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menutest {

constexpr float kFrame = 1.0f / 60.0f;

struct MenuWorld {
    struct Fresh {
        Fresh() { resetSharedFieldsForTests(); }
    } fresh;
    sl::Engine engine;
    std::vector<std::string> loads;
    ads::FakeAdNetworks* ads = nullptr;  // the ad networks the menu's manager talks to

    // `withGarage` registers a "Garage" scene; the game has none yet.
    explicit MenuWorld(bool withGarage = false) {
        engine.addSystem(std::make_unique<sl::Platform>(engine, false));
        engine.addSystem(std::make_unique<sl::UiSystem>(engine));
        engine.addSystem(std::make_unique<sl::MaterialRegistry>());
        engine.registerScene("Menu", 0, [](sl::Engine& e) { scenes::buildMenuScene(e, {}); });
        engine.registerScene("Game", 2, [this](sl::Engine&) { loads.push_back("Game"); });
        if (withGarage) engine.registerScene("Garage", 1, [this](sl::Engine&) { loads.push_back("Garage"); });
    }
    ~MenuWorld() { resetSharedFieldsForTests(); }

    sl::Prefs& prefs() { return sl::storedSettings(engine); }

    // What the menu asked of the ad networks since it opened, in short:
    // "show interstitial", "show video", "show rewarded", "hide TopLeft", ...
    std::vector<std::string> adCalls() const {
        static const std::regex banner("banner (\\w+) \\S+: (show|hide)");
        std::vector<std::string> shortCalls;
        for (const std::string& call : ads->actions()) {
            std::smatch m;
            if (std::regex_match(call, m, banner)) shortCalls.push_back(m[2].str() + " " + m[1].str());
            else if (call == "interstitial: show") shortCalls.push_back("show interstitial");
            else if (call == "video: show") shortCalls.push_back("show video");
            else if (call == "video: show placement=rewardedVideo") shortCalls.push_back("show rewarded");
        }
        return shortCalls;
    }

    // Builds the menu scene and runs its first frame (the scene start).
    Menu& open() {
        ads = &ads::FakeAdNetworks::install(engine);
        engine.createObject("ADManager").addComponent<ADManager>();
        engine.frame(kFrame);  // the manager starts and survives the load
        engine.loadScene("Menu");
        engine.frame(kFrame);
        ads->clearCalls();  // the manager's own start-up is not the menu's doing
        return menu();
    }
    Menu& menu() {
        Menu* m = engine.findObjectOfType<Menu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    sl::GameObject& object(const std::string& name) {
        sl::GameObject* o = engine.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    sl::Animator& animator(const std::string& name) { return *object(name).getComponent<sl::Animator>(); }
    sl::Slider& slider(const std::string& name) { return *object(name).getComponent<sl::Slider>(); }

    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kFrame);
    }
    // The panels shown, by Menu.Panels index.
    std::vector<int> shownPanels() {
        std::vector<int> out;
        const Menu& m = menu();
        for (std::size_t k = 0; k < m.Panels.size(); ++k) {
            if (m.Panels[k] && m.Panels[k]->activeSelf()) out.push_back(static_cast<int>(k));
        }
        return out;
    }
};

}  // namespace menutest
