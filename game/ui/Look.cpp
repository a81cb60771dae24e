/*
 * Chooses word colours by measured contrast: channels are made linear, then weighted into one
 * luminance.
 */
#include "game/ui/Look.h"

#include <algorithm>
#include <cmath>

namespace look {

namespace {

float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(sl::Vec4 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

}  // namespace

float contrast(sl::Vec4 a, sl::Vec4 b) {
    const float la = luminance(a), lb = luminance(b);
    // Lighter over darker, so argument order does not matter; white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

sl::Vec4 inkFor(sl::Vec4 face) { return contrast(kWhite, face) >= kReadable ? kWhite : kInk; }

}  // namespace look
