// The host platform as the game sees it: opening a link in the browser or store
// app, quitting, the local clock (replaceable in tests) and where data lives.
#pragma once

#include "engine/core/System.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sl {

class Engine;

class Platform : public System {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using UrlOpener = std::function<bool(const std::string&)>;

    // `openLinks` false (headless runs, tests) records links without opening them.
    explicit Platform(Engine& engine, bool openLinks);

    // Opens `url` in the browser; false if the system refused.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    void quit();

    // The local wall clock; tests replace it to move through days.
    std::chrono::system_clock::time_point now() const { return clock_(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    Engine& engine_;
    UrlOpener opener_;
    Clock clock_;
    std::vector<std::string> openedUrls_;
};

// $XDG_DATA_HOME/stuntline, or ~/.local/share/stuntline; created if missing.
std::filesystem::path defaultDataDirectory();

}  // namespace sl
