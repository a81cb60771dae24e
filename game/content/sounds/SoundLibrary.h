// The game's sounds and music, made on first use and kept for the rest of the
// program. One library per program: the app owns it, for longer than the
// engine, and hands it to the scene builders (scenes::Services).
//
// Effects are made at 44100 Hz and held in memory; music is made at 22050 Hz and
// streamed, never held whole. Everything is kept as 16-bit PCM, and on disk in a
// SoundCache under its recipe, so a later start reads what an earlier one made:
// the same samples, bit for bit, as making them afresh. What the cache lacks is
// made: an effect at once (from under a millisecond to about 0.1 s for the
// crowd), a music track on a background thread (0.1 to 0.2 s): its clip is
// returned at once and is heard from its start as soon as it is made, so no
// frame waits for it. Destroying the library waits for a track being made.
#pragma once

#include "engine/audio/AudioClip.h"
#include "game/content/sounds/BackgroundWorker.h"
#include "game/content/sounds/SoundCache.h"
#include "game/content/sounds/SoundId.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <string_view>

namespace sounds {

class SoundLibrary {
public:
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    enum class Origin { NotMade, FromCache, Synthesised };

    // Kept in the user's cache directory (defaultSoundCacheDirectory()).
    SoundLibrary();
    // Kept in `cacheDirectory`; an empty path keeps nothing on disk.
    explicit SoundLibrary(std::filesystem::path cacheDirectory);
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;
    ~SoundLibrary() = default;

    // The clip, made now if this is its first request (music: its stream, which
    // may still be being made). Never null.
    sl::AudioClipPtr clip(SoundId id);
    // By name ("engineLoop", "menuMusic", ...); nullptr, with one log line, for an
    // unknown name.
    sl::AudioClipPtr clip(std::string_view name);
    // Makes the clip ahead of its first use.
    void prepare(SoundId id) { clip(id); }
    bool isMade(SoundId id) const { return clips_[static_cast<std::size_t>(id)] != nullptr; }
    // Whether its samples can be heard yet (music made in the background may not be).
    bool isReady(SoundId id) const;
    // Where its samples came from; a music track being made is still NotMade.
    Origin origin(SoundId id) const { return origins_[static_cast<std::size_t>(id)].load(); }
    // Returns once the music asked for so far is made (tests, benchmarks).
    void finishBackgroundWork() { worker_.waitUntilIdle(); }

    const SoundCache& cache() const { return cache_; }

private:
    sl::AudioClipPtr makeEffect(SoundId id);
    sl::AudioClipPtr makeMusic(SoundId id);

    SoundCache cache_;
    std::array<sl::AudioClipPtr, kSoundCount> clips_;
    std::array<std::atomic<Origin>, kSoundCount> origins_{};
    BackgroundWorker worker_;  // last: its jobs use the members above
};

}  // namespace sounds
