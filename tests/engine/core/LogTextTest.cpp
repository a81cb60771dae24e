// Text from files and the store in a log line: short, and nothing in it that a
// terminal would take for a command.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(LogText, EscapesControlsAndCutsLongTextAtAWholeCharacter) {
    const struct {
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {"2025-03-14T09:26:53+01:00", 64, "2025-03-14T09:26:53+01:00"},
        {"\x1b[2Jgone", 64, "\\x1b[2Jgone"},
        {"a\nb\tc\rd\x7f", 64, "a\\nb\\tc\\rd\\x7f"},
        {"Dünen 🏜", 64, "Dünen 🏜"},
        {"\xc2\x9b" "31m", 64, "\\xc2\\x9b31m"},  // a control character of the second set, in UTF-8
        {"\x9b" "31m \xff \xe2\x82", 64, "\\x9b31m \\xff \\xe2\\x82"},
        {std::string(100, 'x'), 8, "xxxxxxxx… (100 bytes)"},
        {"aé€", 3, "aé… (6 bytes)"},  // "€" would pass the limit: cut before it
    };
    for (const auto& c : cases) EXPECT_EQ(forLog(c.text, c.most), c.shown) << c.text;
}

}  // namespace
}  // namespace sl
