// A level as its file describes it: metadata, the course as an ordered list of
// sections, and everything that stands on the course. Plain data with no
// behaviour; the loader (LevelLoader.h) fills it and only hands out levels that
// passed validation, and buildCourse (CourseGeometry.h) turns one into world
// geometry.
//
// Units and frames: metres and degrees. The bike rides towards +x in the plane
// z = 0 with y up. A position along the course is an x; a height is metres above
// the course surface at that x (above the straight riding line across a gap).
// `line` fields hold the line in the level file an entry came from, so a later
// check can still point at it; 0 means "not from a file".
#pragma once

#include "engine/math/Math.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

inline constexpr int kLevelCount = 20;
inline constexpr int kCoinsPerLevel = 30;
// Levels below this number ride through the canyon, the rest through the yard.
inline constexpr int kFirstYardLevel = 10;

enum class Theme { Canyon, Yard };

// The building blocks of a course profile. Each starts where the previous one
// ended; `height` is always the rise from its start to its end (negative: down).
enum class SectionType {
    Flat,      // length
    Slope,     // length, height: an S-shaped hill that starts and ends level
    Kicker,    // length, height > 0, lip angle: a take-off ramp, level at its foot
    Landing,   // length, height < 0, angle: steep at its top, level at its foot
    Gap,       // width (in `length`), height of the far side: no ground, a pit below
    Stairs,    // steps, step height (up or down), step length
    Bridge,    // length, sag, look: a deck over a pit, joined to both sides
    Platform,  // length, height, thickness: a floating deck between two gaps
    Quarter,   // radius, angle: a circular launch ramp, level at its foot
    Finish,    // length, end marker offset: the run-out with the finish line
};

// What a stretch of riding surface is made of; the scene picks materials by it.
enum class Look { Sand, Rock, Asphalt, Concrete, Steel, Planks, Container, Crate };

// Advice for whoever rides the course without a player (the autopilot).
enum class RideHint { None, Throttle, Coast, Brake };

struct Section {
    SectionType type = SectionType::Flat;
    float length = 0.0f;      // along x; for a gap this is its width
    float height = 0.0f;      // rise over the section
    float angle = 0.0f;       // kicker lip, landing entry or quarter end, degrees
    int steps = 0;            // stairs
    float stepHeight = 0.0f;  // stairs, signed
    float stepLength = 0.0f;  // stairs
    float radius = 0.0f;      // quarter
    float sag = 0.0f;         // bridge: how far its middle hangs below its ends
    float thickness = 0.0f;   // platform and bridge deck
    float endMarker = 0.0f;   // finish: from the finish line to the end marker
    std::optional<Look> look; // absent: the course's ground look
    RideHint hint = RideHint::None;
    std::optional<float> speed;  // recommended riding speed, m/s
    int line = 0;

    bool operator==(const Section&) const = default;
};

// One coin or a run of coins. A run follows the riding line `height` above it,
// raised by a parabola that peaks `arc` metres above the run's middle.
struct CoinGroup {
    float x = 0.0f;
    int count = 1;
    float spacing = 1.5f;
    float height = 1.2f;
    float arc = 0.0f;
    int line = 0;

    bool operator==(const CoinGroup&) const = default;
};

struct Checkpoint {
    float x = 0.0f;
    float height = 0.5f;  // the marker's height: where a restart puts the bike
    int line = 0;

    bool operator==(const Checkpoint&) const = default;
};

// A prop with one of the riding tags ("destroy", "flame", "rigidon", "rigidon1",
// "transparent", "Untagged"). `kind` names its look; `size` is its box in metres.
struct Prop {
    std::string tag;
    std::string kind;
    float x = 0.0f;
    float height = 0.0f;  // above the surface (above the pit floor inside a gap)
    float z = 0.0f;
    Vec3 size{1.0f};
    int line = 0;

    bool operator==(const Prop&) const = default;
};

// Values of the ambient motions a decoration carries (see game/props).
struct RotationMotion {
    bool x = false;
    bool y = false;
    bool z = false;
    float speed = 0.0f;  // degrees per second

    bool operator==(const RotationMotion&) const = default;
};

struct MoveForwardMotion {
    bool forward = false;
    bool back = false;
    float speed = 0.0f;  // metres per second

    bool operator==(const MoveForwardMotion&) const = default;
};

struct ScrollWaterMotion {
    float scrollSpeed = 0.5f;  // texture offset per second

    bool operator==(const ScrollWaterMotion&) const = default;
};

// Scenery that never touches the ride: windmills, fans, clouds, trucks, water.
struct Decoration {
    std::string kind;
    float x = 0.0f;
    std::optional<float> y;  // absolute height; absent: `height` above the course
    float height = 0.0f;
    float z = 0.0f;
    float scale = 1.0f;
    float yaw = 0.0f;  // degrees about y
    std::optional<RotationMotion> rotation;
    std::optional<MoveForwardMotion> moveforward;
    std::optional<ScrollWaterMotion> scrollwater;
    int line = 0;

    bool operator==(const Decoration&) const = default;
};

// Hints for the scene's generated background; they never change the ride.
struct Scenery {
    std::string backdrop;
    float density = 0.5f;  // 0 (bare) to 1 (crowded)
    int seed = 0;          // same seed, same background

    bool operator==(const Scenery&) const = default;
};

// "MotorcyclePoint" (where the bike starts) and "StartPoint" (where the rider
// of the start sequence stands).
struct StartPoints {
    float motorcycleX = 0.0f;
    float motorcycleHeight = 0.5f;
    float startPointX = -3.0f;
    float startPointHeight = 0.0f;
    float startPointZ = 0.0f;
    int line = 0;

    bool operator==(const StartPoints&) const = default;
};

// The line each field of a file was written on, by its path ("coins[3].height"),
// so checks made after reading can point at the very line.
struct FieldLines {
    std::map<std::string, int, std::less<>> lines;

    int lineOf(std::string_view field, int fallback) const {
        const auto it = lines.find(field);
        return it == lines.end() ? fallback : it->second;
    }

    bool operator==(const FieldLines&) const = default;
};

// Finishing times that win the level's medals, seconds on the clock, fastest
// first (our own addition; a level without them has none to win).
struct Medals {
    float gold = 0.0f;
    float silver = 0.0f;
    float bronze = 0.0f;
    int line = 0;

    bool operator==(const Medals&) const = default;
};

struct LevelData {
    std::string source;  // the file name messages use
    FieldLines fieldLines;
    int number = 0;
    std::string name;
    Theme theme = Theme::Canyon;
    float timeTarget = 50.0f;  // seconds
    std::optional<Medals> medals;
    StartPoints start;
    float courseBeginX = -25.0f;
    float courseBeginY = 0.0f;
    Look groundLook = Look::Sand;
    std::vector<Section> sections;
    std::vector<CoinGroup> coins;
    std::vector<Checkpoint> checkpoints;
    std::vector<Prop> props;
    std::vector<Decoration> decorations;
    Scenery scenery;

    bool operator==(const LevelData&) const = default;
};

}  // namespace levels
