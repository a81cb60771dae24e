// Textures painted in code, for bike liveries, helmets, plates and ground.
// Colours are 0..1 RGBA. Every pattern tiles seamlessly horizontally, and the
// repeating ones (stripes, checks, camouflage, noise) vertically too, so they
// can be scaled and scrolled with the material's texture scale and offset.
// Patterns that take a seed are the same for the same seed.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sl {

// `count` stripes of a and b across the texture; `vertical` stripes run top to bottom.
std::shared_ptr<Texture> makeStripesTexture(int size, const Vec4& a, const Vec4& b, int count = 8,
                                            bool vertical = false);
// A checkerboard of `cells` x `cells` squares.
std::shared_ptr<Texture> makeChecksTexture(int size, const Vec4& a, const Vec4& b, int cells = 8);
// Flame tongues licking up from the bottom edge over `base`, hot core to `tip`.
std::shared_ptr<Texture> makeFlamesTexture(int size, const Vec4& base, const Vec4& core, const Vec4& tip,
                                           std::uint32_t seed = 7);
// Blotches of the palette's colours (2 to 4 make sense).
std::shared_ptr<Texture> makeCamouflageTexture(int size, const std::vector<Vec4>& palette, std::uint32_t seed = 11);
// A race plate: `digit` (0..9; others paint a blank plate) in `ink` on a
// rounded `plate` with a border.
std::shared_ptr<Texture> makeNumberTexture(int size, int digit, const Vec4& plate, const Vec4& ink);
// `top` at row 0 blending to `bottom` at the last row.
std::shared_ptr<Texture> makeGradientTexture(int width, int height, const Vec4& top, const Vec4& bottom);
// Value noise around `base` with `variation` (0..1) of brightness change; with
// grain > 0 adds fine speckle (sand, gravel).
std::shared_ptr<Texture> makeNoiseTexture(int size, const Vec4& base, float variation, float grain = 0.0f,
                                          std::uint32_t seed = 3);
// Warm desert sand: noise with ripples and grain.
std::shared_ptr<Texture> makeSandTexture(int size, std::uint32_t seed = 5);

}  // namespace sl
