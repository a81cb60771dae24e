#include "game/controls/buttonAlpha.h"

#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "game/controls/ControlLayout.h"
#include "game/controls/StoredButtonLayout.h"

bool buttonAlpha::served() const { return volume && btn && j >= 0 && j < ControlLayout::kButtons; }

void buttonAlpha::start() {
    if (!served()) return;
    alpha = volume->value();
    if (const auto stored = StoredButtonLayout::opacity(sl::storedSettings(engine()), j)) {
        volume->setValue(*stored);
        ControlLayout::applyOpacity(*btn, volume->value());
    }
}

void buttonAlpha::update() {
    if (!served()) return;
    alpha = volume->value();
    ControlLayout::applyOpacity(*btn, alpha);
    sl::Prefs& prefs = sl::storedSettings(engine());
    const StoredButtonKeys keys = ControlLayout::storedKeys(j);
    const sl::Prefs::Batch together = prefs.batch();  // the value and its flag
    StoredButtonLayout::store(prefs, keys.opacity, alpha);
    StoredButtonLayout::store(prefs, keys.opacityFlag, 1.0f);
}

void buttonAlpha::showSceneValue() {
    if (!volume) return;
    volume->setValue(ControlLayout::kSceneOpacity);
    alpha = volume->value();
}
