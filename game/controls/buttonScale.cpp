#include "game/controls/buttonScale.h"

#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "game/controls/ControlLayout.h"
#include "game/controls/StoredButtonLayout.h"

bool buttonScale::served() const { return volume && btn && j >= 0 && j < ControlLayout::kButtons; }

void buttonScale::start() {
    if (!served()) return;
    alpha = volume->value();
    if (const auto stored = StoredButtonLayout::size(sl::storedSettings(engine()), j)) {
        volume->setValue(*stored);
        ControlLayout::applySize(*btn, volume->value());
    }
}

void buttonScale::update() {
    if (!served()) return;
    alpha = volume->value();
    ControlLayout::applySize(*btn, alpha);
    sl::Prefs& prefs = sl::storedSettings(engine());
    const StoredButtonKeys keys = ControlLayout::storedKeys(j);
    const sl::Prefs::Batch together = prefs.batch();  // the value and its flag
    StoredButtonLayout::store(prefs, keys.size, alpha);
    StoredButtonLayout::store(prefs, keys.sizeFlag, 1.0f);
}

void buttonScale::showSceneValue() {
    if (!volume) return;
    volume->setValue(ControlLayout::kSceneSize);
    alpha = volume->value();
}
