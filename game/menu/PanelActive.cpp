/*
 * Passes its own enabling and disabling on to the linked object, if set.
 */
#include "game/menu/PanelActive.h"

#include "engine/core/GameObject.h"

void PanelActive::onEnable() {
    if (Menu) Menu->setActive(true);
}

void PanelActive::onDisable() {
    if (Menu) Menu->setActive(false);
}
