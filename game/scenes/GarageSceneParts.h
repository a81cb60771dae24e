// The pieces the garage scene is assembled from, shared by its three files:
// the showroom (3D set, models, camera) and the store's interface.
#pragma once

#include "game/scenes/SceneServices.h"
#include "game/state/GameCounts.h"

#include <array>

class Garage;
class RG_RotateAround;

namespace sl {
class Engine;
class GameObject;
}  // namespace sl

namespace scenes::garagescene {

struct Showroom {
    sl::GameObject* bikesModel = nullptr;  // holds the four bikes; only the one on show is active
    std::array<sl::GameObject*, counts::kBikes> bikes{};
    sl::GameObject* characterModel = nullptr;
    sl::GameObject* helmetModel = nullptr;
    RG_RotateAround* orbit = nullptr;
};

// The lit set, the turntable, the three preview models and the orbit camera.
Showroom buildShowroom(sl::Engine& engine);

// Every canvas of the store, wired to `garage`: the drag surface under the
// interface, the top bar and the three store pages, the coins page and the
// message panels. Fills the garage's panel, lock and label links.
void buildStoreInterface(sl::Engine& engine, const Services& services, Garage& garage, RG_RotateAround& orbit);

}  // namespace scenes::garagescene
