/*
 * Picks the rate for the next frame from the window's visibility, the pause state and the number
 * of frames since the last input. It expects one call per frame, since each call adds to that
 * count.
 */
#include "app/runner/FrameRate.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"

namespace sl::app {

bool FrameRate::inputSeen(Engine& engine) {
    const Input* input = engine.findSystem<Input>();
    if (!input) return false;
    const Vec2 mouse = input->mousePosition();
    const bool moved = mouse.x != lastMouseX_ || mouse.y != lastMouseY_;
    lastMouseX_ = mouse.x;
    lastMouseY_ = mouse.y;
    return moved || input->anyKey() || !input->pointers().empty() || input->mouseWheel() != Vec2(0.0f);
}

double FrameRate::next(Engine& engine, const Window& window) {
    // Updated before the early returns, so the count and the stored mouse position stay current
    // while the window is hidden.
    sinceInput_ = inputSeen(engine) ? 0 : sinceInput_ + 1;
    if (!window.visible()) return FramePacer::kIdleFramesPerSecond;
    const Platform* platform = engine.findSystem<Platform>();
    if (platform && platform->paused() && sinceInput_ >= kActiveFramesAfterInput) {
        return FramePacer::kIdleFramesPerSecond;
    }
    return display_;
}

}  // namespace sl::app
