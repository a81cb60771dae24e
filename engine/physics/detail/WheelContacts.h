// See WheelContacts.cpp. Only engine/physics .cpp files include this.
#pragma once

class btCollisionDispatcher;

namespace sl::detail {

// Moves every contact point on a cylinder back under its axle; run after the
// contacts of a step are found and before they are solved.
void keepWheelContactsUnderAxles(btCollisionDispatcher& dispatcher);

}  // namespace sl::detail
