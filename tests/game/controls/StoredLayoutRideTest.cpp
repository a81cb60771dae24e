// The layout made in the editor is the one the next ride shows: the program's
// own scenes, headless, from the menu's editor to the riding scene's buttons.
#include "app/runner/CoreSystems.h"
#include "app/runner/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ControlLayout.h"
#include "game/menu/Menu.h"
#include "game/scenes/GameScenes.h"
#include "game/state/Keys.h"
#include "game/state/SharedFields.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// One simulated frame at 60 Hz, the fixed step handed to engine.frame.
constexpr float kFrame = 1.0f / 60.0f;

class StoredLayoutRide : public HeadlessGame {
protected:
    sl::GameObject& object(const std::string& name) {
        sl::GameObject* o = engine.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void openEditor() {
        engine.loadScene("Menu");
        run(0.1f);
        Menu* menu = engine.findObjectOfType<Menu>();
        ASSERT_NE(menu, nullptr);
        menu->ButtonFunction("Setting");
        menu->ButtonFunction("CustomeControl");
        run(0.1f);
    }
    // A finger (a scripted one: the input system owns the others) down at `from`, moved to `to` in six steps, then up.
    void drag(sl::Vec2 from, sl::Vec2 to) {
        auto& events = engine.findSystem<sl::UiSystem>()->events();
        const int finger = events.transientScriptedPointer();
        events.queuePointer(0, finger, sl::PointerPhase::Began, from);
        for (int i = 1; i <= 6; ++i) events.queuePointer(i, finger, sl::PointerPhase::Moved, glm::mix(from, to, i / 6.0f));
        events.queuePointer(7, finger, sl::PointerPhase::Ended, to);
        run(0.2f);
    }
    // The riding scene, past its countdown: the driving buttons are shown.
    void ride() {
        engine.loadScene("Game");
        run(4.5f);
        ASSERT_TRUE(object("ControllerCanvas").activeInHierarchy());
    }

};

TEST_F(StoredLayoutRide, TheNextRideShowsThePlaceSizeAndTransparencyMadeInTheEditor) {
    openEditor();
    drag({1160, 120}, {860, 420});  // the throttle, from its centre
    // The drag moves by (-300, 300), which takes the position from the scene's (1240, 40) to (940,
    // 340). The position is not the centre: the finger went down at (1160, 120).
    EXPECT_EQ(object("EditButton2").transform().position(), sl::Vec3(940, 340, 0));
    object("AlphaSlider2").getComponent<sl::Slider>()->setValue(0.0f);
    object("ScaleSlider2").getComponent<sl::Slider>()->setValue(1.5f);
    run(0.1f);

    ride();
    sl::GameObject& throttle = object("ThrottleButton");
    EXPECT_EQ(throttle.transform().position(), sl::Vec3(940, 340, 0));
    // The slider value becomes both x and y; z ends at a different figure, so a uniform 1.5 would
    // not match.
    EXPECT_EQ(throttle.transform().localScale(), sl::Vec3(1.5f, 1.5f, 0.4166667f));
    EXPECT_EQ(throttle.getComponent<sl::Image>()->color(), sl::Vec4(1, 1, 1, 0));
    EXPECT_EQ(throttle.findChild("Label")->getComponent<sl::Text>()->color().a, 0.0f);
    // Invisible, and still the throttle where it stands.
    auto& events = engine.findSystem<sl::UiSystem>()->events();
    const int finger = events.transientScriptedPointer();
    // The point comes from the button's present rectangle, so the press follows the moved and
    // enlarged button. The finger stays down until the flag has been read.
    events.queuePointer(0, finger, sl::PointerPhase::Began, throttle.getComponent<sl::RectTransform>()->canvasRect().centre());
    run(0.05f);
    EXPECT_TRUE(BikeControllerStatics::accelerate);
    events.queuePointer(0, finger, sl::PointerPhase::Ended, throttle.getComponent<sl::RectTransform>()->canvasRect().centre());
    run(0.05f);
    // The other buttons keep the scene's layout.
    EXPECT_EQ(object("BrakeButton").getComponent<sl::Image>()->color(), sl::Vec4(1.0f));
    EXPECT_EQ(object("BrakeButton").transform().localScale(), sl::Vec3(1.0f));
}

TEST_F(StoredLayoutRide, AfterResetLayoutTheRideHasTheSceneLayout) {
    openEditor();
    drag({1160, 120}, {860, 420});
    // The drag before it has already moved the button, so finding (1240, 40) in the ride shows
    // that the reset undid a real change.
    object("ResetLayout").getComponent<sl::Button>()->onClick();
    run(0.1f);
    ride();
    sl::GameObject& throttle = object("ThrottleButton");
    EXPECT_EQ(throttle.transform().position(), sl::Vec3(1240, 40, 0));
    EXPECT_EQ(throttle.transform().localScale(), sl::Vec3(1.0f));
    EXPECT_EQ(throttle.getComponent<sl::Image>()->color(), sl::Vec4(1.0f));
}

}  // namespace

namespace {

// Riding with the keyboard fades the driving buttons out of the view; the
// first touch (here the mouse) brings them back, each at its own opacity.
TEST_F(StoredLayoutRide, DrivingKeysFadeTheButtonsAndAPressBringsThemBack) {
    sl::Prefs& prefs = sl::storedSettings(engine);
    keys::t(2).set(prefs, 0.5f);
    keys::tFlag(2).set(prefs, 1.0f);
    ride();
    auto opacity = [&](const char* name) { return object(name).getComponent<sl::Image>()->color().a; };
    ASSERT_EQ(opacity("ThrottleButton"), 0.5f);
    ASSERT_EQ(opacity("BrakeButton"), 1.0f);

    auto& input = *engine.findSystem<sl::Input>();
    input.injectKey("up", true);
    run(0.1f);
    for (const DrivingButton& b : ControlLayout::buttons()) EXPECT_EQ(opacity(b.name), 0.0f) << b.name;
    EXPECT_EQ(object("BrakeButton").findChild("Label")->getComponent<sl::Text>()->color().a, 0.0f);
    EXPECT_TRUE(BikeControllerStatics::accelerate) << "the key rides";
    EXPECT_TRUE(object("ThrottleButton").activeInHierarchy()) << "faded, still in its place";
    input.injectKey("up", false);
    run(0.1f);

    input.injectPointer(0, sl::PointerPhase::Began, {640, 200});
    run(0.05f);
    input.injectPointer(0, sl::PointerPhase::Ended, {640, 200});
    run(0.05f);
    EXPECT_EQ(opacity("ThrottleButton"), 0.5f);
    EXPECT_EQ(opacity("BrakeButton"), 1.0f);
    EXPECT_EQ(object("BrakeButton").findChild("Label")->getComponent<sl::Text>()->color().a, 1.0f);
}

}  // namespace
