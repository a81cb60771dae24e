#include "game/content/BikeSpecs.h"

#include "engine/core/Log.h"

#include <array>

namespace {

// Suspension numbers are set so the bike with its rider sags a few centimetres
// at rest and settles within about half a second after a landing. The grounded
// lean factor (23, above the usual 20) lets a rider leaning back under
// throttle lift the front into a wheelie within a couple of seconds. The lean
// in the air is strong against the spin damper (SpinDamping), which holds the
// turn to a steady rate: held from the lip of a small tabletop, it turns the
// bike about once round in the flight.
constexpr std::array<BikeSpec, kBikeCount> kSpecs = {{
    {"Dune Hopper", 55.0f, 23.0f, 62.0f, 7.0f, 1.6f, 1.0f, 2.0f, 0.34f, 0.13f, 1.36f, 0.11f, 1600.0f, 70.0f, 650.0f,
     18.0f, 1.35f, {0.95f, 0.52f, 0.12f, 1.0f}, {0.98f, 0.95f, 0.88f, 1.0f}, {0.12f, 0.12f, 0.14f, 1.0f},
     {0.78f, 0.79f, 0.82f, 1.0f}, false},
    {"Canyon Comet", 66.0f, 23.0f, 64.0f, 6.5f, 1.6f, 1.0f, 2.0f, 0.35f, 0.12f, 1.40f, 0.11f, 1900.0f, 65.0f, 750.0f,
     16.0f, 1.3f, {0.12f, 0.38f, 0.92f, 1.0f}, {0.95f, 0.95f, 0.98f, 1.0f}, {0.10f, 0.10f, 0.12f, 1.0f},
     {0.70f, 0.72f, 0.76f, 1.0f}, false},
    {"Loop Kid", 60.0f, 23.0f, 66.0f, 5.5f, 1.5f, 0.9f, 1.8f, 0.33f, 0.12f, 1.30f, 0.10f, 1700.0f, 60.0f, 680.0f,
     16.0f, 1.3f, {0.45f, 0.86f, 0.16f, 1.0f}, {0.10f, 0.10f, 0.10f, 1.0f}, {0.20f, 0.20f, 0.22f, 1.0f},
     {0.82f, 0.82f, 0.84f, 1.0f}, true},
    {"Thunder Twin", 72.0f, 23.0f, 58.0f, 6.0f, 1.6f, 1.0f, 2.0f, 0.35f, 0.13f, 1.42f, 0.11f, 2100.0f, 70.0f, 800.0f,
     18.0f, 1.3f, {0.86f, 0.10f, 0.12f, 1.0f}, {0.08f, 0.08f, 0.09f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f},
     {0.30f, 0.30f, 0.33f, 1.0f}, true},
}};

}  // namespace

const BikeSpec& bikeSpec(int index) {
    if (index < 0 || index >= kBikeCount) {
        sl::logWarn("there is no bike {} (bikes are 0..{}); bike 0 is used", index, kBikeCount - 1);
        return kSpecs[0];
    }
    return kSpecs[static_cast<size_t>(index)];
}
