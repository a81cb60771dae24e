// The per-frame walk over the canvases: lays out every active element (writing
// its Transform), lists the elements in draw order, finds the topmost raycast
// target under a point, and turns the list into overlay quads. Canvases are
// walked in draw order; within one, the hierarchy depth first, parents before
// children, earlier siblings before later ones. A canvas inside another canvas's
// hierarchy is not walked with it: it is drawn as a canvas of its own.
#pragma once

#include "engine/ui/UiElement.h"

#include <vector>

namespace sl {

class Canvas;
class FontLibrary;
class Overlay;
class Selectable;

// `canvases` in draw order; each canvas's screen size must be current.
void layoutCanvases(const std::vector<Canvas*>& canvases, std::vector<UiElement>& out);

// The element object under a window point that takes pointers, or nullptr.
GameObject* raycastElements(const std::vector<UiElement>& elements, Vec2 windowPoint);
// A hit on the element itself or on anything inside it (its label, its icon).
bool hitBelongsTo(const GameObject* hit, const GameObject* element);

// Appends the elements' quads; `focusFrame` gets a highlight drawn behind it.
void drawElements(const std::vector<UiElement>& elements, Overlay& overlay, FontLibrary& fonts,
                  const Selectable* focusFrame);

}  // namespace sl
