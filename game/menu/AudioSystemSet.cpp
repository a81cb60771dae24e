/*
 * Reads the three flags once at start and passes each stored volume to the sources of its kind,
 * skipping null ones. A volume stored later does not reach them through this component until a new
 * start.
 */
#include "game/menu/AudioSystemSet.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "game/state/Keys.h"

namespace {

void setVolume(sl::AudioSource* source, float volume) {
    if (source) source->setVolume(volume);
}

}  // namespace

void AudioSystemSet::start() {
    const sl::Prefs& prefs = sl::storedSettings(engine());
    // The exact comparison works because AudioSystem stores 1.0f itself, which a float holds
    // without rounding.
    const bool music = keys::Music00.get(prefs) == 1.0f;
    const bool sound = keys::Sound00.get(prefs) == 1.0f;
    const bool interface = keys::UISound00.get(prefs) == 1.0f;
    // The further sources are touched only with Gameplay set, while the three single ones below
    // are handled either way.
    if (Gameplay) {
        if (sound) {
            for (sl::AudioSource* source : SoundClipS) setVolume(source, keys::Sound.get(prefs));
        }
        if (music) {
            for (sl::AudioSource* source : MusicClipS) setVolume(source, keys::Music.get(prefs));
        }
    }
    if (music) setVolume(MusicClip, keys::Music.get(prefs));
    if (sound) setVolume(SoundClip, keys::Sound.get(prefs));
    if (interface) setVolume(UISoundClip, keys::UISound.get(prefs));
}
