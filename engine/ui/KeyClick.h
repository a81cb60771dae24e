// Lets keys and the gamepad work an element that only takes pointers (a
// picture that turns when touched, say): as a widget it takes the focus like
// any other, and Submit (return, the gamepad's A) sends a click at the
// element's centre to the element's own click handlers, exactly as a tap there
// would reach them. A pointer still reaches those handlers itself.
#pragma once

#include "engine/ui/Selectable.h"

namespace sl {

class KeyClick : public Selectable {
public:
    void submit() override;
};

}  // namespace sl
