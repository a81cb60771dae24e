/*
 * Fires its particle burst and optional camera shake on each enable, so switching the object off
 * and on repeats them.
 */
#include "game/intro/EmitOnEnable.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/intro/CameraMove.h"

void EmitOnEnable::onEnable() {
    for (sl::ParticleSystem* system : gameObject().getComponentsInChildren<sl::ParticleSystem>()) system->emit(count);
    if (shake) shake->shake(shakeMetres, shakeSeconds);
}
