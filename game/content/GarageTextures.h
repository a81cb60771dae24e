// The garage's looks, painted in code: the pictures the shop's rows name
// (game/state/ShopItems.h) — paint jobs per bike (with the matching handlebar
// finishes of bike 1), helmets and rider suits, each as a texture the shared
// bike and rider materials wear — plus the store's padlock icon.
//
// The stock look of every set is the one that is free: the colours the bike
// and rider have before the player chooses anything, so wearing it changes
// nothing that was already on show. The others are distinct patterns
// (stripes, flames, camouflage, checks) that read on a small screen. The
// textures wrap on both axes, since every face of a bike's panels and every
// limb of the rider runs the texture once.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace sl {
struct Texture;
}

namespace garagelooks {

// The picture named `look`, freshly painted and carrying that name; nullptr
// (with one warning) for a name no picture has.
std::shared_ptr<sl::Texture> paint(std::string_view look);

// Every picture's name, in the order they are listed.
std::vector<std::string_view> allLooks();

// A white padlock on a clear ground, tinted by the image that shows it.
std::shared_ptr<sl::Texture> padlockIcon();

}  // namespace garagelooks
