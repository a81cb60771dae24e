// Live input reaches the interface: the input system's pointers, keys and
// window state are routed at the start of each frame.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sl::Anchor;
using sl::PointerPhase;
namespace ui = sl::ui;

// Injects pointers, keys and focus loss into the input system, runs whole engine frames, and
// compares the callbacks the two buttons logged with the expected order. Injection comes first and
// the frame after it, since the results are checked once a frame has routed them. The log is
// declared before the engine, so it outlives the buttons whose callbacks write to it. The two
// system references follow the engine because they are initialised from it.
struct LiveScene {
    LiveScene() {
        input.setScreenSize({1920, 1080});
        sl::GameObject& canvas = ui::createCanvas(engine, "Canvas");
        // Offsets are from the canvas centre: Play is at 640 - 200 = 440 units, which at 1.5
        // pixels per unit is window x 660.
        for (auto [name, x] : {std::pair{"Play", -200.0f}, {"Garage", 200.0f}}) {
            sl::Button& b = ui::createButton(engine, canvas, name, name, {Anchor::Centre, {x, 0}, {300, 120}});
            // The callbacks outlive this loop pass, so they capture their own copy of the name.
            const std::string n = name;
            b.onPress = [this, n] { log.push_back(n + " press"); };
            b.onRelease = [this, n] { log.push_back(n + " release"); };
            b.onClick = [this, n] { log.push_back(n + " click"); };
        }
    }
    void frame() { engine.frame(1.0f / 60.0f); }

    std::vector<std::string> log;
    sl::Engine engine;
    sl::Input& input = engine.addSystem(std::make_unique<sl::Input>());
    sl::UiSystem& ui = engine.addSystem(std::make_unique<sl::UiSystem>(engine));
};

// Play's centre, canvas (440, 360), on a 1920 x 1080 window.
constexpr sl::Vec2 kPlay{660, 540};

TEST(InputRouting, TouchesAndTheMouseWorkTheButtons) {
    LiveScene s;
    s.input.injectPointer(1, PointerPhase::Began, kPlay);
    // Both phases arrive before any frame has run, yet the first frame delivers just the press.
    s.input.injectPointer(1, PointerPhase::Ended, kPlay);
    s.frame();
    EXPECT_EQ(s.ui.screenSize(), sl::Vec2(1920, 1080)) << "the window size comes from the input system";
    EXPECT_EQ(s.log, (std::vector<std::string>{"Play press"})) << "a tap is held for a frame";
    s.frame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Play press", "Play release", "Play click"}));
}

TEST(InputRouting, LosingWindowFocusLetsGoWithoutClicking) {
    LiveScene s;
    s.input.injectPointer(0, PointerPhase::Began, kPlay);
    s.frame();
    // No Ended phase is injected: losing focus has to release the button by itself.
    s.input.injectFocusLost();
    s.frame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Play press", "Play release"}));
    EXPECT_TRUE(s.ui.events().pointersDown().empty());
}

TEST(InputRouting, KeysAndGamepadNavigateTheMenu) {
    LiveScene s;
    s.input.injectKey("right", true);
    s.frame();
    s.input.injectKey("right", false);
    // The key put focus on Play; the pad now moves that same focus on to Garage.
    s.input.injectGamepadButton("dpright", true);
    s.frame();
    s.input.injectGamepadButton("dpright", false);
    // Activation by key finishes within one frame, without the key coming up, and logs the click
    // before the release.
    s.input.injectKey("return", true);
    s.frame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"Garage press", "Garage click", "Garage release"}));
}

TEST(InputRouting, ANonNavigableHudIgnoresTheDrivingKeys) {
    LiveScene s;
    s.engine.find("Canvas")->getComponent<sl::Canvas>()->setNavigable(false);
    // Were the canvas navigable, this sequence would focus Play, click it, move to Garage and
    // click that.
    for (const char* key : {"right", "return", "right", "return"}) {
        s.input.injectKey(key, true);
        s.frame();
        s.input.injectKey(key, false);
        s.frame();
    }
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.ui.events().focused(), nullptr);
}

}  // namespace
