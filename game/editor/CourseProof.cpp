/*
 * Turns the text lines of the autopilot's rides into a verdict on a course. readProgress() and
 * readResult() parse the lines, judge() folds one ride per bike into a Proof, adding proposed
 * medals when all of them finished cleanly, and describe() words it for the status line. The Proof
 * carries the fingerprint of the course text, which ties it to that text alone. The functions keep
 * no state between calls.
 */
#include "game/editor/CourseProof.h"

#include "engine/core/Fnv1a.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/state/NumberFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace proof {
namespace {

// The value after " name=" (or at the start) in `line`, read as a number.
std::optional<float> field(std::string_view line, std::string_view name) {
    // The leading space makes the key match whole names only, so "x" isn't found inside "max=".
    const std::string key = " " + std::string(name) + "=";
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    // strtof needs a terminated string, which a view doesn't promise. It stops at the first
    // character that isn't part of the number, so "41.2 x=377.4" gives 41.2.
    const std::string rest(line.substr(at + key.size()));
    char* end = nullptr;
    const float value = std::strtof(rest.c_str(), &end);
    if (end == rest.c_str() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// %g drops trailing zeros: 45.5 stays "45.5" and 46.0 becomes "46".
std::string seconds(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

std::optional<BikeRide> readResult(std::string_view line) {
    if (!line.starts_with("result: ")) return std::nullopt;
    line.remove_prefix(7);  // keeps the space before the first field
    const auto finished = field(line, "finished");
    const auto crashed = field(line, "crashed");
    const auto coins = field(line, "coins");
    const auto time = field(line, "time");
    // These four fields are required; a line without x still counts, with x as 0.
    if (!finished || !crashed || !coins || !time) return std::nullopt;
    BikeRide ride;
    ride.finished = *finished == 1.0f;
    ride.crashed = *crashed == 1.0f;
    ride.coins = static_cast<int>(*coins);
    ride.time = *time;
    ride.x = field(line, "x").value_or(0.0f);
    return ride;
}

std::optional<float> readProgress(std::string_view line) {
    if (!line.starts_with("ride:")) return std::nullopt;
    line.remove_prefix(5);
    return field(line, "x");
}

std::uint64_t fingerprint(std::string_view courseText) {
    sl::Fnv1a hash;
    hash.bytes(courseText.data(), courseText.size());
    return hash.value();
}

std::string fingerprintName(std::uint64_t print) {
    // Sixteen digits and the terminating null; small values are padded with zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(print));
    return text;
}

// For a time of 48.8: 0.94 of it is 45.87, down to 45.5 for gold; 1.03 of it is 50.26, to 50.5 for
// silver. A target of 60 becomes bronze, while a target of 50 isn't past 51 and gives 53.5. The
// lower bounds keep gold below silver on very short rides.
levels::Medals proposeMedals(float time, float timeTarget) {
    levels::Medals m;
    m.gold = std::max(0.5f, std::floor(time * 0.94f * 2.0f) / 2.0f);
    m.silver = std::max(m.gold + 0.5f, std::round(time * 1.03f * 2.0f) / 2.0f);
    m.bronze = timeTarget > m.silver + 0.5f ? timeTarget : m.silver + 3.0f;
    // Within the format's 600 s: the autopilot gives up at 150.
    return m;
}

Proof judge(std::uint64_t print, const std::vector<Ride>& rides, const levels::LevelData& course) {
    Proof p;
    p.print = print;
    // With no rides at all nothing was shown, so the course isn't proven.
    p.proven = !rides.empty();
    for (std::size_t bike = 0; bike < rides.size(); ++bike) {
        const Ride& r = rides[bike];
        const bool ok = r.result && r.result->finished && !r.result->crashed;
        if (ok) {
            p.time = std::max(p.time, r.result->time);
            continue;
        }
        const float x = r.result ? r.result->x : r.lastX;
        // p.proven still being true means this is the first failure, which is taken whatever its
        // place. After that only a smaller x wins, so failures at 210 and 152 keep 152, and a tie
        // keeps the earlier bike.
        if (p.proven || x < p.failX) {
            p.failX = x;
            p.failBike = static_cast<int>(bike);
            p.crashed = r.result && r.result->crashed;
        }
        p.proven = false;
    }
    if (p.proven) {
        p.medals = proposeMedals(p.time, course.timeTarget);
    } else {
        p.time = 0.0f;
    }
    return p;
}

// A section's end belongs to the next one: with lengths 20 and 30 from 0, x = 20 gives index 1. A
// place before the start gives 0. A course without sections also gives 0, which is no valid index
// there, so placeOf() checks for that first.
std::size_t sectionAt(const levels::LevelData& course, float x) {
    float end = course.courseBeginX;
    for (std::size_t i = 0; i < course.sections.size(); ++i) {
        end += course.sections[i].length;
        if (x < end) return i;
    }
    return course.sections.empty() ? 0 : course.sections.size() - 1;
}

std::string placeOf(const levels::LevelData& course, float x) {
    if (course.sections.empty()) return "THE START";
    const std::size_t i = sectionAt(course, x);
    return "SECTION " + std::to_string(i + 1) + " (" + upperCase(levels::sectionTypeName(course.sections[i].type)) + ")";
}

std::string describe(const Proof& p, const levels::LevelData& course) {
    if (p.proven) {
        std::string text = "PROVEN " + formatF1(p.time) + " S";
        if (p.medals) {
            text += " · MEDALS " + seconds(p.medals->gold) + " / " + seconds(p.medals->silver) + " / " +
                    seconds(p.medals->bronze);
        }
        return text;
    }
    // failBike counts from 0 and is shown from 1.
    return "NOT PROVEN: BIKE " + std::to_string(p.failBike + 1) + (p.crashed ? " CRASHED AT " : " STOPPED AT ") +
           std::to_string(static_cast<int>(std::lround(p.failX))) + " M, " + placeOf(course, p.failX);
}

}  // namespace proof
