// The named physics layers. A GameObject's layer is an int; these are the names
// scenes and game code use for them. Layer 0 is "Default"; every object starts
// there. The table is fixed at build time (there are at most 32 layers, one bit
// each in the collision table); add a name here when the game needs a new one.
#pragma once

#include <string_view>

namespace sl {

inline constexpr int kLayerCount = 32;

// The layer with this exact name, or -1 (with one log line) if there is none.
int layerFromName(std::string_view name);
// The name of a layer, or "" for a layer without a name.
std::string_view layerName(int layer);

}  // namespace sl
