// The interface layer as an engine system. Each frame:
//   beginFrame (after the input system's): window size, then queued scripted
//     pointers, then live pointers and menu keys are routed to the elements;
//   render: every active canvas is laid out and drawn into the overlay, which
//     the renderer draws over the 3D view.
// Without a renderer (headless runs, tests) layout and events work the same and
// the quads stay in this system's own overlay, readable through lastOverlay().
// Layout runs whenever something needs the boxes: each draw, each pointer
// routed or hit test (raycast), each navigation key. A headless run that draws
// nothing therefore lays out only when a pointer, a key or a script acts.
// It owns the fonts and the event system; canvases register themselves while
// enabled.
#pragma once

#include "engine/core/System.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiElement.h"

#include <cstdint>
#include <vector>

namespace sl {

class Engine;

class UiSystem : public System {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void beginFrame(Engine& engine) override;
    void render(Engine& engine) override;
    void sceneUnloaded(Engine& engine) override;

    // Window size in pixels; taken from the input system when there is one.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 pixels);
    // Window pixels per canvas unit.
    float canvasScale() const { return Canvas::scaleFor(screen_); }
    Vec2 canvasToWindow(Vec2 canvasPoint) const;
    Vec2 windowToCanvas(Vec2 windowPoint) const;

    EventSystem& events() { return events_; }
    FontLibrary& fonts() { return fonts_; }
    Engine& engine() const { return engine_; }

    // Lays out every canvas now; the elements in draw order, bottom first.
    const std::vector<UiElement>& layout();
    // The elements found by the last layout.
    const std::vector<UiElement>& elements() const { return elements_; }
    // The topmost object under a window point that takes pointers (lays out first).
    GameObject* raycast(Vec2 windowPoint);
    // Lays out and appends this frame's quads to `overlay`.
    void buildOverlay(Overlay& overlay);
    // The quads of the last render.
    const Overlay& lastOverlay() const { return overlay_; }
    // Whether render() builds quads when no renderer will draw them (on by
    // default, for tests that read lastOverlay(); headless game runs turn it
    // off and skip the layout and the glyphs nobody sees).
    void setDrawWithoutRenderer(bool draw) { drawWithoutRenderer_ = draw; }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    bool drawWithoutRenderer_ = true;
    void findCanvasesOnce();
    std::vector<Canvas*> canvasesInDrawOrder();
    void routeDeviceInput();

    Engine& engine_;
    Vec2 screen_{1280.0f, 720.0f};
    FontLibrary fonts_;
    EventSystem events_;
    Overlay overlay_;
    std::vector<WeakRef<Canvas>> canvases_;
    std::uint64_t nextCanvasRank_ = 1;
    bool searchedCanvases_ = false;
    std::vector<UiElement> elements_;
};

}  // namespace sl
