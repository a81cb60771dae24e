// The game's interface look in one place: the palette and the type scale every
// screen uses, so a "buy" button is the same green and a panel title the same
// size on every screen. Sizes are in canvas units (1280 x 720 reference pixels).
#pragma once

#include "engine/ui/Widgets.h"

namespace look {

// Colours. The faces of buttons are deep enough that their white words read
// at a contrast of at least 4.5:1; words on a light face (gold) are dark.
inline constexpr sl::Vec4 kAction = sl::ui::Palette::kButton;   // the usual button
inline constexpr sl::Vec4 kGo{0.13f, 0.52f, 0.2f, 1.0f};        // go on, buy, resume
inline constexpr sl::Vec4 kInfo{0.15f, 0.4f, 0.82f, 1.0f};      // links, other choices
inline constexpr sl::Vec4 kStop{0.78f, 0.2f, 0.16f, 1.0f};      // crash, quit
inline constexpr sl::Vec4 kQuiet{0.3f, 0.33f, 0.38f, 1.0f};     // back, home
inline constexpr sl::Vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};       // coins and prices
inline constexpr sl::Vec4 kWhite = sl::ui::Palette::kWhite;
inline constexpr sl::Vec4 kPanel = sl::ui::Palette::kPanel;
inline constexpr sl::Vec4 kBadge{0.05f, 0.06f, 0.09f, 0.55f};   // see-through backs over the 3D view
inline constexpr sl::Vec4 kInk{0.06f, 0.07f, 0.1f, 1.0f};       // words on a light face
inline constexpr sl::Vec4 kStopText{1.0f, 0.47f, 0.42f, 1.0f};  // warnings and crosses on a dark panel
inline constexpr sl::Vec4 kGoText{0.4f, 0.86f, 0.45f, 1.0f};    // ticks on a dark panel
inline constexpr sl::Vec4 kVeil{0.02f, 0.02f, 0.05f, 0.6f};     // dims what lies behind a pop-up

// How well words of colour `a` read on `b`: the ratio of their relative
// luminances, (L1 + 0.05) / (L2 + 0.05), 1 to 21. Words want 4.5 at least.
float contrast(sl::Vec4 a, sl::Vec4 b);
inline constexpr float kReadable = 4.5f;
// The words for a face of colour `face`: white where white reads, else kInk.
sl::Vec4 inkFor(sl::Vec4 face);

// The two top banners (320 x 50 ad units, one canvas unit each) stand in the
// top corners of every screen but the ride. Nothing a player reads or presses
// goes under them: a piece in a top corner hangs from kUnderBanners, and one in
// the top band between them keeps kBannerWidth + a margin from each side.
inline constexpr float kBannerWidth = 320.0f;
inline constexpr float kBannerHeight = 50.0f;
inline constexpr float kUnderBanners = -(kBannerHeight + 14.0f);  // a top corner piece's top, from the top edge

// Type scale.
inline constexpr float kDisplay = 92.0f;   // the game's name
inline constexpr float kTitle = 72.0f;     // a panel's title
inline constexpr float kHeading = 48.0f;   // big numbers: the clock, a balance
inline constexpr float kBody = 36.0f;      // values and button words
inline constexpr float kSmall = 28.0f;     // messages, prices
inline constexpr float kCaption = 20.0f;   // captions over numbers

}  // namespace look
