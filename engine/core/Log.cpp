/*
 * Maps the engine's log levels onto spdlog, which holds the threshold itself, so no level is
 * stored here.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

namespace sl {

namespace {

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warn: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    // Reached only by a value outside the enum, which then counts as an error.
    return spdlog::level::err;
}

}  // namespace

bool logWanted(LogLevel level) { return spdlog::should_log(toSpdlog(level)); }

// The message is an argument, not the format, so braces in it are written as they stand.
void logLine(LogLevel level, std::string_view message) { spdlog::log(toSpdlog(level), "{}", message); }

void setLogLevel(std::string_view level) {
    if (level == "debug") spdlog::set_level(spdlog::level::debug);
    else if (level == "info") spdlog::set_level(spdlog::level::info);
    else if (level == "warn") spdlog::set_level(spdlog::level::warn);
    else if (level == "error") spdlog::set_level(spdlog::level::err);
    else if (level == "off") spdlog::set_level(spdlog::level::off);
}

}  // namespace sl
