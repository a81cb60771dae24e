// Synthesised sounds kept on disk between runs, as 16-bit PCM under their recipe
// key (one file per sound: "<name>-<key>.pcm16"), so a start-up reads samples
// instead of making them. A cache is only ever a shortcut: a missing, short,
// damaged or foreign file reads as absent (one log line when it was there) and
// the caller makes the sound again; a cache that cannot be written is skipped.
//
// File: a 40-byte header (magic, layout version, rate, recipe key, frame count,
// checksum of the samples), then the samples, little-endian. Writes go to a
// temporary file renamed into place, so a reader sees a whole file or none, even
// with two games running; a file left half-written by a crash fails its checksum.
// Safe to use from several threads: it keeps no state but the directory.
#pragma once

#include "engine/audio/ClipStream.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace sounds {

class SoundCache {
public:
    // An empty directory keeps nothing: every load misses, every store is skipped.
    explicit SoundCache(std::filesystem::path directory);

    bool enabled() const { return !directory_.empty(); }
    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path pathFor(std::string_view name, std::uint64_t key) const;

    // The whole sound, checked; nullopt when absent or damaged.
    std::optional<std::vector<std::int16_t>> load(std::string_view name, std::uint64_t key, int sampleRate) const;
    // The sound checked once and then read in pieces while it plays (music); null
    // when absent, damaged or not `frameCount` frames long.
    std::shared_ptr<const sl::ClipStream> openStream(std::string_view name, std::uint64_t key, int sampleRate,
                                                     std::size_t frameCount) const;
    // Writes the sound and removes the files of its older recipes; false (one log
    // line per cache) when it could not be written.
    bool store(std::string_view name, std::uint64_t key, int sampleRate, std::span<const std::int16_t> samples) const;

private:
    std::filesystem::path directory_;
    mutable std::atomic<bool> warnedUnwritable_{false};
};

// $XDG_CACHE_HOME/stuntline/audio, or ~/.cache/stuntline/audio; empty when
// neither can be found (then nothing is cached).
std::filesystem::path defaultSoundCacheDirectory();

}  // namespace sounds
