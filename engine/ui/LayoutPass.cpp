#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace sl {

namespace {

// The frame around the focused widget: warm, bright and a little wider than it.
constexpr Vec4 kFocusColour{1.0f, 0.78f, 0.16f, 0.95f};
constexpr float kFocusMargin = 6.0f;   // canvas units on every side
constexpr float kFocusRadius = 14.0f;  // canvas units

void walk(GameObject& object, const Placement& parent, Canvas& canvas, std::vector<UiElement>& out) {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    for (const auto& component : object.components()) {
        Behaviour* c = component.get();
        if (!rect) {
            if (auto* r = dynamic_cast<RectTransform*>(c)) {
                rect = r;
                continue;
            }
        }
        if (!graphic) {
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (g->isActiveAndEnabled()) graphic = g;
                continue;
            }
        }
        if (!selectable) {
            if (auto* s = dynamic_cast<Selectable*>(c); s && s->isActiveAndEnabled()) selectable = s;
        }
    }
    const Placement placement = rect ? rect->layoutIn(parent) : parent;
    if (graphic || selectable) {
        out.push_back({&object, &canvas, placement, canvas.canvasToWindow(placement.canvasRect()), graphic, selectable});
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        if (!c.activeSelf() || c.destroyQueued() || c.getComponent<Canvas>()) continue;
        walk(c, placement, canvas, out);
    }
}

}  // namespace

void layoutCanvases(const std::vector<Canvas*>& canvases, std::vector<UiElement>& out) {
    out.clear();
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (!root.parent()) {
            // Pinned so that an element's world position is its canvas position.
            root.transform().setLocalPosition(Vec3(0.0f));
            root.transform().setLocalScale(Vec3(1.0f));
        }
        walk(root, {canvas->rect(), Vec2(0.0f), Vec2(1.0f)}, *canvas, out);
    }
}

GameObject* raycastElements(const std::vector<UiElement>& elements, Vec2 windowPoint) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->graphic && it->graphic->raycastTarget() && it->windowRect.contains(windowPoint)) return it->object;
    }
    return nullptr;
}

void drawElements(const std::vector<UiElement>& elements, Overlay& overlay, FontLibrary& fonts,
                  const Selectable* focusFrame) {
    for (const UiElement& e : elements) {
        if (focusFrame && e.selectable == focusFrame) {
            const float s = e.canvas->scaleFactor();
            OverlayQuad frame;
            const Rect r = e.windowRect.expanded(kFocusMargin * s);
            frame.min = r.min;
            frame.max = r.max;
            frame.color = kFocusColour;
            frame.cornerRadius = kFocusRadius * s;
            overlay.add(frame);
        }
        if (e.graphic) e.graphic->draw({overlay, fonts, *e.canvas, e.placement, e.windowRect});
    }
}

}  // namespace sl
