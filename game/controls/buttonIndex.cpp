/*
 * Switches sliders and highlights on and off so that they follow the pressed button. Press and
 * release each do half: the press clears everything and shows two sliders, the release adds the
 * highlight.
 */
#include "game/controls/buttonIndex.h"

#include "engine/core/GameObject.h"

namespace {

void setActive(sl::GameObject* object, bool active) {
    if (object) object->setActive(active);
}

sl::GameObject* highlightOf(sl::GameObject* button) {
    return button && button->childCount() > 0 ? button->child(0) : nullptr;
}

}  // namespace

void buttonIndex::brakedown(int number) {
    // Recorded before the range check, so an index out of range is still kept in i and leaves
    // nothing shown.
    i = number;
    deselect();
    if (number < 0 || number >= kButtonCount) return;
    setActive(AlphaSliders[number], true);
    setActive(ScaleSliders[number], true);
}

void buttonIndex::brakeUp() { setActive(highlightOf(&gameObject()), true); }

void buttonIndex::deselect() {
    for (sl::GameObject* slider : AlphaSliders) setActive(slider, false);
    for (sl::GameObject* slider : ScaleSliders) setActive(slider, false);
    for (sl::GameObject* button : Buttons) setActive(highlightOf(button), false);
}

void buttonIndex::onPointerPress(const sl::PointerEventData&) { brakedown(number); }

void buttonIndex::onPointerRelease(const sl::PointerEventData&) { brakeUp(); }
