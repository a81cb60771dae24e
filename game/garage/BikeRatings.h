// The showroom's stat sheet bars, read from the bikes' real tunings so a bar
// that is longer means a bike that really is faster, quicker off the line,
// flips faster or soaks up landings better.
//
// Each bar is the bike's figure over the best of the line-up, so the best bike
// fills the bar and the others show how far behind it they are.
#pragma once

#include <array>
#include <string_view>

struct BikeRating {
    std::string_view caption;  // what the bar measures, as the sheet prints it
    float figure;              // the tuning figure behind it
    float fill;                // the figure over the line-up's best, 0..1
};

inline constexpr int kRatingsPerBike = 4;

// Bike `bike`'s (0..3) bars, in sheet order: top speed (the rear wheel's drive
// strength), acceleration (drive strength per kilogram of bike), flip (the
// lean rate in the air) and suspension (fork stiffness).
std::array<BikeRating, kRatingsPerBike> bikeRatings(int bike);

// The whole bike's mass, in kilograms: frame, forks and both wheels.
float bikeMass(int bike);
