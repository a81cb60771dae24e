/*
 * Turns anchors, pivot, size and offset into a box, and keeps the Transform's local x and y on the
 * pivot. A box is computed either on demand, by climbing to the parent's placement, or in layout,
 * from a placement handed down; both routes share the same arithmetic. The pivot last written to
 * the Transform is remembered, so a later difference reads as a move made from outside and counts
 * towards the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace sl {

namespace {

// Fractions of a box with y up. setAnchor uses the result both as the point in the parent and as
// the element's pivot, so TopRight with no offset puts the two top right corners together.
Vec2 presetPoint(Anchor preset) {
    switch (preset) {
        case Anchor::TopLeft: return {0.0f, 1.0f};
        case Anchor::Top: return {0.5f, 1.0f};
        case Anchor::TopRight: return {1.0f, 1.0f};
        case Anchor::Left: return {0.0f, 0.5f};
        case Anchor::Centre: return {0.5f, 0.5f};
        case Anchor::Right: return {1.0f, 0.5f};
        case Anchor::BottomLeft: return {0.0f, 0.0f};
        case Anchor::Bottom: return {0.5f, 0.0f};
        case Anchor::BottomRight: return {1.0f, 0.0f};
        case Anchor::Stretch: return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

// A parent scaled to zero on an axis collapses its children there; dividing by a
// tiny number instead keeps the arithmetic finite.
Vec2 nonZero(Vec2 scale) {
    constexpr float kTiny = 1e-6f;
    for (int i = 0; i < 2; ++i) {
        // The sign survives, so a mirrored parent stays mirrored: -1e-7 becomes -1e-6, while 0
        // becomes +1e-6.
        if (std::abs(scale[i]) < kTiny) scale[i] = scale[i] < 0.0f ? -kTiny : kTiny;
    }
    return scale;
}

}  // namespace

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    const Vec2 anchored = effectiveAnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    anchored_ = anchored;
    commit();
}

void RectTransform::setPivot(Vec2 pivot) {
    anchored_ = effectiveAnchoredPosition();
    pivot_ = pivot;
    commit();
}

void RectTransform::setAnchor(Anchor preset) {
    anchored_ = effectiveAnchoredPosition();
    if (preset == Anchor::Stretch) {
        anchorMin_ = Vec2(0.0f);
        anchorMax_ = Vec2(1.0f);
    } else {
        anchorMin_ = anchorMax_ = presetPoint(preset);
    }
    pivot_ = presetPoint(preset);
    commit();
}

void RectTransform::setSize(Vec2 size) {
    anchored_ = effectiveAnchoredPosition();
    size_ = size;
    commit();
}

Vec2 RectTransform::anchoredPosition() const { return effectiveAnchoredPosition(); }

void RectTransform::setAnchoredPosition(Vec2 position) {
    anchored_ = position;
    written_ = false;  // the new value wins over any unsynced Transform move
    commit();
}

Vec2 RectTransform::effectiveAnchoredPosition() const {
    if (!written_) return anchored_;
    const Vec3& local = transform().localPosition();
    // Anchored at 10 with the pivot written at 60, a Transform since moved to 75 gives 10 + (75 -
    // 60) = 25.
    return anchored_ + (Vec2(local.x, local.y) - lastWritten_);
}

Rect RectTransform::rect() const { return placement().localRect; }

std::array<Vec2, 4> RectTransform::canvasCorners() const {
    const Rect r = canvasRect();
    return {Vec2(r.min.x, r.min.y), Vec2(r.min.x, r.max.y), Vec2(r.max.x, r.max.y), Vec2(r.max.x, r.min.y)};
}

Rect RectTransform::windowRect() const {
    const Rect r = canvasRect();
    if (const Canvas* c = canvas()) return c->canvasToWindow(r);
    // Outside a canvas: the reference screen, one pixel per unit.
    const float h = Canvas::kReferenceResolution.y;
    // Flipping y makes the bottom edge the larger value, so fromCorners has to sort the corners
    // again.
    return Rect::fromCorners({r.min.x, h - r.min.y}, {r.max.x, h - r.max.y});
}

void RectTransform::setCanvasPosition(Vec2 canvasPoint) {
    const Placement parent = placementFor(gameObject().parent());
    const Vec2 pivotTarget = (canvasPoint - parent.origin) / nonZero(parent.scale);
    // Solves pivotInParent for the offset. With the parent's origin at 100 and scale 2, canvas x
    // 160 is 30 in the parent's space; if the anchors alone put the pivot at 10, the offset is 20.
    anchored_ = pivotTarget - pivotInParent(parent, Vec2(0.0f));
    // Drops a pending Transform move, which commit would otherwise add to the position just asked
    // for.
    written_ = false;
    commit();
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Placement RectTransform::placement() const {
    return placeIn(placementFor(gameObject().parent()), effectiveAnchoredPosition());
}

Placement RectTransform::layoutIn(const Placement& parent) {
    // Must come before writeTransform, which resets lastWritten_ and so erases the difference that
    // records an outside move.
    anchored_ = effectiveAnchoredPosition();
    const Vec2 pivotPos = pivotInParent(parent, anchored_);
    writeTransform(pivotPos);
    return placeIn(parent, anchored_);
}

Vec2 RectTransform::pivotInParent(const Placement& parent, Vec2 anchored) const {
    const Rect& p = parent.localRect;
    const Vec2 spanMin = p.min + p.size() * anchorMin_;
    const Vec2 spanMax = p.min + p.size() * anchorMax_;
    // For a parent running from -100 to 100, anchors 0.25 and 0.75 span -50 to 50; pivot 0.5 and
    // offset 5 then give 5. With a point anchor both ends coincide and the pivot drops out.
    return glm::mix(spanMin, spanMax, pivot_) + anchored;
}

Placement RectTransform::placeIn(const Placement& parent, Vec2 anchored) const {
    const Rect& p = parent.localRect;
    const Vec2 span = p.size() * (anchorMax_ - anchorMin_);
    const Vec2 size = span + size_;
    const Vec2 pivotPos = pivotInParent(parent, anchored);
    Placement out;
    // The pivot is the local origin: size 200 with pivot 0.25 runs from -50 to 150. This element's
    // own scale stays out of the rect and goes into out.scale, which its children inherit.
    out.localRect = {-size * pivot_, size * (Vec2(1.0f) - pivot_)};
    out.origin = parent.toCanvas(pivotPos);
    const Vec3& scale = transform().localScale();
    out.scale = parent.scale * Vec2(scale.x, scale.y);
    return out;
}

void RectTransform::commit() {
    anchored_ = effectiveAnchoredPosition();
    writeTransform(pivotInParent(placementFor(gameObject().parent()), anchored_));
}

void RectTransform::writeTransform(Vec2 pivotPos) {
    // Read first so that z is written back unchanged; layout owns only x and y.
    Vec3 local = transform().localPosition();
    local.x = pivotPos.x;
    local.y = pivotPos.y;
    transform().setLocalPosition(local);
    lastWritten_ = pivotPos;
    written_ = true;
}

const ElementParts& RectTransform::parts() const {
    // Adding a component always changes the last entry, removing one the count.
    const auto& components = gameObject().components();
    const Behaviour* last = components.empty() ? nullptr : components.back().get();
    if (components.size() == partsComponentCount_ && last == partsLastComponent_) return parts_;
    parts_ = {};
    for (const auto& c : components) {
        Behaviour* b = c.get();
        if (b == this) continue;
        // Once the slot is filled, a further graphic falls through to the tests below.
        if (!parts_.graphic) {
            if (auto* g = dynamic_cast<Graphic*>(b)) {
                parts_.graphic = g;
                continue;
            }
        }
        if (!parts_.selectable) {
            if (auto* sel = dynamic_cast<Selectable*>(b)) {
                parts_.selectable = sel;
                continue;
            }
        }
        if (dynamic_cast<Canvas*>(b)) parts_.canvas = true;
    }
    partsComponentCount_ = components.size();
    partsLastComponent_ = last;
    return parts_;
}

// The search starts at the object itself. RectTransform is tested before Canvas, so it decides
// where an object has both; an object with neither is passed over and its own Transform plays no
// part.
Placement RectTransform::placementFor(const GameObject* object) {
    for (; object; object = object->parent()) {
        if (const auto* rt = object->getComponent<RectTransform>()) return rt->placement();
        if (const auto* canvas = object->getComponent<Canvas>()) return {canvas->rect(), Vec2(0.0f), Vec2(1.0f)};
    }
    return {{Vec2(0.0f), Canvas::kReferenceResolution}, Vec2(0.0f), Vec2(1.0f)};
}

}  // namespace sl
