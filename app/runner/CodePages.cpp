/*
 * Picks a library's code mappings out of /proc/self/maps once, at construction, and keeps their
 * address ranges. Releasing then needs no further parsing, just one madvise call for each range
 * kept.
 */
#include "app/runner/CodePages.h"

#include <cstdio>
#include <fstream>
#include <sys/mman.h>

namespace sl::app {

LibraryCode::LibraryCode(std::string_view library) {
    // An empty name would be found in every file name and so select all mapped code.
    if (library.empty()) return;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long start = 0, end = 0;
        char perms[5] = {};
        int pathAt = 0;
        // %n stores where the path begins but does not count as a conversion, so start, end and
        // permissions make the 3 asked for.
        if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %n", &start, &end, perms, &pathAt) < 3) continue;
        // Only code that nothing writes: a writable or relocated mapping holds
        // data the file does not, and dropping it would lose that data.
        if (std::string_view(perms) != "r-xp" || pathAt <= 0 || end <= start) continue;
        const std::string_view path = std::string_view(line).substr(static_cast<std::size_t>(pathAt));
        const std::size_t slash = path.rfind('/');
        const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (file.empty() || file.find(library) == std::string_view::npos) continue;
        ranges_.push_back({start, end - start});
    }
}

std::size_t LibraryCode::release() const {
    std::size_t released = 0;
    for (const Range& range : ranges_) {
        // A range the kernel refuses is left out of the sum.
        if (madvise(reinterpret_cast<void*>(range.start), range.length, MADV_DONTNEED) == 0) released += range.length;
    }
    return released;
}

std::size_t LibraryCode::mappedBytes() const {
    std::size_t bytes = 0;
    for (const Range& range : ranges_) bytes += range.length;
    return bytes;
}

}  // namespace sl::app
