// The script driver's helpers act through the event system, over frames, and
// refuse clearly when the element cannot be reached.
#include "UiTestScene.h"

#include "engine/ui/UiLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sl::Anchor;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// Builds three logging buttons and a label, then operates them by object name through the lookup
// helpers. A helper's return value tells whether the request was accepted; the button callbacks
// come while later frames run, so tests check the result first, run frames, and then compare the
// log. Label reading is the exception and answers immediately.
struct Controls {
    Controls() {
        canvas = &ui::createCanvas(scene.engine, "ControllerCanvas");
        // The buttons are 160 units wide and 400 apart, so none covers another.
        for (auto [name, x] : {std::pair{"Race", 400.0f}, {"Brake", -400.0f}, {"Jump", 0.0f}}) {
            sl::Button& b = ui::createButton(scene.engine, *canvas, name, name, {Anchor::Centre, {x, 0}, {160, 160}});
            const std::string n = name;
            b.onPress = [this, n] { log.push_back(n + " down"); };
            b.onRelease = [this, n] { log.push_back(n + " up"); };
            b.onClick = [this, n] { log.push_back(n + " click"); };
        }
        ui::createLabel(scene.engine, *canvas, "highscoretext", "250", {Anchor::TopLeft, {20, -20}, {200, 60}});
        scene.frames();
    }
    std::vector<std::string> log;  // before the scene: teardown may still release holds
    UiScene scene;
    sl::GameObject* canvas;
};

TEST(UiLookup, ClickPressesOnTheNextFrameAndReleasesOnTheOneAfter) {
    Controls c;
    ASSERT_TRUE(ui::clickByName(c.scene.engine, "Jump"));
    EXPECT_TRUE(c.log.empty()) << "nothing happens until the frame runs";
    c.scene.frames();
    EXPECT_EQ(c.log, (std::vector<std::string>{"Jump down"}));
    c.scene.frames();
    // As with a finger, the release is reported before the click.
    EXPECT_EQ(c.log, (std::vector<std::string>{"Jump down", "Jump up", "Jump click"}));
}

TEST(UiLookup, HeldButtonsStayDownUntilReleasedOneByOne) {
    Controls c;
    ASSERT_TRUE(ui::pressByName(c.scene.engine, "Race"));
    // A second hold does not end the first: both buttons stay down together.
    ASSERT_TRUE(ui::pressByName(c.scene.engine, "Brake"));
    // Ten frames of holding must add nothing beyond the two presses.
    c.scene.frames(10);
    EXPECT_EQ(c.log, (std::vector<std::string>{"Race down", "Brake down"}));
    ASSERT_TRUE(ui::releaseByName(c.scene.engine, "Race"));
    c.scene.frames();
    // Letting go over the button counts as a click, while Brake remains held.
    EXPECT_EQ(c.log, (std::vector<std::string>{"Race down", "Brake down", "Race up", "Race click"}));
    EXPECT_TRUE(c.scene.engine.find("Brake")->getComponent<sl::Button>()->pressed());
    EXPECT_FALSE(ui::releaseByName(c.scene.engine, "Jump")) << "the script is not holding Jump";
}

TEST(UiLookup, RefusesWhatAFingerCouldNotReach) {
    Controls c;
    c.scene.engine.find("Brake")->setActive(false);
    // A pause panel over everything.
    ui::createPanel(c.scene.engine, *c.canvas, "PausePanel", {Anchor::Stretch, {0, 0}, {0, 0}});
    c.scene.frames();
    EXPECT_FALSE(ui::clickByName(c.scene.engine, "Nowhere")) << "missing";
    EXPECT_FALSE(ui::pressByName(c.scene.engine, "Brake")) << "inactive";
    EXPECT_FALSE(ui::clickByName(c.scene.engine, "Jump")) << "covered by the panel";
    // Running frames after the refusals shows that nothing was queued by them.
    c.scene.frames(3);
    EXPECT_TRUE(c.log.empty());
}

TEST(UiLookup, LabelTextReadsTheObjectOrItsChildren) {
    Controls c;
    EXPECT_EQ(ui::labelText(c.scene.engine, "highscoretext"), "250");
    EXPECT_EQ(ui::labelText(c.scene.engine, "Race"), "Race") << "a button's label child";
    // A missing object gives no value, which keeps it distinct from a label with empty text.
    EXPECT_EQ(ui::labelText(c.scene.engine, "Nowhere"), std::nullopt);
    // The label itself is left active; switching off its canvas is enough to hide it.
    c.canvas->setActive(false);
    EXPECT_EQ(ui::labelText(c.scene.engine, "highscoretext"), std::nullopt) << "inactive";
}

TEST(UiLookup, DragMovesAnEditorButtonOverSeveralFrames) {
    // A layout-editor style handler: moves its element by the pointer's movement.
    class Dragger : public sl::Behaviour, public sl::BeginDragHandler, public sl::DragHandler, public sl::EndDragHandler {
    public:
        bool moving = false;
        void onBeginDrag(const sl::PointerEventData& e) override {
            moving = true;
            // Movement is measured from here, so the pointer keeps its grip: taken at (150, 150),
            // the corner stays 50 units behind on both axes.
            last_ = e.canvasPosition;
        }
        void onDrag(const sl::PointerEventData& e) override {
            const Vec2 d = e.canvasPosition - last_;
            // The button sits directly under the canvas, so canvas movement can be added to its
            // position unscaled.
            transform().setPosition(transform().position() + sl::Vec3(d, 0));
            last_ = e.canvasPosition;
        }
        void onEndDrag(const sl::PointerEventData&) override { moving = false; }

    private:
        Vec2 last_{0.0f};
    };
    UiScene scene;
    sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
    sl::GameObject& button =
        ui::createImage(scene.engine, canvas, "Button3", {Anchor::BottomLeft, {100, 100}, {100, 100}}, {1, 1, 1, 1}).gameObject();
    auto& dragger = button.addComponent<Dragger>();
    scene.frames();

    // The start is the button's centre. Eight steps cover (400, 200), which is (50, 25) for each.
    ASSERT_TRUE(ui::dragByName(scene.engine, "Button3", {150, 150}, {550, 350}, 8));
    // (900, 600) is far from the button. The refusal must also leave the accepted drag intact,
    // which the final position confirms.
    EXPECT_FALSE(ui::dragByName(scene.engine, "Button3", {900, 600}, {0, 0})) << "must start on the element";
    scene.frames(4);
    EXPECT_TRUE(dragger.moving) << "a drag lasts several frames";
    // Ten frames in all are enough for the eight steps and the release.
    scene.frames(6);
    EXPECT_FALSE(dragger.moving);
    // Steps of (50, 25): the first only starts the drag, the seven after it move
    // the button's pivot (its bottom-left corner) from (100, 100).
    const sl::Vec3 p = button.transform().position();
    // Expected at (450, 275): one step short of the pointer's full travel.
    EXPECT_NEAR(p.x, 100 + 7 * 50, 1e-3);
    EXPECT_NEAR(p.y, 100 + 7 * 25, 1e-3);
}

}  // namespace
