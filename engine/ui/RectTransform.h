// The box of an interface element, relative to its parent's box. Anchors pick a
// point or a span of the parent (0..1 on each axis), the pivot is the point of
// this box that sits at the anchor plus anchoredPosition, and `size` is added to
// the anchor span: with a point anchor (min == max) it is simply the size.
// The GameObject's Transform localScale (x, y) scales the box about its pivot
// and everything inside it; rotation is not used by interface layout.
//
// Invariant after every change and every layout pass: the Transform's local
// x, y hold the pivot in the parent's space, so transform().position() is the
// pivot in canvas units. Code may move an element through the Transform
// (setPosition / setLocalPosition): the move is taken into anchoredPosition,
// and the element stays where it was put even when the window is resized.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Rect.h"

#include <array>

namespace sl {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

// Anchor and pivot presets: a point anchor at a corner, an edge's middle or the
// centre of the parent, or Stretch to fill the parent.
enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight, Stretch };

// Where a box's local space lies on the canvas: its local rect, the canvas
// position of its local origin (its pivot) and the scale from local to canvas units.
struct Placement {
    Rect localRect;
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};

    Vec2 toCanvas(Vec2 local) const { return origin + scale * local; }
    Rect canvasRect() const { return Rect::fromCorners(toCanvas(localRect.min), toCanvas(localRect.max)); }
};

// The components of an element that layout and drawing need, found once and
// looked up again whenever the object's component list changes.
struct ElementParts {
    WeakRef<Graphic> graphic;        // the first graphic
    WeakRef<Selectable> selectable;  // the first widget
    bool canvas = false;             // the element starts a canvas of its own
};

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchors(Vec2 min, Vec2 max);
    void setAnchorMin(Vec2 min) { setAnchors(min, anchorMax_); }
    void setAnchorMax(Vec2 max) { setAnchors(anchorMin_, max); }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot);
    // Sets anchors and pivot together (see Anchor).
    void setAnchor(Anchor preset);

    // Canvas units added to the anchor span; the box size for point anchors.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    // Canvas units from the anchor point to the pivot, in the parent's space.
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);

    // The box around the pivot in this element's own space (before its scale).
    Rect rect() const;
    // The box on the canvas, all scales applied.
    Rect canvasRect() const { return placement().canvasRect(); }
    // Corners on the canvas: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> canvasCorners() const;
    Rect windowRect() const;
    // The pivot on the canvas (what transform().position() reads after layout).
    Vec2 canvasPosition() const { return placement().origin; }
    void setCanvasPosition(Vec2 canvasPoint);

    // The canvas this element is drawn on, or nullptr outside any canvas.
    Canvas* canvas() const;

    // Where this element's local space lies, computed from the parents up.
    Placement placement() const;
    // Layout pass: places this element in its parent's placement, writes the
    // Transform and returns this element's placement for its children.
    Placement layoutIn(const Placement& parent);

    void awake() override { commit(); }

    const ElementParts& parts() const;

    // The placement children of `object` are laid out in: its RectTransform's,
    // the canvas for a canvas object, the parent's for a plain grouping object.
    static Placement placementFor(const GameObject* object);

private:
    Vec2 effectiveAnchoredPosition() const;
    Placement placeIn(const Placement& parent, Vec2 anchored) const;
    Vec2 pivotInParent(const Placement& parent, Vec2 anchored) const;
    void commit();
    void writeTransform(Vec2 pivotInParent);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 size_{100.0f};
    Vec2 anchored_{0.0f};
    // The pivot last written to the Transform; a difference is a move made through the Transform.
    Vec2 lastWritten_{0.0f};
    bool written_ = false;

    mutable ElementParts parts_;
    mutable size_t partsComponentCount_ = 0;
    mutable const Behaviour* partsLastComponent_ = nullptr;
};

}  // namespace sl
