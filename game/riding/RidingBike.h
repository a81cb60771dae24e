// A ridable bike for a scene: the garage bike's assembly (game/content/
// BikeBuilder.h) with its BikeController on the root, wired to the frame,
// forks, wheels, the rider's five joints and three postures, the dirt spray,
// and the bike's own tuning (speed and lean factors). The rider sits in a
// RiderSeat (on "Rider") until the controller's crash hand-over releases him. The controller starts in
// keyboard mode (forMobile, usingAccelerometer and Mobile false); a scene with
// on-screen buttons sets Mobile, a tilt scene forMobile and usingAccelerometer.
//
// Scenes find the parts through the returned struct, or by path under the root
// "Bike<index>": "Body", "FrontFork", "RearFork", "FrontWheel", "RearWheel",
// "Dirt", "Rider/Torso" (the rider's body), "Rider/Torso/BodySensor" (the
// trigger for the rider's contact handler), "Rider/LeftLowerArm" (carries
// leftHand: the camera's target after a crash).
#pragma once

#include "engine/math/Math.h"
#include "game/content/BikeBuilder.h"

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

class BikeController;

struct RidingBike {
    BikeAssembly parts;
    BikeController* controller = nullptr;
};

RidingBike buildRidingBike(sl::Engine& engine, int bikeIndex, const sl::Vec3& position,
                           sl::GameObject* parent = nullptr);
