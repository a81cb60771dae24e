// Canvas scaling and element boxes: reference coordinates land on the same place
// of any window, anchors follow the window, Transform moves and scales apply.
#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// Both axes are checked with EXPECT, so a failure in x still reports y. The tolerance of 1e-3
// absorbs float rounding from scales such as 0.5625.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One window size with its expected results. Canvas units have y up from the bottom-left corner,
// window pixels y down from the top-left, so buttonWindow.min is the box's top-left on screen.
struct WindowCase {
    Vec2 screen;
    Vec2 canvasSize;
    Vec2 pointWindow;      // where canvas (100, 50) lands
    sl::Rect buttonWindow;  // a 100 x 60 button 20 units in from the top-right corner
};

class CanvasMapping : public ::testing::TestWithParam<WindowCase> {};

// Each case checks the mapping in both directions, then the button's computed box, then the quad
// drawn for it, so a failure shows which stage went wrong.
TEST_P(CanvasMapping, TheReferenceAreaFitsEveryWindow) {
    const WindowCase& c = GetParam();
    UiScene scene(c.screen);
    sl::GameObject& canvasObject = ui::createCanvas(scene.engine, "Canvas");
    sl::Button& button = ui::createButton(scene.engine, canvasObject, "Pause", "", {Anchor::TopRight, {-20, -20}, {100, 60}});
    // A frame has to run before the checks below, since lastOverlay() holds what a frame drew.
    scene.frames();

    const sl::Canvas& canvas = *canvasObject.getComponent<sl::Canvas>();
    expectNear(canvas.size(), c.canvasSize, "canvas size in units");
    expectNear(canvas.canvasToWindow({100, 50}), c.pointWindow, "canvas point to window");
    expectNear(canvas.windowToCanvas(c.pointWindow), {100, 50}, "window point back to canvas");

    const sl::Rect window = button.gameObject().getComponent<sl::RectTransform>()->windowRect();
    expectNear(window.min, c.buttonWindow.min, "button top-left");
    expectNear(window.max, c.buttonWindow.max, "button bottom-right");
    // What is drawn is that box.
    ASSERT_EQ(scene.ui.lastOverlay().quads().size(), 1u);
    // The size assertion above ends the test on a mismatch, so index 0 is valid here.
    expectNear(scene.ui.lastOverlay().quads()[0].min, c.buttonWindow.min, "quad top-left");
    expectNear(scene.ui.lastOverlay().quads()[0].max, c.buttonWindow.max, "quad bottom-right");
}

// The expected values follow from scale = min(width / 1280, height / 720), with canvas size =
// window / scale. For 1920 x 1080 the scale is 1.5, so canvas (100, 50) lands at x = 150, y = 1080
// - 75 = 1005. For 720 x 1280 it is 0.5625, so the canvas is 1280 / 0.5625 = 2275.5556 units tall.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasMapping,
    ::testing::Values(WindowCase{{1280, 720}, {1280, 720}, {100, 670}, {{1160, 20}, {1260, 80}}},
                      WindowCase{{1920, 1080}, {1280, 720}, {150, 1005}, {{1740, 30}, {1890, 120}}},
                      // A wider screen shows more canvas; the right-anchored button follows the edge.
                      WindowCase{{1600, 720}, {1600, 720}, {100, 670}, {{1480, 20}, {1580, 80}}},
                      // A narrower one scales by width: all 1280 units across, the canvas taller.
                      WindowCase{{960, 720}, {1280, 960}, {75, 682.5f}, {{870, 15}, {945, 60}}},
                      WindowCase{{720, 1280}, {1280, 2275.5556f}, {56.25f, 1251.875f}, {{652.5f, 11.25f}, {708.75f, 45}}}));

TEST(RectTransform, TransformPositionIsTheCanvasPositionAndMovesStick) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::GameObject& panel = ui::createElement(scene.engine, canvas, "Panel", {Anchor::BottomLeft, {100, 100}, {400, 300}});
    // The anchor refers to the parent's box, so this offset counts from the panel's centre, not
    // the canvas's.
    sl::GameObject& button = ui::createElement(scene.engine, panel, "Button", {Anchor::Centre, {10, 20}, {80, 40}});
    auto& rect = *button.getComponent<sl::RectTransform>();
    scene.frames();

    // Panel pivot at its bottom-left (100, 100); its centre (300, 250); the button 10, 20 from it.
    const sl::Vec3 world = button.transform().position();
    expectNear({world.x, world.y}, {310, 270}, "world position after layout");
    expectNear(rect.canvasPosition(), {310, 270}, "canvas position");

    // A script moves the element through its Transform, as a drag handler does;
    // the corners follow at once, before any layout.
    button.transform().setPosition({500, 400, 0});
    const auto corners = rect.canvasCorners();
    // Corner 0 is the bottom-left and corner 2 the top-right. With the pivot in the middle of an
    // 80 x 40 box they are (500 - 40, 400 - 20) and (500 + 40, 400 + 20).
    expectNear(corners[0], {460, 380}, "bottom-left corner right after the move");
    expectNear(corners[2], {540, 420}, "top-right corner right after the move");

    // The move is kept through layout and a change of window size.
    scene.frames();
    scene.ui.setScreenSize({1920, 1080});
    scene.frames();
    expectNear(rect.canvasPosition(), {500, 400}, "canvas position after resize");
    // At scale 1.5 the left edge is 460 * 1.5 = 690. The window's top edge comes from the canvas's
    // upper one: 1080 - 420 * 1.5 = 450.
    expectNear(rect.windowRect().min, {690, 450}, "window box after resize");
}

TEST(RectTransform, CanvasPositionSetterPlacesThePivot) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::GameObject& panel = ui::createElement(scene.engine, canvas, "Panel", {Anchor::TopRight, {-50, -50}, {400, 300}});
    sl::GameObject& button = ui::createElement(scene.engine, panel, "Button", {Anchor::BottomLeft, {0, 0}, {80, 40}});
    auto& rect = *button.getComponent<sl::RectTransform>();
    // Set before any frame has run, so the setter has to work out the parent's box itself. The
    // panel spans (830, 370) to (1230, 670), which puts the target 70 right of and 130 above the
    // button's anchor.
    rect.setCanvasPosition({900, 500});
    expectNear(rect.canvasPosition(), {900, 500}, "before layout");
    scene.frames();
    expectNear(rect.canvasPosition(), {900, 500}, "after layout");
}

TEST(RectTransform, TransformScaleShrinksTheBoxAboutItsPivotWithItsChildren) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::Button& button = ui::createButton(scene.engine, canvas, "Race", "Go", {Anchor::BottomLeft, {200, 100}, {120, 80}});
    auto& rect = *button.gameObject().getComponent<sl::RectTransform>();
    rect.setPivot({0.5f, 0.5f});
    // Read after setPivot and before the scale, so the later comparison isolates what scaling
    // does.
    const Vec2 centre = rect.canvasRect().centre();
    // The layout editor's size: (v, v, 0.4166667).
    button.transform().setLocalScale({0.5f, 0.5f, 0.4166667f});
    scene.frames();

    const sl::Rect box = rect.canvasRect();
    expectNear(box.size(), {60, 40}, "scaled size");
    expectNear(box.centre(), centre, "scaled about the pivot");
    const sl::Rect label = button.gameObject().findChild("Label")->getComponent<sl::RectTransform>()->canvasRect();
    // The unscaled label is 12 units narrower than its button, 108 wide, and inherits the button's
    // scale without one of its own: 108 * 0.5 = 54.
    EXPECT_NEAR(label.width(), (120 - 12) * 0.5f, 1e-3f) << "children scale with their parent";
}

TEST(RectTransform, StretchedPanelsFollowTheWindowWidth) {
    UiScene scene({1280, 720});
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::GameObject& panel = ui::createElement(scene.engine, canvas, "Panel", {Anchor::Stretch, {0, 0}, {-40, -40}});
    auto& rect = *panel.getComponent<sl::RectTransform>();
    scene.frames();
    // For a stretched element the size is added to the parent's: 1280 - 40 = 1240 wide and 720 -
    // 40 = 680 tall, centred, which leaves a margin of 20 on each side.
    EXPECT_EQ(rect.canvasRect(), (sl::Rect{{20, 20}, {1260, 700}}));
    scene.ui.setScreenSize({2400, 1080});  // 1600 x 720 units
    scene.frames();
    // Only the right edge moves, to 1600 - 20 = 1580, because the canvas height is still 720
    // units.
    EXPECT_EQ(rect.canvasRect(), (sl::Rect{{20, 20}, {1580, 700}}));
}

TEST(Canvas, CanvasesMadeBeforeTheSystemStillDraw) {
    // A bare engine is used because UiScene adds the interface system in its constructor, before a
    // test could make a canvas.
    sl::Engine engine;
    sl::GameObject& canvas = ui::createCanvas(engine, "Early");
    ui::createImage(engine, canvas, "Backdrop", {Anchor::Stretch, {0, 0}, {0, 0}}, {0, 0, 0, 1});
    auto& system = engine.addSystem(std::make_unique<sl::UiSystem>(engine));
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(system.lastOverlay().quads().size(), 1u);
}

}  // namespace
