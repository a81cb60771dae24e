// The one hash: the published 64-bit FNV-1a values, and what the helpers add.
#include "engine/core/Fnv1a.h"

#include <gtest/gtest.h>

#include <string_view>

namespace sl {
namespace {

TEST(Fnv1a, GivesThePublishedValues) {
    struct Case {
        std::string_view text;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const Case& c : cases) {
        Fnv1a h;
        h.bytes(c.text.data(), c.text.size());
        EXPECT_EQ(h.value(), c.value) << c.text;
    }
}

TEST(Fnv1a, TextsAreFramedByTheirLength) {
    Fnv1a ab_c, a_bc;
    ab_c.addText("ab");
    ab_c.addText("c");
    a_bc.addText("a");
    a_bc.addText("bc");
    EXPECT_NE(ab_c.value(), a_bc.value());
}

}  // namespace
}  // namespace sl
