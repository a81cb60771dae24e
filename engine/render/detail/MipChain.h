// The next smaller level of an RGBA8 image's mip chain, made on the CPU.
// Mesa's software driver makes mip levels by drawing, which builds and compiles
// blit shaders the first time in every process (they are not in its disk cache),
// so the first textured frame would wait for the compiler.
#pragma once

#include <cstdint>
#include <vector>

namespace sl::detail {

struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Each pixel the rounded mean of the 2 x 2 block it covers (an odd last row or
// column is averaged with itself); width and height halve, never below 1.
MipLevel halveImage(const std::uint8_t* rgba, int width, int height);

}  // namespace sl::detail
