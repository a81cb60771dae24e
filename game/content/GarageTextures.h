// The garage's looks, painted in code: four paint jobs per bike (with the
// matching handlebar finishes of bike 1), four helmets and four rider suits,
// each as a texture the shared bike and rider materials wear, plus the store's
// padlock and coin icons.
//
// Entry 0 of every set is the stock look, the one that is free: the colours
// the bike and rider have before the player chooses anything, so wearing it
// changes nothing that was already on show. The others are distinct patterns
// (stripes, flames, camouflage, checks) that read on a small screen. The
// textures wrap on both axes, since every face of a bike's panels and every
// limb of the rider runs the texture once.
#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace sl {
struct Texture;
}

namespace garagelooks {

inline constexpr int kLooks = 4;
using Looks = std::array<std::shared_ptr<sl::Texture>, kLooks>;
using Names = std::array<std::string_view, kLooks>;

// Bike n's (0..3) paint jobs and what the store calls them.
Looks bikePaints(int bike);
Names paintNames(int bike);
// The handlebar finish that goes with each of bike 1's paint jobs.
Looks handlebarFinishes();

Looks helmets();
Names helmetNames();
Looks outfits();
Names outfitNames();

// A white padlock on a clear ground, tinted by the image that shows it.
std::shared_ptr<sl::Texture> padlockIcon();

}  // namespace garagelooks
