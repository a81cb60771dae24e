/*
 * Builds one click event for the element, lists the enabled click handlers on the same object,
 * then calls them in component order.
 */
#include "engine/ui/KeyClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace sl {

void KeyClick::submit() {
    if (!usable()) return;
    PointerEventData click;
    click.pointerId = -1;  // no pointer: a key
    if (const auto* rect = gameObject().getComponent<RectTransform>()) {
        click.canvasPosition = rect->canvasRect().centre();
        // Equal positions, so a handler comparing them sees no travel; without a RectTransform all
        // positions stay at zero.
        click.position = click.pressPosition = rect->windowRect().centre();
    }
    click.pressed = &gameObject();
    // Taken first: a handler may add or remove components.
    std::vector<WeakRef<Behaviour>> handlers;
    for (const auto& c : gameObject().components()) {
        if (c.get() != this && c->isActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get())) {
            handlers.emplace_back(c.get());
        }
    }
    for (const WeakRef<Behaviour>& h : handlers) {
        // Checked again because an earlier handler may have removed or disabled this one; the cast
        // cannot give null, since only objects that passed it were listed.
        if (Behaviour* b = h.get(); b && b->isActiveAndEnabled()) dynamic_cast<PointerClickHandler*>(b)->onPointerClick(click);
    }
}

}  // namespace sl
