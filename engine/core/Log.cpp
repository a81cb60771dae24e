#include "engine/core/Log.h"

namespace sl {

void setLogLevel(std::string_view level) {
    if (level == "debug") spdlog::set_level(spdlog::level::debug);
    else if (level == "info") spdlog::set_level(spdlog::level::info);
    else if (level == "warn") spdlog::set_level(spdlog::level::warn);
    else if (level == "error") spdlog::set_level(spdlog::level::err);
    else if (level == "off") spdlog::set_level(spdlog::level::off);
}

}  // namespace sl
