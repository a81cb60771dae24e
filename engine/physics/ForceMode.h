// How a force or torque given to a Rigidbody is applied.
//   Force          newtons (or newton-metres), spread over the coming physics step
//   Impulse        newton-seconds: an instantaneous change of momentum
//   Acceleration   like Force, but independent of the mass
//   VelocityChange like Impulse, but independent of the mass
#pragma once

namespace sl {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

}  // namespace sl
