// Two programs on one data folder: the second is refused at once with a line
// naming the folder and the first program's process, and the first keeps the
// folder to itself; once the first is gone, even killed, the folder is free.
#include "GameRun.h"

#include "app/runner/ExitStatus.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

class DataFolder : public GameRun {
protected:
    // Starts the game headless on the test's folder, running until killed.
    pid_t startFirst() {
        const pid_t child = fork();
        if (child == 0) {
            const std::string dataDir = dir_.string();
            const std::string log = (dir_ / "first.txt").string();
            freopen(log.c_str(), "w", stdout);
            freopen(log.c_str(), "a", stderr);
            execl(STUNTLINE_BINARY, STUNTLINE_BINARY, "--headless", "--log-level", "warn", "--data-dir",
                  dataDir.c_str(), "--frames", "2000000000", static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
    // Waits until the lock file names `pid`.
    bool lockHeldBy(pid_t pid) {
        const std::string expected = std::to_string(pid) + "\n";
        for (int tries = 0; tries < 1000; ++tries) {
            std::ifstream in(dir_ / "stuntline.lock");
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            if (text == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(DataFolder, ASecondProgramIsRefusedNamingTheFolderAndTheFirst) {
    const pid_t first = startFirst();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(lockHeldBy(first)) << "the first program never took the folder";

    EXPECT_EQ(runGame("--frames 1 --set highscore=5"), 5);
    const std::string refusal = output();
    EXPECT_NE(refusal.find(dir_.string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(first)), std::string::npos) << refusal;

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    // A killed holder leaves no lock behind.
    EXPECT_EQ(runGame("--frames 1 --set highscore=5"), 0) << output();
}

// A FIFO where the settings file should be: the program says so at once and
// plays on from defaults, leaving it alone, and its exit status says that
// nothing it did was saved.
TEST_F(DataFolder, AFifoForTheSettingsFileIsNamedAndThePlayGoesOn) {
    ASSERT_EQ(mkfifo((dir_ / "settings.db").c_str(), 0644), 0);
    EXPECT_EQ(runGame("--frames 30 --scene Menu"), sl::app::kProgressNotSaved) << output();
    EXPECT_NE(output().find("settings.db is a FIFO, not a regular file"), std::string::npos) << output();
    EXPECT_TRUE(std::filesystem::is_fifo(dir_ / "settings.db"));
}

// A run given a data folder writes nowhere else of its own: its sound cache is
// inside it. (The system's GL driver keeps its shader cache where it always does.)
TEST_F(DataFolder, ARunWritesOnlyInsideTheFolderItWasGiven) {
    const std::filesystem::path data = dir_ / "data";
    const std::string command = "XDG_DATA_HOME=" + (dir_ / "xdg-data").string() +
                                " XDG_CACHE_HOME=" + (dir_ / "xdg-cache").string() + " HOME=" + (dir_ / "home").string() +
                                " " + STUNTLINE_BINARY + " --log-level warn --scene Menu --frames 5 --data-dir " +
                                data.string() + " --screenshot " + (data / "shot.png").string() + " > " +
                                (dir_ / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << output();
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg-data"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "xdg-cache" / "stuntline"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "home"));
    ASSERT_TRUE(std::filesystem::is_directory(data / "cache" / "audio")) << output();
    EXPECT_FALSE(std::filesystem::is_empty(data / "cache" / "audio"));
}

}  // namespace
