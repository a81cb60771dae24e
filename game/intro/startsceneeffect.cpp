/*
 * Turns a collision into a one-way switch: the other object's name must equal kGround exactly, and
 * nothing here turns Effect off again.
 */
#include "game/intro/startsceneeffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

void startsceneeffect::onCollisionEnter(const sl::Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name() != kGround) return;
    if (!Effect) {
        sl::logWarn("startsceneeffect: Effect is not set up in the scene; skipped");
        return;
    }
    Effect->setActive(true);
}
