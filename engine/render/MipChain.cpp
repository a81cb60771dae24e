/*
 * Shrinks an image to half its width and height by averaging 2x2 blocks, each channel on its own.
 */
#include "engine/render/detail/MipChain.h"

#include <algorithm>

namespace sl::detail {

MipLevel halveImage(const std::uint8_t* pixels, int width, int height, int channels) {
    MipLevel out;
    // Odd sizes round down and 1 stays 1, so 5x1 becomes 2x1.
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    const auto bytes = static_cast<size_t>(channels);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * bytes);
    const size_t stride = static_cast<size_t>(width) * bytes;
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters when height is 1: both rows are then row 0. At height 5, output row 1
        // reads rows 2 and 3.
        const std::uint8_t* row0 = pixels + static_cast<size_t>(std::min(2 * y, height - 1)) * stride;
        const std::uint8_t* row1 = pixels + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * stride;
        std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * bytes];
        for (int x = 0; x < out.width; ++x) {
            const size_t a = static_cast<size_t>(std::min(2 * x, width - 1)) * bytes;
            const size_t b = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * bytes;
            for (size_t c = 0; c < bytes; ++c) {
                // The added 2 rounds to nearest: samples 1, 1, 0, 0 give 4 / 4 = 1.
                const unsigned sum = 2u + row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c];
                dst[static_cast<size_t>(x) * bytes + c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return out;
}

}  // namespace sl::detail
