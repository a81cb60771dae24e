/*
 * Moves the object each frame along world x by speed times the frame time.
 */
#include "game/props/moveforward.h"

#include "engine/core/Transform.h"

void moveforward::update() {
    const float step = speed * time().deltaTime;
    if (Forward) transform().translate(sl::Vec3(1, 0, 0) * step, sl::Space::World);
    if (back) transform().translate(sl::Vec3(-1, 0, 0) * step, sl::Space::World);
}
