// Courses shared between players: an export is the course file whole, a
// course exported, deleted and taken in again is the same file, a damaged copy
// is refused naming its line and field with the courses there unchanged, and
// a course of a name already in use waits for the player's choice.
#include "game/editor/CourseImport.h"

#include "game/editor/CourseDraft.h"
#include "game/editor/CourseStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

using editor::CourseDraft;

// Binary mode keeps every byte as it is on disk, so two files can be compared exactly. A file that
// can't be opened gives an empty string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Every course file in the folder and its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    // Keyed by file name, so a course added, removed or rewritten makes two snapshots differ.
    // Files that the store's list passes over are not seen.
    for (const auto& e : courses::list(folder)) out[e.file.filename().string()] = readAll(e.file);
    return out;
}

// The line of `text` (from 1) holding `what`.
int lineOf(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    // Counts the newlines before the first match and adds one: a match on the third line has two
    // before it and gives 3. Text that isn't found gives 0, which is no real line.
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

class CourseImport : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("stuntline-import-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        courses_ = root_ / "courses";
        // An ofstream makes no folders, so "sent" has to exist before sent() writes there. The
        // courses folder is only named, which leaves the first save to succeed without it.
        std::filesystem::create_directories(root_ / "sent");
        // The pending import is static and outlives a test, so a question left by one would
        // otherwise be seen by the next.
        courses::PendingImport::waiting.reset();
        courses::PendingImport::message.clear();
    }
    void TearDown() override {
        courses::PendingImport::waiting.reset();
        courses::PendingImport::message.clear();
        courses::PendingImport::fresh = false;
        std::filesystem::remove_all(root_);
    }

    static levels::LevelData finished(std::string name, int sections = 0) {
        CourseDraft d(CourseDraft::newCourse(levels::Theme::Canyon, std::move(name)));
        for (int i = 0; i < sections; ++i) d.addSection(levels::SectionType::Flat);
        // However many flats were added, only the sections at index 0 and 1 get coins and a
        // checkpoint.
        for (std::size_t s = 0; s < 2; ++s) {
            d.select(s);
            // The work is in the condition: coins are added until the draft refuses more.
            while (d.addCoins()) {
            }
            d.addCheckpoint();
        }
        // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
        // function that returns one.
        EXPECT_EQ(d.verdict(), "");
        return d.course();
    }
    std::filesystem::path saved(const std::string& name, int sections = 0) {
        const auto file = courses::newFileFor(courses_, name);
        std::string error;
        EXPECT_TRUE(courses::save(file, finished(name, sections), &error)) << error;
        return file;
    }
    std::filesystem::path sent(const std::string& name, const std::string& text) {
        const auto file = root_ / "sent" / name;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the path is returned. An earlier file of the same name is overwritten.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    std::filesystem::path root_;
    std::filesystem::path courses_;
};

TEST_F(CourseImport, ACourseExportedDeletedAndImportedAgainIsTheSameFile) {
    const auto file = saved("SUN GORGE");
    const std::string original = readAll(file);
    std::string error;
    const auto exported = courses::exportCourse(file, courses::exportsIn(root_), &error);
    ASSERT_TRUE(exported) << error;
    EXPECT_EQ(*exported, root_ / "exports" / "sun-gorge.toml");
    EXPECT_EQ(readAll(*exported), original);

    // With the original gone its name is free again, so the import below goes straight in instead
    // of waiting for a choice.
    std::filesystem::remove(file);
    courses::offerImport(*exported, courses_);
    EXPECT_FALSE(courses::PendingImport::waiting);
    EXPECT_EQ(courses::PendingImport::message, "IMPORTED SUN GORGE AS sun-gorge.toml");
    // Reads the path that was just deleted, so the import must bring back the file name as well as
    // the bytes.
    EXPECT_EQ(readAll(file), original);
    EXPECT_EQ(courses::list(courses_).size(), 1u);
}

TEST_F(CourseImport, ADamagedCopyIsRefusedNamingItsLineAndFieldAndChangesNothing) {
    const auto file = saved("SUN GORGE");
    // A second course, so the snapshot also shows harm done to a file unrelated to the damaged
    // copy.
    saved("OTHER");
    const auto before = snapshot(courses_);
    const std::string text = readAll(file);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string out = text;
        // Changes the first occurrence only, hence sections[0] in the fields expected below. If
        // the text isn't there, replace throws, so a change in the written format can't pass
        // unnoticed.
        out.replace(out.find(from), from.size(), to);
        return out;
    };
    // Cut short in the middle of a line, as a copy that stopped arriving is.
    const std::string cut = text.substr(0, text.find("[[checkpoints]]") + std::string("[[checkpoints]]\nx =").size());
    const struct {
        const char* kind;
        std::string copy;
        // Counted from 1. The truncated copy ends at "x =", one line below its header, hence the +
        // 1. The other two are looked up in the undamaged text, since their swaps add no newline.
        int line;
        const char* field;
    } damaged[] = {
        {"truncated", cut, lineOf(cut, "[[checkpoints]]") + 1, "syntax"},
        {"a wrong type", replaced("length = 60", "length = \"sixty\""), lineOf(text, "length = 60"), "sections[0].length"},
        {"an unknown section", replaced("type = \"flat\"", "type = \"loop\""), lineOf(text, "type = \"flat\""),
         "sections[0].type"},
    };
    for (const auto& d : damaged) {
        const auto copy = sent("sent.toml", d.copy);
        std::string error;
        EXPECT_FALSE(courses::readIncoming(copy, courses_, &error)) << d.kind;
        const std::string where = "sent.toml:" + std::to_string(d.line) + ": " + d.field;
        EXPECT_TRUE(error.starts_with(where)) << d.kind << ": " << error << " (wanted " << where << ")";
        // The same copy again by the player's route, which must report the very error that reading
        // it gave.
        courses::offerImport(copy, courses_);
        EXPECT_EQ(courses::PendingImport::message, "NOT IMPORTED: " + error) << d.kind;
        EXPECT_FALSE(courses::PendingImport::waiting) << d.kind;
        EXPECT_EQ(snapshot(courses_), before) << d.kind;
    }
}

TEST_F(CourseImport, ANameInUseWaitsForReplaceKeepBothOrCancel) {
    const auto mine = saved("SUN GORGE");
    const std::string myText = readAll(mine);
    // The extra flat makes this course differ from the player's own beyond its name, so a replaced
    // file can be told from an untouched one.
    const std::string theirs = readAll(saved("ELSEWHERE", 1));
    std::filesystem::remove(courses_ / "elsewhere.toml");
    std::string renamed = theirs;
    // 9 is the length of ELSEWHERE.
    renamed.replace(renamed.find("ELSEWHERE"), 9, "SUN GORGE");
    const auto copy = sent("sun-gorge.toml", renamed);

    courses::offerImport(copy, courses_);
    ASSERT_TRUE(courses::PendingImport::waiting);
    EXPECT_EQ(courses::PendingImport::message, "A COURSE IS CALLED SUN GORGE: REPLACE IT, KEEP BOTH OR CANCEL");
    EXPECT_EQ(*courses::PendingImport::waiting->sameName, mine);
    EXPECT_EQ(readAll(mine), myText);  // nothing written while the player decides
    // A copy, so the choices below can each be tried on the same import without relying on the
    // shared state.
    const courses::Incoming in = *courses::PendingImport::waiting;
    std::string error;
    // Taking it as new is refused while the name is in use.
    EXPECT_FALSE(courses::takeIn(in, courses::Taking::New, courses_, &error));

    const auto both = courses::takeIn(in, courses::Taking::Rename, courses_, &error);
    ASSERT_TRUE(both) << error;
    EXPECT_EQ(both->filename(), "sun-gorge-2.toml");
    EXPECT_EQ(courses::load(*both)->name, "SUN GORGE 2");
    EXPECT_EQ(readAll(mine), myText);
    // A second copy kept beside both goes on counting.
    const auto third = courses::takeIn(*courses::readIncoming(copy, courses_, &error), courses::Taking::Rename, courses_, &error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(courses::load(*third)->name, "SUN GORGE 3");

    // This import was read before the two renamed courses existed, yet it still replaces the
    // player's original.
    const auto replaced = courses::takeIn(in, courses::Taking::Replace, courses_, &error);
    ASSERT_TRUE(replaced) << error;
    EXPECT_EQ(*replaced, mine);
    EXPECT_EQ(readAll(mine), renamed);
    // The original, 2 and 3: replacing adds no file.
    EXPECT_EQ(courses::list(courses_).size(), 3u);
}

}  // namespace
