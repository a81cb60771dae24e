// Where the running program's binary is, so that an installed game finds the
// data installed beside it whatever the prefix it was installed under.
#pragma once

#include <filesystem>

namespace sl {

// The absolute path of this process's binary, symbolic links resolved; empty
// when the system does not say.
std::filesystem::path executablePath();

}  // namespace sl
