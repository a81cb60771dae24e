/*
 * Converts between canvas units and window pixels, and registers the canvas with the UiSystem
 * while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace sl {

void Canvas::setScreenSize(Vec2 pixels) {
    // A minimised window reports zero; keep the last usable size so nothing divides by zero.
    if (pixels.x >= 1.0f && pixels.y >= 1.0f) screenSize_ = pixels;
}

Vec2 Canvas::canvasToWindow(Vec2 canvasPoint) const {
    const float s = scaleFactor();
    // In a 1920 x 1080 window the scale is 1.5, so canvas (100, 100) becomes window (150, 930).
    return {canvasPoint.x * s, screenSize_.y - canvasPoint.y * s};
}

Vec2 Canvas::windowToCanvas(Vec2 windowPoint) const {
    const float s = scaleFactor();
    return {windowPoint.x / s, (screenSize_.y - windowPoint.y) / s};
}

Rect Canvas::canvasToWindow(const Rect& canvasRect) const {
    // Flipping y turns the canvas minimum into the larger window y, so the corners need sorting
    // again.
    return Rect::fromCorners(canvasToWindow(canvasRect.min), canvasToWindow(canvasRect.max));
}

void Canvas::onEnable() {
    if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace sl
