// The bounds on a level file: its size, how deep it nests and how long its
// lists are. Each is refused at once with one message naming the file, the line
// and the field, however large the excess; text that only looks deep (inside
// strings and comments) and nesting up to the bound still reads normally.
#include "LevelTextFixture.h"

#include "game/content/levels/LevelLimits.h"
#include "game/content/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using levels::testing::kValidLevel;
using levels::testing::lineOf;

std::string repeated(const std::string& piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// "a.a.a" of `parts` parts.
std::string dotted(int parts) {
    std::string key = "a";
    for (int i = 1; i < parts; ++i) key += ".a";
    return key;
}

struct TooMuch {
    const char* what;
    std::string text;       // the fixture level with this appended
    std::string lineMarker; // text on the line the message must name
    std::string field;      // how the message names the field
    std::string says;
};

void PrintTo(const TooMuch& c, std::ostream* os) { *os << c.what; }

class LevelOverItsBounds : public ::testing::TestWithParam<TooMuch> {};

TEST_P(LevelOverItsBounds, IsRefusedWithFileLineAndField) {
    const TooMuch& c = GetParam();
    const std::string text = kValidLevel + c.text;
    std::string error;
    EXPECT_FALSE(levels::loadLevelText(text, "level02.toml", &error));
    if (c.lineMarker.empty()) {
        // Long lists: the line is checked on its own below.
        EXPECT_EQ(error.rfind("level02.toml:", 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(": " + c.field + ": "), std::string::npos) << error.substr(0, 300);
    } else {
        const int line = lineOf(text, c.lineMarker);
        ASSERT_GT(line, 0) << "marker not in the text: " << c.lineMarker;
        const std::string where = "level02.toml:" + std::to_string(line) + ": " + c.field + ": ";
        EXPECT_EQ(error.rfind(where, 0), 0u) << error.substr(0, 300) << "\n  expected to start with: " << where;
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 300) << "\n  expected to say: " << c.says;
    EXPECT_LT(error.size(), 400u) << "one readable line, whatever the file holds";
}

const std::string kDecoration = "\n[[decorations]]\nkind = \"cloud\"\nx = 40\nz = 14\n";
const std::string kDeep = "levels deep; a level file nests at most 8";

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOverItsBounds,
    ::testing::Values(
        // The TOML reader would descend once per part and run out of stack. The
        // fixture ends in [[checkpoints]], two levels down; a message shows the
        // key as far as it was read.
        TooMuch{"dotted key of 40,000 parts", "\n" + dotted(40000) + " = 1\n", "a.a.a", "a.a.a.a.a.a.a...", kDeep},
        TooMuch{"table header of 40,000 parts", "\n[" + dotted(40000) + "]\n", "[a.a", "a.a.a.a.a.a.a.a.a...", kDeep},
        TooMuch{"list header of 40,000 parts", "\n[[" + dotted(40000) + "]]\n", "[[a.a", "a.a.a.a.a.a.a.a...", kDeep},
        TooMuch{"key below a deep header", "\n[a.b.c.d.e]\nf.g.h.i = 1\n", "f.g", "f.g.h.i...", kDeep},
        TooMuch{"lists inside lists", "\nq = " + repeated("[", 40000) + repeated("]", 40000) + "\n", "q = [", "q",
                "lists and inline tables nest more than 8"},
        TooMuch{"inline tables inside inline tables", "\nq = " + repeated("{ a = ", 5000) + "1" + repeated("}", 5000) + "\n",
                "q = {", "q", kDeep},
        // The string closes right after its line-ending backslash: what follows counts.
        TooMuch{"key after a string closed behind a line-ending backslash",
                "\n[start2]\nq = \"\"\"a\\\n\"\"\"\nr.s.t.u.v.w.x.y = 1\n", "r.s", "r.s.t.u.v.w.x.y...", kDeep},
        TooMuch{"key inside an inline table", "\n[start2]\nq = { a.b.c.d.e.f.g = 1 }\n", "q = {", "a.b.c.d.e.f.g...",
                kDeep},
        // Lists: checked on the parsed file before any entry is read.
        TooMuch{"20,000 decorations", repeated(kDecoration, 20000), "", "decorations",
                "20000 entries; a level holds at most 400"},
        TooMuch{"401 sections with the fixture's", repeated("\n[[sections]]\ntype = \"flat\"\nlength = 1\n", 396), "", "sections",
                "401 entries; a level holds at most 400"},
        TooMuch{"101 coin entries", repeated("\n[[coins]]\nx = 5\n", 99), "", "coins", "101 entries; a level holds at most 100"},
        TooMuch{"51 checkpoints", repeated("\n[[checkpoints]]\nx = 5\n", 49), "", "checkpoints", "51 entries; a level holds at most 50"},
        TooMuch{"201 props", repeated("\n[[props]]\ntag = \"destroy\"\nkind = \"fence\"\nx = 5\n", 201), "", "props",
                "at most 200"},
        TooMuch{"a size of many numbers",
                "\n[[props]]\ntag = \"destroy\"\nkind = \"fence\"\nx = 5\nsize = [" + repeated("1, ", 100000) + "1]\n",
                "size = [", "props[0].size", "100001 entries; a level holds at most 16"},
        TooMuch{"a list the format does not know", "\nnoise = [" + repeated("0,", 300000) + "0]\n", "noise = [",
                "checkpoints[1].noise", "300001 entries; a level holds at most 16"}),
    [](const ::testing::TestParamInfo<TooMuch>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The line a list message names is the first entry past the cap.
TEST(LevelLimits, ListMessageNamesTheFirstEntryTooMany) {
    const std::string text = kValidLevel + repeated(kDecoration, 401) + "\n# end\n";
    std::string error;
    EXPECT_FALSE(levels::loadLevelText(text, "level02.toml", &error));
    // The fixture's lines, then five lines per decoration; entry 400 is the 401st.
    const int fixtureLines = lineOf(text, "[[decorations]]") - 1;
    const int line = fixtureLines + 400 * 5 + 1;
    EXPECT_EQ(error.rfind("level02.toml:" + std::to_string(line) + ": decorations: ", 0), 0u) << error;
}

TEST(LevelLimits, FileOverTheCapIsRefusedBeforeItIsRead) {
    // Comments only past the level: any reader would find nothing wrong in them.
    const std::string comment = "# " + std::string(98, 'x') + "\n";
    const std::string text = kValidLevel + repeated(comment, 11000);
    ASSERT_GT(text.size(), levels::kMaxLevelFileBytes);
    std::string error;
    EXPECT_FALSE(levels::loadLevelText(text, "level02.toml", &error));
    // The line on which the file passes 1 MB.
    int line = 1;
    for (size_t i = 0; i < levels::kMaxLevelFileBytes; ++i) line += text[i] == '\n';
    EXPECT_EQ(error.rfind("level02.toml:" + std::to_string(line) + ": the file passes 1 MB", 0), 0u) << error;
    EXPECT_NE(error.find(std::to_string(text.size()) + " bytes in all"), std::string::npos) << error;

    // From disk, a file three times the cap names its whole size.
    const auto dir = std::filesystem::temp_directory_path() / ("stuntline-levels-large-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string large = kValidLevel + repeated(comment, 33000);
    std::ofstream(dir / "level02.toml", std::ios::binary) << large;
    EXPECT_FALSE(levels::loadLevel(dir / "level02.toml", &error));
    EXPECT_NE(error.find("level02.toml:"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(large.size()) + " bytes in all"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// What the bounds must not refuse: depth up to the bound, and brackets, dots
// and quotes inside strings and comments, which nest nothing.
TEST(LevelLimits, OnlyRealNestingCounts) {
    struct Case {
        const char* what;
        std::string text;
        std::string says;  // part of the error the loader then gives, or "" for a level that loads
    };
    const Case cases[] = {
        {"brackets in a comment", "\n# [[[[[[[[[[ {{{{{{{{ " + dotted(50) + " = 1\n", ""},
        {"brackets, dots and escaped quotes in a name", "", ""},
        {"a key that reaches the bound", "\n" + dotted(6) + " = 1\n", "checkpoints[1].a: unknown field"},
        {"lists nested to the bound", "\n[start2]\nq = [[[[[[1]]]]]]\n", "start2: unknown field"},
        {"a multi-line string full of brackets",
         "\n[start2]\nq = \"\"\"\n[[[[[[[[[[\n" + dotted(40) + " = {{{{{{{{\n\\\"\"\"\"\"\n", "start2: unknown field"},
        {"a literal string full of brackets", "\n[start2]\nq = '[[[[[[[[[[[[[{{{{{{{{{{{{{'\n", "start2: unknown field"},
        // Letters beyond ASCII: fine in strings and comments, refused anywhere
        // else, where the TOML reader's test for spaces misreads many of them.
        {"a byte-order mark before the file", "", ""},
        {"letters beyond ASCII in a comment", "\n# Caf\xc3\xa9 \xc8\xbc\n", ""},
        {"letters beyond ASCII in a string", "\n[start2]\nq = \"Caf\xc3\xa9 \xc8\xbc\"\n", "start2: unknown field"},
        {"a letter beyond ASCII after a value", "\nx = 1\xc8\xbc\n", "level02.toml:45: a character beyond ASCII"},
        {"a letter beyond ASCII starting a line", "\n\xc8\xbc = 1\n", "level02.toml:45: a character beyond ASCII"},
        {"a letter beyond ASCII after a header", "\n[start2] \xc3\xa9\n", "level02.toml:45: a character beyond ASCII"},
        // The reader reads an unquoted value on through quotes and brackets.
        {"a letter beyond ASCII in quotes glued to a number", "\nx = -25\"\xef\xbb\xbd\"\n",
         "level02.toml:45: a character beyond ASCII"},
        {"a line-ending backslash before a letter beyond ASCII",
         "\n[start2]\nq = \"\"\"a \\\n   \xc3\xa9\"\"\"\n", "a character beyond ASCII"},
    };
    for (const Case& c : cases) {
        std::string text = kValidLevel + c.text;
        if (std::string(c.what).find("byte-order mark") != std::string::npos) text = "\xEF\xBB\xBF" + text;
        if (std::string(c.what).find("name") != std::string::npos)
            text = levels::testing::replaced(text, "name = \"Fixture\"", R"(name = "[[[{{{a.b.c.d.e.f.g.h.i\"[[['")");
        std::string error;
        const bool loaded = levels::loadLevelText(text, "level02.toml", &error).has_value();
        if (c.says.empty()) {
            EXPECT_TRUE(loaded) << c.what << ": " << error;
        } else {
            EXPECT_FALSE(loaded) << c.what;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
            EXPECT_EQ(error.find("levels deep"), std::string::npos) << c.what << ": " << error;
        }
    }
}

}  // namespace
