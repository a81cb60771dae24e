/*
 * Translates sound ids to text names and back, and tells music and loops from one-shots. The
 * reverse lookup scans every id and compares exactly, giving nothing for an unknown name.
 */
#include "game/content/sounds/SoundId.h"

namespace sounds {

namespace {
// Indexed by enum value, so the order must follow SoundId exactly.
constexpr std::array<std::string_view, kSoundCount> kNames{
    "engineLoop",    "boneCrack",      "hit",          "crowdOoh",          "crowdCheering",
    "coinPickup",    "checkpointChime", "interfaceClick", "tileClick",       "countdownBeep",
    "countdownFinalBeep", "rideMusic1", "rideMusic2",   "rideMusic3",        "menuMusic",
};
}  // namespace

std::string_view soundName(SoundId id) { return kNames[static_cast<std::size_t>(id)]; }

std::optional<SoundId> soundByName(std::string_view name) {
    for (SoundId id : kAllSounds) {
        if (soundName(id) == name) return id;
    }
    return std::nullopt;
}

bool isMusic(SoundId id) {
    return id == SoundId::RideMusic1 || id == SoundId::RideMusic2 || id == SoundId::RideMusic3 ||
           id == SoundId::MenuMusic;
}

bool isLoop(SoundId id) { return id == SoundId::EngineLoop || isMusic(id); }

}  // namespace sounds
