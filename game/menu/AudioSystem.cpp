/*
 * Ties three volume sliders to their stored settings and to the menu's sources. One table, rebuilt
 * from the component's fields on each call, serves both directions: start copies stored values
 * into the sliders, and update copies the slider chosen through Button back out.
 */
#include "game/menu/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Slider.h"
#include "game/state/Keys.h"

#include <array>

namespace {

// One volume: its slider, its source, its stored value and flag.
struct Volume {
    sl::Slider* slider;
    sl::AudioSource* source;
    const FloatKey& value;
    const FloatKey& flag;
    const char* name;
};

std::array<Volume, 3> volumesOf(const AudioSystem& a) {
    // The order must match the numbers given to Button: update reads entry S - 1, so 2 picks
    // Sound.
    return {{{a.Music, a.MusicClip, keys::Music, keys::Music00, "Music"},
             {a.Sound, a.SoundClip, keys::Sound, keys::Sound00, "Sound"},
             {a.UISound, a.UISoundClip, keys::UISound, keys::UISound00, "UISound"}}};
}

}  // namespace

void AudioSystem::Button(int i) { S = i; }

void AudioSystem::start() {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    for (const Volume& v : volumesOf(*this)) {
        if (!v.slider) {
            sl::logWarn("AudioSystem: the {} slider is not set up in the scene", v.name);
            // A missing slider costs only its own volume; the others still load.
            continue;
        }
        if (v.flag.get(prefs) == 1.0f) v.slider->setValue(v.value.get(prefs));
    }
}

void AudioSystem::update() {
    if (S < 1 || S > 3) return;
    const Volume v = volumesOf(*this)[static_cast<std::size_t>(S - 1)];
    if (!v.slider) return;
    volumessss = v.slider->value();
    sl::Prefs& prefs = sl::storedSettings(engine());
    const sl::Prefs::Batch together = prefs.batch();  // the volume and its flag
    v.value.set(prefs, volumessss);
    // start ignores the stored value unless this flag is exactly 1.
    v.flag.set(prefs, 1.0f);
    if (v.source) v.source->setVolume(volumessss);
}
