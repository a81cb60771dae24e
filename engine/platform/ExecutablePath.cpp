#include "engine/platform/ExecutablePath.h"

#include <system_error>

namespace sl {

std::filesystem::path executablePath() {
#ifdef STUNTLINE_WEB_BINARY
    // The page's file system holds the game as installed, data beside the binary.
    return STUNTLINE_WEB_BINARY;
#endif
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace sl
