// The game's sounds and music, synthesised on first use and kept as clips for
// the rest of the program. One library per program: the app adds it to the
// engine as a system (so it outlives every scene load) and scene builders find it
// with engine.findSystem<sounds::SoundLibrary>().
//
// Effects are made at 44100 Hz, music at 22050 Hz. A music track takes about a
// tenth of a second or so to make the first time; prepare() lets a loading moment
// pay that cost instead of the first frame that plays it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/System.h"
#include "game/content/sounds/SoundId.h"

#include <array>
#include <string_view>

namespace sounds {

class SoundLibrary : public sl::System {
public:
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    // The clip, made now if this is its first request. Never null.
    sl::AudioClipPtr clip(SoundId id);
    // By name ("engineLoop", "menuMusic", ...); nullptr, with one log line, for an
    // unknown name.
    sl::AudioClipPtr clip(std::string_view name);
    // Makes the clip ahead of its first use.
    void prepare(SoundId id) { clip(id); }
    bool isMade(SoundId id) const { return cache_[static_cast<std::size_t>(id)] != nullptr; }

private:
    std::array<sl::AudioClipPtr, kSoundCount> cache_;
};

}  // namespace sounds
