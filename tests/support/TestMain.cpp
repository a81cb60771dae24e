// The main of every test executable: tests render offscreen, never open a
// sound card and keep their sound cache in the build tree instead of the
// user's, however they are started (ctest, a debugger, by hand).
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("STUNTLINE_SOURCE_DIR", STUNTLINE_SOURCE_DIR, 0);
    setenv("XDG_CACHE_HOME", STUNTLINE_TEST_CACHE_DIR, 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
