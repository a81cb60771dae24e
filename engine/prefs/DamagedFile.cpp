// Setting a damaged settings database aside. See detail/DamagedFile.h.
#include "engine/prefs/detail/DamagedFile.h"

#include <ctime>
#include <system_error>

namespace sl::detail {
namespace {

std::string timestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

bool freeName(const std::filesystem::path& base) {
  std::error_code ec;
  for (const char* companion : {"", "-wal", "-shm"}) {
    if (std::filesystem::exists(withSuffix(base, companion), ec) || ec) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> setAsideDamaged(const std::filesystem::path& file, std::string& error) {
  std::string suffix = ".damaged-";
  suffix += timestampNow();
  const std::filesystem::path stem = withSuffix(file, suffix);
  std::filesystem::path target = stem;
  for (int n = 2; !freeName(target); ++n) {
    std::string number = std::to_string(n);
    number.insert(number.begin(), '-');
    target = withSuffix(stem, number);
  }

  std::error_code ec;
  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // A stale log left next to a fresh database would be replayed into it, so
  // the companions must move too or the set-aside counts as failed.
  for (const char* companion : {"-wal", "-shm"}) {
    const std::filesystem::path from = withSuffix(file, companion);
    if (!std::filesystem::exists(from, ec)) continue;
    std::filesystem::rename(from, withSuffix(target, companion), ec);
    if (ec) {
      error = "moved the database but not its ";
      error += companion;
      error += " file: ";
      error += ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace sl::detail
