/*
 * Holds one course being edited and turns edits into new course states, keeping undo and redo
 * snapshots and a verdict on whether the present state loads. An edit copies course_, changes the
 * copy and hands it to commit, which stores the old state, drops the redo states and judges the
 * new one. Sections have no position of their own: they lie end to end from courseBeginX, so a
 * change of length must also move the coins, checkpoints, props, decorations and start that stand
 * further on. Verdicts come from writing the course as text and loading it again, so the editor
 * and the loader cannot disagree. Between beginGesture and endGesture, many commits collapse into
 * one undo step.
 */
#include "game/editor/CourseDraft.h"

#include "game/content/levels/LevelLoader.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/LevelWriter.h"
#include "game/content/levels/SectionShape.h"
#include "game/state/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace editor {
namespace {

using levels::Look;
using levels::Section;
using levels::SectionType;
using levels::Theme;

// Counts whole-course snapshots. Only commit trims to it, which is enough: undo and redo merely
// carry snapshots from one list to the other, so their sum never grows.
constexpr std::size_t kUndoDepth = 200;
constexpr int kCoinRun = 5;
constexpr float kCoinClearance = 0.8f;  // the loader's least distance between coins
constexpr std::size_t kMostSections = 400;

using StepRule = MeasureRule;

// One row per measure a section type has: the grid step and the format's range.
std::optional<StepRule> ruleFor(SectionType type, Measure m) {
    // No value means that the type lacks this measure. Callers rely on that to refuse an edit or
    // leave a word out, so a row added here also makes the measure editable and shown.
    switch (m) {
        case Measure::Length:
            switch (type) {
                case SectionType::Flat:
                case SectionType::Slope: return StepRule{5.0f, 5.0f, 300.0f};
                case SectionType::Kicker:
                case SectionType::Landing: return StepRule{1.0f, 2.0f, 60.0f};
                case SectionType::Gap: return StepRule{0.5f, 0.5f, 12.0f};
                case SectionType::Stairs: return StepRule{1.0f, 1.0f, 40.0f};  // steps
                case SectionType::Bridge: return StepRule{2.0f, 4.0f, 80.0f};
                case SectionType::Platform: return StepRule{2.0f, 2.0f, 80.0f};
                case SectionType::Quarter: return StepRule{1.0f, 2.0f, 20.0f};  // radius
                case SectionType::Finish: return StepRule{10.0f, 20.0f, 200.0f};
            }
            break;
        case Measure::Height:
            switch (type) {
                case SectionType::Slope: return StepRule{1.0f, -40.0f, 40.0f};
                case SectionType::Kicker: return StepRule{0.5f, 0.5f, 8.0f};
                case SectionType::Landing: return StepRule{0.5f, -8.0f, -0.5f};
                case SectionType::Gap: return StepRule{0.5f, -8.0f, 4.0f};
                case SectionType::Stairs: return StepRule{0.05f, -0.5f, 0.15f};  // each step
                case SectionType::Bridge:
                case SectionType::Platform: return StepRule{0.5f, -20.0f, 20.0f};
                default: break;
            }
            break;
        case Measure::Angle:
            switch (type) {
                case SectionType::Kicker: return StepRule{1.0f, 5.0f, 45.0f};
                case SectionType::Landing: return StepRule{1.0f, 5.0f, 50.0f};
                case SectionType::Quarter: return StepRule{5.0f, 20.0f, 80.0f};
                default: break;
            }
            break;
    }
    return std::nullopt;
}

// Hands back a reference into s, so the same choice of field serves reading and writing. For
// stairs, Length gives the derived length here and not the step count; value and reshaped deal
// with the count before they call this.
float& measured(Section& s, Measure m) {
    switch (m) {
        case Measure::Length: return s.type == SectionType::Quarter ? s.radius : s.length;
        case Measure::Height: return s.type == SectionType::Stairs ? s.stepHeight : s.height;
        case Measure::Angle: break;
    }
    return s.angle;
}

// Lengths the loader works out from other fields, worked out the same way.
void settle(Section& s) {
    // Five steps of 1.5 m give 7.5 m. This has to run after any change to steps, radius or angle,
    // because sectionBegin and the shifting of things read length alone.
    if (s.type == SectionType::Stairs) s.length = static_cast<float>(s.steps) * s.stepLength;
    // With the section begun at x = 0, the x of its end is its horizontal length.
    if (s.type == SectionType::Quarter) s.length = levels::sectionEnd(s, levels::Vec2(0.0f)).x;
}

// The look a new deck gets. setTheme compares against it as well, to tell a look that still
// follows the theme from one that differs.
Look deckLook(SectionType type, Theme theme) {
    if (type == SectionType::Bridge) return theme == Theme::Canyon ? Look::Planks : Look::Steel;
    return theme == Theme::Canyon ? Look::Rock : Look::Container;
}

// Starting measures lie inside the ranges of ruleFor. The length is settled before returning,
// since addSection moves the rest of the course by it.
Section sectionOf(SectionType type, Theme theme) {
    Section s;
    s.type = type;
    switch (type) {
        case SectionType::Flat: s.length = 20.0f; break;
        case SectionType::Slope: s.length = 30.0f, s.height = 4.0f; break;
        case SectionType::Kicker: s.length = 8.0f, s.height = 2.0f, s.angle = 25.0f; break;
        case SectionType::Landing: s.length = 12.0f, s.height = -2.0f, s.angle = 20.0f; break;
        case SectionType::Gap: s.length = 4.0f, s.height = -1.0f; break;
        case SectionType::Stairs: s.steps = 5, s.stepHeight = 0.1f, s.stepLength = 1.5f; break;
        case SectionType::Bridge: s.length = 20.0f, s.sag = 1.0f, s.thickness = 0.35f; break;
        case SectionType::Platform: s.length = 10.0f, s.thickness = 0.8f; break;
        case SectionType::Quarter: s.radius = 6.0f, s.angle = 60.0f; break;
        case SectionType::Finish: s.length = 40.0f, s.endMarker = 6.0f; break;
    }
    if (type == SectionType::Bridge || type == SectionType::Platform) s.look = deckLook(type, theme);
    settle(s);
    return s;
}

// Moves everything standing at or past `from` by `dx`, the start included.
void shiftFrom(levels::LevelData& c, float from, float dx) {
    // The bound is inclusive: a thing exactly on a joint belongs to the section that begins there
    // and moves with it. A negative dx closes a gap, as removeSection does.
    auto move = [&](float& x) {
        if (x >= from) x += dx;
    };
    move(c.start.motorcycleX);
    move(c.start.startPointX);
    for (auto& coin : c.coins) move(coin.x);
    for (auto& cp : c.checkpoints) move(cp.x);
    for (auto& p : c.props) move(p.x);
    for (auto& d : c.decorations) move(d.x);
}

// Moves what stands in [from, to) by `dx` (a section changing places).
void shiftWithin(levels::LevelData& c, float from, float to, float dx) {
    // The range is half open, so a thing on the joint of two neighbouring sections is counted with
    // the second one and never with both.
    auto move = [&](float& x) {
        if (x >= from && x < to) x += dx;
    };
    move(c.start.motorcycleX);
    move(c.start.startPointX);
    for (auto& coin : c.coins) move(coin.x);
    for (auto& cp : c.checkpoints) move(cp.x);
    for (auto& p : c.props) move(p.x);
    for (auto& d : c.decorations) move(d.x);
}

// Judges an item by its x alone. A coin group therefore goes or stays as a whole, by where its
// first coin stands.
template <class T>
void eraseWithin(std::vector<T>& items, float from, float to) {
    std::erase_if(items, [&](const T& item) { return item.x >= from && item.x < to; });
}

}  // namespace

// The words follow the field that measured and value pick for the type, so stairs show a count
// under Length and a quarter its radius.
std::string_view measureWord(SectionType type, Measure measure) {
    switch (measure) {
        case Measure::Length:
            return type == SectionType::Stairs ? "STEPS"
                   : type == SectionType::Quarter ? "RADIUS"
                   : type == SectionType::Gap   ? "WIDTH"
                                                : "LENGTH";
        case Measure::Height: return type == SectionType::Stairs ? "STEP" : "HEIGHT";
        case Measure::Angle: return type == SectionType::Kicker ? "LIP" : "ANGLE";
    }
    return "";
}

// The smallest layout to begin from: two flats and the finish. With the begin at -25 the flats
// cover -25 to 35 and 35 to 95, the finish runs from 95 to 135, and the motorcycle at 0 stands on
// the first flat.
levels::LevelData CourseDraft::newCourse(Theme theme, std::string name) {
    levels::LevelData c;
    c.number = theme == Theme::Canyon ? 0 : levels::kFirstYardLevel;
    c.name = std::move(name);
    c.theme = theme;
    c.timeTarget = 50.0f;
    c.start = {.motorcycleX = 0.0f, .motorcycleHeight = 0.5f, .startPointX = -4.0f, .startPointHeight = 0.0f,
               .startPointZ = -1.5f};
    c.courseBeginX = -25.0f;
    c.groundLook = levels::defaultGroundLook(theme);
    c.scenery.backdrop = std::string(levels::backdrops(theme).front());
    c.sections = {sectionOf(SectionType::Flat, theme), sectionOf(SectionType::Flat, theme),
                  sectionOf(SectionType::Finish, theme)};
    // The 20 m default is too short for a first ride-up, so both flats are lengthened by hand; a
    // flat's length is not derived and needs no settling.
    c.sections[0].length = 60.0f;
    c.sections[1].length = 60.0f;
    return c;
}

CourseDraft::CourseDraft(levels::LevelData course) : course_(std::move(course)) { judge(); }

// Counts coins and not groups. The result is negative when the course holds more than
// kCoinsPerLevel, which is why addCoins tests for zero or less.
int CourseDraft::coinsLeft() const {
    int placed = 0;
    for (const auto& c : course_.coins) placed += c.count;
    return levels::kCoinsPerLevel - placed;
}

// Adds up the lengths before the section. An index past the last section gives the end of the
// course, and sectionEnd then gives the same x, so a range made from the two is empty.
float CourseDraft::sectionBegin(std::size_t index) const {
    float x = course_.courseBeginX;
    for (std::size_t i = 0; i < index && i < course_.sections.size(); ++i) x += course_.sections[i].length;
    return x;
}

float CourseDraft::sectionEnd(std::size_t index) const {
    return index < course_.sections.size() ? sectionBegin(index) + course_.sections[index].length : sectionBegin(index);
}

std::string CourseDraft::describeSelected() const {
    if (selected_ >= course_.sections.size()) return "";
    const Section& s = course_.sections[selected_];
    std::string text = upperCase(levels::sectionTypeName(s.type));
    switch (s.type) {
        case SectionType::Stairs:
            text += " " + std::to_string(s.steps) + " STEPS OF " + formatHundredths(s.stepHeight) + " M";
            break;
        case SectionType::Quarter: text += " RADIUS " + formatHundredths(s.radius) + " M, " + formatHundredths(s.angle) + " DEG"; break;
        default:
            text += " " + formatHundredths(s.length) + " M";
            // Having a rule decides whether a measure is named, so a flat shows its length alone
            // and a kicker its height and angle too.
            if (ruleFor(s.type, Measure::Height)) text += ", HEIGHT " + formatHundredths(s.height) + " M";
            if (ruleFor(s.type, Measure::Angle)) text += ", " + formatHundredths(s.angle) + " DEG";
            break;
    }
    return text;
}

// An index past the end selects the last section; on a course without sections the selection stays
// as it was.
void CourseDraft::select(std::size_t index) {
    if (!course_.sections.empty()) selected_ = std::min(index, course_.sections.size() - 1);
}

// Puts the new section after the selected one and selects it. Refuses a second finish and a course
// already at kMostSections.
bool CourseDraft::addSection(SectionType type) {
    if (type == SectionType::Finish || course_.sections.size() >= kMostSections) return false;
    levels::LevelData c = course_;
    // Never after the finish: the finish stays last.
    const std::size_t at = std::min(selected_ + 1, c.sections.size() - 1);
    Section s = sectionOf(type, c.theme);
    // Room is made before the insert, at the x where the new section will begin. sectionBegin
    // reads course_, which is still unchanged, so the order of the copy's edits cannot disturb it.
    shiftFrom(c, sectionBegin(at), s.length);
    c.sections.insert(c.sections.begin() + static_cast<std::ptrdiff_t>(at), s);
    return commit(std::move(c), at);
}

// Takes out the selected section with its coins, checkpoints and props, and draws what follows
// back by its length. Decorations inside it are not erased. The selection goes to the section
// before.
bool CourseDraft::removeSection() {
    const auto& sections = course_.sections;
    if (selected_ >= sections.size() || sections[selected_].type == SectionType::Finish) return false;
    levels::LevelData c = course_;
    const float from = sectionBegin(selected_);
    const float to = sectionEnd(selected_);
    eraseWithin(c.coins, from, to);
    eraseWithin(c.checkpoints, from, to);
    eraseWithin(c.props, from, to);
    // Must come after the erasing: things moved back from the next section land in [from, to) and
    // would otherwise be erased as well. For a section from 35 to 55, a coin at 60 moves to 40.
    shiftFrom(c, to, from - to);
    c.sections.erase(c.sections.begin() + static_cast<std::ptrdiff_t>(selected_));
    return commit(std::move(c), selected_ > 0 ? selected_ - 1 : 0);
}

bool CourseDraft::moveSection(int direction) {
    // Whatever the direction, the swap is between a and a + 1, with a the left one. For a move
    // back from index 0 the subtraction wraps, so the next line has to refuse that case before a
    // is used.
    const std::size_t a = direction < 0 ? selected_ - 1 : selected_;
    if ((direction < 0 && selected_ == 0) || a + 1 >= course_.sections.size()) return false;
    // With the finish as the right one of the pair, neither it nor its neighbour can move, which
    // keeps it last.
    if (course_.sections[a + 1].type == SectionType::Finish) return false;
    levels::LevelData c = course_;
    const float begin = sectionBegin(a);
    const float lengthA = c.sections[a].length;
    const float lengthB = c.sections[a + 1].length;
    // Both moves in one pass: what stood on A goes on by B's length, what stood on B back by A's.
    levels::LevelData moved = c;
    // One shift after the other on the same copy would move some things twice. Take A from 35 to
    // 55 and B from 55 to 65: a coin at 46 goes to 56, which is inside B's old range, and would
    // then be sent back to 36. Hence two separate copies.
    shiftWithin(moved, begin, begin + lengthA, lengthB);
    levels::LevelData back = c;
    shiftWithin(back, begin + lengthA, begin + lengthA + lengthB, -lengthA);
    // Chooses by the original x which copy's result counts. In the same example a coin at 46 takes
    // 56 and a coin at 60 takes 40; things on neither section keep their x.
    auto pick = [&](float& out, float original, float onA, float onB) {
        if (original >= begin && original < begin + lengthA) out = onA;
        else if (original >= begin + lengthA && original < begin + lengthA + lengthB) out = onB;
    };
    pick(c.start.motorcycleX, course_.start.motorcycleX, moved.start.motorcycleX, back.start.motorcycleX);
    pick(c.start.startPointX, course_.start.startPointX, moved.start.startPointX, back.start.startPointX);
    for (std::size_t i = 0; i < c.coins.size(); ++i) pick(c.coins[i].x, course_.coins[i].x, moved.coins[i].x, back.coins[i].x);
    for (std::size_t i = 0; i < c.checkpoints.size(); ++i)
        pick(c.checkpoints[i].x, course_.checkpoints[i].x, moved.checkpoints[i].x, back.checkpoints[i].x);
    for (std::size_t i = 0; i < c.props.size(); ++i) pick(c.props[i].x, course_.props[i].x, moved.props[i].x, back.props[i].x);
    for (std::size_t i = 0; i < c.decorations.size(); ++i)
        pick(c.decorations[i].x, course_.decorations[i].x, moved.decorations[i].x, back.decorations[i].x);
    std::swap(c.sections[a], c.sections[a + 1]);
    // Things changed places across the joint, so the checkpoints are put back in order of x.
    std::sort(c.checkpoints.begin(), c.checkpoints.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
    return commit(std::move(c), direction < 0 ? selected_ - 1 : selected_ + 1);
}

// Moves the measure one grid step and refuses to leave the range, where setMeasure would stop at
// the limit. The result is committed even if the loader would refuse it; the verdict then says so.
bool CourseDraft::step(Measure measure, int direction) {
    const auto rule = this->rule(measure);
    const auto now = value(measure);
    if (!rule || !now) return false;
    const float delta = rule->step * static_cast<float>(direction);
    // On the grid: a value between grid points goes to the next one.
    float next = std::round((*now + delta) / rule->step) * rule->step;
    const Section& s = course_.sections[selected_];
    // From 0.05 m one step down gives 0, so another step is added and the result is -0.05 m. The
    // half-step margin catches a zero blurred by float rounding.
    if (s.type == SectionType::Stairs && measure == Measure::Height && std::fabs(next) < rule->step * 0.5f)
        next += delta;  // a step is never flat
    // Multiples of the step are not exact in float, so three times 0.05 may miss 0.15 by a hair.
    // The tolerance lets such a value through and the clamp below puts it on the limit.
    if (next < rule->lo - 1e-4f || next > rule->hi + 1e-4f) return false;
    auto c = reshaped(measure, std::clamp(next, rule->lo, rule->hi));
    return c && commit(std::move(*c), selected_);
}

std::optional<MeasureRule> CourseDraft::rule(Measure measure) const {
    if (selected_ >= course_.sections.size()) return std::nullopt;
    return ruleFor(course_.sections[selected_].type, measure);
}

std::optional<float> CourseDraft::value(Measure measure) const {
    if (!rule(measure)) return std::nullopt;
    // A copy, because measured takes a reference it could write through and this method is const.
    Section s = course_.sections[selected_];
    if (s.type == SectionType::Stairs && measure == Measure::Length) return static_cast<float>(s.steps);
    return measured(s, measure);
}

// The course with the selected section's measure at `value` (on the grid and
// in range): what follows the section moves on with its end.
std::optional<levels::LevelData> CourseDraft::reshaped(Measure measure, float value) const {
    if (!rule(measure)) return std::nullopt;
    levels::LevelData c = course_;
    Section& s = c.sections[selected_];
    if (s.type == SectionType::Stairs && measure == Measure::Length) {
        s.steps = static_cast<int>(std::lround(value));
    } else {
        measured(s, measure) = value;
    }
    // The sag is held to an eighth of the length: a bridge cut from 20 m to 4 m has its sag of 1 m
    // reduced to 0.5 m. Lengthening it again does not bring the old sag back.
    if (s.type == SectionType::Bridge) s.sag = std::min(s.sag, s.length / 8.0f);
    // Keeps the end marker at least 10 m short of the section's end; at the shortest finish of 20
    // m it can be at most 10.
    if (s.type == SectionType::Finish) s.endMarker = std::min(s.endMarker, s.length - 10.0f);
    settle(s);
    const float grown = s.length - course_.sections[selected_].length;
    // sectionEnd reads course_, so this is the old end, where the things in the copy still stand.
    // A flat going from 20 m to 25 m moves all at or past that end by 5 m.
    if (grown != 0.0f) shiftFrom(c, sectionEnd(selected_), grown);
    return c;
}

// Puts a typed number on the grid and in the range, then looks for the nearest value towards the
// old one that keeps the sections loadable. The result carries the value reached and, if it was
// held back, the reason.
Setting CourseDraft::setMeasure(Measure measure, float wanted) {
    Setting out;
    const auto rule = this->rule(measure);
    const auto now = value(measure);
    if (!rule || !now || !std::isfinite(wanted)) return out;
    out.value = *now;
    const bool stairStep = course_.sections[selected_].type == SectionType::Stairs && measure == Measure::Height;
    // For a flat with a 5 m grid, 37 gives 7.4 steps, rounded to 7, so 35 m.
    float v = std::round(wanted / rule->step) * rule->step;
    // Zero is not allowed for a stair step, so the sign of the wanted number picks the side: -0.01
    // becomes -0.05, while 0.01 and 0 itself become 0.05.
    if (stairStep && std::fabs(v) < rule->step * 0.5f) v = wanted < 0.0f ? -rule->step : rule->step;
    if (v < rule->lo || v > rule->hi) {
        v = std::clamp(v, rule->lo, rule->hi);
        out.limit = "the format allows " + formatHundredths(rule->lo) + " to " + formatHundredths(rule->hi);
    }
    // Never a change that breaks the course's sections where they stood whole:
    // back towards the old value, a grid step at a time, until the loader takes it.
    const bool brokenBefore = verdict_.starts_with("sections");
    // A number that rounds to the present value skips the loop: nothing is committed and no undo
    // step is made. The margin of a hundredth of a step stands in for float equality.
    while (std::fabs(v - *now) > rule->step * 0.01f) {
        auto c = reshaped(measure, v);
        if (!c) return out;
        const std::string verdict = verdictOf(*c);
        // A course whose sections were already broken takes the value at once, since otherwise it
        // could not be mended one measure at a time. Verdicts on other matters, such as coins, do
        // not hold a value back either.
        if (brokenBefore || !verdict.starts_with("sections")) {
            out.changed = commit(std::move(*c), selected_);
            out.value = v;
            return out;
        }
        // The loader's first reason replaces the range message and then stays, so the rider reads
        // why the wanted value failed and not why a later try did.
        if (out.limit.empty() || out.limit.starts_with("the format")) out.limit = verdict;
        v += v > *now ? -rule->step : rule->step;
        if (stairStep && std::fabs(v) < rule->step * 0.5f) v += v > *now ? -rule->step : rule->step;
    }
    return out;
}

void CourseDraft::beginGesture() {
    gesture_ = true;
    gestureKept_ = false;
}

void CourseDraft::endGesture() {
    // A drag that ends where it began leaves nothing to undo.
    if (gestureKept_ && !undo_.empty() && undo_.back().course == course_) undo_.pop_back();
    gesture_ = gestureKept_ = false;
}

// Puts back the state from before the gesture's first change and drops its snapshot, so the
// abandoned drag cannot be reached by redo. Without a change there is no snapshot of it, and an
// older undo step must not be taken, hence the test of gestureKept_.
void CourseDraft::cancelGesture() {
    if (gestureKept_ && !undo_.empty()) {
        course_ = std::move(undo_.back().course);
        selected_ = undo_.back().selected;
        undo_.pop_back();
        judge();
    }
    gesture_ = gestureKept_ = false;
}

bool CourseDraft::addCoins() {
    // A run is shorter than kCoinRun when fewer coins are left.
    const int count = std::min(kCoinRun, coinsLeft());
    if (count <= 0 || selected_ >= course_.sections.size()) return false;
    const float spacing = 1.5f;
    const float span = spacing * static_cast<float>(count - 1);
    const float from = std::max(sectionBegin(selected_) + 1.0f, course_.start.motorcycleX + 1.0f);
    // The last start that keeps the run's final coin 1 m inside the section. Five coins span 6 m,
    // so a section under 8 m has no room for them and the loop does not run.
    const float to = sectionEnd(selected_) - 1.0f - span;
    std::vector<float> taken;
    for (const auto& g : course_.coins)
        for (int k = 0; k < g.count; ++k) taken.push_back(g.x + g.spacing * static_cast<float>(k));
    // Tries starts on a half-metre grid and takes the first with room. On a new course's first
    // flat the first run starts at 1 and ends at 7; the next must have its start more than 0.8 m
    // past 7, so it goes to 8.
    for (float x = std::ceil(from * 2.0f) / 2.0f; x <= to; x += 0.5f) {
        const bool clear = std::all_of(taken.begin(), taken.end(), [&](float t) {
            return t < x - kCoinClearance || t > x + span + kCoinClearance;
        });
        if (!clear) continue;
        levels::LevelData c = course_;
        c.coins.push_back({.x = x, .count = count, .spacing = spacing, .height = 1.2f, .arc = 0.0f});
        std::sort(c.coins.begin(), c.coins.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
        return commit(std::move(c), selected_);
    }
    return false;
}

bool CourseDraft::removeCoins() {
    levels::LevelData c = course_;
    eraseWithin(c.coins, sectionBegin(selected_), sectionEnd(selected_));
    if (c.coins.size() == course_.coins.size()) return false;
    return commit(std::move(c), selected_);
}

bool CourseDraft::addCheckpoint() {
    if (selected_ >= course_.sections.size()) return false;
    const float from = sectionBegin(selected_);
    const float to = sectionEnd(selected_);
    for (const auto& cp : course_.checkpoints)
        if (cp.x >= from && cp.x < to) return false;  // one a section
    // The middle of what the format allows there: 10 m past the start, 5 m short of the finish line.
    const float lo = std::max(from, course_.start.motorcycleX + 10.0f);
    const float hi = std::min(to, sectionBegin(course_.sections.size() - 1) - 5.0f);
    // No room, for instance when the section ends within 10 m of the motorcycle's start.
    if (lo > hi) return false;
    levels::LevelData c = course_;
    // Halving the rounded sum gives the middle to half a metre: on a new course's first flat lo is
    // 10 and hi is 35, so the checkpoint stands at 22.5.
    c.checkpoints.push_back({.x = std::round(lo + hi) / 2.0f, .height = c.start.motorcycleHeight});
    std::sort(c.checkpoints.begin(), c.checkpoints.end(), [](const auto& p, const auto& q) { return p.x < q.x; });
    return commit(std::move(c), selected_);
}

bool CourseDraft::removeCheckpoint() {
    levels::LevelData c = course_;
    eraseWithin(c.checkpoints, sectionBegin(selected_), sectionEnd(selected_));
    if (c.checkpoints.size() == course_.checkpoints.size()) return false;
    return commit(std::move(c), selected_);
}

bool CourseDraft::setTheme(Theme theme) {
    if (theme == course_.theme) return false;
    levels::LevelData c = course_;
    c.theme = theme;
    c.number = theme == Theme::Canyon ? 0 : levels::kFirstYardLevel;
    // The ground changes with the theme only while it is still the old theme's default; another
    // choice is kept.
    if (c.groundLook == levels::defaultGroundLook(course_.theme)) c.groundLook = levels::defaultGroundLook(theme);
    // Backdrops are listed by theme, so the old name is not carried over and the new theme's first
    // one is taken.
    c.scenery.backdrop = std::string(levels::backdrops(theme).front());
    for (Section& s : c.sections)
        if (s.look && *s.look == deckLook(s.type, course_.theme)) s.look = deckLook(s.type, theme);
    return commit(std::move(c), selected_);
}

bool CourseDraft::nextBackdrop() {
    const auto names = levels::backdrops(course_.theme);
    const auto at = std::find(names.begin(), names.end(), course_.scenery.backdrop);
    levels::LevelData c = course_;
    // Goes round: after the last name, or from a name the theme does not list, comes the first.
    c.scenery.backdrop = std::string(at == names.end() || at + 1 == names.end() ? names.front() : *(at + 1));
    return commit(std::move(c), selected_);
}

bool CourseDraft::setName(std::string name) {
    // The limit of 40 counts bytes, so letters outside ASCII use up more than one.
    if (name.empty() || name.size() > 40 || name == course_.name) return false;
    levels::LevelData c = course_;
    c.name = std::move(name);
    return commit(std::move(c), selected_);
}

bool CourseDraft::setMedals(const levels::Medals& medals) {
    levels::LevelData c = course_;
    c.medals = medals;
    // The line is carried over from the course and the caller's is ignored, so it cannot make
    // otherwise equal medals count as a change.
    c.medals->line = course_.medals ? course_.medals->line : 0;
    if (course_.medals && course_.medals->gold == medals.gold && course_.medals->silver == medals.silver &&
        course_.medals->bronze == medals.bronze) {
        return false;
    }
    return commit(std::move(c), selected_);
}

bool CourseDraft::undo() { return stepBack(undo_, redo_); }
bool CourseDraft::redo() { return stepBack(redo_, undo_); }

// Takes the last state of `from` and keeps the present one in `to`.
bool CourseDraft::stepBack(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
    if (from.empty()) return false;
    // An undo in the middle of a drag (a second finger) ends the drag's one step there.
    gesture_ = gestureKept_ = false;
    to.push_back({std::move(course_), selected_});
    course_ = std::move(from.back().course);
    selected_ = from.back().selected;
    from.pop_back();
    // The state brought back may not hold the selected thing, and a selection that no longer has
    // an x is dropped.
    if (item_ && !itemValue(*item_, ItemAxis::X)) item_.reset();
    judge();
    return true;
}

bool CourseDraft::commit(levels::LevelData changed, std::size_t selected) {
    // Tested before anything is stored, so an edit without effect neither adds an undo step nor
    // clears the redo states.
    if (changed == course_) return false;
    // A gesture keeps the state before its first change only: one undo step.
    if (!gesture_ || !gestureKept_) {
        undo_.push_back({std::move(course_), selected_});
        if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
        gestureKept_ = gesture_;
    }
    redo_.clear();
    course_ = std::move(changed);
    // The callers' index was worked out on the old course, so it is kept within the new one.
    selected_ = std::min(selected, course_.sections.size() - 1);
    judge();
    return true;
}

void CourseDraft::judge() { verdict_ = verdictOf(course_); }

std::string verdictOf(const levels::LevelData& course) {
    std::string verdict;
    constexpr std::string_view kName = "course.toml:";
    if (levels::loadLevelText(levels::writeLevelText(course), std::string(kName.substr(0, kName.size() - 1)), &verdict))
        return "";
    // The file and line mean nothing before the course is saved; the field and the reason do.
    std::string_view rest = verdict;
    if (rest.starts_with(kName)) rest.remove_prefix(kName.size());
    const std::size_t digits = rest.find_first_not_of("0123456789");
    // A line number goes only if digits are followed by a colon: "course.toml:12: sections" ends
    // up as "sections". setMeasure depends on this, as it looks at how the verdict starts.
    if (digits != std::string_view::npos && digits > 0 && rest.substr(digits).starts_with(":")) rest.remove_prefix(digits + 1);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    // An empty verdict means a course that loads, so a refusal without a reason must still give
    // some text.
    return rest.empty() ? "this course cannot be loaded" : std::string(rest);
}

}  // namespace editor
