// Every scene of the game, declared once: the name it is loaded by (the name
// scripts and --scene use too) and its build index, by which the menu loads
// the riding scene. game/scenes registers a builder for each; nothing else
// spells a scene's name.
#pragma once

#include <string_view>

struct SceneId {
    std::string_view name;
    int buildIndex;
};

namespace scene {

inline constexpr SceneId kMenu{"Menu", 0};
inline constexpr SceneId kGarage{"Garage", 1};
inline constexpr SceneId kGame{"Game", 2};  // the riding scene
// The menu with the first-run intro and puzzle beside it: what a plain start opens.
inline constexpr SceneId kStart{"Start", 3};
// The course editor: players' own courses, made, saved and ridden.
inline constexpr SceneId kEditor{"Editor", 4};
// A short test course for riding one bike, with no level logic.
inline constexpr SceneId kSandbox{"Sandbox", 50};

inline constexpr SceneId kAll[] = {kMenu, kGarage, kGame, kStart, kEditor, kSandbox};

}  // namespace scene
