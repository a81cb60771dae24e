// The control layout editor (panel 7): the nine driving buttons exactly as the
// riding scene builds them, at its places, over a picture of a course, each
// with its highlight (its first child, before the word or the picture the
// button was built with: buttonIndex shows and hides the first child) and its
// two sliders, transparency and size, of which only the selected button's
// show. "BACK" and "RESET LAYOUT" sit top left, away from every button's place
// in the scene layout.
#include "game/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/core/WeakRef.h"
#include "engine/render/ProceduralTextures.h"
#include "game/controls/ControlLayout.h"
#include "game/controls/buttonAlpha.h"
#include "game/controls/buttonIndex.h"
#include "game/controls/buttonScale.h"
#include "game/controls/buttonset.h"
#include "game/controls/mousedrag.h"
#include "game/menu/Menu.h"
#include "game/scenes/MenuLook.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

constexpr int kButtons = ControlLayout::kButtons;
constexpr Vec4 kSkyTop{0.32f, 0.62f, 1.0f, 1.0f};
constexpr Vec4 kSkyLow{1.0f, 0.86f, 0.62f, 1.0f};
constexpr Vec4 kSand{0.93f, 0.7f, 0.42f, 1.0f};
constexpr Vec4 kRock{0.76f, 0.38f, 0.24f, 1.0f};
constexpr Vec4 kSliderCard{0.05f, 0.06f, 0.09f, 0.75f};  // the gold values read on it over the sky
constexpr float kFrame = 5.0f;   // the highlight's bar thickness
constexpr float kMargin = 7.0f;  // between the button and its highlight

// Creates a purely decorative image. Turning off its raycast target lets presses pass through to
// whatever lies beneath, which matters for the highlight bars as well as the landscape.
sl::Image& scenery(sl::Engine& e, sl::GameObject& parent, const char* name, const sl::ui::Box& box, Vec4 colour,
                   float radius) {
    sl::Image& image = sl::ui::createImage(e, parent, name, box, colour, radius);
    image.setRaycastTarget(false);
    return image;
}

// A sunny course under the buttons, so they are seen as over a ride.
void paintCourse(sl::Engine& e, const BuiltPanel& p) {
    // The panel's own background image, if it has one, becomes the sky. Its tint is set to white
    // so that the gradient's colours show unchanged, and its corners are squared to fill the
    // screen.
    if (auto* sky = p.panel->getComponent<sl::Image>()) {
        sky->setColor(look::kWhite);
        sky->setCornerRadius(0.0f);
        sky->setTexture(sl::makeGradientTexture(4, 64, kSkyTop, kSkyLow));
    }
    scenery(e, *p.panel, "LayoutSun", {Anchor::TopLeft, {120, -150}, {90, 90}}, {1.0f, 0.92f, 0.5f, 1.0f}, 45);
    scenery(e, *p.panel, "LayoutFarMesa", {Anchor::Bottom, {260, 150}, {420, 150}}, {0.85f, 0.5f, 0.36f, 1.0f}, 14);
    scenery(e, *p.panel, "LayoutMesa", {Anchor::Bottom, {-330, 150}, {300, 210}}, kRock, 14);
    sl::Image& ground = scenery(e, *p.panel, "LayoutGround", {Anchor::Bottom, {0, 0}, {0, 170}}, kSand, 0);
    auto* rect = ground.gameObject().getComponent<sl::RectTransform>();
    // The anchors now span the parent's bottom edge, so a width of 0 means no more and no less
    // than the parent's width, while the height stays a fixed 170 at any screen size.
    rect->setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->setSize({0.0f, 170.0f});
}

// One edge of a highlight: a gold bar along the frame's side, inside it.
void edge(sl::Engine& e, sl::GameObject& frame, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
          Vec2 size) {
    // The centred box is a placeholder that the calls below replace. A side is described by
    // anchors spanning it, a size of 0 along it and a pivot lying on it. For the top bar, anchors
    // (0,1) to (1,1) with pivot y = 1 and size (0, 5) give a full-width bar whose 5 units of
    // thickness hang inwards.
    sl::Image& bar = scenery(e, frame, name.c_str(), {Anchor::Centre, {0, 0}, size}, look::kGold, kFrame / 2);
    auto* rect = bar.gameObject().getComponent<sl::RectTransform>();
    rect->setAnchors(anchorMin, anchorMax);
    rect->setPivot(pivot);
    rect->setSize(size);
    rect->setAnchoredPosition({0.0f, 0.0f});
}

// A gold frame just outside the button, four bars that take no pointer.
sl::GameObject& highlight(sl::Engine& e, sl::GameObject& button, int k) {
    const std::string name = "EditHighlight" + std::to_string(k);
    // The outset is the total added to each dimension, hence the doubling: 2 * (7 + 5) = 24, or 12
    // on each side. A button 100 wide gets a frame 124 wide, with a gap of 7 and then a bar of 5.
    const float outset = 2 * (kMargin + kFrame);
    sl::GameObject& frame = sl::ui::createElement(e, button, name, {Anchor::Stretch, {0, 0}, {outset, outset}});
    edge(e, frame, name + "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, kFrame});
    edge(e, frame, name + "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, kFrame});
    edge(e, frame, name + "Left", {0, 0}, {0, 1}, {0, 0.5f}, {kFrame, 0});
    edge(e, frame, name + "Right", {1, 0}, {1, 1}, {1, 0.5f}, {kFrame, 0});
    frame.setActive(false);
    return frame;
}

// Rounds to the nearest whole percent instead of cutting the fraction off: 0.456 becomes "46%",
// not "45%".
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%"; }

// A size as the factor it is ("0.25×", "1×", "1.6×"): read against the ends of its
// track, where the knob stands agrees with what the label says.
std::string factor(float v) {
    std::string text = fmt::format("{:.2f}", std::round(v * 100.0f) / 100.0f);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "×";
}

struct SliderRow {
    const char* prefix;   // "AlphaSlider" / "ScaleSlider"
    const char* caption;
    float y;
    float min, max;
    std::string (*format)(float);
    bool endMarks;        // the track's two ends labelled with their values
};
constexpr SliderRow kAlphaRow{"AlphaSlider", "OPACITY", 8, 0.0f, 1.0f, percent, false};
constexpr SliderRow kScaleRow{"ScaleSlider", "SIZE", -62, ControlLayout::kSmallestSize, ControlLayout::kLargestSize,
                              factor, true};

// One of a button's two sliders, with its caption and its value beside it;
// hidden until its button is selected.
sl::Slider& layoutSlider(sl::Engine& e, sl::GameObject& card, const SliderRow& row, int k, float sceneValue) {
    const std::string name = row.prefix + std::to_string(k);
    sl::Slider& slider = sl::ui::createSlider(e, card, name, {Anchor::Centre, {40, row.y}, {330, 30}}, row.min, row.max,
                                              sceneValue);
    sl::Text& caption = sl::ui::createLabel(e, slider.gameObject(), name + "Caption", row.caption,
                                            {Anchor::Left, {-226, 0}, {200, 40}}, look::kSmall);
    alignRight(caption);
    sl::Text& value = sl::ui::createLabel(e, slider.gameObject(), name + "Value", row.format(sceneValue),
                                          {Anchor::Right, {128, 0}, {110, 40}}, look::kSmall);
    value.setColor(look::kGold);
    alignLeft(value);
    slider.onValueChanged = [&value, format = row.format](float v) { value.setText(format(v)); };
    if (row.endMarks) {
        for (auto [end, v] : {std::pair{Anchor::BottomLeft, row.min}, std::pair{Anchor::BottomRight, row.max}}) {
            sl::Text& mark = sl::ui::createLabel(e, slider.gameObject(), name + (v == row.min ? "Least" : "Most"),
                                                 row.format(v), {end, {0, -24}, {80, 22}}, 18.0f);
            if (end == Anchor::BottomLeft) {
                alignLeft(mark);
            } else {
                alignRight(mark);
            }
        }
    }
    slider.gameObject().setActive(false);
    return slider;
}

}  // namespace

void buildControlLayoutPanel(sl::Engine& e, Menu& menu, MenuParts& parts) {
    const BuiltPanel controls = buildPanel(
        e, {.parent = parts.canvas,
            .name = "ControlLayout",
            .box = kFullScreen,
            .title = LabelPlan{"ControlTitle", "CONTROLS", {Anchor::Top, {0, -30}, {400, 70}}, look::kHeading},
            .buttons = {{"CustomeControlBack", "BACK", {Anchor::TopLeft, {24, -24}, {180, 76}}, look::kQuiet},
                        // Wired below, to the editor's buttonset.
                        {"ResetLayout", "RESET LAYOUT", {Anchor::TopLeft, {220, -24}, {250, 76}}, look::kStop,
                         [](sl::Button&) {}}},
            .onButton = toMenu(menu),
            .carry =
                [&](BuiltPanel& p) {
                    paintCourse(e, p);
                    // Over the painted sky: dark words.
                    p.title->setColor(look::kInk);
                    p.title->setOutline(false);
                    setCaptionSize(*p.button("ResetLayout"), 26.0f);
                    const BuiltPanel card = buildPanel(
                        e, {.parent = p.panel,
                            .name = "LayoutSliders",
                            .box = {Anchor::Centre, {0, 84}, {680, 210}},
                            .labels = {{"LayoutHint", "TAP A BUTTON TO CHANGE IT  -  DRAG IT TO MOVE IT",
                                        {Anchor::Top, {0, -14}, {660, 36}}, look::kCaption}},
                            .carry = [](BuiltPanel& c) { paint(c, kSliderCard, 26.0f); },
                            .startHidden = false});
                    sl::GameObject& group = sl::ui::createElement(e, *p.panel, "EditButtons", kFullScreen);
                    auto* layout = &group.addComponent<buttonset>();
                    p.button("ResetLayout")->onClick = [ref = sl::WeakRef<buttonset>(*layout)] {
                        if (buttonset* editor = ref.get()) editor->ResetLayout();
                    };
                    buttonIndex::Objects buttons{}, alphas{}, scales{};
                    for (int k = 0; k < kButtons; ++k) {
                        sl::Button& b = ControlLayout::createDrivingButton(e, group, k, "EditButton" + std::to_string(k));
                        sl::GameObject& frame = highlight(e, b.gameObject(), k);
                        // The highlight must be the first child: the word or picture goes after it.
                        std::vector<sl::GameObject*> after;
                        for (int c = 0; c < b.gameObject().childCount(); ++c) {
                            if (b.gameObject().child(c) != &frame) after.push_back(b.gameObject().child(c));
                        }
                        for (sl::GameObject* child : after) {
                            child->setParent(&group, false);
                            child->setParent(&b.gameObject(), false);
                        }
                        buttons[k] = &b.gameObject();
                        sl::Slider& alpha = layoutSlider(e, *card.panel, kAlphaRow, k, ControlLayout::kSceneOpacity);
                        sl::Slider& scale = layoutSlider(e, *card.panel, kScaleRow, k, ControlLayout::kSceneSize);
                        auto& a = alpha.gameObject().addComponent<buttonAlpha>();
                        a.volume = &alpha;
                        a.btn = &b.gameObject();
                        a.j = k;
                        auto& s = scale.gameObject().addComponent<buttonScale>();
                        s.volume = &scale;
                        s.btn = &b.gameObject();
                        s.j = k;
                        alphas[k] = &alpha.gameObject();
                        scales[k] = &scale.gameObject();
                    }
                    for (int k = 0; k < kButtons; ++k) {
                        auto& index = buttons[k]->addComponent<buttonIndex>();
                        index.Buttons = buttons;
                        index.AlphaSliders = alphas;
                        index.ScaleSliders = scales;
                        index.number = k;
                        // Return or the gamepad's A selects it as a tap does.
                        if (auto* b = buttons[k]->getComponent<sl::Button>()) {
                            b->onPress = [&index, k] { index.brakedown(k); };
                            b->onRelease = [&index] { index.brakeUp(); };
                        }
                        buttons[k]->addComponent<mousedrag>();
                    }
                    layout->buttons = buttons;
                }});
    parts.panel(MenuPanel::ControlLayout) = controls.panel;
}

}  // namespace scenes
