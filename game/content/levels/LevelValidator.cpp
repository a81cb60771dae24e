// Whole-level checks, one function per concern, each returning the first error.
#include "game/content/levels/LevelValidator.h"

#include "game/content/levels/CoursePlacement.h"
#include "game/content/levels/JumpAnalysis.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/Tags.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace levels {
namespace {

constexpr float kCoinClearance = 0.45f;  // coin radius plus a little
// Degrees either side of level; looser than the 5 degrees that the bike's start allows.
constexpr float kCheckpointFlatDegrees = 8.0f;
// Props with |z| below this count as being in the bike's way; at exactly 1.5 they do not.
constexpr float kRidingLineHalfWidth = 1.5f;
// Measured to the top of the prop, its height above ground plus its own size.
constexpr float kLowObstacle = 0.4f;
constexpr float kClearBeforeJump = 10.0f;

using Result = std::optional<LevelError>;

// Rounds to two decimals, so a measured 12.3456 reads "12.35" in a message.
std::string show(float v) {
    std::ostringstream out;
    out << std::round(v * 100.0f) / 100.0f;
    return out.str();
}

// indexed("coins", 2, "x") gives "coins[2].x", counted from 0. The result is also the key that
// error looks up in fieldLines, so its spelling must match the names recorded during parsing.
std::string indexed(const char* list, size_t i, const char* field = nullptr) {
    std::string out = std::string(list) + "[" + std::to_string(i) + "]";
    if (field) out += std::string(".") + field;
    return out;
}

// Holds the level and its course by reference, so both must outlive it, and the profile must be
// built from this same level: section indices from the profile are used directly on
// level_.sections.
class Checker {
public:
    // Tests each stretch once up front, because clearanceToSurface runs for every coin and would
    // otherwise have to repeat the scan.
    Checker(const LevelData& level, const CourseProfile& profile) : level_(level), profile_(profile) {
        inOrderOfX_.reserve(profile.stretches.size());
        for (const Stretch& stretch : profile.stretches) {
            const auto byX = [](const Vec2& a, const Vec2& b) { return a.x < b.x; };
            inOrderOfX_.push_back(std::is_sorted(stretch.points.begin(), stretch.points.end(), byX));
        }
    }

    Result sections() const;
    Result start() const;
    Result checkpoints() const;
    Result coins() const;
    Result props() const;
    Result decorations() const;
    Result jumps() const;

private:
    // Points at the field's own line when the file wrote it, else at its entry.
    Result error(int entryLine, std::string field, std::string message) const {
        // The lookup has to come before the return, which moves `field` away.
        const int line = level_.fieldLines.lineOf(field, entryLine);
        return LevelError{level_.source, line, std::move(field), std::move(message)};
    }
    // True when the ground under [x0, x1] is solid and no steeper than `degrees`.
    bool levelGround(float x0, float x1, float degrees) const;
    float clearanceToSurface(Vec2 p) const;

    const LevelData& level_;
    const CourseProfile& profile_;
    // Per stretch: its points never step back in x, so a search can skip to
    // the part near a place (a riser of stairs repeats an x; nothing turns back).
    std::vector<bool> inOrderOfX_;
};

// Runs first, and the later checks lean on its rules: one finish, at the end, no gap at the start,
// and no two gaps side by side.
Result Checker::sections() const {
    const auto& s = level_.sections;
    if (s.size() < 3) return error(0, "sections", "a course needs at least three sections, the last the finish");
    for (size_t i = 0; i < s.size(); ++i) {
        const bool last = i + 1 == s.size();
        const SectionType type = s[i].type;
        // Beyond either end a harmless neighbour is assumed, Flat before the first section and
        // Finish after the last, so the neighbour tests need no special case for the ends.
        const SectionType before = i > 0 ? s[i - 1].type : SectionType::Flat;
        const SectionType after = last ? SectionType::Finish : s[i + 1].type;
        // Together with the next test this leaves exactly one finish, in last place.
        if (type == SectionType::Finish && !last)
            return error(s[i].line, indexed("sections", i, "type"), "only the last section may be the finish");
        if (last && type != SectionType::Finish)
            return error(s[i].line, indexed("sections", i, "type"), "the last section must be the finish");
        if (i == 0 && (type == SectionType::Gap || type == SectionType::Platform))
            return error(s[i].line, indexed("sections", i, "type"), "the course must begin on the ground");
        if (type == SectionType::Gap && before == SectionType::Gap)
            return error(s[i].line, indexed("sections", i, "type"), "two gaps in a row; join them into one");
        // A platform therefore stands between two gaps, and because gaps may not touch, two
        // neighbouring gaps are always parted by something to land on.
        if (type == SectionType::Platform && (before != SectionType::Gap || after != SectionType::Gap))
            return error(s[i].line, indexed("sections", i, "type"), "a platform floats: put a gap on each side");
        if (type == SectionType::Bridge && (before == SectionType::Gap || after == SectionType::Gap))
            return error(s[i].line, indexed("sections", i, "type"), "a bridge joins ground to ground; no gap beside it");
    }
    // Measured along x from the built course, gaps included, not by adding up the lengths in the
    // file.
    const float length = profile_.endX - profile_.beginX;
    if (length < 100.0f || length > 2000.0f)
        return error(s.front().line, "sections", "the course is " + show(length) + " m long; expected 100 to 2000");
    return std::nullopt;
}

Result Checker::start() const {
    const StartPoints& st = level_.start;
    // With a course beginning at x = -20 the bike may start no earlier than -15, and the ground
    // from 1.5 m behind it to 1.5 m ahead must stay within 5 degrees.
    if (st.motorcycleX < profile_.beginX + 5.0f || !levelGround(st.motorcycleX - 1.5f, st.motorcycleX + 1.5f, 5.0f))
        return error(st.line, "start.motorcycle.x", "the bike must start on level ground at least 5 m into the course");
    // surfaceHeightAt is empty where there is no ground, so this also refuses a rider placed over
    // a pit.
    if (st.startPointX < profile_.beginX + 1.0f || !profile_.surfaceHeightAt(st.startPointX))
        return error(st.line, "start.start_point.x", "the rider must start on the ground inside the course");
    // Any gap that begins behind the bike would be skipped by the ride, so the bike must start
    // before the first one.
    for (const SectionSpan& span : profile_.spans)
        if (span.type == SectionType::Gap && span.begin.x < st.motorcycleX)
            return error(st.line, "start.motorcycle.x", "the bike starts beyond a gap");
    return std::nullopt;
}

Result Checker::checkpoints() const {
    const auto& cps = level_.checkpoints;
    if (cps.size() < 2)
        return error(cps.empty() ? 0 : cps.front().line, "checkpoints",
                     std::to_string(cps.size()) + " checkpoint(s); a level needs at least two");
    for (size_t i = 0; i < cps.size(); ++i) {
        const Checkpoint& c = cps[i];
        const std::string field = indexed("checkpoints", i, "x");
        if (c.x < level_.start.motorcycleX + 10.0f)
            return error(c.line, field, "a checkpoint must lie at least 10 m past the start");
        if (c.x > profile_.finishLineX - 5.0f)
            return error(c.line, field, "a checkpoint must lie before the finish, so the end marker comes after it");
        // One test enforces both order and distance: after a checkpoint at x = 60, the next fails
        // at 75 and passes at 80. It also makes cps.back() the farthest one, which the end marker
        // test below relies on.
        if (i > 0 && c.x < cps[i - 1].x + 20.0f)
            return error(c.line, field, "checkpoints go in order along the course, at least 20 m apart");
        // Checked 2.5 m to each side, 5 m in all, since a restart needs room for the whole bike.
        if (!levelGround(c.x - 2.5f, c.x + 2.5f, kCheckpointFlatDegrees))
            return error(c.line, field, "a restart puts the bike down level here: needs solid ground within " +
                                            show(kCheckpointFlatDegrees) + " degrees of level for 2.5 m each way");
    }
    // Separate from the finish line test above, because the end marker has its own position within
    // the finish section.
    if (profile_.endMarkerX <= cps.back().x)
        return error(cps.back().line, indexed("checkpoints", cps.size() - 1, "x"), "the end marker must follow it");
    return std::nullopt;
}

// The total is settled first, so the placement tests run on exactly 30 coins. Each group is then
// expanded to real positions, since a group that starts in a good place can still run into a slope
// or past the end marker.
Result Checker::coins() const {
    int total = 0;
    for (const CoinGroup& g : level_.coins) total += g.count;
    if (total != kCoinsPerLevel)
        return error(level_.coins.empty() ? 0 : level_.coins.front().line, "coins",
                     std::to_string(total) + " coins; a level has exactly 30");
    std::vector<Vec3> placed;
    for (size_t i = 0; i < level_.coins.size(); ++i) {
        const CoinGroup& g = level_.coins[i];
        for (const Vec3& coin : coinPositions(g, profile_)) {
            if (coin.x < level_.start.motorcycleX || coin.x > profile_.endMarkerX)
                return error(g.line, indexed("coins", i, "x"), "a coin at x = " + show(coin.x) +
                                                                   " lies outside the ride from start to end marker");
            // Converting to Vec2 drops z, so the distance is measured in the side view of the
            // course.
            const float clearance = clearanceToSurface(Vec2(coin));
            // A buried coin gives a negative clearance, so this one comparison covers both
            // touching the ground and lying below it.
            if (clearance < kCoinClearance)
                return error(g.line, indexed("coins", i, "height"),
                             "the coin at x = " + show(coin.x) + " is inside or touching the ground (" +
                                 show(clearance) + " m from it; needs " + show(kCoinClearance) + ")");
            // Uses the riding line rather than surfaceHeightAt, which has no value over a gap,
            // where coins may well hang.
            if (coin.y - profile_.ridingLineAt(coin.x) > 9.0f)
                return error(g.line, indexed("coins", i, "height"),
                             "the coin at x = " + show(coin.x) + " is out of reach, more than 9 m up");
            // `placed` spans all groups handled so far, so overlaps between groups are found as
            // well as those within one.
            for (const Vec3& other : placed)
                if (glm::distance(other, coin) < 0.8f)
                    return error(g.line, indexed("coins", i, "x"),
                                 "the coin at x = " + show(coin.x) + " overlaps another coin");
            placed.push_back(coin);
        }
    }
    return std::nullopt;
}

Result Checker::props() const {
    for (size_t i = 0; i < level_.props.size(); ++i) {
        const Prop& p = level_.props[i];
        if (p.x < profile_.beginX || p.x > profile_.endX)
            return error(p.line, indexed("props", i, "x"), "the prop stands off the course");
        // Off the riding line only the course bounds above apply; every test below is for props
        // the bike can meet.
        if (std::fabs(p.z) >= kRidingLineHalfWidth) continue;
        const bool inPit = !profile_.surfaceHeightAt(p.x);
        // A crash prop of size.y 0.35 raised by 0.1 tops out at 0.45 m and is refused, though 0.35
        // on the ground passes. In a pit the limit does not apply.
        if (isCrashTag(p.tag) && !inPit && p.height + p.size.y > kLowObstacle)
            return error(p.line, indexed("props", i, "tag"),
                         "a \"" + p.tag + "\" prop on the riding line crashes every rider; keep it at most " +
                             show(kLowObstacle) + " m tall, in a pit, or off the line (|z| >= 1.5)");
        // The section is looked up only where there is ground, so a prop in a pit is exempt from
        // the flat-section rule.
        if (!inPit) {
            const int section = profile_.sectionAt(p.x);
            const SectionType under = level_.sections[static_cast<size_t>(section)].type;
            if (under != SectionType::Flat && under != SectionType::Finish)
                return error(p.line, indexed("props", i, "x"), "a prop on the riding line must stand on a flat section");
        }
        // A stack the bike must knock over costs speed; never just before a jump.
        if (p.tag == tags::kRigidOn || p.tag == tags::kRigidOnLater) {
            // Starts at 1 because it reads the span before; the first section is never a gap once
            // sections() has passed.
            for (size_t s = 1; s < profile_.spans.size(); ++s) {
                if (profile_.spans[s].type != SectionType::Gap) continue;
                // The take-off is where the section before the gap begins, not the gap's edge. If
                // a kicker starts at x = 100, a stack between 90 and 100 is refused, while one at
                // exactly 90 passes.
                const float takeoff = profile_.spans[s - 1].begin.x;
                if (p.x < takeoff && p.x > takeoff - kClearBeforeJump)
                    return error(p.line, indexed("props", i, "x"),
                                 "a stack on the riding line this close before a jump would slow the bike; keep it " +
                                     show(kClearBeforeJump) + " m clear of the take-off");
            }
        }
        // Half the prop's extent along x plus 3 m of room for the bike: a prop 2 m long must stand
        // at least 4 m from the start and from each checkpoint.
        const float reach = 0.5f * p.size.x + 3.0f;
        if (std::fabs(p.x - level_.start.motorcycleX) < reach)
            return error(p.line, indexed("props", i, "x"), "the prop blocks the start");
        for (const Checkpoint& c : level_.checkpoints)
            if (std::fabs(p.x - c.x) < reach)
                return error(p.line, indexed("props", i, "x"), "the prop blocks a checkpoint restart");
    }
    return std::nullopt;
}

Result Checker::decorations() const {
    for (size_t i = 0; i < level_.decorations.size(); ++i) {
        const Decoration& d = level_.decorations[i];
        // Water is exempt because it may lie under the course itself; all else keeps 3.5 m to
        // either side.
        if (d.kind != "water" && std::fabs(d.z) < 3.5f)
            return error(d.line, indexed("decorations", i, "z"), "decorations stand clear of the ride (|z| >= 3.5)");
        if (d.x < profile_.beginX - 300.0f || d.x > profile_.endX + 300.0f)
            return error(d.line, indexed("decorations", i, "x"), "too far from the course to be seen");
    }
    return std::nullopt;
}

// The only check that works out whether the course can be ridden. It tries each take-off up to
// kFastestRequiredApproach and blames the gap's width when no speed lands.
Result Checker::jumps() const {
    for (const Jump& jump : takeoffs(profile_)) {
        const Section& gap = level_.sections[static_cast<size_t>(jump.gapSection)];
        if (!slowestLanding(profile_, jump, kFastestRequiredApproach))
            return error(gap.line, indexed("sections", static_cast<size_t>(jump.gapSection), "width"),
                         "no approach up to " + show(kFastestRequiredApproach) + " m/s clears this gap");
    }
    return std::nullopt;
}

// Samples every 0.25 m, so 1.5 m each way gives 13 points. The small tolerance keeps rounding in x
// from dropping the last one. A point with no surface fails, as does one too steep in either
// direction.
bool Checker::levelGround(float x0, float x1, float degrees) const {
    for (float x = x0; x <= x1 + 1e-4f; x += 0.25f) {
        const auto angle = profile_.surfaceAngleAt(x);
        if (!angle || std::fabs(*angle) > degrees) return false;
    }
    return true;
}

// Looks only at segments within 3 m of p in x, far more than the 0.45 m a coin needs. With none
// that near the result stays at 1e9, which reads as clear.
float Checker::clearanceToSurface(Vec2 p) const {
    float best = 1e9f;
    for (size_t k = 0; k < profile_.stretches.size(); ++k) {
        const Stretch& s = profile_.stretches[k];
        if (s.endX() < p.x - 3.0f || s.beginX() > p.x + 3.0f) continue;
        // The same segments as a walk over all of them would measure, in the same order.
        size_t first = 1;
        if (inOrderOfX_[k]) {
            const auto near = std::lower_bound(s.points.begin(), s.points.end(), p.x - 3.0f,
                                               [](const Vec2& point, float x) { return point.x < x; });
            // lower_bound finds the first point inside the window, and the segment ending there
            // may reach into it from outside, so the walk starts with that segment. Index 0 is
            // raised to 1 because segment i runs from point i - 1 to point i.
            first = std::max<size_t>(1, static_cast<size_t>(near - s.points.begin()));
        }
        for (size_t i = first; i < s.points.size(); ++i) {
            const Vec2 a = s.points[i - 1];
            const Vec2 b = s.points[i];
            // Stopping early is right only when x never steps back; otherwise a later segment
            // could return to the window, so unordered stretches are walked to the end.
            if (inOrderOfX_[k] && a.x > p.x + 3.0f) break;
            if (std::max(a.x, b.x) < p.x - 3.0f || std::min(a.x, b.x) > p.x + 3.0f) continue;
            const Vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // t is the place of the nearest point along the segment, clamped to its ends. For a =
            // (0, 0), b = (4, 0) and p = (1, 2) it is 4 / 16 = 0.25, so the nearest point is (1,
            // 0), 2 m away. The guard avoids dividing by zero when two points coincide.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, glm::distance(p, a + ab * t));
        }
    }
    // Under the surface counts as inside, however far from it.
    if (auto y = profile_.surfaceHeightAt(p.x); y && p.y < *y) return -best;
    return best;
}

}  // namespace

// Runs the checks in the listed order and stops at the first error. Keep sections first, as later
// checks assume its rules; an empty result means that every check passed.
std::optional<LevelError> validateLevel(const LevelData& level, const CourseProfile& profile) {
    const Checker check(level, profile);
    for (auto step : {&Checker::sections, &Checker::start, &Checker::checkpoints, &Checker::coins, &Checker::props,
                      &Checker::decorations, &Checker::jumps})
        if (Result r = (check.*step)()) return r;
    return std::nullopt;
}

}  // namespace levels
