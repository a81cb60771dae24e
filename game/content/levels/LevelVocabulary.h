// The words a level file may use and what the game means by each: section
// types, surface looks, ride hints, themes, prop tags and kinds (with the box
// a kind fills when the file gives no size), decoration kinds and backdrops.
// Every lookup is exact and case-sensitive, as the game's tags are.
#pragma once

#include "engine/math/Math.h"
#include "game/content/levels/LevelData.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace levels {

std::optional<SectionType> sectionTypeFromName(std::string_view name);
std::string_view sectionTypeName(SectionType type);
std::span<const std::string_view> sectionTypeNames();

std::optional<Look> lookFromName(std::string_view name);
std::string_view lookName(Look look);
std::span<const std::string_view> lookNames();

std::optional<RideHint> rideHintFromName(std::string_view name);
std::span<const std::string_view> rideHintNames();

std::optional<Theme> themeFromName(std::string_view name);
std::string_view themeName(Theme theme);
std::span<const std::string_view> themeNames();
// The theme a level number belongs to.
Theme themeOfLevel(int number);

// "destroy", "flame", "rigidon", "rigidon1", "transparent", "Untagged".
std::span<const std::string_view> propTags();
bool isPropTag(std::string_view tag);
// True for the tags that crash the rider on contact.
bool isCrashTag(std::string_view tag);

std::span<const std::string_view> propKinds();
// The default box of a known prop kind, metres (x along the course, y up, z across).
std::optional<Vec3> propKindSize(std::string_view kind);

// The decoration kinds, in the order of their rows (decorationKinds() names
// them in this order). Adding one is a row here, its name in
// kDecorationKinds, and its look in the scene's table of looks, which does
// not compile without one for every kind.
enum class DecorationKind {
    Windmill, Fan, Cloud, Truck, Water, Mesa, Cactus, Rock,
    Crane, Lamp, Container, Chimney, Balloon, Tumbleweed, Sign, Tower,
};
inline constexpr std::size_t kDecorationKindCount = 16;

std::span<const std::string_view> decorationKinds();
bool isDecorationKind(std::string_view kind);
std::optional<DecorationKind> decorationKindFromName(std::string_view kind);

std::span<const std::string_view> backdrops(Theme theme);
bool isBackdrop(Theme theme, std::string_view name);

// The ground look a course has when its file names none.
Look defaultGroundLook(Theme theme);

// "a, b or c" for messages that list what is allowed.
std::string listOfNames(std::span<const std::string_view> names);

}  // namespace levels
