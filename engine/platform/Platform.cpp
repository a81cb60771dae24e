/*
 * Carries link, quit and data folder requests to the host. The constructor picks a default opener
 * from openLinks, and openUrl records each link before passing it to the current opener, so links
 * that failed to open are listed too.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"


#include <cstdlib>

namespace sl {

Platform::Platform(Engine& engine, bool openLinks)
    : engine_(engine), clock_([] { return std::chrono::system_clock::now(); }) {
    if (openLinks) {
        opener_ = [](const std::string& url) {
            if (!sdl::open()) return false;
            if (sdl::api().OpenURL(url.c_str()) != 0) {
                logWarn("could not open '{}': {}", url, sdl::api().GetError());
                return false;
            }
            return true;
        };
    } else {
        opener_ = [](const std::string& url) {
            logInfo("link (not opened in this mode): {}", url);
            return true;
        };
    }
}

bool Platform::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    return opener_(url);
}

void Platform::quit() { engine_.requestQuit(); }

std::filesystem::path defaultDataDirectory() {
    std::filesystem::path base;
    // An empty variable counts as unset; with neither variable usable, the temporary directory is
    // the base.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    std::filesystem::path dir = base / "stuntline";
    // With an error code the call reports failure instead of throwing; the path is returned either
    // way, so it may name a folder that does not exist.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) logWarn("cannot create data directory {}: {}", dir.string(), ec.message());
    return dir;
}

}  // namespace sl
