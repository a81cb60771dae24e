/*
 * Moves button places between the editor's canvas and the stored settings. start applies what is
 * stored, update writes back the places of buttons that move, and ResetLayout clears the flags and
 * then undoes the same looks on screen. Every array here runs by the one button index, so buttons,
 * sliders and stored keys must keep the same order.
 */
#include "game/controls/buttonset.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/StoredButtonLayout.h"
#include "game/controls/buttonAlpha.h"
#include "game/controls/buttonIndex.h"
#include "game/controls/buttonScale.h"
#include "game/controls/mousedrag.h"

void buttonset::start() {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    for (int k = 0; k < kButtonCount; ++k) {
        if (!buttons[k]) continue;
        if (const auto place = StoredButtonLayout::position(prefs, k)) StoredButtonLayout::placeOnCanvas(*buttons[k], *place);
        // The editor opens showing the whole stored look, not only the places.
        if (const auto t = StoredButtonLayout::opacity(prefs, k)) ControlLayout::applyOpacity(*buttons[k], *t);
        if (const auto v = StoredButtonLayout::size(prefs, k)) ControlLayout::applySize(*buttons[k], *v);
    }
}

void buttonset::update() {
    if (move && selectionInRange()) storePosition(buttonIndexStatics::i);
    for (int k = 0; k < kButtonCount; ++k) {
        if (!buttons[k]) continue;
        // takeMoved clears its mark as it answers, so it is asked once per button and frame. The
        // selected button may just have been stored above; the second call finds equal values and
        // writes nothing.
        if (auto* drag = buttons[k]->getComponent<mousedrag>(); drag && drag->takeMoved()) storePosition(k);
    }
}

bool buttonset::selectionInRange() const { return buttonIndexStatics::i >= 0 && buttonIndexStatics::i < kButtonCount; }

void buttonset::storePosition(int k) {
    if (!buttons[k]) return;
    sl::Prefs& prefs = sl::storedSettings(engine());
    // The pivot on the canvas as laid out now (the transforms of a hidden editor lag behind).
    sl::Vec3 p = buttons[k]->transform().position();
    if (const auto* rect = buttons[k]->getComponent<sl::RectTransform>()) {
        const sl::Vec2 pivot = rect->canvasPosition();
        p.x = pivot.x;
        p.y = pivot.y;
    }
    const StoredButtonKeys keys = ControlLayout::storedKeys(k);
    const sl::Prefs::Batch together = prefs.batch();  // the place and its flag
    StoredButtonLayout::store(prefs, keys.x, p.x);
    StoredButtonLayout::store(prefs, keys.y, p.y);
    StoredButtonLayout::store(prefs, keys.z, p.z);
    StoredButtonLayout::store(prefs, keys.positionFlag, 1.0f);
}

void buttonset::ResetLayout() {
    sl::Prefs& prefs = sl::storedSettings(engine());
    {
        // Only the flags change: the old numbers stay under their keys, but the readers ignore
        // them while the flag is not 1. The inner block ends the batch before any button is
        // touched.
        const sl::Prefs::Batch reset = prefs.batch();  // every button at once
        for (int k = 0; k < kButtonCount; ++k) {
            const StoredButtonKeys keys = ControlLayout::storedKeys(k);
            keys.positionFlag.set(prefs, 0.0f);
            keys.opacityFlag.set(prefs, 0.0f);
            keys.sizeFlag.set(prefs, 0.0f);
        }
    }
    for (int k = 0; k < kButtonCount; ++k) {
        sl::GameObject* button = buttons[k];
        if (!button) continue;
        if (auto* index = button->getComponent<buttonIndex>()) {
            // Sliders are hidden before they take the scene's value, since a slider still updating
            // would store it and set the flag again.
            index->deselect();
            if (auto* alpha = index->AlphaSliders[k] ? index->AlphaSliders[k]->getComponent<buttonAlpha>() : nullptr) {
                alpha->showSceneValue();
            }
            if (auto* scale = index->ScaleSliders[k] ? index->ScaleSliders[k]->getComponent<buttonScale>() : nullptr) {
                scale->showSceneValue();
            }
        }
        // The answer is dropped on purpose: a move left pending would make the next update store
        // this button's place and undo the reset.
        if (auto* drag = button->getComponent<mousedrag>()) drag->takeMoved();
        if (auto* rect = button->getComponent<sl::RectTransform>()) {
            rect->setAnchoredPosition(ControlLayout::buttons()[static_cast<size_t>(k)].box.position);
        }
        ControlLayout::applyOpacity(*button, ControlLayout::kSceneOpacity);
        button->transform().setLocalScale(sl::Vec3(1.0f));
    }
}
