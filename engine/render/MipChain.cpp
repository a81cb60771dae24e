#include "engine/render/detail/MipChain.h"

#include <algorithm>

namespace sl::detail {

MipLevel halveImage(const std::uint8_t* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row0 = rgba + static_cast<size_t>(std::min(2 * y, height - 1)) * stride;
        const std::uint8_t* row1 = rgba + static_cast<size_t>(std::min(2 * y + 1, height - 1)) * stride;
        std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * 4];
        for (int x = 0; x < out.width; ++x) {
            const size_t a = static_cast<size_t>(std::min(2 * x, width - 1)) * 4;
            const size_t b = static_cast<size_t>(std::min(2 * x + 1, width - 1)) * 4;
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = 2u + row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c];
                dst[x * 4 + c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return out;
}

}  // namespace sl::detail
