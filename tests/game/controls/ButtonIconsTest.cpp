// The driving buttons' pictures: each is drawn, white on clear, and stays
// inside a margin of its square, so it fits its button with room round it;
// every button without a word has one, and the two lean pictures differ.
#include "game/controls/ButtonIcons.h"
#include "game/controls/ControlLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ControlLayout::Icon;

struct Ink {
    int opaque = 0;
    int outsideMargin = 0;
};

Ink inkOf(const sl::Texture& t, int margin) {
    Ink ink;
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            if (t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + 3] < 32) continue;
            ++ink.opaque;
            if (x < margin || y < margin || x >= t.width - margin || y >= t.height - margin) ++ink.outsideMargin;
        }
    }
    return ink;
}

TEST(ButtonIcons, EachPictureIsDrawnInsideItsSquare) {
    for (Icon icon : {Icon::LeanBack, Icon::LeanForward, Icon::Forward, Icon::Reverse, Icon::Pause, Icon::Restart}) {
        const auto texture = ControlLayout::iconTexture(icon);
        ASSERT_TRUE(texture) << static_cast<int>(icon);
        const Ink ink = inkOf(*texture, texture->width / 16);
        EXPECT_GT(ink.opaque, texture->width * texture->height / 20) << static_cast<int>(icon);
        EXPECT_EQ(ink.outsideMargin, 0) << static_cast<int>(icon);
    }
    EXPECT_FALSE(ControlLayout::iconTexture(Icon::None));
    EXPECT_NE(ControlLayout::iconTexture(Icon::LeanBack)->rgba, ControlLayout::iconTexture(Icon::LeanForward)->rgba);
}

TEST(ButtonIcons, EveryButtonShowsAWordOrAPicture) {
    for (const DrivingButton& b : ControlLayout::buttons()) {
        EXPECT_EQ(std::string(b.label).empty(), b.icon != Icon::None) << b.name;
    }
}

}  // namespace
