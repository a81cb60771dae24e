/*
 * Condenses the state a frame is drawn from into one 64-bit number, and uses that number to decide
 * whether drawing can be skipped. frameSignature passes a single Hasher through the view, mesh,
 * particle and overlay helpers, which only read the scene and add to the running hash.
 * FrameSkip::unchanged then compares the result with the signature of the last frame it let
 * through. Shared objects are hashed by address, with a version where their contents can change in
 * place.
 */
#include "engine/render/detail/FrameSignature.h"

#include "engine/core/Engine.h"
#include "engine/core/Fnv1a.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quality.h"
#include "engine/render/SkySettings.h"

#include <cstring>
#include <type_traits>

namespace sl::detail {

namespace {

// A frame's fingerprint: a change anywhere moves the value.
class Hasher {
public:
    void bytes(const void* data, size_t size) { hash_.bytes(data, size); }
    template <class T>
    void add(const T& v) {
        hash_.add(v);
    }
    // A pointer to const Texture, as an overlay quad holds, picks this overload over the template.
    // The cast to void pointer sends the address to the template instead of back here. The version
    // catches pixels edited behind an unchanged address.
    void add(const Texture* texture) {
        add(static_cast<const void*>(texture));
        if (texture) add(texture->version);
    }
    std::uint64_t value() const { return hash_.value(); }

private:
    Fnv1a hash_;
};

void addMaterial(Hasher& h, const Material* m) {
    // The address goes in before the null test, so gaining or losing a material changes the hash
    // too.
    h.add(static_cast<const void*>(m));
    if (!m) return;
    h.add(m->color);
    h.add(m->mainTexture.get());
    h.add(m->textureOffset);
    h.add(m->textureScale);
    h.add(m->transparent);
    h.add(m->unlit);
    h.add(m->emissive);
}

void addView(Hasher& h, Engine& engine) {
    if (const Camera* camera = Camera::main(engine)) {
        h.add(camera->transform().localToWorldMatrix());
        h.add(camera->fieldOfView);
        h.add(camera->nearClip);
        h.add(camera->farClip);
    }
    if (const Light* light = engine.findObjectOfType<Light>()) {
        // Rotation is enough for a directional light: moving it does not change how it shines.
        h.add(light->transform().rotation());
        h.add(light->color);
        h.add(light->intensity);
        h.add(light->ambientColor);
        h.add(light->shadows);
        h.add(light->shadowStrength);
    }
    if (const SkySettings* sky = engine.findObjectOfType<SkySettings>()) {
        h.add(sky->topColor);
        h.add(sky->horizonColor);
        h.add(sky->groundColor);
        h.add(sky->sunGlowColor);
        h.add(sky->sunGlow);
        h.add(sky->fogColor);
        h.add(sky->fogDensity);
        h.add(sky->fogStart);
    }
    if (const ColorGrade* grade = engine.findObjectOfType<ColorGrade>()) {
        h.add(grade->kind);
        h.add(grade->strength);
    }
}

void addMeshes(Hasher& h, Engine& engine) {
    for (const MeshRenderer* r : engine.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh()) continue;
        const Mesh& mesh = *r->mesh();
        h.add(static_cast<const void*>(&mesh));
        h.add(mesh.version);
        h.add(r->transform().localToWorldMatrix());
        h.add(r->castShadows);
        // materialAt gives null for a slot past the renderer's list, and addMaterial accepts that.
        // A mesh without sub-meshes still counts as one slot.
        for (size_t slot = 0; slot < mesh.subMeshCount(); ++slot) addMaterial(h, r->materialAt(slot));
    }
}

void addParticles(Hasher& h, Engine& engine) {
    for (const ParticleSystem* p : engine.findObjectsOfType<ParticleSystem>()) {
        // An emitter with no living particles adds nothing, so its settings cannot force a redraw.
        if (!p->isActiveAndEnabled() || p->aliveCount() == 0) continue;
        h.add(static_cast<const void*>(p));
        h.add(p->additive);
        for (const Particle& particle : p->particles()) {
            h.add(particle.position);
            h.add(particle.size);
            h.add(particle.color);
            h.add(particle.age);
        }
    }
}

void addOverlay(Hasher& h, const Overlay& overlay) {
    h.add(overlay.quads().size());
    for (const OverlayQuad& q : overlay.quads()) {
        h.add(q.min);
        h.add(q.max);
        h.add(q.uvMin);
        h.add(q.uvMax);
        h.add(q.color);
        h.add(q.texture);
        h.add(q.cornerRadius);
        h.add(q.clipMin);
        h.add(q.clipMax);
    }
}

}  // namespace

std::uint64_t frameSignature(Engine& engine, const Overlay& overlay, const Vec2& windowSize,
                             const QualityLevel& quality, float shadowDistance) {
    Hasher h;
    h.add(windowSize);
    h.add(quality.level);
    h.add(shadowDistance);
    addView(h, engine);
    addMeshes(h, engine);
    addParticles(h, engine);
    addOverlay(h, overlay);
    return h.value();
}

// Returning false also records the frame as drawn, so the caller must then draw it. Call this once
// per frame, as both outcomes advance the counters.
bool FrameSkip::unchanged(std::uint64_t signature, bool exposed) {
    // Even a still scene is redrawn at intervals. If kRefreshEveryFrames were 4, sinceDrawn_ would
    // go 0, 1, 2, 3 over three skipped frames, and the fourth call would fail 3 + 1 < 4 and draw.
    const bool same = drawn_ && signature == last_ && !exposed && sinceDrawn_ + 1 < kRefreshEveryFrames;
    if (same) {
        ++sinceDrawn_;
        ++skipped_;
        return true;
    }
    last_ = signature;
    drawn_ = true;
    sinceDrawn_ = 0;
    return false;
}

}  // namespace sl::detail
