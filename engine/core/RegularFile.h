// Opening the files the game reads without ever waiting on one. A FIFO, a
// device or a socket put where a level, a ghost, a cached sound or a script
// should be would block a plain open or read for ever; these open without
// blocking and refuse anything but a regular file (a link to one is fine),
// with the reason in words for the one log line or error screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sl {

// An open file descriptor, closed when it goes.
class FileHandle {
public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

private:
  int fd_ = -1;
};

// Opens `path` for reading. An invalid handle when it cannot be opened or is
// not a regular file; `why` then says which ("no such file", "a FIFO, not a
// regular file"). `missing`, when given, is set when nothing is there at all.
FileHandle openRegularFile(const std::filesystem::path& path, std::string& why, bool* missing = nullptr);

// What stands at `path` when it is there and is not a regular file ("a FIFO",
// "a folder", "a device", "a socket"); nothing for a regular file or nothing
// at all. Looks without opening, so it never blocks either.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

struct FileBytes {
  std::string bytes;          // at most the limit asked for
  std::uintmax_t fileSize = 0;  // the whole file's size
};

// Reads a regular file, at most `limit` bytes of it. Nothing when it cannot be
// opened or read, with `why` (and `missing`) as for openRegularFile.
std::optional<FileBytes> readRegularFile(const std::filesystem::path& path, std::size_t limit, std::string& why,
                                         bool* missing = nullptr);

}  // namespace sl
