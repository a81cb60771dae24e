// Base of everything an interface element draws (Image, Text). A graphic draws
// its element's box each frame in hierarchy order, later siblings on top.
// `color` is the element's own colour; `tint` is a multiplier owned by the widget
// on the same element (a button's pressed or disabled look), so code that sets
// the colour never fights the widget's state. Raycast targets take pointer
// events even when fully transparent: an invisible button still works.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace sl {

class Canvas;
class FontLibrary;
class Overlay;

// What a graphic needs to draw itself this frame.
struct DrawContext {
    Overlay& overlay;
    FontLibrary& fonts;
    const Canvas& canvas;
    const Placement& placement;  // the element's local space on the canvas
    Rect windowRect;             // the element's box in window pixels
};

class Graphic : public Behaviour {
public:
    Vec4 color() const { return color_; }
    void setColor(Vec4 color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    Vec4 tint() const { return tint_; }
    void setTint(Vec4 tint) { tint_ = tint; }
    Vec4 drawColor() const { return color_ * tint_; }

    virtual void draw(const DrawContext& context) = 0;

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    bool raycastTarget_;
};

}  // namespace sl
