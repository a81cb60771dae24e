// The yard's lamps: a dark pole with an arm leaning out over the course, a
// head that glows whatever the light, and the soft pool of warm light it
// throws on whatever lies below. The backdrop's row of lamps and a level's own
// lamp decorations share this look. Meshes stand at the origin, base at y = 0,
// the arm reaching towards -z (the camera).
#pragma once

#include "engine/render/Mesh.h"

#include <functional>
#include <memory>

namespace sl {
class Engine;
struct Material;
}  // namespace sl

namespace scenes {

sl::Mesh lampPoleMesh();
sl::Mesh lampHeadMesh();
// How far in front of the pole (towards -z) the head hangs, metres.
inline constexpr float kLampReach = 2.4f;
// A disc of light centred at (x, z) of `radius`, laid on the surface whose
// height `surface(x, z)` gives; bright in the middle, fading out at its rim.
sl::Mesh lampPoolMesh(float x, float z, float radius, const std::function<float(float, float)>& surface);

// The glowing heads' material and the pools' (see-through, unlit).
std::shared_ptr<sl::Material> lampGlowMaterial(sl::Engine& engine);
std::shared_ptr<sl::Material> lampLightMaterial(sl::Engine& engine);

}  // namespace scenes
