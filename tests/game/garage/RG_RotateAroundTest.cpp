// The orbit camera as the player turns it: drags turn it, the pitch stays in
// its limits, drag mode ends as a swipe's release says, and without a target
// nothing moves.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"
#include "game/camera/OrbitDragArea.h"
#include "game/camera/RG_RotateAround.h"
#include "game/state/SharedFields.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using sl::Vec2;
using sl::Vec3;

// Each test builds an Orbit, calls the camera's press, drag and release handlers with pixel
// values, runs frames and reads back yaw, pitch, position or the drag flag. The engine steps only
// when frames() is called, so a drag shows in the angles after the next frame. The drag flag is
// static and outlives a fixture, which is why each Orbit begins by resetting the shared fields.
// The last two tests go in through the input system and the UI event queue instead of relying on
// handler calls alone.
constexpr float kFrame = 1.0f / 60.0f;

struct Orbit {
    // The constructor body runs after the members below are initialised, so the engine, input and
    // UI already exist here. It ends with one frame, so a test starts with the camera already
    // placed.
    explicit Orbit(bool withTarget = true) {
        resetSharedFieldsForTests();
        input.setScreenSize({1280, 720});
        ui.setScreenSize({1280, 720});
        sl::GameObject& centre = engine.createObject("Target");
        centre.transform().setPosition(kCentre);
        sl::GameObject& cam = engine.createObject("Camera");
        // These angles are the starting pitch of 20 and yaw of 30 degrees that the expected values
        // below build on.
        cam.transform().setRotation(sl::quatFromEuler(Vec3(20.0f, 30.0f, 0.0f)));
        cam.transform().setPosition(kStart);
        camera = &cam.addComponent<RG_RotateAround>();
        // Distance and target have to be set before the first frame, because that frame places the
        // camera from them.
        camera->distance = 4.0f;
        if (withTarget) camera->target = &centre;
        sl::GameObject& canvas = sl::ui::createCanvas(engine, "Canvas");
        // Stretched over the whole canvas with zero colour, so it draws nothing yet takes a
        // pointer anywhere on the screen.
        sl::ui::createImage(engine, canvas, "DragArea", {sl::Anchor::Stretch, {0, 0}, {0, 0}}, sl::Vec4(0.0f))
            .gameObject()
            .addComponent<OrbitDragArea>()
            .orbit = camera;
        frames(1);
    }
    void frames(int count) {
        for (int k = 0; k < count; ++k) engine.frame(kFrame);
    }
    Vec3 position() const { return camera->transform().position(); }

    static constexpr Vec3 kCentre{1.0f, 2.0f, 3.0f};
    // About 11.7 units from kCentre, so a camera found 4 units away has really been placed and did
    // not just start there.
    static constexpr Vec3 kStart{-7.0f, 5.0f, 11.0f};
    // Declared first because the two references below are initialised through it, and it owns the
    // systems they refer to.
    sl::Engine engine;
    sl::Input& input = engine.addSystem(std::make_unique<sl::Input>());
    sl::UiSystem& ui = engine.addSystem(std::make_unique<sl::UiSystem>(engine));
    RG_RotateAround* camera = nullptr;
};

TEST(RG_RotateAround, ClampAngleWrapsOnceBeyondAFullTurnThenClamps) {
    struct Case {
        float angle, expected;
    };
    // With limits of -20 and 80, 370 loses a full turn and gives 10, while 350 is short of a full
    // turn, so it is clamped to 80 and not read as -10. Likewise -370 becomes -10 but -350 is held
    // at -20.
    const Case cases[] = {{50, 50}, {100, 80}, {-30, -20}, {-370, -10}, {370, 10}, {350, 80}, {-350, -20}, {800, 80}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(RG_RotateAround::ClampAngle(c.angle, -20.0f, 80.0f), c.expected) << c.angle;
}

TEST(RG_RotateAround, StartsFromItsOwnAnglesAtItsDistanceLookingAtTheTarget) {
    Orbit o;
    EXPECT_FALSE(RG_RotateAround::isDrag);
    EXPECT_NEAR(o.camera->yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(o.camera->pitch(), 20.0f, 1e-3f);
    const Vec3 toTarget = Orbit::kCentre - o.position();
    EXPECT_NEAR(glm::length(toTarget), 4.0f, 1e-4f);
    // A dot product of 1 between the two unit vectors means that the camera faces the target
    // exactly.
    EXPECT_NEAR(glm::dot(glm::normalize(toTarget), o.camera->transform().forward()), 1.0f, 1e-5f);
    EXPECT_GT(o.position().y, Orbit::kCentre.y) << "a positive pitch looks down from above";
}

TEST(RG_RotateAround, DragsTurnTheViewWithTheYawFreeAndThePitchHeld) {
    Orbit o;
    o.camera->OnPress({600, 300});
    o.camera->OnDrag({40, 0});
    o.frames(1);
    // 40 pixels * 0.1 * 250 * 0.02 is 20 degrees, so the yaw goes from 30 to 50.
    EXPECT_NEAR(o.camera->yaw(), 30.0f + 40.0f * 0.1f * 250.0f * 0.02f, 1e-3f) << "mouse: 0.1 of a unit a pixel";
    // Each 100-pixel drag adds 50 degrees, so twenty of them take the yaw from 50 to about 1050,
    // with no wrap at 360.
    for (int k = 0; k < 20; ++k) {
        o.camera->OnDrag({100, 0});
        o.frames(1);
    }
    EXPECT_GT(o.camera->yaw(), 1000.0f) << "the yaw is not limited";
    // Negative vertical drags raise the pitch. The limit is checked after every frame, so a brief
    // overshoot would be caught as well as a wrong final value.
    for (int k = 0; k < 20; ++k) {
        o.camera->OnDrag({0, -300});
        o.frames(1);
        EXPECT_LE(o.camera->pitch(), 80.0f);
    }
    EXPECT_FLOAT_EQ(o.camera->pitch(), 80.0f);
    for (int k = 0; k < 20; ++k) {
        o.camera->OnDrag({0, 300});
        o.frames(1);
        EXPECT_GE(o.camera->pitch(), -20.0f);
    }
    EXPECT_FLOAT_EQ(o.camera->pitch(), -20.0f);
    // Holding the pitch at its limit must not change the orbit's radius.
    EXPECT_NEAR(glm::length(o.position() - Orbit::kCentre), 4.0f, 1e-3f);
}

TEST(RG_RotateAround, DragModeEndsAtAShortReleaseAndOneCountTickAfterALongOne) {
    struct Case {
        const char* what;
        Vec2 release;        // from the press, window pixels
        bool onAfterRelease;
        int framesToEnd;     // after the release frame
    };
    // In the cases that end at once, at least one axis moved no more than 4 pixels. In those that
    // keep drag mode on for a while, both axes moved 5 or more.
    const Case cases[] = {
        {"horizontal swipe", {200, 3}, false, 0},
        {"vertical swipe", {4, -150}, false, 0},
        {"tap", {0, 0}, false, 0},
        {"diagonal swipe", {200, 120}, true, 2},  // the first tick at 0.02 s, in the second frame
        {"just long enough", {5, 5}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Orbit o;
        const Vec2 press{500, 400};
        o.camera->OnPress(press);
        o.camera->OnDrag({10, 10});
        o.frames(1);
        ASSERT_TRUE(RG_RotateAround::isDrag);
        // OnRelease takes a window position, not an offset, so the press point is added back.
        o.camera->OnRelease(press + c.release);
        EXPECT_EQ(RG_RotateAround::isDrag, c.onAfterRelease);
        // The flag is checked before each frame: still on at 0 and at 0.017 s after the release,
        // then off once the second frame has passed 0.02 s. With framesToEnd at 0 the loop is
        // skipped and only the check after it counts.
        for (int k = 1; k <= c.framesToEnd; ++k) {
            EXPECT_TRUE(RG_RotateAround::isDrag) << "frame " << k;
            o.frames(1);
        }
        EXPECT_FALSE(RG_RotateAround::isDrag);
    }
}

TEST(RG_RotateAround, ADragAfterALongReleaseKeepsDragModeOn) {
    Orbit o;
    o.camera->OnPress({100, 100});
    o.camera->OnDrag({10, 10});
    o.camera->OnRelease({300, 300});
    o.camera->OnDrag({10, 0});  // the finger is down again before the first tick
    // Ten frames are about 0.17 s, well past the 0.02 s tick that would otherwise have ended drag
    // mode.
    o.frames(10);
    EXPECT_TRUE(RG_RotateAround::isDrag);
}

TEST(RG_RotateAround, IdleItTurnsAtItsRotationSpeedAndStandsStillAtZero) {
    Orbit still;
    const Vec3 at = still.position();
    still.frames(60);
    EXPECT_NEAR(glm::length(still.position() - at), 0.0f, 1e-5f);

    Orbit turning;
    turning.camera->rotationSpeed = 2.0f;
    turning.frames(60);
    // Sixty frames make one second, so 2 * 1 * 250 * 0.02 adds 10 degrees and the yaw ends near
    // 40. The tolerance leaves room for summing sixty steps.
    EXPECT_NEAR(turning.camera->yaw(), 30.0f + 2.0f * 1.0f * 250.0f * 0.02f, 0.05f);
    EXPECT_NEAR(turning.camera->pitch(), 20.0f, 1e-4f);
}

TEST(RG_RotateAround, WithoutATargetNothingMoves) {
    Orbit o(false);
    // A non-zero speed would turn a camera that has a target, so idle turning is covered here
    // along with dragging.
    o.camera->rotationSpeed = 5.0f;
    EXPECT_EQ(o.position(), Orbit::kStart) << "no placement at start";
    o.camera->OnPress({10, 10});
    o.camera->OnDrag({50, 50});
    o.frames(30);
    EXPECT_EQ(o.position(), Orbit::kStart);
}

TEST(RG_RotateAround, OnTouchScreensTheFirstTouchTurnsItAndASecondEndsTheDrag) {
    Orbit o;
    o.camera->touchInput = true;
    o.camera->OnPress({600, 300});
    o.camera->OnDrag({10, 0});
    o.frames(1);
    // Touch drags count whole pixels, without the mouse's 0.1, and use 0.008: 10 * 250 * 0.008 is
    // 20 degrees.
    EXPECT_NEAR(o.camera->yaw(), 30.0f + 10.0f * 250.0f * 0.008f, 1e-3f);
    ASSERT_TRUE(RG_RotateAround::isDrag);
    // Two pointers with different ids are down in the same frame, which is what ends the drag
    // without any OnRelease.
    o.input.injectPointer(1, sl::PointerPhase::Began, {100, 100});
    o.input.injectPointer(2, sl::PointerPhase::Began, {900, 500});
    o.frames(1);
    EXPECT_FALSE(RG_RotateAround::isDrag);
}

TEST(RG_RotateAround, TheDragSurfaceHandsItsPointerToTheCamera) {
    Orbit o;
    const float yaw = o.camera->yaw();
    sl::EventSystem& events = o.ui.events();
    const int mouse = events.transientScriptedPointer();  // as a script's drag step
    events.queuePointer(0, mouse, sl::PointerPhase::Began, {640, 360});
    // The press is queued under 0 and the moves under 1 to 6, hence the seven frames run below.
    // The moves end at x = 820.
    for (int k = 1; k <= 6; ++k) events.queuePointer(k, mouse, sl::PointerPhase::Moved, {640.0f + 30.0f * k, 360.0f});
    o.frames(7);
    EXPECT_TRUE(RG_RotateAround::isDrag);
    // One 30-pixel step is worth 15 degrees with the mouse, so a single step reaching the camera
    // is enough to pass.
    EXPECT_GT(o.camera->yaw(), yaw + 10.0f) << "a drag to the right turns the view";
    // Released 180 pixels across and 2 down from the press, which counts as a horizontal swipe, so
    // no tick has to pass.
    events.queuePointer(0, mouse, sl::PointerPhase::Ended, {820, 362});
    o.frames(1);
    EXPECT_FALSE(RG_RotateAround::isDrag) << "a level swipe ends at once";
}

}  // namespace
