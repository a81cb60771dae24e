/*
 * Hands ButtonSetting the size reader, the scaling function, both keys and the scene's value.
 */
#include "game/controls/buttonScale.h"

#include "game/controls/StoredButtonLayout.h"

buttonScale::buttonScale()
    : ButtonSetting({&StoredButtonLayout::size, &ControlLayout::applySize, &StoredButtonKeys::size,
                     &StoredButtonKeys::sizeFlag, ControlLayout::kSceneSize}) {}
