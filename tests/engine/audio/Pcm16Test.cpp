// Float to 16-bit conversion: in-range values land on the nearest step, values
// past full scale clip to it instead of wrapping to the other sign, and a NaN
// (a synthesis fault) becomes silence rather than a full-scale click.
#include "engine/audio/Pcm16.h"

#include <gtest/gtest.h>

#include <limits>

namespace sl {
namespace {

TEST(Pcm16, ConvertsToTheNearestStepAndClipsInsteadOfWrapping) {
    struct Case {
        float in;
        std::int16_t out;
    };
    const Case cases[] = {
        {0.0f, 0},
        {0.5f, 16384},
        {-0.5f, -16384},
        {1.0f, 32767},
        {-1.0f, -32767},
        {1.0001f, 32767},
        {1.5f, 32767},
        {-3.0f, -32767},
        {1e30f, 32767},
        {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32767},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(toPcm16(c.in), c.out) << c.in;

    const std::vector<float> run{0.25f, 2.0f, -2.0f};
    EXPECT_EQ(toPcm16(run), (std::vector<std::int16_t>{8192, 32767, -32767}));
    EXPECT_NEAR(fromPcm16(toPcm16(0.3f)), 0.3f, 1.0f / 32768.0f);
}

}  // namespace
}  // namespace sl
