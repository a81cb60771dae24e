// The props and decorations of a course in the course editor's view, built
// by the same builders as in the ride, so they look as they will there.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/LevelData.h"

#include <vector>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

// Builds them under `parent`; returns where each decoration was put, in file order.
std::vector<sl::Vec3> buildEditorThings(sl::Engine& engine, sl::GameObject& parent, const levels::LevelData& course);

}  // namespace scenes
