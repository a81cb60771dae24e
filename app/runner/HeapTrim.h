// Hands memory the game no longer uses back to the system. A scene's meshes,
// textures and bodies are freed when the next one is built, but the C library
// keeps freed heap pages mapped, so a ride would keep its memory through the
// menu after it. Once the new scene's first frame is drawn (the renderer has
// dropped the old scene's GPU copies by then) the free pages are returned.
//
// The software renderer's shader compiler builds variants in a scene's first
// frames and whenever a new look first appears (a ride's first seconds), then
// idles with its code still mapped (see CodePages.h). Its code is dropped after
// each load and at the end of a frame once many pages have come in since the
// last drop (a compile brings in some twenty megabytes of compiler code); only
// what it runs again comes back.
#pragma once

#include "app/runner/CodePages.h"
#include "engine/core/System.h"

#include <cstdint>
#include <optional>

namespace sl::app {

class HeapTrim : public System {
public:
    // Page faults since the last release that make another one worth its cost
    // (up to a few milliseconds, on a frame a compile has already made slow; a
    // compile faults in 800 to 1,500 times), and the fewest frames between two
    // releases, so compiles in a row do not each map the compiler in again.
    static constexpr long kBurstFaults = 512;
    static constexpr int kFramesBetweenReleases = 8;

    void sceneUnloaded(Engine&) override { due_ = true; }
    void endFrame(Engine& engine) override;

private:
    void releaseCompilerCode();

    bool due_ = false;
    std::optional<LibraryCode> compiler_;
    long faultsAtRelease_ = 0;
    int framesSinceRelease_ = 0;
};

}  // namespace sl::app
