// Builds one of the four garage bikes with its seated rider: the physical
// assembly (frame, front fork on a sliding sprung joint, swing arm on a sprung
// hinge, two wheels on z axles), its looks, the engine sound on the frame, the
// dirt spray and the two flip bursts. Every bike part is on the "Motorcycle"
// layer and held in the x-y plane (position z and rotation x, y frozen) until
// a crash hand-over frees it.
//
// The hierarchy, under the root named "Bike<index>":
//   Body (the frame: body rigid body, engine AudioSource, flip bursts as children
//         "backflip particle" and "frontflip particle")
//   FrontFork, FrontWheel, RearFork, RearWheel
//   Dirt (the spray the controller moves to the rear wheel)
//   Rider (see RiderBuilder.h)
// The root does not move; move it to place the whole bike.
//
// The bike controller is added by the riding code (game/riding/RidingBike.h),
// which builds on this.
#pragma once

#include "engine/math/Math.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeSpecs.h"
#include "game/content/RiderBuilder.h"

#include <memory>
#include <vector>

namespace sl {
struct Material;
class AudioSource;
class Engine;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace sl

struct BikeAssembly {
    int index = 0;
    sl::GameObject* root = nullptr;
    sl::Rigidbody* body = nullptr;
    sl::Rigidbody* frontFork = nullptr;
    sl::Rigidbody* rearFork = nullptr;
    sl::Rigidbody* frontWheel = nullptr;
    sl::Rigidbody* rearWheel = nullptr;
    sl::ParticleSystem* dirt = nullptr;
    sl::ParticleSystem* backflipParticle = nullptr;
    sl::ParticleSystem* frontflipParticle = nullptr;
    sl::AudioSource* engineSound = nullptr;  // looping, silent until the scene gives it the engine's clip
    RiderAssembly rider;
    BikeLayout layout;
};

// Names of the layers the bike and rider use.

// Garage bike `bikeIndex` (0..3; others log and give bike 0) standing on its
// wheels with the middle of its wheelbase on the ground at `position`, as a
// child of `parent` when one is given. The engine gets a physics world if it
// has none.
BikeAssembly buildBike(sl::Engine& engine, int bikeIndex, const sl::Vec3& position, sl::GameObject* parent = nullptr);

// The frame's materials in its mesh's slots: the bike's shared paint and
// handlebar (where the garage's colours go), then its own vertex colours.
std::vector<std::shared_ptr<sl::Material>> bikeFrameMaterials(sl::Engine& engine, int bikeIndex);
