// How the rider looks, apart from how he moves: the drawn parts of his pelvis,
// limbs and helmeted head, with the shared "Dress" and "Helmet" materials (so
// the garage's choices show on every rider), for the physical rider on the
// bike and for the display rider of the garage and the intro alike.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace sl {
class Engine;
class GameObject;
struct Material;
}  // namespace sl

struct RiderLooks {
    std::shared_ptr<sl::Material> dress;
    std::shared_ptr<sl::Material> helmet;
    std::shared_ptr<sl::Material> plain;  // vertex colours only

    explicit RiderLooks(sl::Engine& engine);

    // Radii of the parts, metres.
    static constexpr float kPelvisRadius = 0.115f;
    static constexpr float kTorsoRadius = 0.14f;
    static constexpr float kUpperArmRadius = 0.05f;
    static constexpr float kLowerArmRadius = 0.045f;
    static constexpr float kUpperLegRadius = 0.065f;
    static constexpr float kLowerLegRadius = 0.055f;

    // Draws a pelvis `width` across on `part`, its axis along z.
    void drawPelvis(sl::GameObject& part, float width) const;
    // Draws a limb `length` long along the part's local y, with a glove or boot
    // at the far (+y) end when `withEnd`.
    void drawLimb(sl::GameObject& part, float length, float radius, bool withEnd) const;
    // Draws the helmeted head, visor towards +x.
    void drawHead(sl::GameObject& part) const;
};
