// libFuzzer entry for the level loader: any bytes, never a crash, a hang or a
// flood of memory.
#include "tests/fuzz/LevelFuzzEntry.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzzing::readLevelBytes(data, size)) std::abort();
    return 0;
}
