// Opening files without waiting on them. See RegularFile.h.
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace sl {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

FileHandle::~FileHandle() {
  // Descriptor 0 is a valid one, so only negative values count as empty.
  if (fd_ >= 0) ::close(fd_);
}

// The source is left at -1, so just one of the two handles closes the descriptor.
FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileHandle openRegularFile(const std::filesystem::path& path, std::string& why, bool* missing) {
  if (missing) *missing = false;
  // Non-blocking, so opening a FIFO returns at once instead of waiting for a writer.
  FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (!file) {
    // errno is read before any other call can change it. Another failure, such as denied
    // permission, leaves `missing` false.
    if (missing) *missing = errno == ENOENT;
    why = std::strerror(errno);
    return {};
  }
  struct stat about {};
  // The check asks the open descriptor and not the path, so it describes the very file that will
  // be read even if the path is replaced meanwhile.
  if (::fstat(file.get(), &about) != 0) {
    why = std::strerror(errno);
    return {};
  }
  if (!S_ISREG(about.st_mode)) {
    why = kindOf(about.st_mode) + ", not a regular file";
    return {};
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  // Non-blocking mode was needed only for the open; callers get a descriptor with ordinary reads.
  if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
  return file;
}

std::optional<std::string> notARegularFile(const std::filesystem::path& path) {
  struct stat about {};
  // stat follows links, so a link is judged by its target. A failed stat also gives nothing,
  // whatever the reason.
  if (::stat(path.c_str(), &about) != 0 || S_ISREG(about.st_mode)) return std::nullopt;
  return kindOf(about.st_mode);
}

std::optional<FileBytes> readRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& why,
                                         bool* missing) {
  const FileHandle file = openRegularFile(path, why, missing);
  if (!file) return std::nullopt;
  struct stat about {};
  FileBytes read;
  if (::fstat(file.get(), &about) == 0) read.fileSize = static_cast<std::uintmax_t>(about.st_size);
  // The minimum is taken in the wider type before the cast, so a huge file size cannot wrap to a
  // small buffer.
  read.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(read.fileSize, limit)));
  std::size_t got = 0;
  // A file that grew since fstat is read up to the limit; one that shrank, to its end.
  for (;;) {
    // A full buffer does not prove the end of the file. With 5000 bytes and a limit of 10000, the
    // buffer grows to 9096, the next read returns 0, and the resize below trims it to 5000. A
    // limit of 0 stops here at once with no bytes.
    if (got == read.bytes.size()) {
      if (read.bytes.size() >= limit) break;
      read.bytes.resize(std::min(limit, read.bytes.size() + 4096));
    }
    const ssize_t n = ::read(file.get(), read.bytes.data() + got, read.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  read.bytes.resize(got);
  // Keeps the reported size from being less than what was read, when the file grew or fstat
  // failed.
  read.fileSize = std::max<std::uintmax_t>(read.fileSize, got);
  return read;
}

}  // namespace sl
