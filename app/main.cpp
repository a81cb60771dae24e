#include "app/runner/AppRunner.h"

#ifdef __EMSCRIPTEN__
#include <cstdio>
#endif

int main(int argc, char** argv) {
    const int status = sl::app::runFromCommandLine(argc, argv);
#ifdef __EMSCRIPTEN__
    // In the page the frames run after main has left it for the browser, so
    // coming back here means the game stopped before its first frame.
    std::printf("Page: the game stopped with status %d\n", status);
#endif
    return status;
}
