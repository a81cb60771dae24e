// Pointer routing: the topmost element takes the press, widgets that cannot be
// used ignore it, holds are per pointer, drags report where the pointer went.
#include "UiTestScene.h"

#include "engine/ui/PointerEvents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sl::Anchor;
using sl::PointerPhase;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

using Journal = std::vector<std::string>;

// Sends made-up pointer events to real buttons and compares the order of their callbacks with an
// expected journal. Positions are in canvas units, and each event carries a pointer id, so several
// fingers can be held at once. A press picks a target, the hold stays with it wherever the pointer
// goes, and the lift decides between a click and a bare release. The callbacks copy the button's
// name but refer to the journal, so the journal must outlive the buttons; tests declare it before
// the scene.
void record(sl::Button& button, Journal& journal) {
    const std::string name = button.gameObject().name();
    button.onPress = [&journal, name] { journal.push_back(name + " press"); };
    button.onRelease = [&journal, name] { journal.push_back(name + " release"); };
    button.onClick = [&journal, name] { journal.push_back(name + " click"); };
}

// Two overlapping buttons: "Below" at x 100..300, "Above" (a later sibling) at x 250..450.
struct Overlap {
    // The canvas and buttons belong to the scene, and the pointers here are plain references to
    // them. The closing frame lays the buttons out, so tests can press straight away.
    explicit Overlap(Journal& journal) {
        canvas = &ui::createCanvas(scene.engine, "Canvas");
        below = &ui::createButton(scene.engine, *canvas, "Below", "B", {Anchor::BottomLeft, {100, 100}, {200, 100}});
        above = &ui::createButton(scene.engine, *canvas, "Above", "A", {Anchor::BottomLeft, {250, 100}, {200, 100}});
        record(*below, journal);
        record(*above, journal);
        scene.frames();
    }
    UiScene scene;
    sl::GameObject* canvas;
    sl::Button* below;
    sl::Button* above;
    // x 275 is inside both 100..300 and 250..450, while 150 is inside the first range alone. y 150
    // is the middle of both buttons.
    static constexpr Vec2 kBoth{275, 150};
    static constexpr Vec2 kBelowOnly{150, 150};
};

TEST(Pointers, ClickGoesToTheTopmostButtonOnly) {
    Journal j;
    Overlap o(j);
    o.scene.tap(0, Overlap::kBoth);
    EXPECT_EQ(j, (Journal{"Above press", "Above release", "Above click"}));
    j.clear();
    o.scene.tap(0, Overlap::kBelowOnly);
    EXPECT_EQ(j, (Journal{"Below press", "Below release", "Below click"}));
}

TEST(Pointers, AHigherCanvasCoversALowerOneWhateverTheCreationOrder) {
    Journal j;
    UiScene scene;
    sl::GameObject& popup = ui::createCanvas(scene.engine, "Popup", 2);
    sl::GameObject& hud = ui::createCanvas(scene.engine, "Hud", 0);
    sl::Button& ok = ui::createButton(scene.engine, popup, "Ok", "OK", {Anchor::Centre, {0, 0}, {200, 100}});
    sl::Button& pause = ui::createButton(scene.engine, hud, "Pause", "II", {Anchor::Centre, {0, 0}, {200, 100}});
    record(ok, j);
    record(pause, j);
    // Both buttons are centred on the 1280 x 720 canvas, so this point is in the middle of each.
    // The popup was made first, so creation order alone would favour Pause.
    scene.tap(0, {640, 360});
    EXPECT_EQ(j, (Journal{"Ok press", "Ok release", "Ok click"}));
}

TEST(Pointers, PressOnALabelOrIconReachesItsButton) {
    Journal j;
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::Button& play = ui::createButton(scene.engine, canvas, "Play", "PLAY", {Anchor::Centre, {0, 0}, {300, 120}});
    record(play, j);
    // An icon that takes pointers itself, on top of the label.
    ui::createImage(scene.engine, play.gameObject(), "Icon", {Anchor::Left, {20, 0}, {60, 60}}, {1, 1, 1, 1});
    scene.tap(0, {640, 360});                 // on the label
    // The button spans x 490..790 and the icon 510..570, so this is the icon's centre at 540. The
    // icon has no handler of its own, and the press goes up to the button.
    scene.tap(0, {640 - 150 + 50, 360});      // on the icon
    EXPECT_EQ(j, (Journal{"Play press", "Play release", "Play click", "Play press", "Play release", "Play click"}));
}

TEST(Pointers, WidgetsThatCannotBeUsedIgnorePointers) {
    // Each row changes Above and then taps where both buttons overlap. An empty journal means that
    // Below stayed silent too, so the tap was blocked and did not fall through.
    struct Case {
        const char* what;
        void (*disable)(sl::Button&);
        Journal expected;
    };
    const Case cases[] = {
        // Not interactable: ignores the tap and still covers the button beneath.
        {"not interactable", [](sl::Button& b) { b.setInteractable(false); }, {}},
        // A disabled button component: its image still covers, nobody answers.
        {"component disabled", [](sl::Button& b) { b.setEnabled(false); }, {}},
        // Inactive: neither drawn nor hit, so the button beneath takes the tap.
        {"object inactive", [](sl::Button& b) { b.gameObject().setActive(false); },
         {"Below press", "Below release", "Below click"}},
    };
    for (const Case& c : cases) {
        Journal j;
        // A fresh scene for each case, so one way of disabling can't carry over into the next.
        Overlap o(j);
        c.disable(*o.above);
        o.scene.tap(0, Overlap::kBoth);
        EXPECT_EQ(j, c.expected) << c.what;
    }
}

TEST(Pointers, ReleasingElsewhereEndsTheHoldWithoutAClick) {
    Journal j;
    Overlap o(j);
    o.scene.pointer(0, PointerPhase::Began, Overlap::kBelowOnly);
    o.scene.pointer(0, PointerPhase::Moved, {700, 600});
    o.scene.pointer(0, PointerPhase::Ended, {700, 600});
    // The release goes to the button that was pressed, though the pointer is now at (700, 600),
    // outside both. There is no click because it was lifted off the button.
    EXPECT_EQ(j, (Journal{"Below press", "Below release"}));
}

TEST(Pointers, TwoPointersHoldTwoButtonsAtOnce) {
    Journal j;
    Overlap o(j);
    o.scene.pointer(1, PointerPhase::Began, Overlap::kBelowOnly);
    // x 400 is past Below's right edge at 300, so this finger holds Above.
    o.scene.pointer(2, PointerPhase::Began, {400, 150});
    EXPECT_TRUE(o.below->pressed());
    EXPECT_TRUE(o.above->pressed());
    o.scene.pointer(1, PointerPhase::Ended, Overlap::kBelowOnly);
    EXPECT_FALSE(o.below->pressed());
    EXPECT_TRUE(o.above->pressed()) << "the other finger still holds its button";
    o.scene.pointer(2, PointerPhase::Ended, {400, 150});
    EXPECT_EQ(j, (Journal{"Below press", "Above press", "Below release", "Below click", "Above release", "Above click"}));
}

TEST(Pointers, OneButtonHeldByTwoFingersReleasesWithTheLast) {
    Journal j;
    Overlap o(j);
    o.scene.pointer(1, PointerPhase::Began, Overlap::kBelowOnly);
    o.scene.pointer(2, PointerPhase::Began, Overlap::kBelowOnly + Vec2(10, 0));
    o.scene.pointer(1, PointerPhase::Ended, Overlap::kBelowOnly);
    // The first finger to lift clicks, but the release waits while the other finger holds. The
    // second finger's arrival added no second press either.
    EXPECT_EQ(j, (Journal{"Below press", "Below click"}));
    o.scene.pointer(2, PointerPhase::Ended, Overlap::kBelowOnly + Vec2(10, 0));
    // The last lift brings the release, then its own click.
    EXPECT_EQ(j, (Journal{"Below press", "Below click", "Below release", "Below click"}));
}

TEST(Pointers, HidingAHeldButtonReleasesIt) {
    Journal j;
    Overlap o(j);
    o.scene.pointer(3, PointerPhase::Began, Overlap::kBelowOnly);
    o.canvas->setActive(false);  // the controls disappear under the finger
    // Checked with no frame in between: deactivating the parent canvas sends the release at once,
    // and without a click. Code that acts while a button is held therefore gets its end signal
    // even when the controls vanish.
    EXPECT_EQ(j, (Journal{"Below press", "Below release"}));
    o.scene.pointer(3, PointerPhase::Ended, Overlap::kBelowOnly);
    EXPECT_EQ(j.size(), 2u) << "the late release reaches nothing";
}

// Records drags the way the layout editor's handler uses them.
class DragProbe : public sl::Behaviour,
                  public sl::BeginDragHandler,
                  public sl::DragHandler,
                  public sl::EndDragHandler,
                  public sl::PointerClickHandler {
public:
    struct Event {
        std::string kind;
        Vec2 canvasPosition;
        Vec2 canvasDelta;
    };
    // One list for all the handlers, so the order between kinds of event can be checked as well as
    // their values.
    std::vector<Event> events;
    void onBeginDrag(const sl::PointerEventData& e) override { events.push_back({"begin", e.canvasPosition, e.canvasDelta}); }
    void onDrag(const sl::PointerEventData& e) override { events.push_back({"drag", e.canvasPosition, e.canvasDelta}); }
    void onEndDrag(const sl::PointerEventData& e) override { events.push_back({"end", e.canvasPosition, e.canvasDelta}); }
    // Recorded so that a click after a drag would show up as an extra event; its delta is left at
    // zero.
    void onPointerClick(const sl::PointerEventData& e) override { events.push_back({"click", e.canvasPosition, {}}); }
};

TEST(Pointers, DragsReportBeginMovesAndEndWithPositions) {
    UiScene scene({1920, 1080});  // 1.5 pixels per unit, so units and pixels differ
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::Image& handle = ui::createImage(scene.engine, canvas, "Handle", {Anchor::BottomLeft, {100, 100}, {200, 200}}, {1, 1, 1, 1});
    auto& probe = handle.gameObject().addComponent<DragProbe>();

    scene.pointer(0, PointerPhase::Began, {150, 150});
    scene.pointer(0, PointerPhase::Moved, {153, 151});  // a shaky tap: no drag yet
    EXPECT_TRUE(probe.events.empty());
    // This move is (20, 10) from the press, enough to start a drag, and it yields both a begin and
    // a first drag at the same position. The (3, 1) move before it yielded neither.
    scene.pointer(0, PointerPhase::Moved, {170, 160});
    scene.pointer(0, PointerPhase::Moved, {400, 500});  // the pointer may leave the element
    scene.pointer(0, PointerPhase::Ended, {400, 500});

    // Stops the test on a wrong count, since the lines below index up to 3.
    ASSERT_EQ(probe.events.size(), 4u);
    const std::vector<std::string> kinds{probe.events[0].kind, probe.events[1].kind, probe.events[2].kind,
                                         probe.events[3].kind};
    EXPECT_EQ(kinds, (std::vector<std::string>{"begin", "drag", "drag", "end"})) << "no click after a drag";
    EXPECT_NEAR(probe.events[0].canvasPosition.x, 170, 1e-3);
    EXPECT_NEAR(probe.events[0].canvasPosition.y, 160, 1e-3);
    // From (170, 160) to (400, 500) is (230, 340) in units. Reported in pixels it would be (345,
    // 510), which is why the window is not 1280 x 720 here.
    EXPECT_NEAR(probe.events[2].canvasDelta.x, 230, 1e-3) << "delta since the previous event, in canvas units";
    EXPECT_NEAR(probe.events[2].canvasDelta.y, 340, 1e-3);
    EXPECT_NEAR(probe.events[3].canvasPosition.x, 400, 1e-3);
    EXPECT_NEAR(probe.events[3].canvasPosition.y, 500, 1e-3);
}

TEST(Pointers, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Journal j;
    Overlap o(j);
    // Replaces the recording callback, so the journal lacks a press entry; the release and click
    // must still arrive after the exception.
    o.above->onPress = [] { throw std::runtime_error("broken handler"); };
    o.scene.tap(0, Overlap::kBoth);
    EXPECT_EQ(j, (Journal{"Above release", "Above click"}));
}

TEST(Pointers, ASceneLoadFromAPressForgetsTheOldScenesPointers) {
    Journal j;
    Overlap o(j);
    o.scene.engine.registerScene("Menu", 0, [](sl::Engine& e) { ui::createCanvas(e, "MenuCanvas"); });
    o.above->onPress = [&] { o.scene.engine.loadScene("Menu"); };
    sl::EventSystem& events = o.scene.ui.events();
    // Both halves of the tap are queued before the frame runs, so the lift is still waiting when
    // the press handler loads the new scene.
    events.queuePointer(0, 4, PointerPhase::Began, Overlap::kBoth);
    events.queuePointer(1, 4, PointerPhase::Ended, Overlap::kBoth);
    o.scene.frames();
    // Looked up by name because the old scene's objects are gone and o.above must not be followed
    // any more.
    EXPECT_EQ(o.scene.engine.findIncludingInactive("Above"), nullptr);
    EXPECT_FALSE(events.pointerDown(4));
    EXPECT_FALSE(events.hasQueuedPointers()) << "the old scene's gesture is dropped";
    // One more frame in the new scene shows that it runs on without the old targets.
    o.scene.frames();
}

}  // namespace
