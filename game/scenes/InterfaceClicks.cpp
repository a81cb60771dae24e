/*
 * Gives a canvas one audio source and wraps the onPress of the buttons under it, so the click
 * sounds before the button's own handler runs.
 */
#include "game/scenes/InterfaceClicks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace scenes {

// Call this once, after the handlers are set: a handler assigned later replaces the wrapper, and a
// second call doubles the click.
void addClickSounds(sl::GameObject& canvas, const Services& services) {
    if (!services.sounds) return;
    auto& click = canvas.addComponent<sl::AudioSource>();
    click.setClip(services.clip(sounds::SoundId::InterfaceClick));
    click.setPlayOnEnable(false);
    click.setCategory(sl::AudioCategory::UI);
    sl::WeakRef<sl::AudioSource> source(click);
    for (sl::Button* button : canvas.getComponentsInChildren<sl::Button>(true)) {
        auto previous = std::move(button->onPress);
        button->onPress = [source, previous] {
            if (sl::AudioSource* s = source.get()) s->play();
            if (previous) previous();
        };
    }
}

}  // namespace scenes
