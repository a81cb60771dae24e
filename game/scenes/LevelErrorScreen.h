// What the riding scene shows in place of a ride when its level file cannot be
// loaded: a panel that says so, with the loader's reason in short, and a
// "HOME" button that goes where the pause panel's does. Nothing rides: no bike,
// no countdown, no driving buttons. The log keeps the loader's full message.
#pragma once

#include "game/scenes/SceneServices.h"

#include <filesystem>
#include <string>

namespace sl {
class Engine;
}

namespace scenes {

inline constexpr const char* kLevelErrorTitle = "This level could not be loaded";

void buildLevelErrorScreen(sl::Engine& engine, const Services& services, int level, const std::string& error);

// The loader's message as the panel shows it: the file by its name alone, and
// cut short enough to read at a glance.
std::string shortLevelReason(const std::string& error, const std::filesystem::path& file);

}  // namespace scenes
