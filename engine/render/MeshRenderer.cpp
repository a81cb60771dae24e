/*
 * Reads and replaces material slot 0, creating it on the first set and leaving higher slots alone.
 */
#include "engine/render/MeshRenderer.h"

namespace sl {

const std::shared_ptr<Material>& MeshRenderer::material() const {
    // Static because the function returns a reference.
    static const std::shared_ptr<Material> kNone;
    return materials_.empty() ? kNone : materials_.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

}  // namespace sl
