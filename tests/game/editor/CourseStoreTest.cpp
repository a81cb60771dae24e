// The player's course files: written only when the loader accepts them, never
// torn by a kill, and listed by their names.
#include "game/editor/CourseStore.h"

#include "game/editor/CourseDraft.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using editor::CourseDraft;

class CourseStore : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("stuntline-courses-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A finished course: coins and checkpoints placed, as the editor would.
    static levels::LevelData finished(std::string name) {
        CourseDraft d(CourseDraft::newCourse(levels::Theme::Canyon, std::move(name)));
        for (std::size_t s = 0; s < 2; ++s) {
            d.select(s);
            while (d.addCoins()) {
            }
            d.addCheckpoint();
        }
        EXPECT_EQ(d.verdict(), "");
        return d.course();
    }

    std::filesystem::path folder_;
};

TEST_F(CourseStore, SavesListsAndLoadsBack) {
    const auto a = courses::newFileFor(folder_, "Sun Gorge!");
    EXPECT_EQ(a.filename(), "sun-gorge.toml");
    std::string error;
    ASSERT_TRUE(courses::save(a, finished("Sun Gorge!"), &error)) << error;
    EXPECT_EQ(courses::newFileFor(folder_, "sun gorge").filename(), "sun-gorge-2.toml");
    // A name that reads as one of the game's levels would be held to its number.
    const auto b = courses::newFileFor(folder_, "Level07");
    EXPECT_EQ(b.filename(), "level07-course.toml");
    ASSERT_TRUE(courses::save(b, finished("Level07"), &error)) << error;
    EXPECT_EQ(courses::newFileFor(folder_, "???").filename(), "course.toml");

    const auto listed = courses::list(folder_);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, "Level07");
    EXPECT_EQ(listed[1].name, "Sun Gorge!");
    const auto loaded = courses::load(a, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->name, "Sun Gorge!");
    const auto placed = finished("Sun Gorge!").coins;
    ASSERT_EQ(loaded->coins.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(loaded->coins[i].x, placed[i].x);
}

TEST_F(CourseStore, AnUnfinishedCourseIsRefusedAndTheOldFileStays) {
    const auto file = courses::newFileFor(folder_, "Keep");
    std::string error;
    ASSERT_TRUE(courses::save(file, finished("Keep"), &error)) << error;
    std::ifstream before(file);
    const std::string old((std::istreambuf_iterator<char>(before)), {});

    const auto unfinished = CourseDraft::newCourse(levels::Theme::Canyon, "Keep");
    EXPECT_FALSE(courses::save(file, unfinished, &error));
    EXPECT_NE(error.find("checkpoints"), std::string::npos) << error;
    std::ifstream after(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // no temporary left behind
}

// Saves killed at random moments: the file always reads, as the old course
// or the new, and half-written temporaries are never listed.
TEST_F(CourseStore, AKillDuringSavesNeverTearsTheFile) {
    const auto file = courses::newFileFor(folder_, "Killed");
    std::string error;
    ASSERT_TRUE(courses::save(file, finished("Killed"), &error)) << error;
    const levels::LevelData other = finished("Killed Again");
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0;; ++n) courses::save(file, n % 2 ? other : finished("Killed"));
        }
        ::usleep(static_cast<useconds_t>(300 + round * 450));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const auto loaded = courses::load(file, &error);
        ASSERT_TRUE(loaded) << "round " << round << ": " << error;
        EXPECT_TRUE(loaded->name == "Killed" || loaded->name == "Killed Again");
        const auto listed = courses::list(folder_);
        ASSERT_EQ(listed.size(), 1u);
    }
}

}  // namespace

namespace {

// What a save killed before its rename leaves, and only that, goes when the
// editor opens: never a course, never the temporary of a save still running.
TEST(CourseStoreSweep, RemovesOnlyTheTemporariesOfSavesThatDied) {
    const auto folder = std::filesystem::temp_directory_path() / ("stuntline-sweep-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);  // a process that no longer runs
    const std::string dead = std::to_string(child);
    const std::string alive = std::to_string(::getppid());
    const struct {
        std::string name;
        bool stays;
    } files[] = {
        {"sun-gorge.toml", true},
        {"sun-gorge.toml.tmp-" + dead + "-0", false},
        {"sun-gorge.toml.tmp-" + alive + "-7", true},  // another game saving now
        {"other.toml.tmp-" + dead + "-12", false},
        {"other.toml.tmp-" + dead + "-x", true},       // not a name the store makes
        {".toml.tmp-" + dead + "-1", true},
        {"notes.txt", true},
    };
    for (const auto& f : files) std::ofstream(folder / f.name) << "x";
    EXPECT_EQ(courses::removeStaleTemporaries(folder), 2);
    for (const auto& f : files) EXPECT_EQ(std::filesystem::exists(folder / f.name), f.stays) << f.name;
    EXPECT_EQ(courses::removeStaleTemporaries(folder / "missing"), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
