/*
 * Makes each sound's clip on first request and keeps it for later ones. Effects are loaded from
 * the cache, or synthesised and stored, before the call returns. Music missing from the cache gets
 * a clip at once over a pending stream, while the worker renders the song, stores it and publishes
 * the real stream. For both, the recipe key decides whether a cached file still fits.
 */
#include "game/content/sounds/SoundLibrary.h"

#include "engine/audio/Pcm16.h"
#include "engine/core/Log.h"
#include "game/content/sounds/ChimeSounds.h"
#include "game/content/sounds/ClickSounds.h"
#include "game/content/sounds/CrowdSounds.h"
#include "game/content/sounds/ImpactSounds.h"
#include "game/content/sounds/MotorSound.h"
#include "game/content/sounds/MusicRenderer.h"
#include "game/content/sounds/PendingStream.h"
#include "game/content/sounds/SoundRecipe.h"
#include "game/content/sounds/Songs.h"

#include <string>

namespace sounds {

namespace {

Song songFor(SoundId id) {
    switch (id) {
        case SoundId::RideMusic1: return throttleSong();
        case SoundId::RideMusic2: return pixelJumpSong();
        case SoundId::RideMusic3: return duskYardSong();
        // Stands for MenuMusic; callers pass music ids only.
        default: return menuThemeSong();
    }
}

Samples synthesiseEffect(SoundId id) {
    constexpr int rate = SoundLibrary::kEffectRate;
    switch (id) {
        case SoundId::EngineLoop: return synthEngineLoop(rate);
        case SoundId::BoneCrack: return synthBoneCrack(rate);
        case SoundId::Hit: return synthHit(rate);
        case SoundId::CrowdOoh: return synthCrowdOoh(rate);
        case SoundId::CrowdCheering: return synthCrowdCheering(rate);
        case SoundId::CoinPickup: return synthCoinPickup(rate);
        case SoundId::CheckpointChime: return synthCheckpointChime(rate);
        case SoundId::InterfaceClick: return synthInterfaceClick(rate);
        case SoundId::TileClick: return synthTileClick(rate);
        case SoundId::CountdownBeep: return synthCountdownBeep(rate);
        case SoundId::CountdownFinalBeep: return synthCountdownFinalBeep(rate);
        // Music is listed instead of using a default, so compilers can warn when a new id has no
        // case.
        case SoundId::RideMusic1:
        case SoundId::RideMusic2:
        case SoundId::RideMusic3:
        case SoundId::MenuMusic: break;
    }
    return {};
}

}  // namespace

SoundLibrary::SoundLibrary() : SoundLibrary(defaultSoundCacheDirectory()) {}

SoundLibrary::SoundLibrary(std::filesystem::path cacheDirectory) : cache_(std::move(cacheDirectory)) {}

sl::AudioClipPtr SoundLibrary::clip(SoundId id) {
    // A reference to the slot, so the assignment below fills the library's own entry.
    sl::AudioClipPtr& made = clips_[static_cast<std::size_t>(id)];
    if (!made) made = isMusic(id) ? makeMusic(id) : makeEffect(id);
    return made;
}

sl::AudioClipPtr SoundLibrary::clip(std::string_view name) {
    if (const auto id = soundByName(name)) return clip(*id);
    sl::logWarn("no sound named '{}' in the sound library", name);
    return nullptr;
}

// Only looks and never starts the making: a sound not yet asked for is simply not ready.
bool SoundLibrary::isReady(SoundId id) const {
    const sl::AudioClipPtr& made = clips_[static_cast<std::size_t>(id)];
    if (!made) return false;
    const sl::ClipStream* stream = made->stream();
    // A clip without a stream has nothing to wait for.
    return !stream || stream->ready();
}

sl::AudioClipPtr SoundLibrary::makeEffect(SoundId id) {
    const std::string name(soundName(id));
    const std::uint64_t key = recipeKey(id, kEffectRate, nullptr);
    std::atomic<Origin>& origin = origins_[static_cast<std::size_t>(id)];
    if (auto samples = cache_.load(name, key, kEffectRate)) {
        origin = Origin::FromCache;
        return sl::AudioClip::fromInt16(name, kEffectRate, std::move(*samples));
    }
    std::vector<std::int16_t> samples = sl::toPcm16(synthesiseEffect(id));
    // The result is ignored, as the samples in memory serve this run either way.
    cache_.store(name, key, kEffectRate, samples);
    origin = Origin::Synthesised;
    return sl::AudioClip::fromInt16(name, kEffectRate, std::move(samples));
}

sl::AudioClipPtr SoundLibrary::makeMusic(SoundId id) {
    const std::string name(soundName(id));
    // Built even when the cache will hit, because both the key and the frame count come from the
    // song.
    Song song = songFor(id);
    for (const std::string& problem : song.errors) sl::logWarn("music: {}", problem);
    const std::uint64_t key = recipeKey(id, kMusicRate, &song);
    // The clip needs its length now, before anything has been rendered.
    const std::size_t frames = songFrameCount(song, kMusicRate);
    std::atomic<Origin>& origin = origins_[static_cast<std::size_t>(id)];
    if (auto stream = cache_.openStream(name, key, kMusicRate, frames)) {
        origin = Origin::FromCache;
        return sl::AudioClip::streamed(name, kMusicRate, frames, std::move(stream));
    }
    auto pending = std::make_shared<PendingStream>();
    // The job uses `this` and an element of `origins_`, so the library must outlive it. The
    // pending stream is shared with the clip returned below.
    worker_.post([this, name, key, song = std::move(song), pending, &origin] {
        std::vector<std::int16_t> samples = sl::toPcm16(renderSong(song, kMusicRate));
        std::shared_ptr<const sl::ClipStream> made;
        // Once stored, the music plays from its file and the rendered samples can be freed; if
        // storing or reopening fails, they are kept in memory instead.
        if (cache_.store(name, key, kMusicRate, samples)) made = cache_.openStream(name, key, kMusicRate, samples.size());
        if (!made) made = std::make_shared<sl::SampleBufferStream>(std::move(samples));
        // Set before publishing, so the origin is already recorded when the stream is handed over.
        origin = Origin::Synthesised;
        pending->publish(std::move(made));
    });
    return sl::AudioClip::streamed(name, kMusicRate, frames, std::move(pending));
}

}  // namespace sounds
