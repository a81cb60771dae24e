// The engine's log. Everything logs through these, so the sink and the level are
// chosen in one place (Log.cpp, over spdlog). Format strings are fmt's, checked
// at compile time ("{} at {:.2f} s"); a message below the level is not formatted.
#pragma once

#include <fmt/core.h>

#include <cstddef>
#include <string>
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

// `text` fit for one log line, for values read from files and the store:
// control characters, and bytes that are no UTF-8, become escapes ("\n",
// "\x1b"), so no escape sequence reaches the terminal, and a text longer
// than `most` bytes is cut there (at a whole character) with its length told:
// "2025-03-1… (52428800 bytes)".
std::string forLog(std::string_view text, std::size_t most = 64);

// "debug", "info", "warn", "error", "off"; unknown names keep the current level.
void setLogLevel(std::string_view level);

}  // namespace sl
