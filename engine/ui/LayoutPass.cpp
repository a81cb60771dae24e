#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace sl {

namespace {

// The frame around the focused widget: white, to stand out on the warm buttons
// and the dark panels alike, a little wider than the widget and as round.
constexpr Vec4 kFocusColour{1.0f, 1.0f, 1.0f, 0.95f};
constexpr float kFocusMargin = 6.0f;  // canvas units on every side
// A widget fainter than this is a see-through hit box over what is drawn
// elsewhere (a puzzle tile's slab): its frame is a ring, so that stays in view.
constexpr float kSeeThrough = 0.5f;
constexpr float kRing = 6.0f;  // canvas units: the ring's width

// The frame as four bars just outside `r` (window pixels), `width` thick.
void ring(Overlay& overlay, const Rect& r, float width) {
    const Rect bars[4] = {{{r.min.x - width, r.min.y - width}, {r.max.x + width, r.min.y}},
                          {{r.min.x - width, r.max.y}, {r.max.x + width, r.max.y + width}},
                          {{r.min.x - width, r.min.y}, {r.min.x, r.max.y}},
                          {{r.max.x, r.min.y}, {r.max.x + width, r.max.y}}};
    for (const Rect& bar : bars) {
        OverlayQuad quad;
        quad.min = bar.min;
        quad.max = bar.max;
        quad.color = kFocusColour;
        overlay.add(quad);
    }
}

RectTransform* rectOf(const GameObject& object) {
    // Builders add the RectTransform first, so this usually stops at once.
    for (const auto& component : object.components()) {
        if (auto* r = dynamic_cast<RectTransform*>(component.get())) return r;
    }
    return nullptr;
}

// Treats a disabled or inactive component like an absent one, so callers only test for null.
template <class T>
T* enabledOnly(T* component) {
    return component && component->isActiveAndEnabled() ? component : nullptr;
}

// Visits the object, then its children in order, handing each child the placement computed here.
// An object without a RectTransform passes its parent's placement on unchanged.
void walk(GameObject& object, const Placement& parent, Canvas& canvas, bool isRoot, std::vector<UiElement>& out) {
    RectTransform* rect = rectOf(object);
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    if (rect) {
        const ElementParts& parts = rect->parts();
        // The root is exempt because it holds the very canvas being walked.
        if (parts.canvas && !isRoot) return;  // drawn as a canvas of its own
        graphic = enabledOnly(parts.graphic.get());
        selectable = enabledOnly(parts.selectable.get());
    } else {
        if (!isRoot && object.getComponent<Canvas>()) return;
        graphic = enabledOnly(object.getComponent<Graphic>());
        selectable = enabledOnly(object.getComponent<Selectable>());
    }
    const Placement placement = rect ? rect->layoutIn(parent) : parent;
    // A plain container gets no entry, but its children are still visited.
    if (graphic || selectable) {
        out.push_back({&object, &canvas, placement, canvas.canvasToWindow(placement.canvasRect()), graphic, selectable});
    }
    for (const Transform* child : object.transform().children()) {
        GameObject& c = child->gameObject();
        // Skipping a child drops its whole subtree from drawing and from pointer hits.
        if (c.activeSelf() && !c.destroyQueued()) walk(c, placement, canvas, false, out);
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
        // The root starts from the canvas rectangle with no offset and unit scale.
        walk(root, {canvas->rect(), Vec2(0.0f), Vec2(1.0f)}, *canvas, true, out);
    }
}

// Only graphics can be hit. A selectable without one is reached through a descendant's graphic,
// which hitBelongsTo() can trace back to it.
GameObject* raycastElements(const std::vector<UiElement>& elements, Vec2 windowPoint) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (it->graphic && it->graphic->raycastTarget() && it->windowRect.contains(windowPoint)) return it->object;
    }
    return nullptr;
}

// Climbs from the hit object through its parents, so a label inside a button counts as the button.
// A null hit belongs to nothing.
bool hitBelongsTo(const GameObject* hit, const GameObject* element) {
    for (; hit; hit = hit->parent()) {
        if (hit == element) return true;
    }
    return false;
}

void drawElements(const std::vector<UiElement>& elements, Overlay& overlay, FontLibrary& fonts,
                  const Selectable* focusFrame) {
    for (const UiElement& e : elements) {
        if (focusFrame && e.selectable == focusFrame && e.graphic && e.graphic->drawColor().a < kSeeThrough) {
            ring(overlay, e.windowRect, kRing * e.canvas->scaleFactor());
        } else if (focusFrame && e.selectable == focusFrame) {
            const float s = e.canvas->scaleFactor();
            OverlayQuad frame;
            const Rect r = e.windowRect.expanded(kFocusMargin * s);
            frame.min = r.min;
            frame.max = r.max;
            frame.color = kFocusColour;
            const auto* image = dynamic_cast<const Image*>(e.graphic);
            const Vec2 scale = glm::abs(e.placement.scale);
            frame.cornerRadius = ((image ? image->cornerRadius() * std::min(scale.x, scale.y) : 0.0f) + kFocusMargin) * s;
            overlay.add(frame);
        }
        if (e.graphic) e.graphic->draw({overlay, fonts, *e.canvas, e.placement, e.windowRect});
    }
}

}  // namespace sl
