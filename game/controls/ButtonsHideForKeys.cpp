#include "game/controls/ButtonsHideForKeys.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace {

// The keys that ride the bike (as the riding scene reads them) and the gamepad's driving actions.
bool drivingKeyPressed(const sl::Input& input) {
    // Most frames nothing is held at all (a touch ride, the autopilot).
    if (!input.anyKey() && !input.gamepadConnected()) return false;
    for (const char* key : {"up", "down", "left", "right", "space", "e", "q"}) {
        if (input.keyDown(key)) return true;
    }
    using A = sl::DrivingAction;
    for (A action : {A::Throttle, A::Brake, A::LeanBack, A::LeanForward, A::Jump, A::Forward, A::Reverse}) {
        if (input.actionDown(action)) return true;
    }
    return false;
}

bool touched(sl::Engine& engine, const sl::Input& input) {
    for (const sl::Pointer& p : input.pointers()) {
        if (p.phase == sl::PointerPhase::Began) return true;
    }
    // Presses that reach the interface without the input system (scripts) count too.
    auto* ui = engine.findSystem<sl::UiSystem>();
    return ui && !ui->events().pointersDown().empty();
}

}  // namespace

void ButtonsHideForKeys::lateUpdate() {
    const auto* input = engine().findSystem<sl::Input>();
    if (!input) return;
    if (touched(engine(), *input)) {
        if (faded_) show();
    } else if (drivingKeyPressed(*input) && !faded_) {
        fade();
    }
}

void ButtonsHideForKeys::fade() {
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (!buttons[k]) continue;
        const auto* face = buttons[k]->getComponent<sl::Image>();
        opacity_[k] = face ? face->color().a : ControlLayout::kSceneOpacity;
        ControlLayout::applyOpacity(*buttons[k], 0.0f);
    }
    faded_ = true;
}

void ButtonsHideForKeys::show() {
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (buttons[k]) ControlLayout::applyOpacity(*buttons[k], opacity_[k]);
    }
    faded_ = false;
}
