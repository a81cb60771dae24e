#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#endif

#include <utility>

namespace sl {

#ifdef __EMSCRIPTEN__

namespace {

struct PageLoop {
    std::function<bool()> frame;
    std::function<void()> ended;
    FramePace pace;
    bool first = true;
};

void pageFrame(void* state) {
    auto* loop = static_cast<PageLoop*>(state);
    // The timing is the loop's own once it exists (SDL's swap interval may
    // have asked for another before); a fixed frame time needs no display.
    if (loop->first && loop->pace == FramePace::Unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    if (loop->frame()) {
        // The page's log is its console: whoever drives the page hears the game is up.
        if (std::exchange(loop->first, false)) logInfo("Page: the first frame is drawn");
        return;
    }
    emscripten_cancel_main_loop();
    loop->ended();
    delete loop;
}

}  // namespace

void runFrameLoop(std::function<bool()> frame, std::function<void()> ended, FramePace pace) {
    auto* loop = new PageLoop{std::move(frame), std::move(ended), pace};
    // At the browser's own rate; the call unwinds to the browser and never returns.
    emscripten_set_main_loop_arg(&pageFrame, loop, 0, 1);
}

#else

void runFrameLoop(std::function<bool()> frame, std::function<void()> ended, FramePace /*pace*/) {
    while (frame()) {
    }
    ended();
}

#endif

}  // namespace sl
