// Sliding panels driven by "PanelOn" / "PanelOff", in scaled time.
#include "UiTestScene.h"

#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// Runs a real scene frame by frame and reads the panel's height to see what the slide did.
// SlidingPanel owns the scene and holds plain pointers into it; tests set the two flags, advance
// time, then compare y with these end points. At -800 the 400-unit panel's top edge is at -600,
// well below a 720-unit canvas.
constexpr Vec2 kShown{0, 0};
constexpr Vec2 kHidden{0, -800};

struct SlidingPanel {
    SlidingPanel() {
        sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
        panel = &ui::createPanel(scene.engine, canvas, "SettingPanel", {Anchor::Centre, kShown, {500, 400}}).gameObject();
        animator = &panel->addComponent<sl::Animator>();
        // The panel was created at kShown, so its hidden start comes from the animator once frames
        // run.
        sl::makeSlidePanel(*animator, kShown, kHidden);
        rect = panel->getComponent<sl::RectTransform>();
    }
    float y() const { return rect->anchoredPosition().y; }
    // Rounds to whole frames at 60 per second: 0.15 s gives 9 frames, 0.35 s gives 21.
    void seconds(float s) { scene.frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void set(bool on, bool off) {
        animator->setBool("PanelOn", on);
        animator->setBool("PanelOff", off);
    }

    UiScene scene;
    sl::GameObject* panel;
    sl::Animator* animator;
    sl::RectTransform* rect;
};

TEST(Animator, PanelSlidesInAndOutOverAboutAThirdOfASecond) {
    SlidingPanel p;
    p.seconds(0.1f);
    EXPECT_FLOAT_EQ(p.y(), kHidden.y) << "starts out of view";

    p.set(true, false);
    p.seconds(0.15f);
    EXPECT_GT(p.y(), kHidden.y);
    EXPECT_LT(p.y(), kShown.y);
    p.seconds(0.2f);
    EXPECT_FLOAT_EQ(p.y(), kShown.y);
    EXPECT_EQ(p.animator->currentState(), "Shown");

    p.set(false, true);
    p.seconds(0.35f);
    EXPECT_FLOAT_EQ(p.y(), kHidden.y);
    EXPECT_TRUE(p.panel->activeSelf()) << "only the animation hides it";
}

TEST(Animator, BothOrNeitherParameterKeepsThePanelWhereItIs) {
    SlidingPanel p;
    p.set(true, false);
    p.seconds(0.5f);
    p.set(true, true);
    p.seconds(0.5f);
    EXPECT_FLOAT_EQ(p.y(), kShown.y);
    p.set(false, false);
    p.seconds(0.5f);
    EXPECT_FLOAT_EQ(p.y(), kShown.y);
}

TEST(Animator, ReversingMidwayTurnsBackFromWhereThePanelIs) {
    SlidingPanel p;
    p.set(true, false);
    p.seconds(0.1f);
    const float midway = p.y();
    p.set(false, true);
    p.scene.frames(1);
    // A hide that restarted from kShown would jump above midway and fail here.
    EXPECT_LT(p.y(), midway);
    EXPECT_GT(p.y(), kHidden.y);
}

TEST(Animator, PausedTimeSlowsTheSlideAHundredfold) {
    SlidingPanel p;
    p.scene.engine.time().timeScale = 0.01f;
    p.set(true, false);
    p.seconds(1.0f);  // 0.01 s of game time
    // A steady 800-unit slide over a third of a second would cover about 24 units in 0.01 s; 100
    // leaves room for easing.
    EXPECT_LT(p.y(), kHidden.y + 100);
}

}  // namespace
