// The engine's named physics layers. A GameObject's layer is an int (at most
// 32, one bit each in the collision table). Layer 0 is "Default", where every
// object starts; 6 "NoRaycast" is what ray casts skip by default; 7 "UI". The
// game numbers the layers it uses itself.
#pragma once

#include <string_view>

namespace sl {

inline constexpr int kLayerCount = 32;

// The layer with this exact name, or -1 (with one log line) if there is none.
int layerFromName(std::string_view name);
// The name of a layer, or "" for a layer without a name.
std::string_view layerName(int layer);

}  // namespace sl
