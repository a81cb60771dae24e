// See WheelContacts.cpp. Only engine/physics .cpp files include this.
#pragma once

class btCollisionDispatcher;

namespace sl::detail {

// The user index of the ball a round-in-plane wheel is tested as.
inline constexpr int kRoundWheelShape = 0x57484c;

// Moves every contact point on a cylinder (or a wheel's ball) back under its
// axle; run after the contacts of a step are found and before they are solved.
void keepWheelContactsUnderAxles(btCollisionDispatcher& dispatcher);

}  // namespace sl::detail
