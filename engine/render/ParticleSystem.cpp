/*
 * Moves, ages and recolours the living particles, removes the expired ones, then emits those that
 * are due. Emission comes last, so a particle born in a step stays at the emitter with its
 * starting look until the next step.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sl {

Vec3 ParticleSystem::worldPosition() const { return transform().position(); }

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::update() { simulate(time().deltaTime); }

Vec3 ParticleSystem::randomDirection(const Vec3& axis) {
    const float len = glm::length(axis);
    // An axis too short to normalise falls back to straight up.
    const Vec3 a = len > 1e-6f ? axis / len : Vec3(0, 1, 0);
    // Uniform over the spherical cap of the spread angle.
    const float cosMax = std::cos(std::clamp(spreadAngle, 0.0f, 180.0f) * kDegToRad);
    // Equal steps of cosine cover equal areas of a sphere, so drawing the cosine avoids crowding
    // at the axis. A spread of 0 gives exactly the axis, 180 the whole sphere.
    const float cosTheta = random_.range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.range(0.0f, 2.0f * kPi);
    // The helper must not be parallel to the axis, or the cross product would vanish.
    const Vec3 helper = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    const Vec3 u = glm::normalize(glm::cross(helper, a));
    const Vec3 v = glm::cross(a, u);
    return a * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Vec3 origin = worldPosition();
    const Vec3 axis = transform().rotation() * direction;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin;
        const float speed = startSpeed * (1.0f + random_.range(-speedVariation, speedVariation));
        p.velocity = randomDirection(axis) * speed;
        p.lifetime = std::max(0.01f, lifetime * (1.0f + random_.range(-lifetimeVariation, lifetimeVariation)));
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Without the floor, drag 5 at dt 0.3 would give -0.5 and reverse the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        const float t = std::clamp(p.lifeFraction(), 0.0f, 1.0f);
        p.size = glm::mix(startSize, endSize, t);
        p.color = glm::mix(startColor, endColor, t);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (playing_ && rate > 0.0f) {
        // The fraction carries over: rate 20 at dt 0.016 owes 0.32 a step, so the fourth step
        // reaches 1.28, emits one and keeps 0.28.
        emitDebt_ += rate * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        emit(due);
    } else {
        emitDebt_ = 0.0f;
    }
}

}  // namespace sl
