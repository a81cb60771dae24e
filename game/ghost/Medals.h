// Medals, an addition of our own: each level's file gives the finishing times
// that win bronze, silver and gold; the level's stored best time says which one
// the player holds. A gold holds all three of the level's medals, silver two,
// bronze one: sixty in all.
#pragma once

#include "game/content/levels/LevelData.h"
#include "game/state/GameCounts.h"

#include <array>
#include <filesystem>
#include <optional>

namespace sl {
class Prefs;
}

enum class Medal { None, Bronze, Silver, Gold };

// The medal a best time of `best` seconds wins; None for no time or no medals.
Medal medalFor(float best, const std::optional<levels::Medals>& medals);
// How many of the level's three medals it stands for.
int medalsHeld(Medal medal);

// The medal times of every level, read from the level files the first time
// they are asked for (the menu's first frame does not pay for twenty files).
class MedalBook {
public:
    explicit MedalBook(std::filesystem::path levelsDirectory) : directory_(std::move(levelsDirectory)) {}

    const std::optional<levels::Medals>& timesOf(int level);
    // The medal the player holds on `level`, from its stored best ("best"n).
    Medal held(int level, const sl::Prefs& prefs);
    // Medals held on levels [first, first + count).
    int heldIn(int first, int count, const sl::Prefs& prefs);

private:
    void read();

    std::filesystem::path directory_;
    bool read_ = false;
    std::array<std::optional<levels::Medals>, counts::kLevels> times_{};
};
