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
    bool first = true;
};

void pageFrame(void* state) {
    auto* loop = static_cast<PageLoop*>(state);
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

void runFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    auto* loop = new PageLoop{std::move(frame), std::move(ended)};
    // At the browser's own rate; the call unwinds to the browser and never returns.
    emscripten_set_main_loop_arg(&pageFrame, loop, 0, 1);
}

#else

void runFrameLoop(std::function<bool()> frame, std::function<void()> ended) {
    while (frame()) {
    }
    ended();
}

#endif

}  // namespace sl
