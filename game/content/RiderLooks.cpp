/*
 * Gives rider parts their drawn shape by handing drawPart a mesh-building callable and a list of
 * materials. Cloth and shell are built white so the shared materials colour them, while gloves,
 * boots and visor carry their own vertex colours under the plain material. Two-part meshes are
 * merged with one slot per part, so part order must match material order.
 */
#include "game/content/RiderLooks.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/GameObject.h"
#include "game/content/PartBuilding.h"
#include "game/state/MaterialNames.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace {

using sl::Vec3;
using sl::Vec4;

const Vec4 kSkinless{1.0f};  // drawn white: the shared material gives the colour
const Vec4 kGlove{0.1f, 0.1f, 0.11f, 1.0f};
const Vec4 kVisor{0.08f, 0.1f, 0.14f, 1.0f};

}  // namespace

// The plain material is created anew for each RiderLooks, unlike the two fetched by name.
RiderLooks::RiderLooks(sl::Engine& engine)
    : dress(sharedMaterial(engine, materials::kDress, Vec4(0.18f, 0.32f, 0.85f, 1.0f))),
      helmet(sharedMaterial(engine, materials::kHelmet, Vec4(0.98f, 0.86f, 0.15f, 1.0f))),
      plain(std::make_shared<sl::Material>("Rider details")) {}

void RiderLooks::drawPelvis(sl::GameObject& part, float width) const {
    drawPart(part, [&] { return sl::makeCapsule(kPelvisRadius, width, 10, sl::Axis::Z, kSkinless); }, {dress});
}

void RiderLooks::drawLimb(sl::GameObject& part, float length, float radius, bool withEnd) const {
    // Very short limbs are held at one diameter before the 0.02 is added: radius 0.05 and length
    // 0.06 give 0.12.
    auto look = [=] { return sl::makeCapsule(radius, std::max(length, 2.0f * radius) + 0.02f, 10, sl::Axis::Y, kSkinless); };
    if (!withEnd) {
        drawPart(part, look, {dress});
        return;
    }
    // A glove or a boot at the far end, in the second slot.
    drawPart(
        part,
        [&] {
            const sl::Mesh limb = look();
            const sl::Mesh end = sl::makeSphere(radius * 1.25f, 8, kGlove);
            const sl::Mat4 place = glm::translate(sl::Mat4(1.0f), Vec3(0.0f, 0.5f * length, 0.0f));
            // The list holds addresses, so both meshes must be named locals that outlive the
            // merge.
            std::vector<sl::MeshPart> parts{{&limb, sl::Mat4(1.0f)}, {&end, place}};
            return sl::mergeMeshes(parts, sl::MergeSlots::OnePerPart);
        },
        {dress, plain});
}

void RiderLooks::drawHead(sl::GameObject& part) const {
    drawPart(
        part,
        [] {
            const sl::Mesh shell = sl::makeSphere(0.145f, 12, kSkinless);
            const sl::Mesh visor = sl::makeBox(Vec3(0.05f, 0.08f, 0.2f), kVisor);
            // The visor's centre lies 0.02 inside the shell's 0.145 radius, so the box sits partly
            // sunk.
            const sl::Mat4 place = glm::translate(sl::Mat4(1.0f), Vec3(0.125f, 0.01f, 0.0f));
            std::vector<sl::MeshPart> parts{{&shell, sl::Mat4(1.0f)}, {&visor, place}};
            return sl::mergeMeshes(parts, sl::MergeSlots::OnePerPart);
        },
        {helmet, plain});
}
