/*
 * Finds the renderer once, then sets the texture offset from the running time each frame; 3
 * seconds at speed 0.5 give 1.5.
 */
#include "game/props/Scrollwater.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void Scrollwater::start() { rend = gameObject().getComponent<sl::MeshRenderer>(); }

void Scrollwater::update() {
    if (!rend || !rend->material()) return;
    const float offset = static_cast<float>(time().time) * scrollSpeed;
    rend->material()->setTextureOffset(sl::Material::kMainTexture, sl::Vec2(offset, 0.0f));
}
