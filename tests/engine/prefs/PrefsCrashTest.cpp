// A value whose write has returned survives the process being killed.
//
// A child process writes a counter in a loop and reports each value over a
// pipe only after its write returned; the parent kills it without warning and
// reopens the file. The stored counter must be at least the last reported one
// (the write in flight at the kill may or may not have landed).
#include "engine/prefs/Prefs.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sl {
namespace {

// Reads one int from the pipe; false at end of file or after a stall.
bool readReport(int fd, int& value) {
  char* bytes = reinterpret_cast<char*>(&value);
  std::size_t got = 0;
  while (got < sizeof value) {
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, 10000) <= 0) return false;
    const ssize_t n = read(fd, bytes + got, sizeof value - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void writeCountersForever(const std::filesystem::path& file, int reportFd) {
  auto prefs = Prefs::open(file, PrefsOptions{std::chrono::milliseconds(5)});  // checkpoints run during the kill too
  if (!prefs->isPersistent()) _exit(2);
  for (int counter = 1;; ++counter) {
    prefs->setInt("counter", counter);
    prefs->setFloat("highscore", static_cast<float>(counter) * 5.0f);
    if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(3);
  }
}

TEST(PrefsCrashSafety, ReportedWritesSurviveSigkill) {
  test::TempDir dir;
  const std::filesystem::path file = dir / "prefs.db";
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writeCountersForever(file, fds[1]);
    }
    close(fds[1]);

    int lastReported = 0;
    int value = 0;
    const int killAfter = 300 + round * 700;
    while (lastReported < killAfter && readReport(fds[0], value)) lastReported = value;
    ASSERT_GE(lastReported, killAfter) << "the writer stopped reporting";
    kill(child, SIGKILL);
    while (readReport(fds[0], value)) lastReported = value;  // values reported before the kill landed
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = Prefs::open(file);
    ASSERT_TRUE(prefs->isPersistent());
    const int stored = prefs->getInt("counter");
    EXPECT_GE(stored, lastReported) << "round " << round;
    EXPECT_LE(stored, lastReported + 1) << "round " << round;
    EXPECT_GE(prefs->getFloat("highscore"), static_cast<float>(lastReported) * 5.0f);
    EXPECT_TRUE(dir.filesStartingWith("prefs.db.damaged").empty());
  }
}

}  // namespace
}  // namespace sl
