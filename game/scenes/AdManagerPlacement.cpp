/*
 * Creates the ad manager once a scene is active, giving the engine offline ad networks first if it
 * has none. The system then stays idle, as its work is done on a single frame.
 */
#include "game/scenes/AdManagerPlacement.h"

#include "engine/core/Engine.h"
#include "game/ads/ADManager.h"
#include "game/ads/OfflineAds.h"
#include "game/content/levels/LevelLoader.h"
#include "game/scenes/LevelCourse.h"

#include <map>
#include <memory>

namespace scenes {

namespace {

// A level's name from its file, read once: the house ads name levels often.
ads::HouseAds::LevelNames levelNamesFromFiles() {
    // Held by shared_ptr so that copies of the returned function use one cache.
    auto cache = std::make_shared<std::map<int, std::optional<std::string>>>();
    return [cache](int level) -> std::optional<std::string> {
        auto it = cache->find(level);
        if (it == cache->end()) {
            // An empty result is cached too, so a level without a readable name is not looked up
            // again.
            it = cache->emplace(level, levels::readLevelName(levelsDirectory() / levels::levelFileName(level))).first;
        }
        return it->second;
    };
}

}  // namespace

void AdManagerPlacement::ensure(sl::Engine& engine) {
    if (!engine.findSystem<AdManagerPlacement>()) engine.addSystem(std::make_unique<AdManagerPlacement>());
}

void AdManagerPlacement::beginFrame(sl::Engine& engine) {
    if (placed_ || engine.activeSceneName().empty()) return;
    // Raised before the manager check, so finding an existing manager also ends the search for
    // good.
    placed_ = true;
    if (ADManager::Instance()) return;
    if (!engine.findSystem<ads::AdNetworks>()) {
        ads::installAdNetworks(engine, std::make_unique<ads::OfflineAds>(engine, ads::HouseAds(levelNamesFromFiles())));
    }
    engine.createObject("ADManager").addComponent<ADManager>();
}

}  // namespace scenes
