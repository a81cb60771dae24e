// libFuzzer target for the stored-settings reader: every input is a settings
// database file as a player's disk might hold it. See PrefsFuzzInput.h.
#include "tests/fuzz/PrefsFuzzInput.h"

#include <spdlog/spdlog.h>

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);  // a damaged file is logged on every input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = sl::fuzz::runPrefsInput(data, size);
  if (!failure.empty()) {
    std::fputs(failure.c_str(), stderr);
    std::abort();
  }
  return 0;
}
