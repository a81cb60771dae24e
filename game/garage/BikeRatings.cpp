/*
 * Turns the bikes' tunings into comparable bars. A table pairs each caption with a function that
 * derives one figure from a bike's spec, and bikeRatings scans the line-up for the best figure and
 * divides by it. Nothing is cached, so a call reads the specs afresh.
 */
#include "game/garage/BikeRatings.h"

#include "game/content/BikeSpecs.h"

#include <algorithm>

namespace {

using Figure = float (*)(const BikeSpec&);

// The wheel mass is that of one wheel, hence the doubling.
float mass(const BikeSpec& b) { return b.bodyMass + b.forkMass + b.swingArmMass + 2.0f * b.wheelMass; }

struct Measure {
    std::string_view caption;
    Figure figure;
};

// The row order is the order of the returned bars.
constexpr Measure kMeasures[kRatingsPerBike] = {
    {"SPEED", [](const BikeSpec& b) { return b.speed; }},
    {"ACCELERATION", [](const BikeSpec& b) { return b.speed / mass(b); }},
    {"FLIP", [](const BikeSpec& b) { return b.inAirRotationSpeed; }},
    {"SUSPENSION", [](const BikeSpec& b) { return b.forkStiffness; }},
};

}  // namespace

float bikeMass(int bike) { return mass(bikeSpec(bike)); }

std::array<BikeRating, kRatingsPerBike> bikeRatings(int bike) {
    std::array<BikeRating, kRatingsPerBike> out{};
    for (size_t m = 0; m < out.size(); ++m) {
        const Figure figure = kMeasures[m].figure;
        float highest = 0.0f;
        for (int other = 0; other < kBikeCount; ++other) highest = std::max(highest, figure(bikeSpec(other)));
        const float value = figure(bikeSpec(bike));
        // A figure of 80 against a best of 100 fills 0.8. When no bike has a figure above 0 the
        // bar is full, which avoids dividing by zero.
        out[m] = {kMeasures[m].caption, value, highest > 0.0f ? value / highest : 1.0f};
    }
    return out;
}
