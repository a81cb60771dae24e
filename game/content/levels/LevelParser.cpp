// Field-by-field reading of a level file. Each reader starts by rejecting keys
// it does not know, so a misspelt field is an error instead of a silent default.
#include "game/content/levels/detail/LevelParser.h"

#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/LevelVocabulary.h"
#include "game/content/levels/SectionShape.h"
#include "game/content/levels/detail/TextShape.h"
#include "game/content/levels/detail/TomlFields.h"

#include <array>
#include <cmath>
#include <sstream>
#include <vector>

namespace levels::detail {
namespace {

// Stream formatting keeps messages short: 45.0f reads "45" and 0.35f reads "0.35", where
// std::to_string would print six decimals.
std::string show(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Both bounds are allowed values. The value comes back unchanged, so a reader can check and assign
// in one expression; nothing is clamped.
float inRange(const TomlFields& f, std::string_view key, float value, float lo, float hi) {
    if (value < lo || value > hi)
        f.fail(key, show(value) + " is out of range; expected " + show(lo) + " to " + show(hi));
    return value;
}

// Zero needs its own test because inRange accepts its lower bound. With hi = 300, a length of 0 is
// refused as not positive and 301 as out of range, while 300 passes.
float positive(const TomlFields& f, std::string_view key, float value, float hi) {
    if (value <= 0.0f) f.fail(key, "expected a positive length, found " + show(value));
    return inRange(f, key, value, 0.0f, hi);
}

// `names` only feeds the message; `parse` decides what is accepted, so the two must describe the
// same vocabulary. There is no return after fail, so this function, like the readers below that
// dereference right after a failed check, relies on fail never returning.
template <class Enum>
Enum word(const TomlFields& f, std::string_view key, std::optional<Enum> (*parse)(std::string_view),
          std::span<const std::string_view> names, const std::string& value) {
    if (auto e = parse(value)) return *e;
    f.fail(key, "\"" + clipped(value) + "\" is not one of " + listOfNames(names));
}

// The fallback stands in for an absent field only. A look that is present but unknown fails in
// word rather than falling back.
Look lookField(const TomlFields& f, std::string_view key, Look fallback) {
    if (auto name = f.optionalText(key)) return word<Look>(f, key, &lookFromName, lookNames(), *name);
    return fallback;
}

// Fields every section may carry besides its shape.
constexpr std::array<std::string_view, 4> kCommonFields = {"type", "look", "hint", "speed"};

// Joins the common fields to those of one shape, so a gap accepts type, look, hint, speed, width
// and height. A new field shared by all sections belongs in kCommonFields; a field for one shape
// belongs in that reader's list, or files using it are refused.
void onlyShapeFields(const TomlFields& f, std::initializer_list<std::string_view> shape) {
    std::vector<std::string_view> known(kCommonFields.begin(), kCommonFields.end());
    known.insert(known.end(), shape);
    f.onlyKnown(known);
}

void readFlatOrSlope(const TomlFields& f, Section& s) {
    // A flat section leaves height at the default of Section, and writing a height for one is an
    // unknown-key error.
    if (s.type == SectionType::Flat) {
        onlyShapeFields(f, {"length"});
        s.length = positive(f, "length", f.number("length"), 300.0f);
        return;
    }
    onlyShapeFields(f, {"length", "height"});
    s.length = positive(f, "length", f.number("length"), 300.0f);
    s.height = inRange(f, "height", f.number("height"), -40.0f, 40.0f);
    // The sign of height picks the limit: climbs stop at 35 degrees, descents at 45. A height of 0
    // takes the descent limit. Length and height must both be set by now, because steepestAngle
    // works from the whole section.
    const bool up = s.height > 0.0f;
    if (const float a = steepestAngle(s); a > (up ? 35.0f : 45.0f))
        f.fail("height", "too steep: " + show(std::round(a)) + " degrees at its steepest; at most " +
                             (up ? "35 up" : "45 down"));
}

void readRamp(const TomlFields& f, Section& s) {
    // Both ramp types store their steep-end angle in s.angle but spell the key differently. Only
    // the matching key is passed on as known, so "angle" on a kicker or "lip" on a landing is
    // refused.
    const bool rising = s.type == SectionType::Kicker;
    const std::string_view angleKey = rising ? "lip" : "angle";
    onlyShapeFields(f, {"length", "height", angleKey});
    s.length = positive(f, "length", f.number("length"), 60.0f);
    s.height = f.number("height");
    // Height is signed, up for a kicker and down for a landing; 0 fails for both.
    if (rising ? s.height <= 0.0f : s.height >= 0.0f)
        f.fail("height", rising ? "a kicker must rise (height > 0)" : "a landing must fall (height < 0)");
    // Only the size is checked here, and the returned absolute value is dropped on purpose:
    // s.height must keep its sign for a landing.
    inRange(f, "height", std::fabs(s.height), 0.0f, 8.0f);
    // For a ramp 10 m long and 2 m high the average is atan(0.2), about 11.3 degrees, and the
    // fallback below is atan(0.4), about 21.8 degrees.
    const float average = std::atan(std::fabs(s.height) / s.length) * sl::kRadToDeg;
    // Twice the average gradient at the steep end makes a parabola: no kink at the foot.
    const float fallback = std::atan(2.0f * std::fabs(s.height) / s.length) * sl::kRadToDeg;
    // The fallback passes through the same range check as a written angle. A kicker 4 m long and 3
    // m high would default to about 56 degrees, above 45, so such a short, high ramp must state
    // its lip.
    s.angle = inRange(f, angleKey, f.number(angleKey, fallback), 5.0f, rising ? 45.0f : 50.0f);
    // The steep end has to beat the average slope, or the ramp could not curve. With an average of
    // 11.3 degrees the limit is 11.8, and the message rounds it up to 12 so that the suggested
    // number passes.
    if (s.angle < average + 0.5f)
        f.fail(angleKey, "too shallow for its rise over its length; needs at least " + show(std::ceil(average + 0.5f)) +
                             " degrees");
    // Comes after s.angle is set, since rampExponent reads the finished section. This bounds the
    // curve from the other side: a steep end on a long, low ramp would leave nearly all the bend
    // at the lip.
    if (rampExponent(s) > 6.0f) f.fail(angleKey, "too steep for so gentle a ramp; the lip would be a kink");
}

// The file says "width" but the value goes into s.length, the same field that the other section
// types use for their extent along x. Height is optional and defaults to 0, which puts both edges
// level.
void readGap(const TomlFields& f, Section& s) {
    onlyShapeFields(f, {"width", "height"});
    s.length = inRange(f, "width", f.number("width"), 0.5f, 12.0f);
    s.height = inRange(f, "height", f.number("height", 0.0f), -8.0f, 4.0f);
}

void readStairs(const TomlFields& f, Section& s) {
    onlyShapeFields(f, {"steps", "step_height", "step_length"});
    s.steps = f.wholeNumber("steps");
    // The count is bounded before it is used to work out the length below.
    if (s.steps < 1 || s.steps > 40) f.fail("steps", "expected 1 to 40 steps");
    // Up, the front wheel must climb each riser (one under half its radius
    // rolls up under throttle; higher ones stop it dead); down, the bike simply drops.
    s.stepHeight = inRange(f, "step_height", f.number("step_height"), -0.5f, 0.15f);
    // The range above spans 0, so a zero riser has to be refused separately.
    if (s.stepHeight == 0.0f) f.fail("step_height", "a step must go up or down");
    s.stepLength = inRange(f, "step_length", f.number("step_length"), 0.5f, 5.0f);
    // Stairs take no "length" key; it follows from the steps. Ten steps of 0.8 m make a section 8
    // m long.
    s.length = static_cast<float>(s.steps) * s.stepLength;
}

// Bridges and platforms share one reader; the theme is needed only to choose a default look.
void readDeck(const TomlFields& f, Section& s, Theme theme) {
    const bool bridge = s.type == SectionType::Bridge;
    if (bridge) {
        onlyShapeFields(f, {"length", "height", "sag", "thickness"});
        s.length = positive(f, "length", f.number("length"), 80.0f);
        // The largest sag depends on the length, so length must be read first: a 24 m bridge may
        // sag by at most 3 m.
        s.sag = inRange(f, "sag", f.number("sag", 0.0f), 0.0f, s.length / 8.0f);
    } else {
        onlyShapeFields(f, {"length", "height", "thickness"});
        s.length = inRange(f, "length", f.number("length"), 2.0f, 80.0f);
    }
    s.height = inRange(f, "height", f.number("height", 0.0f), -20.0f, 20.0f);
    s.thickness = inRange(f, "thickness", f.number("thickness", bridge ? 0.35f : 0.8f), 0.1f, 6.0f);
    const Look canyon = bridge ? Look::Planks : Look::Rock;
    const Look yard = bridge ? Look::Steel : Look::Container;
    // Sets a look whether or not the file gives one, which is why readSection later skips its own
    // look step for decks.
    s.look = lookField(f, "look", theme == Theme::Canyon ? canyon : yard);
    const float steepest = bridge ? 25.0f : 20.0f;
    // Runs once the shape fields are filled in, because steepestAngle takes the whole section. A
    // bridge may reach 25 degrees, a platform 20.
    if (steepestAngle(s) > steepest) f.fail("height", "too steep for a deck; at most " + show(steepest) + " degrees");
}

void readQuarter(const TomlFields& f, Section& s) {
    onlyShapeFields(f, {"radius", "angle"});
    s.radius = inRange(f, "radius", f.number("radius"), 2.0f, 20.0f);
    s.angle = inRange(f, "angle", f.number("angle", 60.0f), 20.0f, 80.0f);
    // The extent along x is not written in the file. It is the x of the section's end when it
    // starts at the origin, so radius and angle must be set before this call.
    s.length = sectionEnd(s, Vec2(0.0f)).x;
}

void readFinish(const TomlFields& f, Section& s) {
    onlyShapeFields(f, {"length", "end_marker"});
    s.length = inRange(f, "length", f.number("length"), 20.0f, 200.0f);
    // The marker stays at least 10 m short of the section's end. Since length is at least 20, the
    // upper bound is at least 10, so the default of 6 fits every accepted finish.
    s.endMarker = inRange(f, "end_marker", f.number("end_marker", 6.0f), 2.0f, s.length - 10.0f);
}

// Reads the type first, because it selects the reader that knows the remaining keys. Each shape
// reader fills s.length, directly or by derivation; the fields common to all sections follow
// afterwards.
Section readSection(const TomlFields& f, Theme theme) {
    Section s;
    s.line = f.line();
    s.type = word<SectionType>(f, "type", &sectionTypeFromName, sectionTypeNames(), f.text("type"));
    switch (s.type) {
        case SectionType::Flat:
        case SectionType::Slope: readFlatOrSlope(f, s); break;
        case SectionType::Kicker:
        case SectionType::Landing: readRamp(f, s); break;
        case SectionType::Gap: readGap(f, s); break;
        case SectionType::Stairs: readStairs(f, s); break;
        case SectionType::Bridge:
        case SectionType::Platform: readDeck(f, s, theme); break;
        case SectionType::Quarter: readQuarter(f, s); break;
        case SectionType::Finish: readFinish(f, s); break;
    }
    // "look" is among the common fields, so onlyKnown lets it through for a gap and it has to be
    // refused here.
    if (s.type == SectionType::Gap && f.has("look")) f.fail("look", "a gap has no surface to look like anything");
    // Skipped for decks, which already have a look. The Sand fallback is never the point: the
    // field is known to be present. Without one, s.look stays empty.
    if (!s.look && f.has("look")) s.look = lookField(f, "look", Look::Sand);
    if (auto hint = f.optionalText("hint"))
        s.hint = word<RideHint>(f, "hint", &rideHintFromName, rideHintNames(), *hint);
    if (auto speed = f.optionalNumber("speed")) s.speed = inRange(f, "speed", *speed, 2.0f, 25.0f);
    return s;
}

// Checks what one group can show by itself. The total over all groups and the place of each coin
// need the whole level and its course, and are left to the validator.
CoinGroup readCoins(const TomlFields& f) {
    f.onlyKnown({"x", "count", "spacing", "height", "arc"});
    CoinGroup c;
    c.line = f.line();
    c.x = f.number("x");
    c.count = f.wholeNumber("count", 1);
    if (c.count < 1 || c.count > kCoinsPerLevel) f.fail("count", "expected 1 to 30 coins");
    // Spacing and height fall back to the initial values in CoinGroup, so changing those changes
    // every file that omits the fields.
    c.spacing = inRange(f, "spacing", f.number("spacing", c.spacing), 0.8f, 6.0f);
    c.height = inRange(f, "height", f.number("height", c.height), 0.3f, 10.0f);
    c.arc = inRange(f, "arc", f.number("arc", 0.0f), 0.0f, 8.0f);
    return c;
}

// An omitted height takes the bike's starting height, so the start must have been read before any
// checkpoint.
Checkpoint readCheckpoint(const TomlFields& f, float defaultHeight) {
    f.onlyKnown({"x", "height"});
    Checkpoint c;
    c.line = f.line();
    c.x = f.number("x");
    c.height = inRange(f, "height", f.number("height", defaultHeight), 0.0f, 3.0f);
    return c;
}

Prop readProp(const TomlFields& f) {
    f.onlyKnown({"tag", "kind", "x", "height", "z", "size"});
    Prop p;
    p.line = f.line();
    p.tag = f.text("tag");
    if (!isPropTag(p.tag)) f.fail("tag", "\"" + clipped(p.tag) + "\" is not one of " + listOfNames(propTags()));
    p.kind = f.text("kind");
    // The kind does two jobs: an unknown one has no size and fails here, and a known one supplies
    // the size used when the file gives none.
    const auto size = propKindSize(p.kind);
    if (!size) f.fail("kind", "\"" + clipped(p.kind) + "\" is not one of " + listOfNames(propKinds()));
    p.x = f.number("x");
    p.height = inRange(f, "height", f.number("height", 0.0f), 0.0f, 10.0f);
    p.z = inRange(f, "z", f.number("z", 0.0f), -20.0f, 20.0f);
    // A written size replaces all three sides together; the limits below apply to the kind's own
    // size as well.
    p.size = f.optionalVec3("size").value_or(*size);
    for (int i = 0; i < 3; ++i)
        if (p.size[i] <= 0.0f || p.size[i] > 12.0f) f.fail("size", "each side must be more than 0 and at most 12");
    return p;
}

Decoration readDecoration(const TomlFields& f) {
    f.onlyKnown({"kind", "x", "y", "height", "z", "scale", "yaw", "rotation", "moveforward", "scrollwater"});
    Decoration d;
    d.line = f.line();
    d.kind = f.text("kind");
    if (!isDecorationKind(d.kind)) f.fail("kind", "\"" + clipped(d.kind) + "\" is not one of " + listOfNames(decorationKinds()));
    d.x = f.number("x");
    // An absent y is kept as empty rather than 0, so an absolute height of 0 stays distinct from
    // no y at all. When y is set, d.height is just its default of 0.
    d.y = f.optionalNumber("y");
    if (d.y && f.has("height")) f.fail("height", "give either y (absolute) or height (above the course), not both");
    d.height = f.number("height", 0.0f);
    d.z = inRange(f, "z", f.number("z", 12.0f), -200.0f, 400.0f);
    d.scale = inRange(f, "scale", f.number("scale", 1.0f), 0.1f, 100.0f);
    d.yaw = f.number("yaw", 0.0f);
    if (auto r = f.table("rotation")) {
        r->onlyKnown({"x", "y", "z", "speed"});
        d.rotation = RotationMotion{r->flag("x", false), r->flag("y", false), r->flag("z", false), r->number("speed")};
        // At least one axis is required; two or three may be combined. The key is empty because no
        // single field is at fault.
        if (!d.rotation->x && !d.rotation->y && !d.rotation->z) r->fail("", "spins about no axis; set x, y or z");
    }
    if (auto m = f.table("moveforward")) {
        m->onlyKnown({"forward", "back", "speed"});
        d.moveforward = MoveForwardMotion{m->flag("forward", false), m->flag("back", false), m->number("speed")};
        // Equality catches both bad cases, neither flag set and both set, since an absent flag
        // reads as false.
        if (d.moveforward->forward == d.moveforward->back)
            m->fail("", "set exactly one of forward or back (both cancel out)");
        // Negative speeds are refused, so the direction comes from the flags alone.
        inRange(*m, "speed", d.moveforward->speed, 0.0f, 30.0f);
    }
    if (auto w = f.table("scrollwater")) {
        w->onlyKnown({"speed"});
        d.scrollwater = ScrollWaterMotion{w->number("speed", 0.5f)};
    }
    return d;
}

// [start] and both of its inner tables are required, but within them only x is: the heights
// default to 0.5 for the bike and 0 for the rider, and z to 0.
void readStart(const TomlFields& root, LevelData& level) {
    const auto start = root.table("start");
    if (!start) root.fail("start", "missing table [start] with motorcycle and start_point");
    start->onlyKnown({"motorcycle", "start_point"});
    level.start.line = start->line();
    const auto bike = start->table("motorcycle");
    if (!bike) start->fail("motorcycle", "missing field (expected { x = ..., height = ... })");
    bike->onlyKnown({"x", "height"});
    level.start.motorcycleX = bike->number("x");
    level.start.motorcycleHeight = inRange(*bike, "height", bike->number("height", 0.5f), 0.0f, 3.0f);
    const auto rider = start->table("start_point");
    if (!rider) start->fail("start_point", "missing field (expected { x = ..., height = ..., z = ... })");
    rider->onlyKnown({"x", "height", "z"});
    level.start.startPointX = rider->number("x");
    level.start.startPointHeight = inRange(*rider, "height", rider->number("height", 0.0f), 0.0f, 3.0f);
    level.start.startPointZ = inRange(*rider, "z", rider->number("z", 0.0f), -3.0f, 3.0f);
}

void readMedals(const TomlFields& root, LevelData& level) {
    const auto medals = root.table("medals");
    // Medals are optional; without the table level.medals is left as it was. Once the table
    // exists, all three times are required.
    if (!medals) return;
    medals->onlyKnown({"gold", "silver", "bronze"});
    Medals m;
    m.line = medals->line();
    m.gold = medals->number("gold");
    m.silver = medals->number("silver");
    m.bronze = medals->number("bronze");
    // These tests are negated so that a NaN, which TOML can express, fails too. The order is
    // strict: gold 40 with silver 40 is refused.
    if (!(m.gold > 0.0f)) medals->fail("gold", "expected a time of more than 0 seconds");
    if (!(m.silver > m.gold)) medals->fail("silver", "expected a time longer than gold's");
    if (!(m.bronze > m.silver)) medals->fail("bronze", "expected a time longer than silver's");
    if (m.bronze > 600.0f) medals->fail("bronze", "expected at most 600 seconds");
    level.medals = m;
}

// Defaults are set before each optional table is looked up, so a level without [course] or
// [scenery] still gets a ground look and a backdrop. Both depend on level.theme, which must
// already be set.
void readCourse(const TomlFields& root, LevelData& level) {
    level.groundLook = defaultGroundLook(level.theme);
    if (auto course = root.table("course")) {
        course->onlyKnown({"begin_x", "begin_height", "look"});
        level.courseBeginX = inRange(*course, "begin_x", course->number("begin_x", level.courseBeginX), -200.0f, 0.0f);
        level.courseBeginY = inRange(*course, "begin_height", course->number("begin_height", 0.0f), -100.0f, 100.0f);
        level.groundLook = lookField(*course, "look", level.groundLook);
    }
    // The first backdrop listed for a theme is its default, so the order of that list matters and
    // it must not be empty.
    level.scenery.backdrop = std::string(backdrops(level.theme).front());
    if (auto scenery = root.table("scenery")) {
        scenery->onlyKnown({"backdrop", "density", "seed"});
        level.scenery.backdrop = scenery->text("backdrop", level.scenery.backdrop);
        if (!isBackdrop(level.theme, level.scenery.backdrop))
            scenery->fail("backdrop", "\"" + clipped(level.scenery.backdrop) + "\" is not a " +
                                          std::string(themeName(level.theme)) + " backdrop; expected " +
                                          listOfNames(backdrops(level.theme)));
        level.scenery.density = inRange(*scenery, "density", scenery->number("density", 0.5f), 0.0f, 1.0f);
        level.scenery.seed = scenery->wholeNumber("seed", 0);
        if (level.scenery.seed < 0) scenery->fail("seed", "expected a whole number of at least 0");
    }
}

}  // namespace

// The order of reading matters: the number decides which theme is right, the theme sets default
// looks and backdrops, and the start gives checkpoints their default height. The first failure
// ends the parse, so a returned level has passed every check here.
LevelData parseLevel(const toml::table& root, const std::string& file) {
    LevelData level;
    // The field lines collected in the level are what the validator later uses to point its own
    // messages at the right line.
    const TomlFields top(root, "", file, &level.fieldLines);
    top.onlyKnown({"number", "name", "theme", "time_target", "medals", "start", "course", "scenery", "sections",
                   "coins", "checkpoints", "props", "decorations"});
    level.source = file;
    level.number = top.wholeNumber("number");
    // Must come before themeOfLevel below, so that it is only asked about levels that exist.
    if (level.number < 0 || level.number >= kLevelCount) top.fail("number", "expected a level number from 0 to 19");
    level.name = top.text("name");
    if (!isLevelNameLength(level.name)) top.fail("name", "expected a name of 1 to 40 characters");
    const std::string theme = top.text("theme");
    level.theme = word<Theme>(top, "theme", &themeFromName, themeNames(), theme);
    if (level.theme != themeOfLevel(level.number))
        top.fail("theme", "level " + std::to_string(level.number) + " belongs to the \"" +
                              std::string(themeName(themeOfLevel(level.number))) + "\" group");
    level.timeTarget = top.number("time_target");
    // Negated so that NaN is refused along with values outside the range.
    if (!(level.timeTarget >= 1.0f && level.timeTarget <= 600.0f)) top.fail("time_target", "expected 1 to 600 seconds");
    readMedals(top, level);
    readStart(top, level);
    readCourse(top, level);
    // File order is kept: it is the order of the sections along the course, and the index that
    // messages show.
    for (const TomlFields& f : top.tables("sections")) level.sections.push_back(readSection(f, level.theme));
    for (const TomlFields& f : top.tables("coins")) level.coins.push_back(readCoins(f));
    for (const TomlFields& f : top.tables("checkpoints"))
        level.checkpoints.push_back(readCheckpoint(f, level.start.motorcycleHeight));
    for (const TomlFields& f : top.tables("props")) level.props.push_back(readProp(f));
    for (const TomlFields& f : top.tables("decorations")) level.decorations.push_back(readDecoration(f));
    return level;
}

}  // namespace levels::detail
