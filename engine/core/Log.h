// The engine's log. Everything logs through these, so the sink and the level are
// chosen in one place (Log.cpp, over spdlog). Format strings are fmt's, checked
// at compile time ("{} at {:.2f} s"); a message below the level is not formatted.
#pragma once

#include <fmt/core.h>

#include <string_view>
#include <utility>

namespace sl {

enum class LogLevel { Debug, Info, Warn, Error };

// True when a message of `level` would be written.
bool logWanted(LogLevel level);
// Writes one finished line at `level`.
void logLine(LogLevel level, std::string_view message);

template <class... Args>
void logAt(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (logWanted(level)) logLine(level, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
    logAt(LogLevel::Debug, format, std::forward<Args>(args)...);
}
template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logAt(LogLevel::Info, format, std::forward<Args>(args)...);
}
template <class... Args>
void logWarn(fmt::format_string<Args...> format, Args&&... args) {
    logAt(LogLevel::Warn, format, std::forward<Args>(args)...);
}
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logAt(LogLevel::Error, format, std::forward<Args>(args)...);
}

// "debug", "info", "warn", "error", "off"; unknown names keep the current level.
void setLogLevel(std::string_view level);

}  // namespace sl
