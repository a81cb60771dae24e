// The two backdrops of the riding scene: a sunny canyon (levels 0-9) and a dusk
// industrial yard (levels 10-19). Each is one object holding its sky, its sun
// and its scenery, so activating one of them switches the whole look. Scenery
// stands behind the riding plane (z = 0) and never touches the ride.
//
// Behind the course lies a back ground that follows the course's height near
// it and flattens out further back; every prop stands on it, so nothing
// floats, and the shadows of props and bike fall on it close by. The level's
// scenery hints (backdrop kind, density, seed) shape the skyline and the props,
// so no two levels start in front of the same picture.
// Its meshes are made when the backdrop is first active, so a backdrop built
// inactive and never shown costs no more than its sky and sun.
#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace levels {
struct CourseGeometry;
}

namespace scenes {

// How far along x the scenery reaches; no course is longer.
inline constexpr float kSceneryEnd = 700.0f;

struct SceneryPlan {
    float courseEnd = kSceneryEnd;  // scenery spans x from -60 to here
    std::string backdrop;      // "mesas", "cliffs", "dunes"; "warehouses", "stacks", "cranes"
    float density = 0.5f;      // 0 bare to 1 crowded
    int seed = 0;
    // The course's riding height every few metres, x increasing (gaps bridged);
    // empty: a flat course at height 0.
    std::vector<sl::Vec2> groundLine;
    float swell = 0.9f;               // metres of rise and fall of the back ground far back
    std::vector<float> levelLampsX;   // where the level stands lamps of its own; the backdrop's keep clear

    // The course height at x, read off groundLine.
    float groundAt(float x) const;
};

// The plan for a level's course; scenery spans x up to courseEnd.
SceneryPlan sceneryPlanFor(const levels::CourseGeometry& course, float courseEnd = kSceneryEnd);
// Height of the back ground at (x, z), for z from 3 m behind the riding plane;
// what stands behind the course stands on it.
float backGroundHeight(const SceneryPlan& plan, float x, float z);

sl::GameObject& buildCanyonScenery(sl::Engine& engine, const SceneryPlan& plan);
sl::GameObject& buildYardScenery(sl::Engine& engine, const SceneryPlan& plan);
// A backdrop for a flat stretch of the given length, without level hints (the menu's).
sl::GameObject& buildCanyonScenery(sl::Engine& engine, float courseEnd);

}  // namespace scenes
