// The main of every test executable: tests render offscreen and never open a
// sound card, however they are started (ctest, a debugger, by hand).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("STUNTLINE_SOURCE_DIR", STUNTLINE_SOURCE_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
