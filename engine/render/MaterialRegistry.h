// The program-wide home of named materials. It is a System added once at
// start-up and never removed, so materials (and the textures set on them)
// survive scene loads: a texture chosen for "Helmet" in the garage is the one
// the riding scene draws.
#pragma once

#include "engine/core/System.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class MaterialRegistry : public System {
public:
    // The material of this name, created white and untextured on first use.
    std::shared_ptr<Material> get(std::string_view name);
    // The material of this name, or nullptr if nobody asked for it yet.
    std::shared_ptr<Material> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    std::vector<std::string> names() const;
    size_t size() const { return materials_.size(); }

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace sl
