/*
 * Joins medal times, loaded once from the level files and kept by the book, with best times read
 * from the prefs on each call. held() compares the two for one level, and heldIn() adds up the
 * results.
 */
#include "game/ghost/Medals.h"

#include "engine/core/Log.h"
#include "game/content/levels/LevelLoader.h"
#include "game/state/Keys.h"

#include <cmath>
#include <string>

Medal medalFor(float best, const std::optional<levels::Medals>& medals) {
    if (!medals || !std::isfinite(best) || best <= 0.0f) return Medal::None;
    // Tested from the hardest limit down, and an equal time still wins: with limits of 40, 50 and
    // 60, a best of 45 gives silver.
    if (best <= medals->gold) return Medal::Gold;
    if (best <= medals->silver) return Medal::Silver;
    if (best <= medals->bronze) return Medal::Bronze;
    return Medal::None;
}

// Relies on the enum's order, None 0 to Gold 3.
int medalsHeld(Medal medal) { return static_cast<int>(medal); }

void MedalBook::read() {
    // Set before loading, so a level whose file fails is not tried again and stays without medals.
    read_ = true;
    for (int level = 0; level < counts::kLevels; ++level) {
        std::string error;
        const auto data = levels::loadLevel(directory_ / levels::levelFileName(level), &error);
        if (!data) {
            sl::logWarn("medals: level {} has none to show ({})", level, error);
            continue;
        }
        times_[static_cast<std::size_t>(level)] = data->medals;
    }
}

const std::optional<levels::Medals>& MedalBook::timesOf(int level) {
    static const std::optional<levels::Medals> none;
    if (level < 0 || level >= counts::kLevels) return none;
    if (!read_) read();
    return times_[static_cast<std::size_t>(level)];
}

Medal MedalBook::held(int level, const sl::Prefs& prefs) {
    if (level < 0 || level >= counts::kLevels) return Medal::None;
    const FloatKey best = keys::best(level);
    // Comes before timesOf(), so a level without a stored best does not set off the file reading.
    if (!best.has(prefs)) return Medal::None;
    return medalFor(best.get(prefs), timesOf(level));
}

int MedalBook::heldIn(int first, int count, const sl::Prefs& prefs) {
    int held = 0;
    for (int level = first; level < first + count; ++level) held += medalsHeld(this->held(level, prefs));
    return held;
}
