/*
 * Hands ButtonSetting the opacity reader, the fading function, both keys and the scene's value.
 */
#include "game/controls/buttonAlpha.h"

#include "game/controls/StoredButtonLayout.h"

buttonAlpha::buttonAlpha()
    : ButtonSetting({&StoredButtonLayout::opacity, &ControlLayout::applyOpacity, &StoredButtonKeys::opacity,
                     &StoredButtonKeys::opacityFlag, ControlLayout::kSceneOpacity}) {}
