#include "game/content/sounds/SoundLibrary.h"

#include "engine/core/Log.h"
#include "game/content/sounds/ChimeSounds.h"
#include "game/content/sounds/ClickSounds.h"
#include "game/content/sounds/CrowdSounds.h"
#include "game/content/sounds/ImpactSounds.h"
#include "game/content/sounds/MotorSound.h"
#include "game/content/sounds/MusicRenderer.h"
#include "game/content/sounds/Songs.h"

#include <string>

namespace sounds {

namespace {

Song songFor(SoundId id) {
    switch (id) {
        case SoundId::RideMusic1: return throttleSong();
        case SoundId::RideMusic2: return pixelJumpSong();
        case SoundId::RideMusic3: return duskYardSong();
        default: return menuThemeSong();
    }
}

Samples synthesise(SoundId id) {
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
        case SoundId::RideMusic1:
        case SoundId::RideMusic2:
        case SoundId::RideMusic3:
        case SoundId::MenuMusic: break;
    }
    const Song song = songFor(id);
    for (const std::string& problem : song.errors) sl::logWarn("music: {}", problem);
    return renderSong(song, SoundLibrary::kMusicRate);
}

}  // namespace

sl::AudioClipPtr SoundLibrary::clip(SoundId id) {
    sl::AudioClipPtr& cached = cache_[static_cast<std::size_t>(id)];
    if (!cached) {
        const int rate = isMusic(id) ? kMusicRate : kEffectRate;
        cached = sl::AudioClip::fromFloats(std::string(soundName(id)), rate, synthesise(id));
    }
    return cached;
}

sl::AudioClipPtr SoundLibrary::clip(std::string_view name) {
    if (const auto id = soundByName(name)) return clip(*id);
    sl::logWarn("no sound named '{}' in the sound library", name);
    return nullptr;
}

}  // namespace sounds
