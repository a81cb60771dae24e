#include "game/props/Rotation.h"

#include "engine/core/Transform.h"

void Rotation::update() {
    const float step = speed * time().deltaTime;
    if (x) transform().rotate(sl::Vec3(1, 0, 0), step, sl::Space::Self);
    if (y) transform().rotate(sl::Vec3(0, 1, 0), step, sl::Space::Self);
    if (z) transform().rotate(sl::Vec3(0, 0, 1), step, sl::Space::Self);
}
