// Assembles the course from the profile, the meshes and the placements.
#include "game/content/levels/CourseGeometry.h"

#include "game/content/levels/CoursePlacement.h"

namespace levels {

// The profile comes first because the meshes, placements and jumps are all worked out from it. The
// ground piece is pushed before the decks, which keeps it at pieces[0].
CourseGeometry buildCourse(const LevelData& level) {
    CourseGeometry course;
    course.number = level.number;
    course.scenery = level.scenery;
    course.theme = level.theme;
    course.profile = buildProfile(level);
    const CourseProfile& profile = course.profile;

    CoursePiece ground;
    ground.look = level.groundLook;
    ground.beginX = profile.beginX;
    ground.endX = profile.endX;
    auto [groundDrawn, groundCollision] = buildGroundMeshes(profile, level.theme);
    ground.mesh = std::move(groundDrawn);
    ground.collision = std::move(groundCollision);
    course.pieces.push_back(std::move(ground));
    // Ground stretches are skipped, as the one ground piece already holds them; each other stretch
    // becomes a piece of its own, in profile order.
    for (const Stretch& s : profile.stretches) {
        if (s.kind == StretchKind::Ground) continue;
        CoursePiece deck;
        deck.kind = s.kind;
        deck.look = s.look;
        deck.beginX = s.beginX();
        deck.endX = s.endX();
        auto [deckDrawn, deckCollision] = buildDeckMeshes(s, level.theme);
        deck.mesh = std::move(deckDrawn);
        deck.collision = std::move(deckCollision);
        course.pieces.push_back(std::move(deck));
    }

    const StartPoints& start = level.start;
    course.motorcyclePoint = standingOnCourse(profile, start.motorcycleX, start.motorcycleHeight);
    course.startPoint = standingOnCourse(profile, start.startPointX, start.startPointHeight, start.startPointZ);
    for (const CoinGroup& group : level.coins)
        for (const Vec3& coin : coinPositions(group, profile)) course.coins.push_back(coin);
    // Both points share the same x: the marker is raised by the checkpoint's height, the trigger
    // stays on the surface.
    for (const Checkpoint& c : level.checkpoints)
        course.checkpoints.push_back({standingOnCourse(profile, c.x, c.height), standingOnCourse(profile, c.x, 0.0f)});
    // Where the profile gives no surface angle at x, the prop stands upright.
    for (const Prop& p : level.props)
        course.props.push_back({p.tag, p.kind, standingOnCourse(profile, p.x, p.height, p.z), p.size,
                                profile.surfaceAngleAt(p.x).value_or(0.0f)});
    course.finishLine = standingOnCourse(profile, profile.finishLineX, 0.0f);
    course.endMarker = standingOnCourse(profile, profile.endMarkerX, 0.0f);
    // A decoration with its own y is placed at exactly that height; otherwise its height counts
    // from the riding line.
    for (const Decoration& d : level.decorations) {
        const Vec3 at = d.y ? Vec3(d.x, *d.y, d.z) : aboveRidingLine(profile, d.x, d.height, d.z);
        course.decorations.push_back({d, at});
    }
    // Section i is paired with span i, so the profile must keep one span per section in the same
    // order. A section with neither hint nor speed adds nothing, so the list can skip stretches of
    // the course; one with only a speed is kept with the hint None.
    for (size_t i = 0; i < level.sections.size(); ++i) {
        const Section& s = level.sections[i];
        if (s.hint == RideHint::None && !s.speed) continue;
        course.hints.push_back({profile.spans[i].begin.x, profile.spans[i].end.x, s.hint, s.speed});
    }
    course.jumps = analyseJumps(profile);
    return course;
}

}  // namespace levels
