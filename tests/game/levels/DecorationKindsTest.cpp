// The decoration kinds are one list: each name reads as its kind, in the
// order of the kinds, and the level format's documentation names every one.
#include "game/content/levels/LevelVocabulary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace levels {
namespace {

TEST(DecorationKinds, EveryNameReadsAsItsKindInOrder) {
    const auto names = decorationKinds();
    ASSERT_EQ(names.size(), kDecorationKindCount);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto kind = decorationKindFromName(names[i]);
        ASSERT_TRUE(kind) << names[i];
        EXPECT_EQ(static_cast<std::size_t>(*kind), i) << names[i];
    }
    EXPECT_FALSE(decorationKindFromName("Windmill")) << "names are exact";
}

TEST(DecorationKinds, TheLevelFormatDocumentsEveryKind) {
    const char* source = std::getenv("STUNTLINE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream file(std::string(source) + "/docs/levels.md");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    for (std::string_view name : decorationKinds()) {
        EXPECT_NE(text.str().find("`\"" + std::string(name) + "\"`"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace levels
