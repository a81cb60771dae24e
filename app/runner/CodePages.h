// The resident pages of a shared library's machine code, given back on demand.
// The software renderer's shader compiler (LLVM) runs while new shader variants
// are built and then sits idle, yet the tens of megabytes of code it ran stay
// mapped into the process. Code pages are clean copies of the file, so dropping
// them is safe at any moment: the next call into the library maps them again
// from the page cache, at the cost of a page fault per few pages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sl::app {

class LibraryCode {
public:
    // Finds the executable, read-only mappings whose file name contains
    // `library` (none when the library is not loaded, or the name is empty).
    explicit LibraryCode(std::string_view library);

    // Drops the pages of those mappings from the process; returns the bytes of
    // address space covered. The mappings are those found when this was made:
    // make a new one if the library may have been unloaded since (the driver
    // keeps it loaded while its GL context lives).
    std::size_t release() const;
    std::size_t mappedBytes() const;

private:
    struct Range {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    std::vector<Range> ranges_;
};

}  // namespace sl::app
