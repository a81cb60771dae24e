// The two backdrops of the riding scene: a sunny canyon (levels 0-9) and a dusk
// industrial yard (levels 10-19). Each is one object holding its sky, its sun
// and its scenery, so activating one of them switches the whole look. Scenery
// stands behind and in front of the riding plane (z = 0) and never touches the ride.
// Its meshes are made when the backdrop is first active, so a backdrop built
// inactive and never shown costs no more than its sky and sun.
#pragma once

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

// Scenery spans the courses' x range [-60, courseEnd].
sl::GameObject& buildCanyonScenery(sl::Engine& engine, float courseEnd);
sl::GameObject& buildYardScenery(sl::Engine& engine, float courseEnd);

}  // namespace scenes
