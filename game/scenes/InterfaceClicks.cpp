/*
 * Adds one click source to a canvas and wraps the press handler of the buttons found under it, so
 * the click plays before the handler that was already there; with no sound library the canvas is
 * left as it was.
 */
#include "game/scenes/InterfaceClicks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/content/sounds/SoundLibrary.h"

namespace scenes {

void addClickSounds(sl::Engine& engine, sl::GameObject& canvas) {
    auto* library = engine.findSystem<sounds::SoundLibrary>();
    if (!library) return;
    auto& click = canvas.addComponent<sl::AudioSource>();
    click.setClip(library->clip(sounds::SoundId::InterfaceClick));
    click.setPlayOnEnable(false);
    click.setCategory(sl::AudioCategory::UI);
    sl::WeakRef<sl::AudioSource> source(click);
    for (sl::Button* button : canvas.getComponentsInChildren<sl::Button>(true)) {
        // Call this after the buttons have their handlers, since a later assignment to onPress
        // would drop the click, and once per canvas, since a second call would wrap again and play
        // two.
        auto previous = std::move(button->onPress);
        button->onPress = [source, previous] {
            if (sl::AudioSource* s = source.get()) s->play();
            if (previous) previous();
        };
    }
}

}  // namespace scenes
