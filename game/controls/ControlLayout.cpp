#include "game/controls/ControlLayout.h"

#include "engine/core/GameObject.h"
#include "engine/render/ProceduralTextures.h"
#include "game/ui/Look.h"

#include <algorithm>

namespace ControlLayout {

namespace {

// The face's light falls from above: a little lighter at the top, darker below.
sl::Vec4 shade(sl::Vec4 colour, float by) {
    return {std::clamp(colour.r * by, 0.0f, 1.0f), std::clamp(colour.g * by, 0.0f, 1.0f),
            std::clamp(colour.b * by, 0.0f, 1.0f), colour.a};
}

}  // namespace

const std::array<DrivingButton, kButtons>& buttons() {
    using sl::Anchor;
    static const std::array<DrivingButton, kButtons> table{{
        {"LeanBackButton", "<", {Anchor::BottomLeft, {40, 40}, {150, 150}}, look::kInfo},
        {"LeanForwardButton", ">", {Anchor::BottomLeft, {210, 40}, {150, 150}}, look::kInfo},
        {"ThrottleButton", "GO", {Anchor::BottomRight, {-40, 40}, {160, 160}}, look::kGo},
        {"BrakeButton", "STOP", {Anchor::BottomRight, {-220, 40}, {140, 140}}, look::kStop},
        {"JumpButton", "JUMP", {Anchor::BottomRight, {-110, 220}, {130, 110}}, look::kAction},
        {"ForwardButton", ">>", {Anchor::BottomLeft, {380, 40}, {110, 90}}, look::kQuiet},
        {"ReverseButton", "<<", {Anchor::BottomLeft, {380, 150}, {110, 90}}, look::kQuiet},
        {"Pause", "II", {Anchor::TopRight, {-24, -20}, {88, 88}}, look::kQuiet},
        {"Restart", "R", {Anchor::TopRight, {-124, -20}, {88, 88}}, look::kQuiet},
    }};
    return table;
}

sl::Button& createDrivingButton(sl::Engine& engine, sl::GameObject& parent, int k, std::string name) {
    const DrivingButton& spec = buttons()[static_cast<size_t>(k)];
    sl::Button& button = sl::ui::createButton(engine, parent, std::move(name), spec.label, spec.box, look::kWhite);
    if (auto* face = button.gameObject().getComponent<sl::Image>()) {
        face->setTexture(sl::makeGradientTexture(4, 32, shade(spec.colour, 1.12f), shade(spec.colour, 0.82f)));
    }
    return button;
}

void applyOpacity(sl::GameObject& button, float t) {
    if (auto* face = button.getComponent<sl::Image>()) face->setColor(sl::Vec4(1.0f, 1.0f, 1.0f, t));
    if (sl::GameObject* label = button.findChild("Label")) {
        if (auto* word = label->getComponent<sl::Text>()) {
            sl::Vec4 colour = word->color();
            colour.a = t;
            word->setColor(colour);
        }
    }
}

void applySize(sl::GameObject& button, float v) { button.transform().setLocalScale(sl::Vec3(v, v, kDepthScale)); }

}  // namespace ControlLayout
