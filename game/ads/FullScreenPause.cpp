/*
 * Freezes the game by setting the engine's time scale to 0 and keeps the old value in
 * resumeScale_, whose presence is also the active flag. begin() saves and stops, hold() catches
 * scales set in between, and end() restores the latest.
 */
#include "game/ads/FullScreenPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace ads {

namespace {

// The game below neither hears its keys and gamepad nor is heard.
void holdDevices(sl::Engine& engine, bool held) {
    if (auto* input = engine.findSystem<sl::Input>()) input->setHeldForCover(held);
    if (auto* audio = engine.findSystem<sl::AudioSystem>()) audio->setMuted(held);
}

}  // namespace

void FullScreenPause::begin(sl::Engine& engine) {
    if (active()) return;
    if (auto* ui = engine.findSystem<sl::UiSystem>()) {
        sl::EventSystem& events = ui->events();
        for (int id : events.pointersDown()) events.cancelPointer(id);
        events.setFocus(nullptr, false);
    }
    resumeScale_ = engine.time().timeScale;
    engine.time().timeScale = 0.0f;
    holdDevices(engine, true);
}

void FullScreenPause::hold(sl::Engine& engine) {
    if (!active()) return;
    float& scale = engine.time().timeScale;
    if (scale != 0.0f) {
        resumeScale_ = scale;
        scale = 0.0f;
    }
}

void FullScreenPause::end(sl::Engine& engine) {
    if (!active()) return;
    // Picks up a scale set since the last hold(): if the game wrote 0.5 after that, 0.5 is
    // restored, not the older value.
    hold(engine);
    engine.time().timeScale = *resumeScale_;
    resumeScale_.reset();
    holdDevices(engine, false);
}

}  // namespace ads
