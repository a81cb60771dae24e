// Helpers for the stored-settings tests: a private temporary folder, a
// capture of the log lines the store writes while a test runs, another
// connection that holds the write lock, and a look at the file from outside.
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace sl::test {

class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stuntline-prefs-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Files in the folder whose names start with `prefix`.
  std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

private:
  std::filesystem::path path_;
};

// "prefix" followed by n ("lvl", 3 gives "lvl3").
inline std::string numbered(std::string_view prefix, long long n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites `bytes.size()` bytes of `file` at `offset`.
inline void overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Routes the default logger into memory for the lifetime of the object.
class LogCapture {
public:
  LogCapture() : previous_(spdlog::default_logger()), sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64)) {
    auto logger = std::make_shared<spdlog::logger>("capture", sink_);
    logger->set_level(spdlog::level::trace);
    logger->set_pattern("%l: %v");
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Formatted lines at warning level or above ("warning: ...", "error: ...").
  std::vector<std::string> problems() const {
    std::vector<std::string> lines;
    for (const auto& message : sink_->last_raw()) {
      if (message.level >= spdlog::level::warn) {
        lines.push_back(std::string(spdlog::level::to_string_view(message.level).data(),
                                    spdlog::level::to_string_view(message.level).size()) +
                        ": " + std::string(message.payload.data(), message.payload.size()));
      }
    }
    return lines;
  }
  std::vector<std::string> all() const { return sink_->last_formatted(); }

private:
  std::shared_ptr<spdlog::logger> previous_;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// Another connection holding the write lock makes the store's writes fail
// after its short wait, which is the cheapest real failure to stage.
class WriteLock {
public:
  explicit WriteLock(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~WriteLock() { release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

private:
  sqlite3* db_ = nullptr;
};

// The number stored under `key` as another program reading the file sees it,
// or nothing when the file or the key cannot be read.
inline std::optional<double> numberOnDisk(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<double> found;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (select && sqlite3_step(select) == SQLITE_ROW) found = sqlite3_column_double(select, 0);
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return found;
}

// Polls `condition` for up to ten seconds.
inline bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

inline bool anyContains(const std::vector<std::string>& lines, std::string_view part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace sl::test
