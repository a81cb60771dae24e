// Dropping a library's code pages: only the named library's code is chosen,
// and the library keeps working afterwards (its pages come back on use).
#include "app/runner/CodePages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using sl::app::LibraryCode;

TEST(LibraryCode, ChoosesTheCodeOfTheNamedLibraryOnly) {
    struct Case {
        const char* library;
        bool found;
    };
    const Case cases[] = {
        {"libstdc++", true},              // every test links it
        {"libno-such-library", false},    // not loaded
        {"", false},                      // an empty name would match every library
        {"[heap]", false},                // not a file, and not code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const LibraryCode code(c.library);
        EXPECT_EQ(code.mappedBytes() > 0, c.found);
        EXPECT_EQ(code.release(), code.mappedBytes());
    }
}

TEST(LibraryCode, TheLibraryRunsOnAfterItsCodeIsDropped) {
    const LibraryCode code("libstdc++");
    ASSERT_GT(code.mappedBytes(), 0u);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(code.release(), code.mappedBytes());
        // Code the test has not run since the release, and data the library
        // set up before it: both must be intact.
        std::ostringstream text;
        text << "round " << round << ' ' << 2.5;
        EXPECT_EQ(text.str(), "round " + std::to_string(round) + " 2.5");
    }
}

}  // namespace
