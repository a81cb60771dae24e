// One input of the stored-settings fuzz target: the bytes become the settings
// database file in a folder of its own; the store opens it, reads every key it
// holds with every type, writes one value and closes. The folder can be
// written, so a second store must find that value, unless the store left the
// file alone because it could not read it: then the file must still hold the
// input, byte for byte. Shared by the fuzz target and by the test that replays
// the inputs kept under tests/fuzz/regressions/prefs/.
#pragma once

#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sl::fuzz {

// Returns what went wrong, or an empty text.
inline std::string runPrefsInput(const std::uint8_t* data, std::size_t size) {
  std::string pattern = (std::filesystem::temp_directory_path() / "stuntline-prefsfuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "no temporary folder";
  const std::filesystem::path folder = pattern;
  const std::filesystem::path file = folder / "settings.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  constexpr float kWritten = 1234.5f;
  std::string failure;
  {
    // No background checkpoints or retries: the input alone decides what runs.
    const PrefsOptions quiet{.checkpointInterval = std::chrono::hours(1), .retryInterval = std::chrono::hours(1)};
    auto prefs = Prefs::open(file, quiet);
    for (const std::string& key : prefs->keys()) {
      if (!prefs->hasKey(key)) failure += "a listed key is missing: " + key + "\n";
      (void)prefs->getInt(key);
      (void)prefs->getInt(key, -7);
      (void)prefs->getFloat(key);
      (void)prefs->getFloat(key, -7.5f);
      (void)prefs->getString(key);
      (void)prefs->getString(key, "default");
    }
    prefs->setFloat("highscore", kWritten);
    if (prefs->getFloat("highscore") != kWritten) failure += "the written value does not read back\n";
  }
  if (Prefs::open(file)->getFloat("highscore") != kWritten) {
    std::ifstream in(file, std::ios::binary);
    const std::string left{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const bool untouched = left.size() == size && std::equal(left.begin(), left.end(), reinterpret_cast<const char*>(data));
    if (!untouched) failure += "the written value was lost and the file was changed\n";
  }

  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return failure;
}

}  // namespace sl::fuzz
