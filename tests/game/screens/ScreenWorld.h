// The program's own scenes, headless, with the offline ads, and the walk a
// player takes through every screen of the menu, the garage, the complete
// panel and the puzzle: each walk calls `check` on every screen it reaches,
// named for failures. Shared by the screen tests of this folder.
#pragma once

#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLookup.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartScene.h"
#include "game/state/SharedFields.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace screens {

constexpr float kFrame = 1.0f / 60.0f;

inline bool intersects(const sl::Rect& a, const sl::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

inline bool within(const sl::Rect& inner, const sl::Rect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.max.y <= outer.max.y + 0.5f;
}

// A widget a player can work, or an element that takes clicks.
inline bool pressable(const sl::UiElement& e) {
    if (e.selectable && e.selectable->usable()) return true;
    for (const auto& c : e.object->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<sl::PointerClickHandler*>(c.get())) return true;
    }
    return false;
}

inline std::string describe(const sl::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ") - (" +
           std::to_string(static_cast<int>(r.max.x)) + ", " + std::to_string(static_cast<int>(r.max.y)) + ")";
}

// Whether `cover` is an element lying wholly on `box` (a lock, a price tag over its item).
inline bool overlayOn(const std::vector<sl::UiElement>& elements, const sl::GameObject& cover, const sl::Rect& box) {
    for (const sl::UiElement& e : elements) {
        if (e.object == &cover) return within(e.placement.canvasRect(), box);
    }
    return false;
}

// The elements on screen a player could reach now, in draw order: none of the
// ads' canvas, none slid wholly out of view, none under a pop-up's veil (a
// raycast target over the whole canvas), which waits for it to close.
inline std::vector<const sl::UiElement*> onScreen(const std::vector<sl::UiElement>& elements) {
    size_t firstOnTop = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const sl::UiElement& e = elements[i];
        const sl::Rect canvas = e.canvas->rect();
        if (e.graphic && e.graphic->raycastTarget() && within(canvas, e.placement.canvasRect()) &&
            e.canvas->gameObject().name() != "AdCanvas") {
            firstOnTop = i;
        }
    }
    std::vector<const sl::UiElement*> out;
    for (size_t i = firstOnTop; i < elements.size(); ++i) {
        const sl::UiElement& e = elements[i];
        if (e.canvas->gameObject().name() == "AdCanvas" || !intersects(e.placement.canvasRect(), e.canvas->rect())) continue;
        out.push_back(&e);
    }
    return out;
}

class ScreenWorld : public HeadlessGame {
protected:
    using Check = std::function<void(const std::string& screen)>;

    void load(const std::string& scene) {
        ASSERT_TRUE(engine.loadScene(scene));
        run(1.5f);  // the banners have loaded and show
    }
    void click(const std::string& name) {
        ASSERT_TRUE(sl::ui::clickByName(engine, name)) << name;
        run(0.1f);
    }
    sl::UiSystem& ui() { return *engine.findSystem<sl::UiSystem>(); }
    void setWindow(sl::Vec2 pixels) {
        engine.findSystem<sl::Input>()->setScreenSize(pixels);
        ui().setScreenSize(pixels);
        run(2 * kFrame);
    }
    // A full-screen ad the screen opened with is closed as soon as it lets itself be.
    void closeFullScreenAd() {
        for (int i = 0; i < 900; ++i) {
            sl::GameObject* close = engine.find("AdClose");
            if (close && close->activeInHierarchy() && sl::ui::labelText(engine, "AdClose") == "\u00d7") {
                click("AdClose");
                return;
            }
            engine.frame(kFrame);
        }
    }

    void walkMenu(const Check& check) {
        load("Menu");
        check("main menu");
        click("SettingPanel");
        run(0.6f);
        check("main menu with the slide-out");
        click("SettingPanel");
        run(0.6f);
        click("Play");
        check("world choice");
        click("Mode1");
        check("canyon levels");
        click("LevelBack");
        click("Mode2");
        check("yard levels");
        click("LevelBack");
        click("ModeBack");
        click("Setting");
        check("graphics settings");
        click("audio");
        check("audio settings");
        click("graphics");
        click("CustomeControl");
        check("control layout");
        click("EditButton4");
        check("control layout, a button chosen");
        click("CustomeControlBack");
        click("SettingBack");
        click("Coinpurchase");
        check("coin panel");
        click("Coinpurchaseclose");
        click("SettingPanel");
        run(0.6f);
        click("Exit");
        closeFullScreenAd();
        run(0.6f);
        check("exit question");
    }
    void walkGarage(const Check& check) {
        load("Garage");
        check("bikes page");
        click("Right");
        check("a locked bike");
        click("BuyBike");
        check("too few coins");
        click("failpurchaseclose");
        click("HelmetTab");
        check("helmets page");
        click("CharacterTab");
        check("rider page");
        click("CoinsTab");
        check("coins page");
    }
    void walkComplete(const Check& check) {
        MenuStatics::LevelNo = 0;
        load("Game");
        run(4.0f);
        BodyTriggerStatics::finish = true;
        run(3.5f);
        closeFullScreenAd();
        run(0.5f);
        ASSERT_TRUE(engine.find("CompletePanel"));
        check("complete panel");
    }
    // The puzzle, and then `won` once it is solved.
    void walkPuzzle(const Check& check, const std::function<void()>& won = {}) {
        load(std::string(scenes::kStartSceneName));
        for (int i = 0; i < 60 * 24 && !engine.find("Tile0"); ++i) engine.frame(kFrame);
        run(0.3f);
        check("puzzle");
        // Upright from their start of 1, 3, 0, 2, 1 and 3 quarter turns.
        for (const char* tile : {"Tile1", "Tile5", "Tile3", "Tile3", "Tile0", "Tile0", "Tile0", "Tile4", "Tile4", "Tile4"}) {
            click(tile);
            run(0.3f);
        }
        ASSERT_TRUE(SceneControlStatics::youWin);
        run(0.2f);
        if (won) won();
    }

};

}  // namespace screens
