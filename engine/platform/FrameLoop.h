// Runs the program's frames. On the desktop it is a plain loop. A page must
// hand control back to the browser between frames, or nothing shows: there
// the browser's animation callback runs each frame, and runFrameLoop() never
// returns to its caller, whose stack is gone once the first frame is due, so
// everything a frame uses is owned by `frame` or lives on the heap.
#pragma once

#include <functional>

namespace sl {

// How the browser spaces the frames; the desktop loop is paced by its caller.
enum class FramePace {
    Display,  // once per animation callback, at the screen's rate
    Unpaced,  // one after the other as soon as the page is free: runs of a fixed frame time
};

// Calls `frame` until it returns false, then `ended` once.
void runFrameLoop(std::function<bool()> frame, std::function<void()> ended, FramePace pace = FramePace::Display);

}  // namespace sl
