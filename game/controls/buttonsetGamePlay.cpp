/*
 * Lays the stored opacity, size and position over the driving buttons in three passes, run from
 * awake. The three apply methods share one shape: read the stored value, leave the button as built
 * when there is none, then check the link and apply it.
 */
#include "game/controls/buttonsetGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Image.h"
#include "game/controls/StoredButtonLayout.h"

void buttonsetGamePlay::awake() {
    for (int k = 0; k < kButtonCount; ++k) applyTransparency(k);
    for (int k = 0; k < kButtonCount; ++k) applySize(k);
    // Position goes last, so a button already has its final size when placeOnCanvas sets it on the
    // screen.
    for (int k = 0; k < kButtonCount; ++k) applyPosition(k);
}

void buttonsetGamePlay::applyTransparency(int k) {
    const auto stored = StoredButtonLayout::opacity(sl::storedSettings(engine()), k);
    if (!stored) return;
    alphavalue[k] = *stored;
    // The value is recorded before this check, so alphavalue holds the stored opacity even for a
    // button that cannot show it. With nothing stored, a missing button goes unreported.
    if (!btn[k] || !btn[k]->getComponent<sl::Image>()) {
        sl::logWarn("buttonsetGamePlay: driving button {} has no image; its stored transparency is not shown", k);
        return;
    }
    ControlLayout::applyOpacity(*btn[k], alphavalue[k]);
}

void buttonsetGamePlay::applySize(int k) {
    const auto stored = StoredButtonLayout::size(sl::storedSettings(engine()), k);
    if (!stored) return;
    scalevalue[k] = *stored;
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    ControlLayout::applySize(*btn[k], scalevalue[k]);
}

void buttonsetGamePlay::applyPosition(int k) {
    const auto stored = StoredButtonLayout::position(sl::storedSettings(engine()), k);
    if (!stored) return;
    if (!btn[k]) {
        sl::logWarn("buttonsetGamePlay: driving button {} is not set up in the scene", k);
        return;
    }
    StoredButtonLayout::placeOnCanvas(*btn[k], *stored);
}
