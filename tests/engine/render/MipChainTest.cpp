// The CPU-made mip levels: each pixel the mean of the block it covers.
#include "engine/render/detail/MipChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sl::detail::halveImage;

// Checks halveImage, which makes the next smaller mip level from raw pixel bytes, on images small
// enough to average by hand. The helper grey turns one number per pixel into RGBA with equal
// colour channels and alpha 255, so the table can state inputs and expected levels in the same
// short form. The two later tests write their bytes directly, to vary alpha and to use one channel
// per pixel.
std::vector<std::uint8_t> grey(std::initializer_list<int> values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255});
    return rgba;
}

TEST(MipChain, EachPixelIsTheRoundedMeanOfItsBlock) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<std::uint8_t> in;
        int outWidth, outHeight;
        std::vector<std::uint8_t> out;
    };
    // Halves go up: 0 and 3 average 1.5 and give 2. In the 3 x 2 case only 0, 0, 8 and 8 form a
    // block, so the mean is 4 and the 90s have no effect.
    const Case cases[] = {
        {"2 x 2 to one pixel, rounded half up", 2, 2, grey({0, 255, 255, 255}), 1, 1, grey({191})},
        {"a row halves its width and keeps one row", 4, 1, grey({10, 20, 200, 100}), 2, 1, grey({15, 150})},
        {"a column halves its height", 1, 2, grey({0, 3}), 1, 1, grey({2})},
        {"an odd last column is left to the level's edge", 3, 2, grey({0, 0, 90, 8, 8, 90}), 1, 1, grey({4})},
        {"a single pixel stays itself", 1, 1, grey({77}), 1, 1, grey({77})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sl::detail::MipLevel level = halveImage(c.in.data(), c.width, c.height);
        EXPECT_EQ(level.width, c.outWidth);
        EXPECT_EQ(level.height, c.outHeight);
        EXPECT_EQ(level.rgba, c.out);
    }
}

TEST(MipChain, AlphaIsAveragedLikeColour) {
    const std::vector<std::uint8_t> in{255, 0, 0, 255, 255, 0, 0, 0};
    const sl::detail::MipLevel level = halveImage(in.data(), 2, 1);
    EXPECT_EQ(level.rgba, (std::vector<std::uint8_t>{255, 0, 0, 128}));
}

TEST(MipChain, OneChannelImagesHalveByTheSameRule) {
    // The left block is 0, 255, 10, 20 with sum 285, giving 71; the right is 255, 255, 30, 40 with
    // sum 580, giving 145.
    const std::vector<std::uint8_t> in{0, 255, 255, 255, 10, 20, 30, 40};
    const sl::detail::MipLevel level = halveImage(in.data(), 4, 2, 1);
    EXPECT_EQ(level.width, 2);
    EXPECT_EQ(level.height, 1);
    EXPECT_EQ(level.rgba, (std::vector<std::uint8_t>{71, 145}));
}

}  // namespace
