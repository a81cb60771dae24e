// A headless engine with the interface system and a window size, for the
// interface tests: frames at 60 Hz and pointer helpers in canvas units.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

#include <memory>

namespace sl::test {

struct UiScene {
    explicit UiScene(Vec2 screen = {1280.0f, 720.0f}) : ui(engine.addSystem(std::make_unique<UiSystem>(engine))) {
        ui.setScreenSize(screen);
    }

    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) engine.frame(1.0f / 60.0f);
    }
    // Pointer events at canvas positions, routed at once.
    void pointer(int id, PointerPhase phase, Vec2 canvasPoint) {
        ui.events().processPointer(id, phase, ui.canvasToWindow(canvasPoint));
    }
    void tap(int id, Vec2 canvasPoint) {
        pointer(id, PointerPhase::Began, canvasPoint);
        pointer(id, PointerPhase::Ended, canvasPoint);
    }
    static Vec2 centreOf(const GameObject& object) {
        return object.getComponent<RectTransform>()->canvasRect().centre();
    }

    Engine engine;
    UiSystem& ui;
};

}  // namespace sl::test
