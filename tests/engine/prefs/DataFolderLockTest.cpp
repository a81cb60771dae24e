// The data folder's lock: taken by the first program, refused to a second
// with the first one's process id, free again the moment the first ends, even
// by a kill; a lock file that is not a regular file neither hangs nor refuses.
#include "engine/prefs/DataFolderLock.h"

#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sl {
namespace {

using test::TempDir;

TEST(DataFolderLock, TheFirstHoldsItAndASecondProcessLearnsWho) {
  TempDir dir;
  const std::filesystem::path folder = dir / "data";  // made by the lock
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const DataFolderLock lock = DataFolderLock::take(folder);
    const char held = lock.held() ? 'y' : 'n';
    if (write(ready[1], &held, 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char held = 0;
  ASSERT_EQ(read(ready[0], &held, 1), 1);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(test::readFile(folder / DataFolderLock::kFileName), std::to_string(holder) + "\n");

  {
    const DataFolderLock second = DataFolderLock::take(folder);
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    EXPECT_EQ(second.holder(), holder);
  }
  kill(holder, SIGKILL);
  ASSERT_EQ(waitpid(holder, nullptr, 0), holder);
  close(ready[0]);
  close(ready[1]);

  const DataFolderLock after = DataFolderLock::take(folder);
  EXPECT_TRUE(after.held());
  EXPECT_FALSE(after.inUse());
  // One process holding it twice is two programs' worth of writers too.
  const DataFolderLock again = DataFolderLock::take(folder);
  EXPECT_TRUE(again.inUse());
  EXPECT_EQ(again.holder(), getpid());
}

TEST(DataFolderLock, AFifoUnderItsNameNeitherHangsNorRefuses) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / DataFolderLock::kFileName).c_str(), 0644), 0);
  test::LogCapture log;
  const DataFolderLock lock = DataFolderLock::take(dir.path());
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.inUse());
  EXPECT_TRUE(test::anyContains(log.problems(), "is not a regular file")) << ::testing::PrintToString(log.problems());
}

}  // namespace
}  // namespace sl
