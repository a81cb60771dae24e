// The three mixer groups the player sets a volume for: music, game sounds and
// interface sounds. Every source belongs to exactly one; its heard volume is its
// own volume times its category's volume.
#pragma once

#include <string_view>

namespace sl {

enum class AudioCategory { Music, Sound, UI };

inline constexpr int kAudioCategoryCount = 3;

constexpr int categoryIndex(AudioCategory category) { return static_cast<int>(category); }

constexpr std::string_view categoryName(AudioCategory category) {
    switch (category) {
        case AudioCategory::Music: return "music";
        case AudioCategory::Sound: return "sound";
        case AudioCategory::UI: return "interface";
    }
    return "unknown";
}

}  // namespace sl
