// The game's physics layers, declared once. A GameObject's layer is a number
// (at most 32, one bit each in the world's collision table); the engine names
// only its own (0 "Default", 6 "NoRaycast", 7 "UI"), the game's are these.
#pragma once

namespace layers {

inline constexpr int kMotorcycle = 1;  // the parts of the riding bike
inline constexpr int kRagdoll = 2;     // the rider's body parts
inline constexpr int kGround = 3;      // course surfaces
inline constexpr int kProps = 4;       // scenery that can be knocked about
inline constexpr int kPickups = 5;     // coins and markers

}  // namespace layers
