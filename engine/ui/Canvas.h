// The root of one interface layer drawn over the 3D view. Everything under the
// canvas object is laid out in canvas units: the reference resolution is
// 1280 x 720, and the canvas is scaled so that the whole reference area fits
// the window: by height on a window as wide as 16:9 or wider (720 units tall,
// window width / scale wide), by width on a narrower one (1280 units wide and
// taller than 720). So every layout made for 1280 x 720 fits every window shape,
// anchored pieces spread to the edges, and a canvas position means the same
// place on every window of one shape. Canvas space has its origin at the
// bottom-left corner, y up; window pixels start top-left, y down.
//
// A canvas sits on a root object whose transform stays at the origin with unit
// scale (the layout pins it there), so the world position of an element is its
// canvas position. Canvases draw in sortOrder (higher on top); equal orders draw
// in the order they were first shown.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cstdint>

namespace sl {

class Canvas : public Behaviour {
public:
    static constexpr Vec2 kReferenceResolution{1280.0f, 720.0f};

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order) { sortOrder_ = order; }
    // Keys and gamepad reach this canvas's widgets (off for a riding HUD, whose keys drive).
    bool navigable() const { return navigable_; }
    void setNavigable(bool navigable) { navigable_ = navigable; }

    // Window size in pixels this canvas is drawn into; kept up to date by the UiSystem.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 pixels);

    // Window pixels per canvas unit on a window of `pixels`: the smaller of
    // height / 720 and width / 1280.
    static float scaleFor(Vec2 pixels) {
        return std::min(pixels.y / kReferenceResolution.y, pixels.x / kReferenceResolution.x);
    }
    float scaleFactor() const { return scaleFor(screenSize_); }
    // Size of the whole canvas in canvas units: at least 1280 x 720, the rest as the window's shape allows.
    Vec2 size() const { return screenSize_ / scaleFactor(); }
    Rect rect() const { return {Vec2(0.0f), size()}; }

    Vec2 canvasToWindow(Vec2 canvasPoint) const;
    Vec2 windowToCanvas(Vec2 windowPoint) const;
    Rect canvasToWindow(const Rect& canvasRect) const;

    void onEnable() override;
    void onDisable() override;

    // Tie-breaker among equal sort orders; assigned by the UiSystem when first shown.
    std::uint64_t firstShownRank() const { return firstShownRank_; }
    void setFirstShownRank(std::uint64_t rank) { firstShownRank_ = rank; }

private:
    int sortOrder_ = 0;
    bool navigable_ = true;
    Vec2 screenSize_ = kReferenceResolution;
    std::uint64_t firstShownRank_ = 0;
};

}  // namespace sl
