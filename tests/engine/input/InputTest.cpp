// Input as the game sees it through the frame: injected events land at the next
// frame's start, edges last one frame, and presses are never lost to a release
// in the same frame.
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

namespace sl {
namespace {

// Exercises an Input system inside a real engine: a test injects raw key, pointer, gamepad or
// focus events, runs frames of 1/60 s and reads the state back. Injected events are queued, so a
// query reflects them only after the next frame, while setHeldForCover and setScreenSize change
// what is read at once. Tests therefore depend on the order of inject, frame and query, and an
// edge has to be checked before another frame clears it.
class InputTest : public ::testing::Test {
protected:
    InputTest() : input(engine.addSystem(std::make_unique<Input>())) {}
    void frame() { engine.frame(1.0f / 60.0f); }

    // Must stay declared before input: members are initialised in declaration order, and the
    // constructor calls addSystem on this engine to get the reference.
    Engine engine;
    Input& input;
};

TEST_F(InputTest, KeyHeldAndEdgesLastOneFrame) {
    input.injectKey("Up", true);  // names are case-insensitive
    EXPECT_FALSE(input.key("up")) << "injected events wait for the next frame";
    frame();
    EXPECT_TRUE(input.key("up"));
    EXPECT_TRUE(input.keyDown("up"));
    EXPECT_FALSE(input.keyUp("up"));
    frame();
    EXPECT_TRUE(input.key("up"));
    EXPECT_FALSE(input.keyDown("up"));
    input.injectKey("up", false);
    frame();
    EXPECT_FALSE(input.key("up"));
    EXPECT_TRUE(input.keyUp("up"));
    frame();
    EXPECT_FALSE(input.keyUp("up"));
    EXPECT_FALSE(input.key("down"));
}

TEST_F(InputTest, RepeatedDownIsNotANewPressAndStrayUpIsIgnored) {
    // A release of a key that is not down makes no edge and does not delay the press queued behind
    // it: one frame is enough to see the press.
    input.injectKey("space", false);
    input.injectKey("space", true);
    frame();
    EXPECT_TRUE(input.keyDown("space"));
    EXPECT_FALSE(input.keyUp("space"));
    input.injectKey("space", true);
    frame();
    EXPECT_FALSE(input.keyDown("space"));
    EXPECT_TRUE(input.key("space"));
}

TEST_F(InputTest, TapWithinOneFrameIsHeldForAFrame) {
    input.injectKey("space", true);
    input.injectKey("space", false);
    input.injectKey("space", true);  // a second tap follows the first one in order
    input.injectKey("space", false);
    // Each pair is {held, released in this frame}. A key changes state at most once per frame here
    // and later events wait their turn, so down, up, down, up takes four frames.
    const std::vector<std::pair<bool, bool>> expected = {{true, false}, {false, true}, {true, false}, {false, true}};
    for (size_t f = 0; f < expected.size(); ++f) {
        frame();
        SCOPED_TRACE(f);
        EXPECT_EQ(input.key("space"), expected[f].first);
        EXPECT_EQ(input.keyDown("space"), expected[f].first);
        EXPECT_EQ(input.keyUp("space"), expected[f].second);
    }
}

TEST_F(InputTest, TwoTouchesAreTwoPointersWithTheirOwnPhases) {
    input.injectPointer(1, PointerPhase::Began, {100, 600});
    input.injectPointer(2, PointerPhase::Began, {1100, 620});
    frame();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[0].id, 1);
    EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Began);
    EXPECT_EQ(input.pointers()[1].position, Vec2(1100, 620));

    // Unlike a press and its release, two moves share a frame and add up: from (1100, 620) to
    // (1120, 590) is a delta of (20, -30). The start position stays where the touch began.
    input.injectPointer(2, PointerPhase::Moved, {1110, 600});
    input.injectPointer(2, PointerPhase::Moved, {1120, 590});
    frame();
    EXPECT_EQ(input.pointer(1)->phase, PointerPhase::Stationary);
    EXPECT_EQ(input.pointer(2)->phase, PointerPhase::Moved);
    EXPECT_EQ(input.pointer(2)->delta, Vec2(20, -30));
    EXPECT_EQ(input.pointer(2)->startPosition, Vec2(1100, 620));

    // An ended pointer stays listed for one frame so that its Ended phase can be read; after that,
    // looking up its id gives null.
    input.injectPointer(1, PointerPhase::Ended, {105, 600});
    frame();
    EXPECT_EQ(input.pointer(1)->phase, PointerPhase::Ended);
    EXPECT_EQ(input.pointer(2)->phase, PointerPhase::Stationary);
    frame();
    EXPECT_EQ(input.pointer(1), nullptr);
    ASSERT_EQ(input.pointers().size(), 1u);
    // Pointer 2 is still down here, and that alone does not count as the mouse button.
    EXPECT_FALSE(input.mouseButton());
}

TEST_F(InputTest, QuickTouchBeginsThenEndsAndIdCanBeReused) {
    input.injectPointer(0, PointerPhase::Began, {10, 10});
    input.injectPointer(0, PointerPhase::Ended, {12, 10});
    input.injectPointer(0, PointerPhase::Began, {50, 50});
    std::vector<PointerPhase> seen;
    // Three events for one id are spread over three frames. The reused id begins again right after
    // its Ended frame, so there is no frame without a pointer 0.
    for (int f = 0; f < 3; ++f) {
        frame();
        ASSERT_NE(input.pointer(0), nullptr) << "frame " << f;
        seen.push_back(input.pointer(0)->phase);
    }
    EXPECT_EQ(seen, (std::vector<PointerPhase>{PointerPhase::Began, PointerPhase::Ended, PointerPhase::Began}));
    EXPECT_EQ(input.pointer(0)->position, Vec2(50, 50));
    EXPECT_EQ(input.mousePosition(), Vec2(50, 50));
}

TEST_F(InputTest, MovesOfAnUnknownPointerAreIgnored) {
    input.injectPointer(3, PointerPhase::Moved, {1, 1});
    input.injectPointer(4, PointerPhase::Ended, {1, 1});
    frame();
    EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputTest, FocusLossIsAnEdgeThatReleasesEverything) {
    input.injectKey("right", true);
    input.injectPointer(1, PointerPhase::Began, {5, 5});
    input.injectGamepadButton("a", true);
    frame();
    // No release is injected for the key, touch or button. The key and the pointer still get their
    // usual keyUp and Ended, so code waiting for a release sees one.
    input.injectFocusLost();
    frame();
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.key("right"));
    EXPECT_TRUE(input.keyUp("right"));
    EXPECT_EQ(input.pointer(1)->phase, PointerPhase::Ended);
    EXPECT_FALSE(input.gamepadButton("a"));
    frame();
    EXPECT_FALSE(input.focusLost());
    EXPECT_TRUE(input.pointers().empty());
}

TEST_F(InputTest, GamepadDrivesTheRidingActions) {
    struct Case {
        const char* what;
        std::function<void(Input&)> press;
        DrivingAction action;
    };
    // The two stick cases differ only in sign: leftx at -0.9 leans back, at 0.9 forward.
    const std::vector<Case> cases = {
        {"right trigger", [](Input& i) { i.injectGamepadAxis("righttrigger", 0.9f); }, DrivingAction::Throttle},
        {"left trigger", [](Input& i) { i.injectGamepadAxis("lefttrigger", 1.0f); }, DrivingAction::Brake},
        {"stick left", [](Input& i) { i.injectGamepadAxis("leftx", -0.9f); }, DrivingAction::LeanBack},
        {"stick right", [](Input& i) { i.injectGamepadAxis("leftx", 0.9f); }, DrivingAction::LeanForward},
        {"a", [](Input& i) { i.injectGamepadButton("a", true); }, DrivingAction::Jump},
        {"start", [](Input& i) { i.injectGamepadButton("start", true); }, DrivingAction::Pause},
        {"back", [](Input& i) { i.injectGamepadButton("back", true); }, DrivingAction::Restart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case, since a control stays held until told otherwise and would
        // show up as a second action in the next case.
        Engine e;
        Input& in = e.addSystem(std::make_unique<Input>());
        c.press(in);
        e.frame(1.0f / 60.0f);
        EXPECT_TRUE(in.actionHeld(c.action));
        EXPECT_TRUE(in.actionDown(c.action));
        // Checking the other actions too catches a control that drives more than one.
        for (DrivingAction other : {DrivingAction::Throttle, DrivingAction::Brake, DrivingAction::LeanBack,
                                    DrivingAction::LeanForward, DrivingAction::Jump, DrivingAction::Pause,
                                    DrivingAction::Restart}) {
            if (other != c.action) {
                EXPECT_FALSE(in.actionHeld(other));
            }
        }
        e.frame(1.0f / 60.0f);
        // Nothing is injected for the second frame: an axis keeps its last value, so a trigger
        // stays held and gives a press edge only once.
        EXPECT_TRUE(in.actionHeld(c.action));
        EXPECT_FALSE(in.actionDown(c.action));
    }
}

TEST_F(InputTest, HeldForACoverTheGameReadsNothingButTheInterfaceStillDoes) {
    input.injectKey("up", true);
    input.injectGamepadAxis("righttrigger", 1.0f);
    frame();
    input.setHeldForCover(true);
    input.injectKey("r", true);
    input.injectGamepadButton("a", true);
    // The presses of r and a arrive while the cover is up: the plain queries hide them, and only
    // the ThroughCover ones report them.
    frame();
    EXPECT_FALSE(input.key("up"));
    EXPECT_FALSE(input.anyKey());
    EXPECT_FALSE(input.keyDown("r"));
    EXPECT_FALSE(input.actionHeld(DrivingAction::Throttle));
    EXPECT_FALSE(input.actionDown(DrivingAction::Jump));
    EXPECT_FALSE(input.gamepadButtonDown("a"));
    EXPECT_TRUE(input.keyDownThroughCover("r"));
    EXPECT_TRUE(input.gamepadButtonDownThroughCover("a"));
    // A press that closes the cover (read through it) is not the game's.
    input.injectKey("escape", true);
    frame();
    ASSERT_TRUE(input.keyDownThroughCover("escape"));
    input.setHeldForCover(false);
    // The press edge belongs to the current frame, but lifting the cover must not expose it, or
    // the key that closed the cover would also act in the game. The held up key is readable again
    // at once.
    EXPECT_FALSE(input.keyDown("escape"));
    EXPECT_TRUE(input.key("up"));
    // What is still held when the cover goes reads as held, with no new press.
    frame();
    EXPECT_TRUE(input.key("up"));
    EXPECT_FALSE(input.keyDown("r"));
    EXPECT_TRUE(input.actionHeld(DrivingAction::Throttle));
}

TEST_F(InputTest, StickRestingNearCentreDoesNothing) {
    input.injectGamepadAxis("leftx", 0.15f);
    frame();
    // Exactly zero, not just small: 0.15 lies inside the stick's dead zone, while the same value
    // on a trigger comes through unchanged.
    EXPECT_EQ(input.gamepadAxis("leftx"), 0.0f);
    EXPECT_EQ(input.action(DrivingAction::LeanForward), 0.0f);
    input.injectGamepadAxis("righttrigger", 0.15f);  // triggers have no dead zone
    frame();
    EXPECT_FLOAT_EQ(input.gamepadAxis("righttrigger"), 0.15f);
}

TEST_F(InputTest, QuitReachesTheEngine) {
    input.injectQuit();
    // Quit waits in the queue like other input; the frame that handles it also sets the engine's
    // own flag.
    EXPECT_FALSE(engine.quitRequested());
    frame();
    EXPECT_TRUE(input.quitRequested());
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(InputTest, OrientationFollowsTheScreenSize) {
    EXPECT_EQ(input.screenSize(), Vec2(1280, 720));
    EXPECT_EQ(input.orientation(), ScreenOrientation::LandscapeLeft);
    // Taller than wide reads as portrait straight away, with no frame in between; the
    // accelerometer reading below is injected and needs one.
    input.setScreenSize({720, 1280});
    EXPECT_EQ(input.orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(input.accelerometer(), Vec3(0.0f));
    input.injectAccelerometer({0.1f, -1.0f, 0.0f});
    frame();
    EXPECT_EQ(input.accelerometer(), Vec3(0.1f, -1.0f, 0.0f));
}

}  // namespace
}  // namespace sl
