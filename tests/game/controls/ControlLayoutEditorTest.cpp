// The control layout editor in the main menu, driven through the event system
// as a finger would: drags kept on the canvas, selection and its sliders, what
// is stored, and "Reset layout".
#include "tests/game/menu/MenuWorld.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/controls/ControlLayout.h"
#include "game/state/Keys.h"

namespace {

using menutest::MenuWorld;

struct EditorWorld : MenuWorld {
    int nextPointer = 0;

    // The menu with the editor open, on a window of `screen` pixels.
    explicit EditorWorld(sl::Vec2 screen = {1280.0f, 720.0f}) {
        engine.findSystem<sl::UiSystem>()->setScreenSize(screen);
        open();
        menu().ButtonFunction("Setting");
        menu().ButtonFunction("CustomeControl");
        frames(1);
    }
    sl::GameObject& button(int k) { return object("EditButton" + std::to_string(k)); }
    sl::Vec3 place(int k) { return button(k).transform().position(); }
    sl::Vec2 centre(int k) { return button(k).getComponent<sl::RectTransform>()->canvasRect().centre(); }
    sl::EventSystem& events() { return engine.findSystem<sl::UiSystem>()->events(); }

    // A finger down at `from`, through each of `path`, then up; one event a frame.
    void drag(sl::Vec2 from, std::vector<sl::Vec2> path) {
        const int id = 100 + nextPointer++;
        events().queuePointer(0, id, sl::PointerPhase::Began, from);
        for (size_t i = 0; i < path.size(); ++i) {
            events().queuePointer(static_cast<int>(i) + 1, id, sl::PointerPhase::Moved, path[i]);
        }
        events().queuePointer(static_cast<int>(path.size()) + 1, id, sl::PointerPhase::Ended, path.back());
        frames(static_cast<int>(path.size()) + 3);
    }
    void tap(int k) { drag(centre(k), {centre(k)}); }
    sl::Vec3 storedPlace(int k) {
        const StoredButtonKeys keys = ControlLayout::storedKeys(k);
        return {keys.x.get(prefs()), keys.y.get(prefs()), keys.z.get(prefs())};
    }
    float stored(const FloatKey& key) { return key.get(prefs()); }
};

// The pivot of driving button k where the scene puts it, on a canvas `width` wide.
sl::Vec3 scenePlace(int k, float width = 1280.0f) {
    const sl::ui::Box& box = ControlLayout::buttons()[static_cast<size_t>(k)].box;
    const bool right = box.anchor == sl::Anchor::BottomRight || box.anchor == sl::Anchor::TopRight;
    const bool top = box.anchor == sl::Anchor::TopRight;
    return {(right ? width : 0.0f) + box.position.x, (top ? 720.0f : 0.0f) + box.position.y, 0.0f};
}

// A corner may touch the left and bottom edges (0 counts) but not the right
// and top ones (the width and height do not), on a 16:9 window and a wider one
// alike; the place is stored in canvas units either way.
TEST(ControlLayoutEditor, ADragThatWouldPutACornerOnOrPastAnEdgeIsRefused) {
    struct Case {
        int k;
        sl::Vec2 by;
        bool kept;
        sl::Vec2 screen;
    };
    const sl::Vec2 hd{1280, 720};
    const sl::Vec2 wide{2400, 1080};  // a canvas 1600 units wide
    const Case cases[] = {
        {7, {23, 0}, true, hd},   {7, {24, 0}, false, hd},   {7, {0, 19}, true, hd},     {7, {0, 20}, false, hd},
        {0, {-40, -40}, true, hd}, {0, {-41, 0}, false, hd}, {0, {0, -41}, false, hd},   {7, {23, 0}, true, wide},
        {7, {24, 0}, false, wide}, {2, {-1400, 0}, true, wide}, {2, {-1401, 0}, false, wide},
    };
    for (const Case& c : cases) {
        EditorWorld w(c.screen);
        const float width = c.screen.x / (c.screen.y / 720.0f);
        const std::string label = "button " + std::to_string(c.k) + " by (" + std::to_string(c.by.x) + ", " +
                                  std::to_string(c.by.y) + ") on " + std::to_string(width) + " units";
        ASSERT_EQ(w.place(c.k), scenePlace(c.k, width)) << label;
        const sl::Vec2 from = w.centre(c.k);
        w.drag(from, {from + c.by});
        const sl::Vec3 want = scenePlace(c.k, width) + (c.kept ? sl::Vec3(c.by, 0.0f) : sl::Vec3(0.0f));
        EXPECT_EQ(w.place(c.k), want) << label;
        EXPECT_EQ(w.storedPlace(c.k), want) << label;
        EXPECT_EQ(w.stored(keys::buttonXFlag(c.k)), 1.0f) << label;
        EXPECT_FALSE(buttonsetStatics::move) << label;
    }
}

TEST(ControlLayoutEditor, MotionLostAtAnEdgeIsNotCaughtUp) {
    EditorWorld w;
    const sl::Vec3 start = scenePlace(7);  // Pause: its top edge 20 units under the canvas's
    const sl::Vec2 from = w.centre(7);
    w.drag(from, {from + sl::Vec2(0, 12), from + sl::Vec2(0, 20), from + sl::Vec2(0, 60), from + sl::Vec2(0, 30)});
    // +12 kept; +8 and +40 would reach the top, refused; -30 kept from where it stood.
    EXPECT_EQ(w.place(7), start + sl::Vec3(0, 12 - 30, 0));
    EXPECT_EQ(w.storedPlace(7), start + sl::Vec3(0, -18, 0));
}

// Two fingers, two buttons: both places are kept, the last step of each too,
// though the selection is the last button pressed.
TEST(ControlLayoutEditor, TwoButtonsDraggedAtOnceAreBothStored) {
    EditorWorld w;
    const sl::Vec2 a = w.centre(0);
    const sl::Vec2 b = w.centre(2);
    auto& events = w.events();
    events.queuePointer(0, 1, sl::PointerPhase::Began, a);
    events.queuePointer(0, 2, sl::PointerPhase::Began, b);
    events.queuePointer(1, 1, sl::PointerPhase::Moved, a + sl::Vec2(50, 100));
    events.queuePointer(1, 2, sl::PointerPhase::Moved, b + sl::Vec2(-60, 120));
    events.queuePointer(2, 2, sl::PointerPhase::Moved, b + sl::Vec2(-70, 150));
    events.queuePointer(2, 2, sl::PointerPhase::Ended, b + sl::Vec2(-70, 150));  // lifted in the frame of its last step
    events.queuePointer(3, 1, sl::PointerPhase::Ended, a + sl::Vec2(50, 100));
    w.frames(5);
    EXPECT_EQ(buttonIndexStatics::i, 2);
    EXPECT_EQ(w.storedPlace(0), scenePlace(0) + sl::Vec3(50, 100, 0));
    EXPECT_EQ(w.storedPlace(2), scenePlace(2) + sl::Vec3(-70, 150, 0));
    EXPECT_FALSE(buttonsetStatics::move);
}

TEST(ControlLayoutEditor, SelectingAButtonShowsOnlyItsSlidersAndStoresTheirValuesAtOnce) {
    EditorWorld w;
    keys::t(3).set(w.prefs(), 0.4f);
    keys::tFlag(3).set(w.prefs(), 1.0f);
    keys::s(3).set(w.prefs(), 2.0f);
    keys::sFlag(3).set(w.prefs(), 1.0f);

    w.tap(4);
    EXPECT_EQ(w.stored(keys::tFlag(4)), 1.0f);
    EXPECT_EQ(w.stored(keys::sFlag(4)), 1.0f);
    EXPECT_EQ(w.stored(keys::t(4)), w.slider("AlphaSlider4").value());
    EXPECT_EQ(w.stored(keys::s(4)), w.slider("ScaleSlider4").value());
    EXPECT_EQ(w.stored(keys::t(4)), 1.0f);
    EXPECT_EQ(w.stored(keys::s(4)), 1.0f);
    EXPECT_EQ(w.stored(keys::buttonXFlag(4)), 0.0f) << "not moved";
    EXPECT_EQ(buttonIndexStatics::i, 4);
    for (int k = 0; k < 9; ++k) {
        if (k == 3 || k == 4) continue;
        EXPECT_FALSE(keys::tFlag(k).has(w.prefs())) << k;
        EXPECT_FALSE(keys::sFlag(k).has(w.prefs())) << k;
    }

    // Held down, no highlight shows; let go, only the pressed button's.
    const int id = 42;
    w.events().queuePointer(0, id, sl::PointerPhase::Began, w.centre(3));
    w.frames(1);
    for (int k = 0; k < 9; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(w.active("AlphaSlider" + n), k == 3) << n;
        EXPECT_EQ(w.active("ScaleSlider" + n), k == 3) << n;
        EXPECT_FALSE(w.active("EditHighlight" + n)) << n;
    }
    EXPECT_EQ(w.slider("AlphaSlider3").value(), 0.4f);
    EXPECT_EQ(w.slider("ScaleSlider3").value(), 2.0f);
    w.events().queuePointer(0, id, sl::PointerPhase::Ended, w.centre(3));
    w.frames(1);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(w.active("EditHighlight" + std::to_string(k)), k == 3) << k;
    EXPECT_EQ(w.button(3).transform().localScale(), sl::Vec3(2.0f, 2.0f, 0.4166667f));

    w.slider("ScaleSlider3").setValue(0.5f);
    w.frames(1);
    EXPECT_EQ(w.stored(keys::s(3)), 0.5f);
    EXPECT_EQ(w.button(3).transform().localScale(), sl::Vec3(0.5f, 0.5f, 0.4166667f));
}

// The picture buttons (0, 1, 5, 6, 7, 8) hold their picture in a child of
// their own: a tap shows the tapped button's frame and leaves every picture.
TEST(ControlLayoutEditor, ATapFramesTheButtonAndKeepsEveryPicture) {
    EditorWorld w;
    for (int k = 0; k < 9; ++k) {
        w.tap(k);
        for (int j = 0; j < 9; ++j) {
            const std::string n = std::to_string(j);
            EXPECT_EQ(w.active("EditHighlight" + n), j == k) << "after a tap on " << k << ": frame " << n;
            if (ControlLayout::buttons()[static_cast<size_t>(j)].icon != ControlLayout::Icon::None) {
                EXPECT_TRUE(w.active("EditButton" + n + "Icon")) << "after a tap on " << k << ": picture " << n;
            }
        }
    }
}

// The size reads as the factor it is, and the track's ends say theirs, so a
// knob a quarter of the way along (1x of 0.25x to 3x) reads as what it says.
TEST(ControlLayoutEditor, TheSizeLabelReadsAsAFactorOfTheTracksEnds) {
    EditorWorld w;
    w.tap(2);
    auto text = [&](const std::string& name) {
        return w.object(name).getComponent<sl::Text>()->text();
    };
    EXPECT_EQ(text("ScaleSlider2Value"), "1\u00d7");
    EXPECT_EQ(text("ScaleSlider2Least"), "0.25\u00d7");
    EXPECT_EQ(text("ScaleSlider2Most"), "3\u00d7");
    for (auto [v, shown] : {std::pair{1.625f, "1.63\u00d7"}, std::pair{0.5f, "0.5\u00d7"}, std::pair{3.0f, "3\u00d7"}}) {
        w.slider("ScaleSlider2").setValue(v);
        EXPECT_EQ(text("ScaleSlider2Value"), shown) << v;
    }
}

TEST(ControlLayoutEditor, ATransparencyOfZeroHidesAButtonThatStillDrags) {
    EditorWorld w;
    w.tap(2);
    w.slider("AlphaSlider2").setValue(0.0f);
    w.frames(1);
    EXPECT_EQ(w.button(2).getComponent<sl::Image>()->color(), sl::Vec4(1, 1, 1, 0));
    EXPECT_EQ(w.button(2).findChild("Label")->getComponent<sl::Text>()->color().a, 0.0f);
    EXPECT_EQ(w.stored(keys::t(2)), 0.0f);
    EXPECT_EQ(w.slider("AlphaSlider2").gameObject().findChild("AlphaSlider2Value")->getComponent<sl::Text>()->text(), "0%");

    const sl::Vec2 from = w.centre(2);
    w.drag(from, {from + sl::Vec2(-100, 60), from + sl::Vec2(-300, 200)});
    EXPECT_EQ(w.place(2), scenePlace(2) + sl::Vec3(-300, 200, 0));
    EXPECT_EQ(w.storedPlace(2), scenePlace(2) + sl::Vec3(-300, 200, 0));
}

// A layout stored before shows when the editor opens; "Reset layout" forgets
// it (the flags read 0), selects nothing and shows the scene's layout again.
TEST(ControlLayoutEditor, TheEditorOpensOnTheStoredLayoutAndResetBringsTheSceneLayoutBack) {
    MenuWorld w;
    const StoredButtonKeys jump = ControlLayout::storedKeys(4);
    jump.x.set(w.prefs(), 600.0f);
    jump.y.set(w.prefs(), 300.0f);
    jump.z.set(w.prefs(), 0.0f);
    jump.positionFlag.set(w.prefs(), 1.0f);
    jump.opacity.set(w.prefs(), 0.3f);
    jump.opacityFlag.set(w.prefs(), 1.0f);
    jump.size.set(w.prefs(), 1.5f);
    jump.sizeFlag.set(w.prefs(), 1.0f);
    w.open();
    w.menu().ButtonFunction("Setting");
    w.menu().ButtonFunction("CustomeControl");
    w.frames(1);
    sl::GameObject& button = w.object("EditButton4");
    EXPECT_EQ(button.transform().position(), sl::Vec3(600, 300, 0));
    EXPECT_EQ(button.getComponent<sl::Image>()->color(), sl::Vec4(1, 1, 1, 0.3f));
    EXPECT_EQ(button.transform().localScale(), sl::Vec3(1.5f, 1.5f, 0.4166667f));

    // Select it, then reset.
    auto& events = w.engine.findSystem<sl::UiSystem>()->events();
    const sl::Vec2 at = button.getComponent<sl::RectTransform>()->canvasRect().centre();
    events.queuePointer(0, 7, sl::PointerPhase::Began, at);
    events.queuePointer(1, 7, sl::PointerPhase::Ended, at);
    w.frames(3);
    ASSERT_TRUE(w.active("AlphaSlider4"));
    EXPECT_EQ(w.slider("AlphaSlider4").value(), 0.3f);

    w.object("ResetLayout").getComponent<sl::Button>()->onClick();
    w.frames(2);
    for (int k = 0; k < 9; ++k) {
        const StoredButtonKeys keys = ControlLayout::storedKeys(k);
        EXPECT_NE(keys.positionFlag.get(w.prefs()), 1.0f) << k;
        EXPECT_NE(keys.opacityFlag.get(w.prefs()), 1.0f) << k;
        EXPECT_NE(keys.sizeFlag.get(w.prefs()), 1.0f) << k;
        const std::string n = std::to_string(k);
        EXPECT_FALSE(w.active("AlphaSlider" + n)) << n;
        EXPECT_FALSE(w.active("EditHighlight" + n)) << n;
        sl::GameObject& b = w.object("EditButton" + n);
        EXPECT_EQ(b.transform().position(), scenePlace(k)) << n;
        EXPECT_EQ(b.getComponent<sl::Image>()->color(), sl::Vec4(1.0f)) << n;
        EXPECT_EQ(b.transform().localScale(), sl::Vec3(1.0f)) << n;
    }
    EXPECT_EQ(w.slider("AlphaSlider4").value(), 1.0f);
    EXPECT_EQ(w.slider("ScaleSlider4").value(), 1.0f);
}

}  // namespace
