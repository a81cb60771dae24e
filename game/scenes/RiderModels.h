// Posed, non-physical riders for the moments the rag-doll is not on the bike:
// standing by the start before getting on, and celebrating after the finish.
// They wear the shared "Helmet" and "Dress" materials, so the garage's choices
// show on them too. Feet at the object's origin, facing +x.
#pragma once

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

enum class RiderPose { Standing, Waving, ArmsUp };

sl::GameObject& buildRiderModel(sl::Engine& engine, const char* name, RiderPose pose, sl::GameObject* parent = nullptr);

// The starter who sends the rider off: a marshal in a high-visibility orange
// vest and a cap (no helmet), a chequered flag raised in the right hand. He
// wears colours of his own, never the garage's. Feet at the origin, facing +x.
sl::GameObject& buildStarterModel(sl::Engine& engine, const char* name, sl::GameObject* parent = nullptr);

}  // namespace scenes
