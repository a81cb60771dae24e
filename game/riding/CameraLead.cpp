#include "game/riding/CameraLead.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace {

// The lead for a forward speed: full ahead from 4 m/s, a little behind when reversing.
float wantedLead(float vx, float ahead) { return ahead * std::clamp(vx / 4.0f, -0.4f, 1.0f); }

}  // namespace

void CameraLead::start() {
    lead_ = ahead;  // the bike starts facing the course
    lateUpdate();
}

void CameraLead::lateUpdate() {
    sl::GameObject* followed = bike.get();
    // Every garage bike has a lead; only the one ridden needs to move.
    if (!followed || !followed->activeInHierarchy()) return;
    float vx = ahead > 0.0f ? 4.0f : 0.0f;
    if (auto* body = followed->getComponent<sl::Rigidbody>()) vx = body->velocity().x;
    const float k = std::clamp(settle * time().deltaTime, 0.0f, 1.0f);
    lead_ += (wantedLead(vx, ahead) - lead_) * k;
    transform().setPosition(followed->transform().position() + sl::Vec3(lead_, -below, 0.0f));
}

