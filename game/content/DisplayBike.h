// A bike and its seated rider to look at, not to ride: the riding bike's parts,
// meshes and shared materials (so the garage's paint, helmet and outfit choices
// show on it) without bodies, joints, sound or particles. The garage showroom
// and the first-run views stand these on their turntables and sets.
//
// The hierarchy, under the root named `name`: Body, FrontFork, FrontWheel,
// RearFork, RearWheel, and Rider (Pelvis, Torso, Head, Left/Right UpperArm,
// LowerArm, UpperLeg, LowerLeg) placed as on the riding bike at rest. Facing
// +x, the middle of the wheelbase on the ground at the root.
#pragma once

#include "engine/math/Math.h"

#include <string>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

struct DisplayBike {
    int index = 0;
    sl::GameObject* root = nullptr;
    sl::GameObject* frontWheel = nullptr;  // turn these to spin the wheels
    sl::GameObject* rearWheel = nullptr;
    sl::GameObject* rider = nullptr;       // absent when built without one
};

// Bike `bikeIndex` (0..3; others give bike 0) at `position`, with its seated
// rider when `withRider`.
DisplayBike buildDisplayBike(sl::Engine& engine, int bikeIndex, std::string name, const sl::Vec3& position,
                             sl::GameObject* parent = nullptr, bool withRider = true);
