/*
 * Keeps no state of its own: toggle() changes the stored setting and show() reads it back, so the
 * label follows what is stored.
 */
#include "game/ghost/GhostSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"

void GhostSwitch::onEnable() { show(); }

void GhostSwitch::toggle() {
    sl::Prefs& prefs = sl::storedSettings(engine());
    // Values other than 1 count as on, so a press stores 1.
    keys::GhostsOff.set(prefs, keys::GhostsOff.get(prefs) == 1 ? 0 : 1);
    show();
}

void GhostSwitch::show() {
    const bool off = keys::GhostsOff.get(sl::storedSettings(engine())) == 1;
    if (auto* label = gameObject().getComponentInChildren<sl::Text>(true)) label->setText(off ? "GHOST: OFF" : "GHOST: ON");
}
