// A CPU particle emitter: dust from the rear wheel, sparks, exhaust puffs.
// Particles are simulated in update() in world space (an emitted particle no
// longer follows its emitter), so effects work in headless runs and tests; the
// renderer draws them as camera-facing quads. Randomness comes from the
// system's own seeded generator, so a run is the same every time and never
// disturbs the game's random numbers.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace sl {

struct Particle {
    Vec3 position{0.0f};  // world metres
    Vec3 velocity{0.0f};  // metres per second
    float age = 0.0f;     // seconds
    float lifetime = 1.0f;
    float size = 0.2f;    // metres across
    Vec4 color{1.0f};

    float lifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Behaviour {
public:
    explicit ParticleSystem(std::uint32_t seed = 1) : random_(seed) {}

    // Emission
    float rate = 20.0f;               // particles per second while playing
    int maxParticles = 256;           // new particles beyond this are dropped
    bool playOnAwake = false;
    Vec3 direction{0.0f, 1.0f, 0.0f}; // local to the object
    float spreadAngle = 25.0f;        // degrees around `direction`
    float startSpeed = 3.0f;          // metres per second
    float speedVariation = 0.3f;      // fraction of startSpeed, +-
    float lifetime = 1.0f;            // seconds
    float lifetimeVariation = 0.2f;   // fraction, +-
    // Motion
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float drag = 0.0f;                // fraction of velocity lost per second
    // Looks, interpolated over each particle's life
    Vec4 startColor{1.0f};
    Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float startSize = 0.2f;
    float endSize = 0.4f;
    bool additive = false;            // glowing sparks instead of blended dust

    // Emits `count` particles now, whether playing or not.
    void emit(int count);
    // Starts or stops continuous emission; living particles finish their lives.
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    void clear() { particles_.clear(); }

    const std::vector<Particle>& particles() const { return particles_; }
    size_t aliveCount() const { return particles_.size(); }
    Vec3 worldPosition() const;

    // Advances every particle by `dt` seconds and emits while playing; update()
    // calls it with the frame's scaled time.
    void simulate(float dt);

    void awake() override;
    void update() override;

private:
    Vec3 randomDirection(const Vec3& axis);

    Random random_;
    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
};

}  // namespace sl
