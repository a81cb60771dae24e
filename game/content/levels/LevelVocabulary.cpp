// Name tables of the level format. Each table lists its names in the order the
// enum declares them, so a name's index is the enum's value.
#include "game/content/levels/LevelVocabulary.h"

#include "game/content/levels/Tags.h"

#include <algorithm>
#include <array>

namespace levels {
namespace {

// Turns the words of a level file into enum values and back through constant arrays, and answers
// which words are allowed. A lookup by name searches an array and casts the position found to the
// enum; the reverse indexes the same array with the enum's value, so one table serves both
// directions. The getters that return spans give views of these arrays, which last as long as the
// program, and listOfNames joins such a view into text for a message.
constexpr std::array<std::string_view, 10> kSectionTypes = {
    "flat", "slope", "kicker", "landing", "gap", "stairs", "bridge", "platform", "quarter", "finish"};
constexpr std::array<std::string_view, 8> kLooks = {
    "sand", "rock", "asphalt", "concrete", "steel", "planks", "container", "crate"};
constexpr std::array<std::string_view, 4> kRideHints = {"none", "throttle", "coast", "brake"};
constexpr std::array<std::string_view, 2> kThemes = {"canyon", "yard"};
// No enum stands behind these, so their order only decides how they are listed. The strings are
// the constants of Tags.h, which keeps a level's tags equal to the ones contact handlers compare.
constexpr std::array<std::string_view, 6> kPropTags = {tags::kDestroy,   tags::kFlame,       tags::kRigidOn,
                                                       tags::kRigidOnLater, tags::kTransparent, tags::kUntagged};

struct PropKind {
    std::string_view name;
    Vec3 size;
};

// Box sizes in metres: the log is 0.3 along the course, 0.3 high and 3 across it. A name may also
// be a decoration kind, as "cactus" is, but the two tables are searched separately.
const std::array<PropKind, 16> kPropKinds = {{
    {"barrel", {0.6f, 0.9f, 0.6f}},
    {"crate", {1.0f, 1.0f, 1.0f}},
    {"crates", {1.0f, 2.0f, 1.0f}},
    {"tyres", {0.8f, 1.0f, 0.8f}},
    {"cactus", {0.6f, 2.2f, 0.6f}},
    {"rock", {1.2f, 0.8f, 1.2f}},
    {"log", {0.3f, 0.3f, 3.0f}},
    {"pipe", {0.35f, 0.35f, 3.0f}},
    {"fence", {0.2f, 1.6f, 3.0f}},
    {"sign", {1.2f, 1.8f, 0.2f}},
    {"cone", {0.4f, 0.7f, 0.4f}},
    {"pallet", {1.2f, 0.15f, 1.0f}},
    {"glass", {0.1f, 2.2f, 3.0f}},
    {"spikes", {2.0f, 0.5f, 2.0f}},
    {"lamp", {0.3f, 4.0f, 0.3f}},
    {"drum", {0.6f, 0.9f, 0.6f}},
}};

// Copies the names out of the rows, because a span of names needs them side by side and in
// kPropKinds each is followed by a size. A new kind is therefore named once, in its row.
std::array<std::string_view, kPropKinds.size()> propKindNameTable() {
    std::array<std::string_view, kPropKinds.size()> names{};
    std::transform(kPropKinds.begin(), kPropKinds.end(), names.begin(), [](const PropKind& k) { return k.name; });
    return names;
}
// Must stay below kPropKinds: constants of one file are initialised from top to bottom, and this
// one reads the rows.
const std::array<std::string_view, kPropKinds.size()> kPropKindNames = propKindNameTable();

// The count comes from the header. One name too many does not compile, but one too few would leave
// an empty name at the end.
constexpr std::array<std::string_view, kDecorationKindCount> kDecorationKinds = {
    "windmill", "fan", "cloud", "truck", "water", "mesa", "cactus", "rock",
    "crane", "lamp", "container", "chimney", "balloon", "tumbleweed", "sign", "tower"};
constexpr std::array<std::string_view, 3> kCanyonBackdrops = {"mesas", "cliffs", "dunes"};
constexpr std::array<std::string_view, 3> kYardBackdrops = {"cranes", "warehouses", "stacks"};

// Needs an enum whose values run from 0 without holes. "coast" stands at index 2 of kRideHints and
// becomes the RideHint of value 2; a name not in the table gives nullopt.
template <class Enum, size_t N>
std::optional<Enum> fromName(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<Enum>(it - names.begin());
}

template <size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::optional<SectionType> sectionTypeFromName(std::string_view name) {
    return fromName<SectionType>(kSectionTypes, name);
}
// The array is indexed without a check, so the type must be a declared value.
std::string_view sectionTypeName(SectionType type) { return kSectionTypes[static_cast<size_t>(type)]; }
std::span<const std::string_view> sectionTypeNames() { return kSectionTypes; }

std::optional<Look> lookFromName(std::string_view name) { return fromName<Look>(kLooks, name); }
std::string_view lookName(Look look) { return kLooks[static_cast<size_t>(look)]; }
std::span<const std::string_view> lookNames() { return kLooks; }

// The way back from hint to word is hintName in the writer.
std::optional<RideHint> rideHintFromName(std::string_view name) { return fromName<RideHint>(kRideHints, name); }
std::span<const std::string_view> rideHintNames() { return kRideHints; }

std::optional<Theme> themeFromName(std::string_view name) { return fromName<Theme>(kThemes, name); }
std::string_view themeName(Theme theme) { return kThemes[static_cast<size_t>(theme)]; }
std::span<const std::string_view> themeNames() { return kThemes; }
// The first yard level itself is already Yard; every smaller number, zero and negatives included,
// is Canyon.
Theme themeOfLevel(int number) { return number < kFirstYardLevel ? Theme::Canyon : Theme::Yard; }

std::span<const std::string_view> propTags() { return kPropTags; }
bool isPropTag(std::string_view tag) { return contains(kPropTags, tag); }
bool isCrashTag(std::string_view tag) { return tags::isCrashProp(tag); }

std::span<const std::string_view> propKinds() { return kPropKindNames; }
// An unknown kind gives nullopt rather than an empty box, so the caller can tell the two apart.
std::optional<Vec3> propKindSize(std::string_view kind) {
    for (const PropKind& k : kPropKinds)
        if (k.name == kind) return k.size;
    return std::nullopt;
}

std::span<const std::string_view> decorationKinds() { return kDecorationKinds; }
bool isDecorationKind(std::string_view kind) { return contains(kDecorationKinds, kind); }
std::optional<DecorationKind> decorationKindFromName(std::string_view kind) {
    return fromName<DecorationKind>(kDecorationKinds, kind);
}

std::span<const std::string_view> backdrops(Theme theme) {
    if (theme == Theme::Canyon) return kCanyonBackdrops;
    return kYardBackdrops;
}
bool isBackdrop(Theme theme, std::string_view name) {
    const auto names = backdrops(theme);
    return std::find(names.begin(), names.end(), name) != names.end();
}

Look defaultGroundLook(Theme theme) { return theme == Theme::Canyon ? Look::Sand : Look::Asphalt; }

std::string listOfNames(std::span<const std::string_view> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The last name gets " or ", the ones between a comma: "mesas", "cliffs" or "dunes". A
        // single name stands alone, and an empty list gives an empty string.
        if (i > 0) out += (i + 1 == names.size()) ? " or " : ", ";
        out += "\"";
        out += names[i];
        out += "\"";
    }
    return out;
}

}  // namespace levels
