// Small helpers shared by the bike and rider builders: shared materials,
// placing an object along a segment, drawing a part.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NothingDrawn.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace sl {
class Engine;
class GameObject;
struct Material;
}  // namespace sl

// The program-wide material of this name from the engine's material registry,
// so garage choices show on the bike; a private one when the engine has none
// (headless runs). A material nobody has coloured or textured yet takes
// `firstColour`.
std::shared_ptr<sl::Material> sharedMaterial(sl::Engine& engine, std::string_view name, const sl::Vec4& firstColour);

// A rotation about z that turns local +y to point from `from` to `to` (both in
// one x-y plane).
sl::Quat alongSegment(const sl::Vec3& from, const sl::Vec3& to);

// A child of `parent` placed halfway between two points of the parent's frame
// and turned along them; its local +y runs from `from` to `to`.
sl::GameObject& segmentObject(sl::Engine& engine, sl::GameObject& parent, std::string name, const sl::Vec3& from,
                              const sl::Vec3& to);

// Draws `part` with the mesh `makeMesh()` builds and these materials. A run
// that draws nothing (headless) skips building the mesh: the part gets an
// empty one, and its materials, so code that looks at them finds them.
template <class MakeMesh>
sl::MeshRenderer& drawPart(sl::GameObject& part, MakeMesh&& makeMesh,
                           std::vector<std::shared_ptr<sl::Material>> materials = {}) {
    auto mesh = sl::framesAreDrawn(part.engine()) ? std::make_shared<sl::Mesh>(std::forward<MakeMesh>(makeMesh)())
                                                  : std::make_shared<sl::Mesh>();
    auto& renderer = part.addComponent<sl::MeshRenderer>(std::move(mesh));
    if (!materials.empty()) renderer.setMaterials(std::move(materials));
    return renderer;
}
