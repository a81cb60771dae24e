/*
 * Polls keys and gamepad actions each frame, compares them with held_ and calls a Gameplay handler
 * once per change. Pause, resume and restart come first because they must work while paused.
 */
#include "game/riding/DrivingInputRelay.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/riding/Gameplay.h"

namespace {

// Calls `down` or `up` when the held state of an action changes.
void relay(Gameplay& g, bool now, bool& was, void (Gameplay::*down)(), void (Gameplay::*up)()) {
    if (now == was) return;
    was = now;
    (g.*(now ? down : up))();
}

}  // namespace

void DrivingInputRelay::update() {
    auto* input = engine().findSystem<sl::Input>();
    if (!input || !gameplay) return;
    using A = sl::DrivingAction;
    Gameplay& g = *gameplay;
    // Read once, so a focus loss and Escape in the same frame both ask for "Pause" instead of
    // pausing and resuming.
    const bool pausedNow = time().timeScale < 0.5f;

    if (input->focusLost() && !pausedNow) g.GamePlayButtons("Pause");
    if (input->keyDown("escape") || input->actionDown(A::Pause)) {
        g.GamePlayButtons(pausedNow ? "Resume" : "Pause");
    }
    if (input->keyDown("r") || input->actionDown(A::Restart)) g.GamePlayButtons("Restart");
    // held_ is left alone during a pause, so a key let go meanwhile is relayed as a release in the
    // first update after it.
    if (pausedNow) return;

    // Both sources are merged before the comparison: letting go of the key while the gamepad still
    // holds the action sends no release.
    relay(g, input->key("up") || input->actionHeld(A::Throttle), held_.throttle, &Gameplay::RaceDown, &Gameplay::RaceUp);
    relay(g, input->key("down") || input->actionHeld(A::Brake), held_.brake, &Gameplay::BrakeDown, &Gameplay::BrakeUp);
    relay(g, input->key("left") || input->actionHeld(A::LeanBack), held_.leanBack, &Gameplay::LeftDown, &Gameplay::LeftUp);
    relay(g, input->key("right") || input->actionHeld(A::LeanForward), held_.leanForward, &Gameplay::RightDown,
          &Gameplay::RightUp);
    relay(g, input->key("e") || input->actionHeld(A::Forward), held_.forward, &Gameplay::ForwardDown, &Gameplay::ForwardUp);
    relay(g, input->key("q") || input->actionHeld(A::Reverse), held_.reverse, &Gameplay::BackDown, &Gameplay::BackUp);
    if (input->keyDown("space") || input->actionDown(A::Jump)) g.JumpClick();
}

