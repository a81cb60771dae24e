// Placement on the course profile.
#include "game/content/levels/CoursePlacement.h"

namespace levels {

Vec3 aboveRidingLine(const CourseProfile& profile, float x, float height, float z) {
    return Vec3(x, profile.ridingLineAt(x) + height, z);
}

Vec3 standingOnCourse(const CourseProfile& profile, float x, float height, float z) {
    // The height is empty beyond both ends of the course as well as over a gap, so floorY is the
    // base there too.
    return Vec3(x, profile.surfaceHeightAt(x).value_or(profile.floorY) + height, z);
}

std::vector<Vec3> coinPositions(const CoinGroup& group, const CourseProfile& profile) {
    std::vector<Vec3> coins;
    coins.reserve(static_cast<size_t>(group.count));
    for (int i = 0; i < group.count; ++i) {
        // A lone coin takes t = 0.5, which avoids dividing by zero and puts it at the top of the
        // arc.
        const float t = group.count > 1 ? static_cast<float>(i) / static_cast<float>(group.count - 1) : 0.5f;
        const float x = group.x + group.spacing * static_cast<float>(i);
        // Five coins with height 1 and arc 2 sit 1, 2.5, 3, 2.5 and 1 above the line.
        coins.push_back(aboveRidingLine(profile, x, group.height + group.arc * 4.0f * t * (1.0f - t)));
    }
    return coins;
}

}  // namespace levels
