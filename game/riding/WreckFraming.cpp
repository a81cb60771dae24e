#include "game/riding/WreckFraming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <cmath>

void WreckFraming::lateUpdate() {
    const bool wanted = panel && panel->activeInHierarchy() && BikeControllerStatics::crashed;
    const float step = seconds > 0.0f ? time().unscaledDeltaTime / seconds : 1.0f;
    amount_ = std::clamp(amount_ + (wanted ? step : -step), 0.0f, 1.0f);
    if (amount_ <= 0.0f) return;
    const auto* camera = gameObject().getComponent<sl::Camera>();
    if (!camera) return;
    // The follow step looks straight at its target; tilting down by this much
    // puts the target `fromTop` of the way down the view.
    const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
    const float halfView = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float tilt = std::atan((1.0f - 2.0f * fromTop) * halfView);
    transform().rotate(sl::Vec3(1.0f, 0.0f, 0.0f), glm::degrees(tilt) * eased, sl::Space::Self);
}

