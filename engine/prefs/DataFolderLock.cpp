// One program per data folder. See DataFolderLock.h.
#include "engine/prefs/DataFolderLock.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace sl {
namespace {

// The process id the holder wrote, or 0.
long pidWrittenIn(int fd) {
  // One byte is kept back as a terminator; the other 23 are ample for a process id and its
  // newline.
  char text[24] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return 0;
  long pid = 0;
  // Parsing stops at the first character that is no digit, so "4242\n" gives 4242; an empty or
  // garbled file gives 0.
  const auto [end, error] = std::from_chars(text, text + got, pid);
  return error == std::errc() && pid > 0 ? pid : 0;
}

// A length of 0 reaches to the end of the file however long it grows, so rewriting the process id
// stays inside the lock. The zeroed l_pid is required by F_OFD_SETLK.
flock wholeFile(short type) {
  flock range{};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 0;
  return range;
}

}  // namespace

// There are three outcomes: held() when the lock was taken, inUse() when another holder has it,
// and neither when locking was impossible, which is only logged.
DataFolderLock DataFolderLock::take(const std::filesystem::path& folder) {
  DataFolderLock lock;
  const std::filesystem::path file = folder / kFileName;
  std::error_code ec;
  // The error is not looked at here: without the folder, the open below fails and logs the cause.
  std::filesystem::create_directories(folder, ec);
  // Never through a link, and never waiting on a FIFO planted under the name.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    sl::logWarn("data folder: cannot make the lock file {} ({}); another copy of the game on this folder would "
                "not be noticed",
                file.string(), std::strerror(errno));
    return lock;
  }
  struct stat about {};
  if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
    ::close(fd);
    sl::logWarn("data folder: {} is not a regular file; another copy of the game on this folder would not be "
                "noticed — remove it",
                file.string());
    return lock;
  }
  flock range = wholeFile(F_WRLCK);
  if (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    // Saved at once, because later calls may change errno.
    const int cause = errno;
    if (cause == EAGAIN || cause == EACCES) {
      lock.inUse_ = true;
      lock.holder_ = pidWrittenIn(fd);
    } else {
      sl::logWarn("data folder: cannot lock {} ({}); another copy of the game on this folder would not be noticed",
                  file.string(), std::strerror(cause));
    }
    ::close(fd);
    return lock;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Written only after the lock is won, so a refused program cannot wipe the holder's id. A
  // failure here costs only the id; the lock still stands.
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    sl::logDebug("data folder: could not write the process id into {}", file.string());
  }
  lock.fd_ = fd;
  return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), inUse_(other.inUse_), holder_(other.holder_) {}

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor is what releases the lock; a moved-from object has -1 and releases
  // nothing.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace sl
