// The intro's helicopter: a film crew's camera ship in the game's low-poly
// look, facing +z, skids on y = 0. The rotors carry the `Rotation` prop, so
// they spin wherever the helicopter is shown; a faint disc under the main
// blades reads as their blur.
//
// Hierarchy under the root `name`: Airframe (cabin, boom, fin, skids, and the
// rotors: MainRotor, TailRotor).
#pragma once

#include <string>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

struct Helicopter {
    sl::GameObject* root = nullptr;
    sl::GameObject* airframe = nullptr;  // move this for sway; the root belongs to the flight
    sl::GameObject* mainRotor = nullptr;
    sl::GameObject* tailRotor = nullptr;
};

Helicopter buildHelicopter(sl::Engine& engine, std::string name, sl::GameObject* parent = nullptr);
