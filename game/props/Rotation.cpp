/*
 * Turns the object about each enabled axis by speed times the frame time, rebuilding its three
 * cached quaternions only when that step changes.
 */
#include "game/props/Rotation.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"

void Rotation::update() {
    const float step = speed * time().deltaTime;
    if (step != lastStep_) {
        lastStep_ = step;
        for (int axis = 0; axis < 3; ++axis) {
            sl::Vec3 unit(0.0f);
            unit[axis] = 1.0f;
            turns_[static_cast<size_t>(axis)] = sl::angleAxis(step, unit);
        }
    }
    // As Transform::rotate in the local frame, with the turn made above.
    sl::Transform& t = transform();
    const bool spins[3] = {x, y, z};
    for (size_t axis = 0; axis < 3; ++axis) {
        // Multiplying on the right applies the turn in the object's own frame, and each axis
        // starts from the rotation the previous one left.
        if (spins[axis]) t.setLocalRotation(t.localRotation() * turns_[axis]);
    }
}
