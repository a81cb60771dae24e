// The loader on a small valid level and on broken variants of it: every broken
// file is refused with one message that names the file, the line and the field.
#include "LevelTextFixture.h"

#include "game/content/levels/LevelLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using levels::testing::kValidLevel;
using levels::testing::lineOf;
using levels::testing::replaced;

// Sets the baseline for the broken cases further down, which are edits of this same text: if the
// unedited level stops loading, their refusals no longer show that the edit was the cause.
TEST(LevelLoader, ReadsAValidLevel) {
    std::string error;
    const auto level = levels::loadLevelText(kValidLevel, "level02.toml", &error);
    // Stops the test here on failure, since the lines below dereference the optional.
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->number, 2);
    EXPECT_EQ(level->name, "Fixture");
    EXPECT_EQ(level->theme, levels::Theme::Canyon);
    EXPECT_FLOAT_EQ(level->timeTarget, 50.0f);
    ASSERT_EQ(level->sections.size(), 5u);
    EXPECT_EQ(level->sections[2].type, levels::SectionType::Gap);
    // A gap's width in the file (width = 3) is stored in the section's length, although messages
    // about it name the field as width.
    EXPECT_FLOAT_EQ(level->sections[2].length, 3.0f);
    // A section remembers the line of its [[sections]] header. The type line sits directly below
    // that header, so one is taken off.
    EXPECT_EQ(level->sections[1].line, lineOf(kValidLevel, "type = \"kicker\"") - 1);
    ASSERT_EQ(level->checkpoints.size(), 2u);
    // Defaults the file leaves out.
    EXPECT_FLOAT_EQ(level->coins[0].spacing, 1.5f);
    EXPECT_EQ(level->groundLook, levels::Look::Sand);
    EXPECT_FLOAT_EQ(level->courseBeginX, -25.0f);
    EXPECT_FALSE(level->medals.has_value()) << "medals are optional";
}

// One row of the table below. The text is the whole level after its edit, and the marker is looked
// up in that edited text, so it has to survive the edit. A marker that occurs more than once
// stands for its first occurrence: "[[sections]]" means the header of sections[0].
struct BrokenCase {
    const char* what;
    std::string text;
    std::string fileName;
    std::string lineMarker;  // text on the line the message must name
    // Empty when the message has no field part, as for a syntax error, where no field could be
    // read.
    std::string field;
    std::string says;        // part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes. The suite below gives no name generator, so its cases are numbered and this label is
// what tells them apart.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// Builds a case from the valid level by one text replacement. The from text has to match the
// fixture character for character, line breaks included, so a change to the fixture's wording or
// spacing needs the same change in the table.
BrokenCase broken(const char* what, const std::string& from, const std::string& to, std::string marker,
                  std::string field, std::string says) {
    return {what, replaced(kValidLevel, from, to), "level02.toml", std::move(marker), std::move(field), std::move(says)};
}

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsRefusedWithFileLineAndField) {
    const BrokenCase& c = GetParam();
    std::string error;
    EXPECT_FALSE(levels::loadLevelText(c.text, c.fileName, &error));
    // The expected line is worked out from the edited text, so lines added to the fixture don't
    // upset the cases.
    const int line = lineOf(c.text, c.lineMarker);
    ASSERT_GT(line, 0) << "marker not in the broken text: " << c.lineMarker;
    // With a field this gives "level02.toml:N: sections[2].width: ", and with an empty field just
    // "level02.toml:N: ".
    const std::string where = c.fileName + ":" + std::to_string(line) + ": " + (c.field.empty() ? "" : c.field + ": ");
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test. A plain find would also accept the location somewhere later in the
    // message.
    EXPECT_EQ(error.rfind(where, 0), 0u) << error << "\n  expected to start with: " << where;
    EXPECT_NE(error.find(c.says), std::string::npos) << error << "\n  expected to say: " << c.says;
}

// Where the fault is something absent, the marker is the nearest line that exists: the section's
// header for a missing length, the number line for a missing [start] table. Totals are reported at
// the list's first header: 20 coins plus 9 make 29, one short of 30. Some values sit right on an
// edge: silver and bronze both at 45 show that equal times are refused, and 1e-45 is still above
// zero as a float, so a mere test for a positive time target would let it pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevel,
    ::testing::Values(
        broken("missing field", "type = \"flat\"\nlength = 60\n", "type = \"flat\"\n", "[[sections]]",
               "sections[0].length", "missing field"),
        broken("wrong type", "height = 1", "height = \"one\"", "height = \"one\"", "sections[1].height",
               "expected a number, found a string"),
        broken("fraction where a count goes", "count = 20", "count = 2.5", "count = 2.5", "coins[0].count",
               "expected a whole number"),
        broken("29 coins", "count = 10", "count = 9", "[[coins]]", "coins", "29 coins; a level has exactly 30"),
        broken("one checkpoint", "\n[[checkpoints]]\nx = 80\n", "\n", "[[checkpoints]]", "checkpoints",
               "at least two"),
        broken("negative length", "length = 60", "length = -5", "length = -5", "sections[0].length",
               "expected a positive length"),
        broken("misspelt field", "width = 3", "width = 3\nhieght = 1", "hieght", "sections[2].hieght",
               "unknown field"),
        broken("gap too wide", "width = 3", "width = 20", "width = 20", "sections[2].width", "out of range"),
        broken("stair riser too high to climb", "type = \"gap\"\nwidth = 3",
               "type = \"stairs\"\nsteps = 3\nstep_height = 0.2\nstep_length = 1.2", "step_height = 0.2",
               "sections[2].step_height", "out of range"),
        broken("no speed clears the gap", "width = 3", "width = 3\nheight = 4", "width = 3",
               "sections[2].width", "clears this gap"),
        broken("unknown section type", "type = \"kicker\"", "type = \"loop-the-loop\"", "loop-the-loop",
               "sections[1].type", "is not one of"),
        broken("finish not last", "type = \"finish\"", "type = \"flat\" # no finish", "# no finish", "sections[4].type",
               "the last section must be the finish"),
        broken("theme of the other group", "theme = \"canyon\"", "theme = \"yard\"", "theme", "theme",
               "\"canyon\" group"),
        broken("checkpoints out of order", "x = 80", "x = 15", "x = 15", "checkpoints[1].x", "in order"),
        broken("coin in the ground", "count = 20", "count = 20\nheight = 0.3", "height = 0.3", "coins[0].height",
               "inside or touching the ground"),
        broken("crash prop on the riding line", "[[checkpoints]]\nx = 20",
               "[[props]]\ntag = \"Untagged\"\nkind = \"rock\"\nx = 70\n\n[[checkpoints]]\nx = 20", "\"Untagged\"",
               "props[0].tag", "crashes every rider"),
        broken("stack just before a kicker", "[[checkpoints]]\nx = 20",
               "[[props]]\ntag = \"rigidon\"\nkind = \"tyres\"\nx = 30\n\n[[checkpoints]]\nx = 20", "x = 30",
               "props[0].x", "slow the bike"),
        broken("decoration on the riding line", "[[checkpoints]]\nx = 20",
               "[[decorations]]\nkind = \"windmill\"\nx = 50\nz = 1\n\n[[checkpoints]]\nx = 20", "z = 1",
               "decorations[0].z", "clear of the ride"),
        broken("bad prop tag", "[[checkpoints]]\nx = 20",
               "[[props]]\ntag = \"Destroy\"\nkind = \"crate\"\nx = 70\n\n[[checkpoints]]\nx = 20", "\"Destroy\"",
               "props[0].tag", "is not one of"),
        broken("missing start", "[start]\nmotorcycle = { x = 0.0 }\nstart_point = { x = -4.0 }\n", "", "number",
               "start", "missing table"),
        broken("medals out of order", "time_target = 50\n", "time_target = 50\n[medals]\ngold = 40\nsilver = 39\nbronze = 50\n",
               "silver = 39", "medals.silver", "longer than gold"),
        broken("bronze before silver", "time_target = 50\n", "time_target = 50\n[medals]\ngold = 40\nsilver = 45\nbronze = 45\n",
               "bronze = 45", "medals.bronze", "longer than silver"),
        broken("no gold time", "time_target = 50\n", "time_target = 50\n[medals]\ngold = 0\nsilver = 45\nbronze = 50\n",
               "gold = 0", "medals.gold", "more than 0"),
        broken("time target below a second", "time_target = 50\n", "time_target = 1e-45\n", "time_target",
               "time_target", "expected 1 to 600 seconds"),
        broken("name of 41 characters", "name = \"Fixture\"", "name = \"" + std::string(41, 'x') + "\"", "name =",
               "name", "1 to 40 characters"),
        broken("syntax error", "width = 3", "width = ", "width = ", "", "syntax")));

// Forty characters are forty whatever their bytes: emoji take four each.
TEST(LevelLoader, NamesCountCharactersNotBytes) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("stuntline-level-emoji-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The accepted name is the longer one in bytes: 40 characters of four bytes make 160, while 41
    // of two bytes make 82. No limit counted in bytes could accept the first and refuse the
    // second.
    std::string forty, fortyOne;
    for (int k = 0; k < 40; ++k) forty += "\xF0\x9F\x8F\x9C";  // a desert
    for (int k = 0; k < 41; ++k) fortyOne += "\xC3\xA9";            // an e with an accent
    for (const auto& [name, fits] : {std::pair{forty, true}, std::pair{fortyOne, false}}) {
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the loader opens it. The second pass overwrites the first.
        std::ofstream(dir / "level02.toml") << replaced(kValidLevel, "name = \"Fixture\"", "name = \"" + name + "\"");
        std::string error;
        const auto level = levels::loadLevel(dir / "level02.toml", &error);
        EXPECT_EQ(level.has_value(), fits) << error;
        if (level) {
            EXPECT_EQ(level->name, name);
        }
        // The short read of the name has to apply the same limit as the full loader.
        EXPECT_EQ(levels::readLevelName(dir / "level02.toml"), fits ? std::optional<std::string>(name) : std::nullopt);
    }
    std::filesystem::remove_all(dir);
}

TEST(LevelLoader, NumberMustMatchTheFileName) {
    std::string error;
    // The text says number = 2 while the file name promises 3. The name is only a label here, as
    // the text is passed in directly, and the message repeats it with its directory.
    EXPECT_FALSE(levels::loadLevelText(kValidLevel, "levels/level03.toml", &error));
    EXPECT_EQ(error.rfind("levels/level03.toml:1: number: ", 0), 0u) << error;
    // A name that promises nothing is not checked.
    EXPECT_TRUE(levels::loadLevelText(kValidLevel, "scratch.toml", &error)) << error;
}

TEST(LevelLoader, MissingFilesAreNamed) {
    const auto dir = std::filesystem::temp_directory_path() / "stuntline-levels-missing";
    std::filesystem::create_directories(dir);
    // The number is changed to match the file name, so level00 is accepted and the first failure
    // is the absent level01.
    std::ofstream(dir / "level00.toml") << replaced(kValidLevel, "number = 2", "number = 0");
    std::string error;
    EXPECT_FALSE(levels::loadAllLevels(dir, &error));
    EXPECT_NE(error.find("level01.toml"), std::string::npos) << error;
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(LevelLoader, ReadsOnlyTheNameForAMention) {
    const auto dir = std::filesystem::temp_directory_path() / ("stuntline-level-names-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Writes the text and returns its path, with the stream already closed. Calls that reuse a
    // name replace the earlier text, so each case below reads only its own.
    auto file = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    const auto valid = file("level02.toml", kValidLevel);
    ASSERT_TRUE(levels::loadLevel(valid));
    EXPECT_EQ(levels::readLevelName(valid), levels::loadLevel(valid)->name);
    struct Case {
        const char* why;
        std::string text;
    };
    // Each must give no name. That level05.toml holds number = 2 is not the reason: the cases
    // after these have the same mismatch and are still read. The last has a good name near its
    // top, but its comment of 2,097,152 characters takes the file past the 1 MB cap.
    const Case unreadable[] = {
        {"not TOML", "name = \"Dunes\n"},
        {"no name", replaced(kValidLevel, "name = \"Fixture\"", "")},
        {"a name too long", replaced(kValidLevel, "name = \"Fixture\"", "name = \"" + std::string(41, 'x') + "\"")},
        {"a name that is a number", replaced(kValidLevel, "name = \"Fixture\"", "name = 7")},
        {"over the size cap", kValidLevel + "\n#" + std::string(2u << 20, 'x')},
    };
    for (const Case& c : unreadable) EXPECT_FALSE(levels::readLevelName(file("level05.toml", c.text))) << c.why;
    // Read as the parser reads it, whether the name's line is plain or not.
    const Case named[] = {
        {"plain, with a comment", replaced(kValidLevel, "name = \"Fixture\"", "name = \"Fixture\"  # the test's")},
        {"an escape", replaced(kValidLevel, "name = \"Fixture\"", "name = \"Fix\\u0074ure\"")},
        {"a literal string", replaced(kValidLevel, "name = \"Fixture\"", "name = 'Fixture'")},
        {"after a multi-line string holding another",
         "notes = \"\"\"\nname = \"Decoy\"\n\"\"\"\n" + kValidLevel},
        {"after a key that begins with name", "names_seen = 3\n" + kValidLevel},
    };
    for (const Case& c : named) EXPECT_EQ(levels::readLevelName(file("level06.toml", c.text)), "Fixture") << c.why;
    // A name key under [start] belongs to that table and doesn't count as the level's name.
    EXPECT_FALSE(levels::readLevelName(file("level07.toml", "[start]\nname = \"Fixture\"\n"))) << "inside a table";
    EXPECT_FALSE(levels::readLevelName(dir / "level09.toml")) << "missing";
    std::filesystem::remove_all(dir);
}

}  // namespace
