#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

#include <array>

namespace sl {

namespace {
// Index = layer number. Unnamed slots stay empty.
// The engine's own; the game numbers its layers itself (1 to 5 today).
constexpr std::array<std::string_view, 8> kLayerNames = {
    "Default",    // 0: everything that does not say otherwise
    "", "", "", "", "",
    "NoRaycast",  // 6: skipped by ray casts unless asked for
    "UI",         // 7: interface objects (never collide with the world)
};
}  // namespace

int layerFromName(std::string_view name) {
    for (size_t i = 0; i < kLayerNames.size(); ++i) {
        if (kLayerNames[i] == name) return static_cast<int>(i);
    }
    logWarn("no physics layer named '{}'", name);
    return -1;
}

std::string_view layerName(int layer) {
    if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
    return kLayerNames[static_cast<size_t>(layer)];
}

}  // namespace sl
