#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"

#include <algorithm>

namespace sl {

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(*this) {}

UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(Vec2 pixels) {
    if (pixels.x < 1.0f || pixels.y < 1.0f || pixels == screen_) return;
    screen_ = pixels;
    // Element boxes in window pixels read the canvas's size, laid out or not.
    for (const WeakRef<Canvas>& c : canvases_) {
        if (Canvas* canvas = c.get()) canvas->setScreenSize(screen_);
    }
}

Vec2 UiSystem::canvasToWindow(Vec2 canvasPoint) const {
    const float s = canvasScale();
    return {canvasPoint.x * s, screen_.y - canvasPoint.y * s};
}

Vec2 UiSystem::windowToCanvas(Vec2 windowPoint) const {
    const float s = canvasScale();
    return {windowPoint.x / s, (screen_.y - windowPoint.y) / s};
}

void UiSystem::beginFrame(Engine& /*engine*/) {
    events_.runQueuedPointers();
    routeDeviceInput();
}

void UiSystem::render(Engine& /*engine*/) {
    overlay_.clear();
    overlay_.size = screen_;
    Renderer* renderer = engine_.findSystem<Renderer>();
    // Nothing is drawn: the layout waits for a pointer, a key or a script that needs it.
    if (!renderer && !drawWithoutRenderer_) return;
    buildOverlay(overlay_);
    // The renderer draws after this system's render and clears its overlay once drawn.
    if (renderer) {
        Overlay& target = renderer->overlay();
        for (const OverlayQuad& quad : overlay_.quads()) target.add(quad);
    }
}

void UiSystem::sceneUnloaded(Engine& /*engine*/) {
    elements_.clear();
    events_.reset();
    std::erase_if(canvases_, [](const WeakRef<Canvas>& c) { return !c; });
}

void UiSystem::addCanvas(Canvas& canvas) {
    canvas.setScreenSize(screen_);
    if (canvas.firstShownRank() == 0) canvas.setFirstShownRank(nextCanvasRank_++);
    for (const WeakRef<Canvas>& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const WeakRef<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::findCanvasesOnce() {
    // Canvases enabled before this system was added never registered themselves.
    if (searchedCanvases_) return;
    searchedCanvases_ = true;
    for (Canvas* c : engine_.findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled()) addCanvas(*c);
    }
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() {
    findCanvasesOnce();
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const WeakRef<Canvas>& c : canvases_) {
        Canvas* canvas = c.get();
        if (!canvas || !canvas->isActiveAndEnabled() || canvas->gameObject().destroyQueued()) continue;
        canvas->setScreenSize(screen_);
        out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder()
                                                : a->firstShownRank() < b->firstShownRank();
    });
    return out;
}

const std::vector<UiElement>& UiSystem::layout() {
    layoutCanvases(canvasesInDrawOrder(), elements_);
    return elements_;
}

GameObject* UiSystem::raycast(Vec2 windowPoint) { return raycastElements(layout(), windowPoint); }

void UiSystem::buildOverlay(Overlay& overlay) {
    layout();
    drawElements(elements_, overlay, fonts_, events_.focusFrameVisible() ? events_.focused() : nullptr);
}

void UiSystem::routeDeviceInput() {
    const Input* input = engine_.findSystem<Input>();
    if (!input) return;
    setScreenSize(input->screenSize());
    if (input->focusLost()) {
        // Fingers and buttons are let go without clicking what was under them.
        for (const Pointer& p : input->pointers()) events_.cancelPointer(p.id);
    } else {
        for (const Pointer& p : input->pointers()) events_.processPointer(p.id, p.phase, p.position);
    }
    // A device pointer that vanished without an end must not leave a control held.
    for (int id : events_.pointersDown()) {
        if (id < EventSystem::kFirstScriptedPointer && !input->pointer(id)) events_.cancelPointer(id);
    }

    // Menus without a mouse: arrows or d-pad move, return or A activates, escape or B backs out.
    struct KeyCommand {
        const char* key;
        const char* button;
        NavCommand command;
    };
    static constexpr KeyCommand kKeys[] = {
        {"up", "dpup", NavCommand::Up},          {"down", "dpdown", NavCommand::Down},
        {"left", "dpleft", NavCommand::Left},    {"right", "dpright", NavCommand::Right},
        {"return", "a", NavCommand::Submit},     {"escape", "b", NavCommand::Cancel},
    };
    // Under a cover only its own controls are reachable, and backing out is its
    // to answer, not the game's below.
    for (const KeyCommand& k : kKeys) {
        if (input->keyDownThroughCover(k.key) || input->gamepadButtonDownThroughCover(k.button)) {
            if (k.command == NavCommand::Cancel && input->heldForCover()) {
                if (events_.onCoverCancel) events_.onCoverCancel();
                continue;
            }
            events_.processNavigation(k.command);
        }
    }
    if (input->keyDownThroughCover("tab")) {
        const bool back = input->keyThroughCover("left shift") || input->keyThroughCover("right shift");
        events_.processNavigation(back ? NavCommand::Previous : NavCommand::Next);
    }
}

}  // namespace sl
