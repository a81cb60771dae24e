// The engine's debug log (spdlog). Game code logs through these so the sink and
// level are chosen in one place.
#pragma once

#include <spdlog/spdlog.h>

#include <string_view>

namespace sl {

template <class... Args>
void logDebug(spdlog::format_string_t<Args...> fmt, Args&&... args) { spdlog::debug(fmt, std::forward<Args>(args)...); }
template <class... Args>
void logInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) { spdlog::info(fmt, std::forward<Args>(args)...); }
template <class... Args>
void logWarn(spdlog::format_string_t<Args...> fmt, Args&&... args) { spdlog::warn(fmt, std::forward<Args>(args)...); }
template <class... Args>
void logError(spdlog::format_string_t<Args...> fmt, Args&&... args) { spdlog::error(fmt, std::forward<Args>(args)...); }

// "debug", "info", "warn", "error", "off"; unknown names keep the current level.
void setLogLevel(std::string_view level);

}  // namespace sl
