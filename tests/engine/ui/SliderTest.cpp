// Sliders: the value follows the pointer across the track, changes are
// reported, and the first use is told apart from later ones and from code.
#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sl::Anchor;
using sl::PointerPhase;
using sl::Vec2;
using sl::test::UiScene;
namespace ui = sl::ui;

// A 0..1 volume slider whose track runs from x = 340 to x = 940 on the canvas.
struct VolumeSlider {
    VolumeSlider() {
        sl::GameObject& canvas = ui::createCanvas(scene.engine, "Canvas");
        slider = &ui::createSlider(scene.engine, canvas, "Music", {Anchor::Centre, {0, 0}, {600, 40}}, 0.0f, 1.0f, 0.5f);
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
        slider->onFirstUse = [this] { ++firstUses; };
        slider->onUseBegin = [this] { ++usesBegun; };
        scene.frames();
    }
    UiScene scene;
    sl::Slider* slider;
    std::vector<float> changes;
    int firstUses = 0;
    int usesBegun = 0;
};

TEST(Slider, PressJumpsToThePointerAndDraggingFollowsIt) {
    VolumeSlider s;
    s.scene.pointer(0, PointerPhase::Began, {490, 360});   // a quarter along
    EXPECT_NEAR(s.slider->value(), 0.25f, 1e-4);
    s.scene.pointer(0, PointerPhase::Moved, {492, 365});   // small moves count on a slider
    EXPECT_NEAR(s.slider->value(), 152.0f / 600.0f, 1e-4);
    s.scene.pointer(0, PointerPhase::Moved, {2000, 300});  // past the end: clamped
    s.scene.pointer(0, PointerPhase::Ended, {2000, 300});
    EXPECT_FLOAT_EQ(s.slider->value(), 1.0f);
    ASSERT_EQ(s.changes.size(), 3u);
    EXPECT_FLOAT_EQ(s.changes.back(), 1.0f);

    // The fill reaches the value and the handle sits on it.
    s.scene.frames();
    const sl::GameObject& o = s.slider->gameObject();
    const sl::Rect fill = o.findChild("Fill")->getComponent<sl::RectTransform>()->canvasRect();
    const sl::Rect handle = o.findChild("Handle")->getComponent<sl::RectTransform>()->canvasRect();
    EXPECT_NEAR(fill.max.x, 940, 1e-3);
    EXPECT_NEAR(handle.centre().x, 940, 1e-3);
}

TEST(Slider, FirstUseFiresOnceAndCodeChangesAreNotUse) {
    VolumeSlider s;
    s.slider->setValue(0.8f);  // a scene loading a stored volume
    EXPECT_EQ(s.changes, (std::vector<float>{0.8f}));
    EXPECT_EQ(s.firstUses, 0);
    EXPECT_FALSE(s.slider->used());

    s.scene.tap(0, {640, 360});
    s.scene.tap(0, {700, 360});
    EXPECT_EQ(s.firstUses, 1);
    EXPECT_EQ(s.usesBegun, 2);
    EXPECT_TRUE(s.slider->used());

    s.slider->setValueWithoutNotify(0.1f);
    s.slider->setValue(0.1f);  // no change, no report
    EXPECT_EQ(s.changes.size(), 3u);
}

TEST(Slider, RangeAndWholeNumbersShapeTheValue) {
    VolumeSlider s;
    s.slider->setRange(0.0f, 10.0f);
    s.slider->setWholeNumbers(true);
    s.scene.pointer(0, PointerPhase::Began, {340 + 600 * 0.33f, 360});
    EXPECT_FLOAT_EQ(s.slider->value(), 3.0f);
    s.slider->setValue(42.0f);
    EXPECT_FLOAT_EQ(s.slider->value(), 10.0f);
}

TEST(Slider, ANonInteractableSliderDoesNotMove) {
    VolumeSlider s;
    s.slider->setInteractable(false);
    s.scene.tap(0, {900, 360});
    EXPECT_FLOAT_EQ(s.slider->value(), 0.5f);
    EXPECT_EQ(s.firstUses, 0);
}

}  // namespace
