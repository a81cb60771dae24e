/*
 * Carries one slider's value to its button and to the store through the pointers in look_, so
 * opacity and size share this code. Without a slider, a button and an index in range, start and
 * update do nothing.
 */
#include "game/controls/ButtonSetting.h"

#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "game/controls/StoredButtonLayout.h"

bool ButtonSetting::served() const { return volume && btn && j >= 0 && j < ControlLayout::kButtons; }

void ButtonSetting::start() {
    if (!served()) return;
    alpha = volume->value();
    if (const auto stored = look_.stored(sl::storedSettings(engine()), j)) {
        volume->setValue(*stored);
        look_.apply(*btn, volume->value());
    }
}

void ButtonSetting::update() {
    if (!served()) return;
    alpha = volume->value();
    look_.apply(*btn, alpha);
    sl::Prefs& prefs = sl::storedSettings(engine());
    const StoredButtonKeys keys = ControlLayout::storedKeys(j);
    const sl::Prefs::Batch together = prefs.batch();  // the value and its flag
    StoredButtonLayout::store(prefs, keys.*look_.value, alpha);
    StoredButtonLayout::store(prefs, keys.*look_.flag, 1.0f);
}

// The slider must be hidden by then: its next update would store this value with the flag set.
void ButtonSetting::showSceneValue() {
    if (!volume) return;
    volume->setValue(look_.sceneValue);
    alpha = volume->value();
}
