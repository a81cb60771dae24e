#include "game/content/BikeLayout.h"

BikeLayout bikeLayout(const BikeSpec& spec) {
    BikeLayout layout;
    layout.frontAxle = sl::Vec3(0.5f * spec.wheelbase, spec.wheelRadius, 0.0f);
    layout.rearAxle = sl::Vec3(-0.5f * spec.wheelbase, spec.wheelRadius, 0.0f);
    return layout;
}
