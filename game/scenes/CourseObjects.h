// Builders for the things that stand on a course: coins, checkpoint markers,
// props with their riding tags, the finish line and the end marker. Each takes
// the parent (the level entry) and a world position, and returns the root it made.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "game/content/levels/CourseGeometry.h"
#include "game/scenes/Scenery.h"

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes {

// "coin": a trigger box, its pick-up sound (plays when enabled) and the spinning coin as first child.
sl::GameObject& buildCoin(sl::Engine& engine, sl::GameObject& parent, const sl::Vec3& position, sl::AudioClipPtr pickUp);
// "Checkpoint" marker plus its "CheckpointAnim" trigger with the looks before and after.
void buildCheckpoint(sl::Engine& engine, sl::GameObject& parent, const levels::CheckpointPlacement& place,
                     levels::Theme theme);
sl::GameObject& buildProp(sl::Engine& engine, sl::GameObject& parent, const levels::PropPlacement& prop,
                          levels::Theme theme);
// The "Finish" banner (crowd cheering as it is crossed) and the "EndRider" marker.
void buildFinish(sl::Engine& engine, sl::GameObject& parent, const sl::Vec3& finishLine, const sl::Vec3& endMarker);
// A decoration of the level file. Those standing behind the course stand on the
// backdrop's back ground (`ground`); clouds and balloons keep to the band of sky
// between the course and the overlay along the top of the screen.
sl::GameObject& buildDecoration(sl::Engine& engine, sl::GameObject& parent,
                                const levels::DecorationPlacement& decoration, levels::Theme theme,
                                const SceneryPlan& ground);

}  // namespace scenes
