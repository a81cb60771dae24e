// Everything the riding scene needs to build one level's course, in world
// coordinates: the profile (for height queries), the meshes of the ground and
// of every deck, and the positions of the start points, coins, checkpoints,
// props, finish line, end marker and decorations, plus ride advice for the
// autopilot. Built once per level from a validated LevelData; plain data.
//
// How a scene uses it: each piece becomes a static object tagged "Ground" with
// a renderer of `mesh` and a triangle-mesh collider of `collision`.
// "MotorcyclePoint" and "StartPoint" go to `motorcyclePoint` and `startPoint`.
// Each coin is an object tagged "coin" at its position (a trigger box plus the
// visible coin as first child). Each checkpoint is a "Checkpoint" marker at `marker` and a
// "CheckpointAnim" trigger at `trigger` with its two looks as children. Props
// keep their tag and stand with their base centre at `position`, tilted by
// `angle` about z. The "Finish" line and the "EndRider" marker are triggers
// rising from `finishLine` and `endMarker`, tall enough to meet the rider.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/CourseMesh.h"
#include "game/content/levels/CourseProfile.h"
#include "game/content/levels/JumpAnalysis.h"
#include "game/content/levels/LevelData.h"

#include <optional>
#include <string>
#include <vector>

namespace levels {

struct CoursePiece {
    StretchKind kind = StretchKind::Ground;  // the ground piece holds every ground stretch
    Look look = Look::Sand;
    std::string tag = "Ground";
    float beginX = 0.0f;
    float endX = 0.0f;
    MeshData mesh;            // drawn
    CollisionMesh collision;  // what the collider takes
};

struct CheckpointPlacement {
    Vec3 marker{0.0f};   // where a restart puts the bike
    Vec3 trigger{0.0f};  // base of the animation trigger, on the surface
};

struct PropPlacement {
    std::string tag;
    std::string kind;
    Vec3 position{0.0f};  // base centre
    Vec3 size{1.0f};
    float angle = 0.0f;   // surface angle under it, degrees about z
};

struct DecorationPlacement {
    Decoration decoration;
    Vec3 position{0.0f};
};

struct RideHintSpan {
    float beginX = 0.0f;
    float endX = 0.0f;
    RideHint hint = RideHint::None;
    std::optional<float> speed;  // m/s
};

struct CourseGeometry {
    int number = 0;
    Theme theme = Theme::Canyon;
    CourseProfile profile;
    std::vector<CoursePiece> pieces;  // [0] is the ground, then decks in course order
    Vec3 motorcyclePoint{0.0f};
    Vec3 startPoint{0.0f};
    std::vector<Vec3> coins;
    std::vector<CheckpointPlacement> checkpoints;
    std::vector<PropPlacement> props;
    Vec3 finishLine{0.0f};
    Vec3 endMarker{0.0f};
    std::vector<DecorationPlacement> decorations;
    std::vector<RideHintSpan> hints;
    std::vector<Jump> jumps;
    Scenery scenery;  // the level's hints for its background

    // Height of the riding surface at x; nothing over a gap or off the course.
    std::optional<float> surfaceHeightAt(float x) const { return profile.surfaceHeightAt(x); }
};

CourseGeometry buildCourse(const LevelData& level);

}  // namespace levels
