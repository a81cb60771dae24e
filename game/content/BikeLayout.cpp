/*
 * Sets both axles half a wheelbase from the middle and one wheel radius up, so the tyres touch y =
 * 0.
 */
#include "game/content/BikeLayout.h"

BikeLayout bikeLayout(const BikeSpec& tuning) {
    BikeLayout layout;
    layout.frontAxle = sl::Vec3(0.5f * tuning.wheelbase, tuning.wheelRadius, 0.0f);
    layout.rearAxle = sl::Vec3(-0.5f * tuning.wheelbase, tuning.wheelRadius, 0.0f);
    return layout;
}
