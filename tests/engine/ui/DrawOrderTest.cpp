// What the overlay receives: hierarchy order within a canvas, canvases by sort
// order, nothing from hidden panels, and invisible elements still pressable.
#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace {

using sl::Anchor;
using sl::Vec4;
using sl::test::UiScene;
namespace ui = sl::ui;

// Each image gets a distinct red value so the quads can be told apart.
Vec4 tag(int n) { return {n / 100.0f, 0.0f, 0.0f, 1.0f}; }

std::vector<int> drawnTags(const sl::Overlay& overlay) {
    std::vector<int> out;
    for (const sl::OverlayQuad& q : overlay.quads()) out.push_back(static_cast<int>(std::lround(q.color.r * 100.0f)));
    return out;
}

TEST(DrawOrder, HierarchyOrderWithinCanvasesAndSortOrderAcrossThem) {
    UiScene scene;
    sl::GameObject& top = ui::createCanvas(scene.engine, "Popup", 5);   // made first, drawn last
    sl::GameObject& hud = ui::createCanvas(scene.engine, "Hud", 0);
    ui::createImage(scene.engine, top, "PopupBox", {}, tag(9));
    sl::Image& panel = ui::createImage(scene.engine, hud, "Panel", {Anchor::Stretch, {0, 0}, {0, 0}}, tag(1));
    ui::createImage(scene.engine, panel.gameObject(), "PanelChild", {}, tag(2));
    ui::createImage(scene.engine, hud, "Later", {}, tag(3));
    sl::Image& hidden = ui::createImage(scene.engine, hud, "Hidden", {}, tag(4));
    hidden.gameObject().setActive(false);
    scene.frames();
    EXPECT_EQ(drawnTags(scene.ui.lastOverlay()), (std::vector<int>{1, 2, 3, 9}));

    // Showing a panel again draws it in its hierarchy place, not on top.
    hidden.gameObject().setActive(true);
    panel.gameObject().setActive(false);
    scene.frames();
    EXPECT_EQ(drawnTags(scene.ui.lastOverlay()), (std::vector<int>{3, 4, 9}));
}

TEST(DrawOrder, TransparentImagesAreNotDrawnButStillTakePresses) {
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    int presses = 0;
    sl::Button& button = ui::createButton(scene.engine, canvas, "Jump", "", {Anchor::Centre, {0, 0}, {100, 100}});
    button.onPress = [&] { ++presses; };
    button.gameObject().getComponent<sl::Image>()->setColor({1, 1, 1, 0});  // the layout editor's alpha 0
    scene.frames();
    EXPECT_TRUE(scene.ui.lastOverlay().quads().empty());
    scene.pointer(0, sl::PointerPhase::Began, UiScene::centreOf(button.gameObject()));
    EXPECT_EQ(presses, 1);
}

}  // namespace
