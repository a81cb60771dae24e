// Every sound the game synthesises, and the name each is known by (for scene
// content that names its sounds in text). Music tracks are loops of a minute
// or more; the engine sound is a short seamless loop; the rest are one-shots.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace sounds {

enum class SoundId {
    EngineLoop,
    BoneCrack,
    Hit,
    CrowdOoh,
    CrowdCheering,
    CoinPickup,
    CheckpointChime,
    InterfaceClick,
    TileClick,
    CountdownBeep,
    CountdownFinalBeep,
    RideMusic1,
    RideMusic2,
    RideMusic3,
    MenuMusic,
};

inline constexpr int kSoundCount = 15;

inline constexpr std::array<SoundId, kSoundCount> kAllSounds{
    SoundId::EngineLoop,     SoundId::BoneCrack,       SoundId::Hit,           SoundId::CrowdOoh,
    SoundId::CrowdCheering,  SoundId::CoinPickup,      SoundId::CheckpointChime, SoundId::InterfaceClick,
    SoundId::TileClick,      SoundId::CountdownBeep,   SoundId::CountdownFinalBeep, SoundId::RideMusic1,
    SoundId::RideMusic2,     SoundId::RideMusic3,      SoundId::MenuMusic,
};

// The three riding tracks, in the order the riding scene's music objects use them.
inline constexpr std::array<SoundId, 3> kRideMusic{SoundId::RideMusic1, SoundId::RideMusic2, SoundId::RideMusic3};

// "engineLoop", "boneCrack", ... "menuMusic".
std::string_view soundName(SoundId id);
std::optional<SoundId> soundByName(std::string_view name);

bool isMusic(SoundId id);
// Sounds meant to be played with loop set: the engine sound and the music.
bool isLoop(SoundId id);

}  // namespace sounds
