// Opening a library on first use: the reasons a run without it gets.
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

namespace {

// A library is opened by name and a table of function pointers filled from it, with a readable
// reason when that fails. loadFunctions hands the open library to a callback, findSymbol adds the
// names it cannot find to a shared string, and usableFunctions turns the outcome into a yes or no
// plus that reason.
struct MathFunctions {
    double (*cos)(double) = nullptr;
    double (*notThere)(double) = nullptr;
};

TEST(SharedLibrary, FindsFunctionsAndNamesWhatIsMissing) {
    const auto found = sl::loadFunctions<MathFunctions>("libm.so.6", [](void* library, MathFunctions& f, std::string& missing) {
        f.cos = reinterpret_cast<double (*)(double)>(sl::findSymbol(library, "cos", missing));
    });
    std::string whyNot;
    ASSERT_TRUE(sl::usableFunctions(found, whyNot)) << found.whyNot;
    EXPECT_DOUBLE_EQ(found.functions.cos(0.0), 1.0);

    const auto lacking = sl::loadFunctions<MathFunctions>("libm.so.6", [](void* library, MathFunctions& f, std::string& missing) {
        f.cos = reinterpret_cast<double (*)(double)>(sl::findSymbol(library, "cos", missing));
        f.notThere = reinterpret_cast<double (*)(double)>(sl::findSymbol(library, "stuntline_not_there", missing));
        // The result is dropped on purpose: the lookup is there to put a second name in the list.
        sl::findSymbol(library, "stuntline_nor_this", missing);
    });
    EXPECT_FALSE(sl::usableFunctions(lacking, whyNot));
    EXPECT_EQ(whyNot, "libm.so.6 lacks stuntline_not_there, stuntline_nor_this");

    const auto absent = sl::loadFunctions<MathFunctions>("libstuntline-absent.so.0", [](void*, MathFunctions&, std::string&) {
        ADD_FAILURE() << "nothing to look up in a library that did not open";
    });
    EXPECT_FALSE(sl::usableFunctions(absent, whyNot));
    // Finding the text at position 0 is a prefix test; what follows the bracket is left open.
    EXPECT_EQ(whyNot.rfind("libstuntline-absent.so.0 could not be loaded (", 0), 0u) << whyNot;
}

}  // namespace
