// The host platform as the game sees it: opening a link in the browser or store
// app, quitting, whether play is paused, the local clock (replaceable in tests)
// and where data lives.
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

    // The game raises this while play is held (a pause panel over the ride), so
    // the main loop can drop to a few frames a second; a scene load lowers it.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    void sceneUnloaded(Engine&) override { paused_ = false; }

    // The local wall clock; tests replace it to move through days.
    std::chrono::system_clock::time_point now() const { return clock_(); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

private:
    Engine& engine_;
    UrlOpener opener_;
    Clock clock_;
    std::vector<std::string> openedUrls_;
    bool paused_ = false;
};

// $XDG_DATA_HOME/stuntline, or ~/.local/share/stuntline; created if missing.
std::filesystem::path defaultDataDirectory();

}  // namespace sl
