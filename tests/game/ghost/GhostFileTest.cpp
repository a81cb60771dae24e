// A level's ghost on disk: read back whole, or not at all, and never half
// replaced.
#include "game/ghost/GhostFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Saves ghosts into a folder of each test's own, then damages, blocks or replaces what is on disk
// and checks what load still returns. The fixture builds ghosts of a chosen level, time and
// length, and reads or writes a ghost's raw bytes past the ghostfile functions. Later tests also
// plant links, and leave a prepared but unfinished replacement for settleLeftovers to deal with.
class GhostFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test programs running side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("stuntline-ghosts-" + std::to_string(::getpid()) + "-" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    static StoredGhost ghost(int level, float time, int samples) {
        StoredGhost g{level, 2, time, GhostRecording(1.0f)};
        for (int i = 0; i < samples; ++i) {
            GhostPose p;
            // Samples lie 0.5 apart in x, so sample i can be checked at 0.5 * i.
            p.position = {0.5f * static_cast<float>(i), 1.0f};
            g.recording.append(p);
        }
        return g;
    }
    std::vector<char> bytes(int level) const {
        std::ifstream in(ghostfile::pathFor(dir_, level), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Writes in place with no checks, so damaged bytes can be planted. The ghosts folder must
    // exist already, which an earlier save sees to.
    void write(int level, const std::vector<char>& b) const {
        std::ofstream(ghostfile::pathFor(dir_, level), std::ios::binary).write(b.data(), static_cast<long>(b.size()));
    }

    std::filesystem::path dir_;
};

TEST_F(GhostFileTest, ASavedGhostReadsBackWhole) {
    ASSERT_TRUE(ghostfile::save(dir_, ghost(7, 41.5f, 300)));
    const auto read = ghostfile::load(dir_, 7);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->level, 7);
    EXPECT_EQ(read->bike, 2);
    EXPECT_FLOAT_EQ(read->bestTime, 41.5f);
    EXPECT_EQ(read->recording.size(), 300u);
    // The last of 300 samples: 299 * 0.5 = 149.5.
    EXPECT_NEAR(read->recording.sample(299).position.x, 149.5f, 0.001f);
    EXPECT_FALSE(ghostfile::load(dir_, 8).has_value()) << "no file is no ghost";
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "ghosts")) {
        EXPECT_EQ(entry.path().extension(), ".ghost") << "no temporary file is left behind";
    }
}

TEST_F(GhostFileTest, ADamagedGhostIsNoGhost) {
    ASSERT_TRUE(ghostfile::save(dir_, ghost(3, 50.0f, 200)));
    const std::vector<char> good = bytes(3);
    // Several cases edit fixed offsets in the file, so a change to the header's layout has to be
    // followed here, or they would damage something other than what they say.
    const struct {
        const char* what;
        std::vector<char> (*damage)(std::vector<char>);
    } cases[] = {
        {"a flipped byte", [](std::vector<char> b) { b[b.size() / 2] ^= 0x40; return b; }},
        {"cut short", [](std::vector<char> b) { b.resize(b.size() - 9); return b; }},
        {"cut inside its header", [](std::vector<char> b) { b.resize(10); return b; }},
        {"empty", [](std::vector<char>) { return std::vector<char>{}; }},
        {"another level's", [](std::vector<char> b) { b[5] = 4; return b; }},
        {"not a ghost", [](std::vector<char> b) { b[0] = 'Z'; return b; }},
        {"no time", [](std::vector<char> b) { std::fill(b.begin() + 7, b.begin() + 11, 0); return b; }},
    };
    for (const auto& c : cases) {
        // Each case starts from the good bytes again, so damage never adds up.
        write(3, c.damage(good));
        EXPECT_FALSE(ghostfile::load(dir_, 3).has_value()) << c.what;
    }
    // Refused at once, not waited on.
    std::filesystem::remove(ghostfile::pathFor(dir_, 3));
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that did so
    // would hang here. The ghost is removed first because mkfifo fails on a name that exists.
    ASSERT_EQ(mkfifo(ghostfile::pathFor(dir_, 3).c_str(), 0644), 0);
    EXPECT_FALSE(ghostfile::load(dir_, 3).has_value()) << "a FIFO";
}

TEST_F(GhostFileTest, ASaveThatCannotBeFinishedKeepsTheOldGhost) {
    ASSERT_TRUE(ghostfile::save(dir_, ghost(5, 45.0f, 100)));
    // The temporary file's name taken by a folder: the new ghost cannot be written.
    std::filesystem::create_directories(ghostfile::pathFor(dir_, 5).string() + ".new");
    EXPECT_FALSE(ghostfile::save(dir_, ghost(5, 40.0f, 80)));
    const auto read = ghostfile::load(dir_, 5);
    ASSERT_TRUE(read.has_value());
    EXPECT_FLOAT_EQ(read->bestTime, 45.0f);
    EXPECT_FALSE(ghostfile::save({}, ghost(5, 40.0f, 80))) << "a memory-only store keeps no ghosts";
}

}  // namespace

namespace {

// Takes a full path, unlike bytes(), so it can read the temporary file and the link's target too.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A link planted where the ghost or its temporary go is never written through.
TEST_F(GhostFileTest, ALinkInTheWayIsNeverWrittenThrough) {
    const std::filesystem::path outside = dir_ / "precious.txt";
    struct Case {
        const char* what;
        std::function<void()> plant;
        // Links at the two file names give way to a real ghost; a link in place of the folder
        // makes the save fail.
        bool saved;
    };
    const std::filesystem::path ghosts = dir_ / "ghosts";
    const Case cases[] = {
        {"at the temporary name",
         [&] { std::filesystem::create_symlink(outside, ghostfile::pathFor(dir_, 6).string() + ".new"); }, true},
        {"at the ghost's name", [&] { std::filesystem::create_symlink(outside, ghostfile::pathFor(dir_, 6)); }, true},
        {"as the ghosts folder",
         [&] {
             std::filesystem::remove_all(ghosts);
             // The target is a real folder, so a save that followed the link would succeed and
             // leave its file there.
             std::filesystem::create_directories(dir_ / "elsewhere");
             std::filesystem::create_directory_symlink(dir_ / "elsewhere", ghosts);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a link itself and not what it points to, so the folder behind it is
        // cleared separately.
        std::filesystem::remove_all(ghosts);
        std::filesystem::remove_all(dir_ / "elsewhere");
        std::filesystem::create_directories(ghosts);
        std::ofstream(outside) << "not a ghost";
        c.plant();
        EXPECT_EQ(ghostfile::save(dir_, ghost(6, 44.0f, 50)), c.saved);
        EXPECT_EQ(contentOf(outside), "not a ghost");
        if (c.saved) {
            // The save must have replaced the link with a file, not kept it.
            EXPECT_FALSE(std::filesystem::is_symlink(ghostfile::pathFor(dir_, 6)));
            ASSERT_TRUE(ghostfile::load(dir_, 6).has_value());
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(dir_ / "elsewhere"));
        }
    }
}

// A new ghost left under its temporary name: the program stopped between its
// best time and its rename (put it in place), or before the time was stored
// (remove it); anything that is no sound ghost goes too.
TEST_F(GhostFileTest, ALeftoverNewGhostIsFinishedOrRemovedAtTheNextStart) {
    struct Case {
        const char* what;
        float leftoverTime;
        float storedBest;
        bool damaged;
        float ghostAfter;
    };
    const Case cases[] = {
        {"its time was stored", 40.0f, 40.0f, false, 40.0f},
        {"its time was not stored", 40.0f, 45.0f, false, 45.0f},
        {"damaged", 40.0f, 40.0f, true, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ghostfile::save(dir_, ghost(2, 45.0f, 100)));
        std::optional<sl::ReplacementFile> leftover = ghostfile::prepare(dir_, ghost(2, c.leftoverTime, 90));
        ASSERT_TRUE(leftover.has_value());
        const std::filesystem::path name = ghostfile::pathFor(dir_, 2).string() + ".new";
        // The damaged leftover carries the same 40 as the stored best, so only its damage can be
        // the reason it is removed.
        if (c.damaged) std::filesystem::resize_file(name, 30);
        // As a kill leaves it: the temporary stays on disk.
        const std::string kept = contentOf(name);
        // The bytes are read before the reset and written back after it, so the temporary is on
        // disk whatever the unfinished replacement does with it on destruction.
        leftover.reset();
        std::ofstream(name, std::ios::binary) << kept;

        // A leftover of 40 goes into place when the stored best is 40. With 45 stored it is
        // removed, and load returns the old ghost of 45.
        ghostfile::settleLeftovers(dir_, [&](int level) { return level == 2 ? c.storedBest : 0.0f; });
        EXPECT_FALSE(std::filesystem::exists(name));
        const auto read = ghostfile::load(dir_, 2);
        ASSERT_TRUE(read.has_value());
        EXPECT_FLOAT_EQ(read->bestTime, c.ghostAfter);
    }
}

}  // namespace
