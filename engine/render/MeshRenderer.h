// Draws a Mesh at its object's transform. Sub-mesh i of the mesh is drawn with
// material slot i; a slot without a material (or a null one) draws white. The
// mesh and materials are shared: many renderers may draw one mesh, and a
// material changed anywhere changes every renderer that holds it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace sl {

class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr)
        : mesh_(std::move(mesh)) {
        if (material) materials_.push_back(std::move(material));
    }

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // Slot 0, or nullptr when there is none.
    const std::shared_ptr<Material>& material() const;
    void setMaterial(std::shared_ptr<Material> material);
    // The material of a slot, or nullptr.
    Material* materialAt(size_t slot) const {
        return slot < materials_.size() ? materials_[slot].get() : nullptr;
    }

    bool castShadows = true;
    bool receiveShadows = true;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace sl
