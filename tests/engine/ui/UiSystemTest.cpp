// Hit tests find the interface as it stands now: an element moved, resized,
// scaled, switched on or off, or a window resized, is hit where it is on the
// next frame, whether the frames draw the interface or (as headless runs) not.
#include "UiTestScene.h"

#include "engine/ui/Animator.h"
#include "engine/ui/UiLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// A panel with a button in its middle, a corner badge anchored to the top
// right, and a switched-off notice.
struct Layout {
    explicit Layout(bool drawn) {
        scene.ui.setDrawWithoutRenderer(drawn);
        sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
        constexpr sl::Vec4 kWhite{1.0f};
        panel = &ui::createPanel(scene.engine, canvas, "Panel", {Anchor::BottomLeft, {100, 100}, {400, 300}})
                     .gameObject();
        button = &ui::createButton(scene.engine, *panel, "Button", "Go", {Anchor::Centre, {0, 0}, {80, 40}})
                      .gameObject();
        ui::createImage(scene.engine, canvas, "Corner", {Anchor::TopRight, {-20, -20}, {100, 60}}, kWhite);
        notice = &ui::createImage(scene.engine, canvas, "Notice", {Anchor::BottomLeft, {900, 500}, {100, 100}}, kWhite)
                      .gameObject();
        notice->setActive(false);
        scene.frames();
    }
    // The name of the element a pointer at a canvas point lands on, "" for none.
    std::string hitAt(Vec2 canvasPoint) {
        const sl::GameObject* hit = scene.ui.raycast(scene.ui.canvasToWindow(canvasPoint));
        return hit ? hit->name() : "";
    }
    sl::RectTransform& rectOf(sl::GameObject& o) { return *o.getComponent<sl::RectTransform>(); }

    UiScene scene;
    sl::GameObject* panel;
    sl::GameObject* button;
    sl::GameObject* notice;
};

struct Probe {
    Vec2 at;
    std::string hit;
};

struct ChangeCase {
    const char* what;
    std::function<void(Layout&)> change;
    std::vector<Probe> probes;
};

class HitsAfterAChange : public ::testing::TestWithParam<bool> {};

TEST_P(HitsAfterAChange, LandWhereTheElementsNowAre) {
    // Before any change: the button sits at the panel's centre (300, 250).
    const ChangeCase cases[] = {
        {"nothing", [](Layout&) {}, {{{300, 250}, "Button"}, {{150, 150}, "Panel"}, {{1210, 670}, "Corner"}}},
        {"button moved by its anchored position",
         [](Layout& l) { l.rectOf(*l.button).setAnchoredPosition({120, 0}); },
         {{{420, 250}, "Button"}, {{300, 250}, "Panel"}}},
        {"button moved through its Transform",
         [](Layout& l) { l.button->transform().setPosition({150, 150, 0}); },
         {{{150, 150}, "Button"}, {{300, 250}, "Panel"}}},
        {"button resized", [](Layout& l) { l.rectOf(*l.button).setSize({300, 40}); },
         {{{440, 250}, "Button"}, {{300, 275}, "Panel"}}},
        {"panel moved, the button with it", [](Layout& l) { l.rectOf(*l.panel).setAnchoredPosition({600, 100}); },
         {{{800, 250}, "Button"}, {{300, 250}, ""}}},
        {"panel scaled about its pivot", [](Layout& l) { l.panel->transform().setLocalScale({2, 2, 1}); },
         {{{570, 400}, "Button"}, {{850, 650}, "Panel"}, {{300, 250}, "Panel"}}},
        {"notice switched on", [](Layout& l) { l.notice->setActive(true); }, {{{950, 550}, "Notice"}}},
        {"button switched off", [](Layout& l) { l.button->setActive(false); }, {{{300, 250}, "Panel"}}},
        {"panel switched off", [](Layout& l) { l.panel->setActive(false); }, {{{300, 250}, ""}, {{150, 150}, ""}}},
        {"window widened: the corner follows the right edge",
         [](Layout& l) { l.scene.ui.setScreenSize({1600, 720}); },
         {{{1530, 670}, "Corner"}, {{1210, 670}, ""}, {{300, 250}, "Button"}}},
    };
    for (const ChangeCase& c : cases) {
        Layout l(GetParam());
        ASSERT_EQ(l.hitAt({300, 250}), "Button") << "before the change";
        c.change(l);
        for (const Probe& p : c.probes) EXPECT_EQ(l.hitAt(p.at), p.hit) << c.what << ", at once";
        l.scene.frames();
        for (const Probe& p : c.probes) EXPECT_EQ(l.hitAt(p.at), p.hit) << c.what << ", on the next frame";
    }
}

INSTANTIATE_TEST_SUITE_P(DrawnOrNot, HitsAfterAChange, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Drawn" : "NotDrawn"; });

TEST(UiSystem, ElementBoxesFollowTheWindowWithoutADraw) {
    Layout l(false);
    l.scene.ui.setScreenSize({1920, 1080});
    const sl::Rect box = l.rectOf(*l.button).windowRect();
    // Button centre (300, 250) in canvas units, 1.5 pixels per unit, y down.
    EXPECT_NEAR(box.centre().x, 450.0f, 1e-3f);
    EXPECT_NEAR(box.centre().y, 1080.0f - 375.0f, 1e-3f);
}

TEST(UiSystem, ScriptedClicksReachAPanelSlidInWithoutADraw) {
    Layout l(false);
    int clicks = 0;
    l.button->getComponent<sl::Button>()->onClick = [&] { ++clicks; };
    auto& animator = l.panel->addComponent<sl::Animator>();
    // Out of the way, the button lies under the corner badge.
    sl::makeSlidePanel(animator, {100, 100}, {1010, 520});
    l.scene.frames();
    EXPECT_FALSE(ui::clickByName(l.scene.engine, "Button")) << "covered while slid out";

    animator.setBool("PanelOn", true);
    l.scene.frames(30);  // half a second: the slide has settled
    ASSERT_TRUE(ui::clickByName(l.scene.engine, "Button"));
    l.scene.frames(ui::kClickFrames);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
