// A level as TOML text, in the order and layout of the shipped files: the top
// fields, [medals], [start], [course], [scenery], then the lists of tables.
#include "game/content/levels/LevelWriter.h"

#include "game/content/levels/LevelVocabulary.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace levels {
namespace {

// Builds the text of a level by appending to a single Writer from top to bottom. writeLevelText
// sets the order and hands sections and decorations, whose fields vary from entry to entry, to
// writeSection and writeDecoration. Floats pass through exactNumber and words through quoted, so
// that each reads back as it was. The order of calls matters: in TOML a key belongs to the nearest
// header above it, so the top fields come before any header and each table's fields directly after
// its own.
std::string_view hintName(RideHint hint) {
    switch (hint) {
        case RideHint::Throttle: return "throttle";
        case RideHint::Coast: return "coast";
        case RideHint::Brake: return "brake";
        // None has no word here: writeSection leaves the whole hint line out, so the empty string
        // does not reach the text.
        case RideHint::None: break;
    }
    return "";
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // char may be signed, and then the bytes of a UTF-8 letter are negative and would pass the
        // test for control characters. As unsigned they are 0x80 or more and are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", u);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Collects the text; the type of the value picks the overload of field. A bool would be promoted
// to int and come out as 1 or 0, so booleans go through flag and line instead.
class Writer {
public:
    std::string text;

    void field(std::string_view key, float v) { line(key, exactNumber(v)); }
    void field(std::string_view key, int v) { line(key, std::to_string(v)); }
    void field(std::string_view key, std::string_view word) { line(key, quoted(word)); }
    // Writes the value as it stands, so it must already be valid TOML: quoted, or a number, list
    // or inline table.
    void line(std::string_view key, std::string_view value) {
        text.append(key).append(" = ").append(value).append("\n");
    }
    // The name carries its own brackets: "[medals]" opens a table, while each "[[props]]" starts
    // another entry of a list. The line break in front leaves a blank line between blocks.
    void header(std::string_view name) { text.append("\n").append(name).append("\n"); }
};

// An inline table from key/value pairs already written as TOML values.
std::string inlineTable(std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    std::string out = "{ ";
    bool first = true;
    for (const auto& [key, value] : entries) {
        // The comma goes before every entry but the first, because TOML 1.0 allows none after the
        // last one in an inline table.
        if (!first) out += ", ";
        first = false;
        out.append(key).append(" = ").append(value);
    }
    return out + " }";
}

std::string flag(bool b) { return b ? "true" : "false"; }

// Writes only the fields that belong to the section's type. A field added to a type has to be
// added to its case too, or it is lost when the level is saved.
void writeSection(Writer& w, const Section& s) {
    w.header("[[sections]]");
    w.field("type", sectionTypeName(s.type));
    switch (s.type) {
        case SectionType::Flat: w.field("length", s.length); break;
        case SectionType::Slope:
            w.field("length", s.length);
            w.field("height", s.height);
            break;
        case SectionType::Kicker:
        case SectionType::Landing:
            w.field("length", s.length);
            w.field("height", s.height);
            // Both types keep their angle in the same member, but the file calls it "lip" on a
            // kicker.
            w.field(s.type == SectionType::Kicker ? "lip" : "angle", s.angle);
            break;
        case SectionType::Gap:
            // A gap's length is called "width" in the file.
            w.field("width", s.length);
            w.field("height", s.height);
            break;
        case SectionType::Stairs:
            w.field("steps", s.steps);
            w.field("step_height", s.stepHeight);
            w.field("step_length", s.stepLength);
            break;
        case SectionType::Bridge:
            w.field("length", s.length);
            w.field("height", s.height);
            w.field("sag", s.sag);
            w.field("thickness", s.thickness);
            break;
        case SectionType::Platform:
            w.field("length", s.length);
            w.field("height", s.height);
            w.field("thickness", s.thickness);
            break;
        case SectionType::Quarter:
            w.field("radius", s.radius);
            w.field("angle", s.angle);
            break;
        case SectionType::Finish:
            w.field("length", s.length);
            w.field("end_marker", s.endMarker);
            break;
    }
    // A gap has no surface to give a look, so one is not written even if the section holds it. For
    // other types a missing look stays missing instead of being filled in with the course's.
    if (s.look && s.type != SectionType::Gap) w.field("look", lookName(*s.look));
    if (s.hint != RideHint::None) w.field("hint", hintName(s.hint));
    if (s.speed) w.field("speed", *s.speed);
}

void writeDecoration(Writer& w, const Decoration& d) {
    w.header("[[decorations]]");
    w.field("kind", d.kind);
    w.field("x", d.x);
    // A decoration is placed either by y or by height. When y is set it alone is written, and the
    // height is dropped.
    if (d.y) {
        w.field("y", *d.y);
    } else {
        w.field("height", d.height);
    }
    w.field("z", d.z);
    w.field("scale", d.scale);
    w.field("yaw", d.yaw);
    // Each of the three movements is optional, and one that is not set leaves no line.
    if (const auto& r = d.rotation)
        w.line("rotation", inlineTable({{"x", flag(r->x)}, {"y", flag(r->y)}, {"z", flag(r->z)},
                                        {"speed", exactNumber(r->speed)}}));
    if (const auto& m = d.moveforward)
        w.line("moveforward", inlineTable({{"forward", flag(m->forward)}, {"back", flag(m->back)},
                                           {"speed", exactNumber(m->speed)}}));
    if (const auto& s = d.scrollwater) w.line("scrollwater", inlineTable({{"speed", exactNumber(s->scrollSpeed)}}));
}

}  // namespace

std::string exactNumber(float value) {
    // Negative zero compares equal to zero, so both signs end here.
    if (value == 0.0f) return "0";  // never "-0"
    char buffer[64];
    // to_chars gives the fewest digits that identify the float, so 0.1f is written as 0.1 and not
    // with the digits of its nearest double. It adds no terminator, which is why the text is cut
    // at the returned pointer.
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, shortest.ptr);
    // The reader goes through a double; the shortest float text nearly always
    // survives that, and where it would not, the double's own digits do.
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != value) {
        // Seventeen significant digits bring back any double exactly, and a float widens to a
        // double without loss, so narrowing what is read gives the same float.
        std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(value));
        text = buffer;
    }
    // TOML reads "1e+20" and "5" as numbers, but "inf" or "nan" never reach here:
    // the loader refuses them, so no level holds one.
    return text;
}

std::string writeLevelText(const LevelData& level) {
    Writer w;
    w.field("number", level.number);
    w.field("name", level.name);
    w.field("theme", themeName(level.theme));
    w.field("time_target", level.timeTarget);
    if (const auto& m = level.medals) {
        w.header("[medals]");
        w.field("gold", m->gold);
        w.field("silver", m->silver);
        w.field("bronze", m->bronze);
    }
    const StartPoints& s = level.start;
    w.header("[start]");
    w.line("motorcycle", inlineTable({{"x", exactNumber(s.motorcycleX)}, {"height", exactNumber(s.motorcycleHeight)}}));
    w.line("start_point", inlineTable({{"x", exactNumber(s.startPointX)}, {"height", exactNumber(s.startPointHeight)},
                                       {"z", exactNumber(s.startPointZ)}}));
    w.header("[course]");
    w.field("begin_x", level.courseBeginX);
    w.field("begin_height", level.courseBeginY);
    w.field("look", lookName(level.groundLook));
    w.header("[scenery]");
    w.field("backdrop", level.scenery.backdrop);
    w.field("density", level.scenery.density);
    w.field("seed", level.scenery.seed);
    // Entries go out in the order of the list, which is the order a TOML reader returns them in.
    // An empty list writes nothing at all.
    for (const Section& section : level.sections) writeSection(w, section);
    for (const CoinGroup& c : level.coins) {
        w.header("[[coins]]");
        w.field("x", c.x);
        w.field("count", c.count);
        w.field("spacing", c.spacing);
        w.field("height", c.height);
        w.field("arc", c.arc);
    }
    for (const Checkpoint& c : level.checkpoints) {
        w.header("[[checkpoints]]");
        w.field("x", c.x);
        w.field("height", c.height);
    }
    for (const Prop& p : level.props) {
        w.header("[[props]]");
        w.field("tag", p.tag);
        w.field("kind", p.kind);
        w.field("x", p.x);
        w.field("height", p.height);
        w.field("z", p.z);
        // The size is written even when it equals the default of the kind: a plain barrel still
        // gets [0.6, 0.9, 0.6]. A later change to the table of kinds then leaves a saved prop as
        // it was.
        w.line("size", "[" + exactNumber(p.size.x) + ", " + exactNumber(p.size.y) + ", " + exactNumber(p.size.z) + "]");
    }
    for (const Decoration& d : level.decorations) writeDecoration(w, d);
    return w.text;
}

}  // namespace levels
