// One drawn or interactive element as the last layout pass found it: where its
// box lies and what it carries. A frame's elements are kept in draw order,
// bottom first, so the last element containing a point is the topmost there.
// The pointers are valid until the hierarchy changes (the next pass).
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace sl {

class Canvas;
class GameObject;
class Graphic;
class Selectable;

struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Placement placement;
    Rect windowRect;
    Graphic* graphic = nullptr;        // the element's graphic (one per element), if enabled
    Selectable* selectable = nullptr;  // a widget on the element, if enabled
};

}  // namespace sl
