/*
 * Holds the table of driving buttons and turns an entry into a widget. createDrivingButton and
 * applyOpacity are tied together by child names: the first creates or relies on "Label" and the
 * button's own name plus "Icon", and the second looks up the same two. Colour lives in the face's
 * gradient texture, which leaves the image colour free to carry opacity alone.
 */
#include "game/controls/ControlLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/NothingDrawn.h"
#include "engine/render/ProceduralTextures.h"
#include "game/ui/Look.h"

#include <algorithm>

namespace ControlLayout {

namespace {

// The face's light falls from above: a little lighter at the top, darker below.
sl::Vec4 shade(sl::Vec4 colour, float by) {
    // The clamp matters for bright colours: a channel of 0.95 times 1.12 is 1.064 and becomes 1.
    // Alpha is passed through unshaded.
    return {std::clamp(colour.r * by, 0.0f, 1.0f), std::clamp(colour.g * by, 0.0f, 1.0f),
            std::clamp(colour.b * by, 0.0f, 1.0f), colour.a};
}

}  // namespace

const std::array<DrivingButton, kButtons>& buttons() {
    using sl::Anchor;
    using enum Icon;
    // Built once, on the first call. The rows must stay in the order of Role, since callers index
    // by it and stored keys use the same numbers. The last names in a row are Icon values here,
    // not the Role indexes spelled alike. Pause and Restart are 88 wide and 100 apart, which
    // leaves a gap of 12.
    static const std::array<DrivingButton, kButtons> table{{
        {"LeanBackButton", "", {Anchor::BottomLeft, {40, 40}, {150, 150}}, look::kInfo, LeanBack},
        {"LeanForwardButton", "", {Anchor::BottomLeft, {210, 40}, {150, 150}}, look::kInfo, LeanForward},
        {"ThrottleButton", "GO", {Anchor::BottomRight, {-40, 40}, {160, 160}}, look::kGo, None, 46.0f},
        {"BrakeButton", "STOP", {Anchor::BottomRight, {-220, 40}, {140, 140}}, look::kStop, None, 32.0f},
        {"JumpButton", "JUMP", {Anchor::BottomRight, {-110, 220}, {130, 110}}, look::kAction, None, 30.0f},
        {"ForwardButton", "", {Anchor::BottomLeft, {380, 40}, {110, 90}}, look::kQuiet, Forward},
        {"ReverseButton", "", {Anchor::BottomLeft, {380, 150}, {110, 90}}, look::kQuiet, Reverse},
        {"Pause", "", {Anchor::TopRight, {-24, -20}, {88, 88}}, look::kQuiet, Pause},
        {"Restart", "", {Anchor::TopRight, {-124, -20}, {88, 88}}, look::kQuiet, Restart},
    }};
    return table;
}

sl::Button& createDrivingButton(sl::Engine& engine, sl::GameObject& parent, int k, std::string name) {
    // k is not checked: it must be within 0..kButtons - 1.
    const DrivingButton& entry = buttons()[static_cast<size_t>(k)];
    sl::Button& button = sl::ui::createButton(engine, parent, std::move(name), entry.label, entry.box, look::kWhite);
    if (auto* face = button.gameObject().getComponent<sl::Image>()) {
        face->setTexture(sl::makeGradientTexture(4, 32, shade(entry.colour, 1.12f), shade(entry.colour, 0.82f)));
    }
    if (entry.fontSize > 0.0f) {
        if (sl::GameObject* label = button.gameObject().findChild("Label")) {
            if (auto* word = label->getComponent<sl::Text>()) word->setSize(entry.fontSize);
        }
    }
    if (entry.icon != Icon::None) {
        // The shorter side sets the size, so the square picture fits a box that is not square: 110
        // by 90 gives 72.
        const float side = std::min(entry.box.size.x, entry.box.size.y) * 0.8f;
        // The name is read back from the object because the parameter was moved from above.
        sl::Image& picture = sl::ui::createImage(engine, button.gameObject(), button.gameObject().name() + "Icon",
                                                 {sl::Anchor::Centre, {0, 0}, {side, side}}, look::kWhite);
        // Painting is skipped when no frames are drawn, but the image object still exists, so the
        // hierarchy is the same either way.
        if (sl::framesAreDrawn(engine)) picture.setTexture(iconTexture(entry.icon));
        // The picture lies over the face and must not take the presses meant for the button.
        picture.setRaycastTarget(false);
    }
    return button;
}

void applyOpacity(sl::GameObject& button, float t) {
    if (auto* face = button.getComponent<sl::Image>()) face->setColor(sl::Vec4(1.0f, 1.0f, 1.0f, t));
    if (sl::GameObject* label = button.findChild("Label")) {
        if (auto* word = label->getComponent<sl::Text>()) {
            // The word keeps its own red, green and blue; only its alpha is replaced.
            sl::Vec4 colour = word->color();
            colour.a = t;
            word->setColor(colour);
        }
    }
    // The lookup uses the button's current name, so renaming a button after it was created leaves
    // its picture unfaded.
    if (sl::GameObject* icon = button.findChild(button.name() + "Icon")) {
        if (auto* picture = icon->getComponent<sl::Image>()) picture->setColor(sl::Vec4(1.0f, 1.0f, 1.0f, t));
    }
}

void applySize(sl::GameObject& button, float v) { button.transform().setLocalScale(sl::Vec3(v, v, kDepthScale)); }

}  // namespace ControlLayout
