/*
 * Maps each name to one shared material: get() creates and keeps a missing one, while find() only
 * looks. names() comes out sorted, because the map is ordered.
 */
#include "engine/render/MaterialRegistry.h"

namespace sl {

std::shared_ptr<Material> MaterialRegistry::get(std::string_view name) {
    // The map's std::less<> comparator allows this lookup without building a string.
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto material = std::make_shared<Material>(std::string(name));
    materials_.emplace(std::string(name), material);
    return material;
}

std::shared_ptr<Material> MaterialRegistry::find(std::string_view name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::vector<std::string> MaterialRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(materials_.size());
    for (const auto& [name, material] : materials_) out.push_back(name);
    return out;
}

}  // namespace sl
