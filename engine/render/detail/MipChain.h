// The next smaller level of an 8-bit image's mip chain (RGBA or one channel), made on the CPU.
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
    std::vector<std::uint8_t> rgba;  // `channels` bytes a pixel
};

// Each pixel the rounded mean of the 2 x 2 block it covers (an odd last row or
// column is averaged with itself, each channel on its own); width and height
// halve, never below 1.
MipLevel halveImage(const std::uint8_t* pixels, int width, int height, int channels = 4);

}  // namespace sl::detail
