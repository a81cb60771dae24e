// What proving a course means: the autopilot rides the course as saved on
// every garage bike, each in a headless ride of its own, and the course is
// "proven" only when every bike finishes without a crash. The proof belongs
// to the exact text of the course file (its fingerprint): any change to the
// course, however small, makes it a course not yet proven.
//
// Medal times are proposed from the proof's time T, the slowest bike's finish,
// as the twenty levels' medals stand to the autopilot's own times: gold at
// 0.94 T (rounded down to the half second), silver at 1.03 T (to the nearest
// half second), bronze the course's time target, or 3 s past silver when the
// target is not more than half a second past it.
#pragma once

#include "game/content/levels/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proof {

// One bike's ride, as its headless run reported it.
struct BikeRide {
    bool finished = false;
    bool crashed = false;
    int coins = 0;
    float time = 0.0f;  // the level clock at its end
    float x = 0.0f;     // where the bike last was while ridden
};

// "result: level=0 finished=1 crashed=0 coins=30 time=41.2 x=377.4"; nothing for any other line.
std::optional<BikeRide> readResult(std::string_view line);
// "ride: x=152.5": how far a ride has come; nothing for any other line.
std::optional<float> readProgress(std::string_view line);

// The fingerprint of a course file's text, and it as 16 hex digits.
std::uint64_t fingerprint(std::string_view courseText);
std::string fingerprintName(std::uint64_t print);

struct Proof {
    std::uint64_t print = 0;  // of the course text proven
    bool proven = false;
    float time = 0.0f;        // proven: the slowest bike's finish
    // Not proven: the first place along the course where a bike failed, that
    // bike, and whether it crashed there (else it stopped: out of time, or its
    // run ended without a result).
    float failX = 0.0f;
    int failBike = -1;
    bool crashed = false;
    std::optional<levels::Medals> medals;  // proposed, when proven

    bool operator==(const Proof&) const = default;
};

// The proof of the rides, one per bike in bike order; a bike whose run gave no
// result is `nullopt` with `lastX` its last reported place.
struct Ride {
    std::optional<BikeRide> result;
    float lastX = 0.0f;
};
Proof judge(std::uint64_t print, const std::vector<Ride>& rides, const levels::LevelData& course);

levels::Medals proposeMedals(float time, float timeTarget);

// The index of the section at `x` (the last for a place past the course).
std::size_t sectionAt(const levels::LevelData& course, float x);
// The section at `x` counted from 1, and its type: "SECTION 4 (GAP)".
std::string placeOf(const levels::LevelData& course, float x);

// The status line's words: "PROVEN 48.8 S ON 4 BIKES · MEDALS 45.5 / 50.5 / 53.5"
// or "NOT PROVEN: BIKE 2 CRASHED AT 152 M, SECTION 4 (GAP)".
std::string describe(const Proof& proof, const levels::LevelData& course);

}  // namespace proof
