// The sun: a directional light shining along its object's forward (+z), with
// the ambient light that fills the shadows. The renderer lights the scene with
// the first enabled Light active in the hierarchy; without one it uses a
// default warm afternoon sun.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace sl {

class Light : public Behaviour {
public:
    Vec3 color{1.0f, 0.93f, 0.8f};       // warm sunlight
    float intensity = 0.95f;
    Vec3 ambientColor{0.36f, 0.4f, 0.52f};  // sky-blue fill, so shadows stay coloured
    bool shadows = true;
    float shadowStrength = 0.75f;        // 0 = no darkening, 1 = only ambient in shadow

    // The direction the light travels (unit length).
    Vec3 direction() const;
    // Turns the object so the light travels along `direction`.
    void setDirection(const Vec3& direction);
};

}  // namespace sl
