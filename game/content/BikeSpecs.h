// The four garage bikes, index 0..3 as the garage numbers them: how each one
// handles (masses, suspension, grip, the controller's drive strength and lean
// factors) and how it looks (colours). Bike 0 is the forgiving starter; bike 1
// is faster, bike 2 flips more readily, bike 3 is the fastest and flips well.
//
// Units: kilograms, metres, newtons per metre (fork), newton-metres per radian
// (swing arm), radians per second (speed: the rear wheel's drive strength and
// spin cap).
#pragma once

#include "engine/math/Math.h"
#include "game/state/GameCounts.h"

#include <string_view>

inline constexpr int kBikeCount = counts::kBikes;

struct BikeSpec {
    std::string_view name;

    // Handling
    float speed;                 // BikeController::speed
    float groundedWeightFactor;  // BikeController lean factor on the ground
    float inAirRotationSpeed;    // BikeController lean factor in the air
    float bodyMass;
    float forkMass;
    float swingArmMass;
    float wheelMass;
    float wheelRadius;
    float wheelWidth;
    float wheelbase;          // axle to axle
    float forkTravel;         // how far the front fork slides either way of its rest
    float forkStiffness;
    float forkDamping;
    float swingArmStiffness;
    float swingArmDamping;
    float tyreGrip;           // friction of the tyres

    // Looks
    sl::Vec4 paint;           // frame, tank and mudguards
    sl::Vec4 trim;            // stripes, number board
    sl::Vec4 seat;
    sl::Vec4 metal;           // fork legs, exhaust
    bool highExhaust;         // the pipe runs high under the seat (bikes 2 and 3)
};

// The tuning of garage bike `index`; an index outside 0..3 logs and gives bike 0.
const BikeSpec& bikeSpec(int index);
