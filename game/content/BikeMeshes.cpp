/*
 * Builds the bike's part meshes out of boxes and cylinders, leaving the wheel to the engine's
 * wheel builder. Pieces collects primitives with their placements and merges them into one
 * single-slot mesh. The frame merges three of these again with a slot each, so their order has to
 * match the slot constants. Fork and swing arm are centred on their length with the axle at the -y
 * end, and callers must place them that way round.
 */
#include "game/content/BikeMeshes.h"

#include "engine/render/MeshBuilders.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

#include <vector>

namespace bikemesh {

namespace {

using sl::Mat4;
using sl::Mesh;
using sl::Vec3;
using sl::Vec4;

const Vec4 kWhite{1.0f};
const Vec4 kDark{0.16f, 0.16f, 0.18f, 1.0f};
const Vec4 kRubber{0.08f, 0.08f, 0.09f, 1.0f};

// The turn is applied before the shift, so a piece rotates about its own centre and stays at
// `position` whatever the angle. A positive angle raises the +x end of a flat piece and tips the
// top of an upright one towards -x.
Mat4 at(const Vec3& position, float degreesAboutZ = 0.0f) {
    return glm::rotate(glm::translate(Mat4(1.0f), position), degreesAboutZ * sl::kDegToRad, Vec3(0, 0, 1));
}

// Parts in the frame's coordinates, merged into one single-slot mesh.
struct Pieces {
    // The two lists run in parallel: mesh i is placed by matrix i, which is why add is the way to
    // fill them.
    std::vector<Mesh> meshes;
    std::vector<Mat4> places;
    void add(Mesh m, const Mat4& place) {
        meshes.push_back(std::move(m));
        places.push_back(place);
    }
    Mesh merged() const {
        std::vector<sl::MeshPart> parts;
        // Each part points into `meshes` instead of owning a copy, so that vector must not change
        // until mergeMeshes has returned.
        for (size_t i = 0; i < meshes.size(); ++i) parts.push_back({&meshes[i], places[i]});
        return sl::mergeMeshes(parts, sl::MergeSlots::Single);
    }
};

}  // namespace

Mesh frame(const BikeSpec& tuning, const BikeLayout& layout) {
    const Vec3 o = layout.bodyCentre;  // positions below are in the root frame
    // Pieces are written in root coordinates and shifted so the body centre becomes the origin.
    // The tank at y = 0.88 lands at 0.20 with the centre at 0.68.
    auto local = [&](float x, float y, float z = 0.0f) { return Vec3(x, y, z) - o; };

    Pieces paint;  // white: the shared material carries the colour
    paint.add(sl::makeBox(Vec3(0.44f, 0.2f, 0.27f), kWhite), at(local(0.16f, 0.88f), -8.0f));      // tank
    paint.add(sl::makeBox(Vec3(0.95f, 0.1f, 0.16f), kWhite), at(local(0.0f, 0.76f)));              // spine
    paint.add(sl::makeBox(Vec3(0.5f, 0.05f, 0.17f), kWhite), at(local(-0.48f, 0.9f), 10.0f));      // tail
    paint.add(sl::makeBox(Vec3(0.34f, 0.2f, 0.02f), kWhite), at(local(-0.3f, 0.72f, 0.12f), 5.0f));  // side panels
    paint.add(sl::makeBox(Vec3(0.34f, 0.2f, 0.02f), kWhite), at(local(-0.3f, 0.72f, -0.12f), 5.0f));

    Pieces bar;
    // The bar reaches 4 cm past each grip's centre: 2 * 0.24 + 0.08 = 0.56 m long with the default
    // layout.
    bar.add(sl::makeCylinder(0.018f, 2.0f * layout.gripHalfWidth + 0.08f, 8, sl::Axis::Z, kWhite),
            at(layout.handlebar - o));
    const Vec3 head = layout.steeringHead - o;
    const Vec3 top = layout.handlebar - o;
    const Vec3 rise = top - head;
    // The angle that turns +y onto the rise. From steering head to handlebar the default rise is
    // (-0.1, 0.2), which gives atan2(0.1, 0.2), about 26.6 degrees, leaning the risers back
    // towards the rider.
    const float riseAngle = std::atan2(-rise.x, rise.y) * sl::kRadToDeg;
    for (float z : {0.06f, -0.06f}) {
        bar.add(sl::makeCylinder(0.02f, glm::length(rise), 8, sl::Axis::Y, kWhite),
                at((head + top) * 0.5f + Vec3(0, 0, z), riseAngle));
    }

    Pieces detail;
    detail.add(sl::makeBox(Vec3(0.56f, 0.07f, 0.23f), tuning.seat), at(local(-0.22f, 0.85f), 2.0f));  // seat
    detail.add(sl::makeBox(Vec3(0.38f, 0.3f, 0.2f), kDark), at(local(0.02f, 0.5f)));               // engine
    detail.add(sl::makeCylinder(0.07f, 0.22f, 10, sl::Axis::Z, tuning.metal), at(local(0.02f, 0.44f)));  // crank case
    detail.add(sl::makeBox(Vec3(0.06f, 0.5f, 0.06f), kDark), at(local(0.28f, 0.66f), 35.0f));      // down tube
    detail.add(sl::makeBox(Vec3(0.05f, 0.24f, 0.2f), tuning.trim), at(local(0.47f, 0.98f), 20.0f));  // number board
    detail.add(sl::makeBox(Vec3(0.2f, 0.02f, 0.28f), tuning.trim), at(local(0.16f, 0.99f), -8.0f));  // tank stripe
    if (tuning.highExhaust) {
        detail.add(sl::makeCylinder(0.045f, 0.75f, 10, sl::Axis::X, tuning.metal), at(local(-0.32f, 0.8f, 0.15f), 12.0f));
        detail.add(sl::makeCylinder(0.06f, 0.22f, 10, sl::Axis::X, kDark), at(local(-0.66f, 0.88f, 0.15f), 12.0f));
    } else {
        detail.add(sl::makeCylinder(0.045f, 0.8f, 10, sl::Axis::X, tuning.metal), at(local(-0.28f, 0.5f, 0.14f), 6.0f));
        detail.add(sl::makeCylinder(0.065f, 0.24f, 10, sl::Axis::X, kDark), at(local(-0.66f, 0.55f, 0.14f), 6.0f));
    }
    for (float z : {layout.gripHalfWidth, -layout.gripHalfWidth}) {
        detail.add(sl::makeCylinder(0.026f, 0.1f, 8, sl::Axis::Z, kRubber), at(layout.handlebar - o + Vec3(0, 0, z)));
    }
    // The pegs sit at the layout point and half width where the seated rider's lower legs end, so
    // a layout change moves feet and pegs together.
    for (float z : {layout.legHalfWidth, -layout.legHalfWidth}) {
        detail.add(sl::makeBox(Vec3(0.1f, 0.025f, 0.06f), tuning.metal), at(layout.peg - o + Vec3(0, 0, z)));
    }

    // Paint, bar, detail is the order of kPaintSlot, kHandlebarSlot and kDetailSlot. Swapping
    // entries would put the garage's colours on the wrong pieces.
    const Mesh slots[3] = {paint.merged(), bar.merged(), detail.merged()};
    std::vector<sl::MeshPart> parts;
    // The loop takes a reference so that &m is the address of the array element, which outlives
    // the loop. The pieces are already in frame coordinates, hence the identity matrix.
    for (const Mesh& m : slots) parts.push_back({&m, Mat4(1.0f)});
    Mesh result = sl::mergeMeshes(parts, sl::MergeSlots::OnePerPart);
    result.name = std::string(tuning.name) + " frame";
    return result;
}

Mesh fork(const BikeSpec& tuning, float length) {
    Pieces p;
    for (float z : {0.075f, -0.075f}) {
        p.add(sl::makeCylinder(0.028f, length, 10, sl::Axis::Y, tuning.metal), at(Vec3(0, 0, z)));
        // The thicker sleeve runs from 0.475 to 0.125 of the length below the centre, ending just
        // short of the axle.
        p.add(sl::makeCylinder(0.036f, 0.35f * length, 10, sl::Axis::Y, kDark), at(Vec3(0, -0.3f * length, z)));
    }
    // Measured up from the axle at the lower end: one wheel radius plus 5 cm, so the mudguard's
    // centre stays outside the tyre for each wheel size.
    p.add(sl::makeBox(Vec3(0.42f, 0.035f, 0.14f), tuning.paint), at(Vec3(0.05f, -0.5f * length + tuning.wheelRadius + 0.05f, 0.0f), -10.0f));
    p.add(sl::makeBox(Vec3(0.06f, 0.05f, 0.2f), kDark), at(Vec3(0.0f, 0.5f * length - 0.04f, 0.0f)));  // triple clamp
    Mesh m = p.merged();
    m.name = std::string(tuning.name) + " fork";
    return m;
}

Mesh swingArm(const BikeSpec& tuning, float length) {
    Pieces p;
    for (float z : {0.07f, -0.07f}) p.add(sl::makeBox(Vec3(0.05f, length, 0.035f), kDark), at(Vec3(0, 0, z)));
    // The pivot is at the +y end, opposite the axle.
    p.add(sl::makeCylinder(0.035f, 0.18f, 10, sl::Axis::Z, tuning.metal), at(Vec3(0, 0.5f * length, 0)));  // pivot
    p.add(sl::makeCylinder(0.03f, 0.3f, 8, sl::Axis::Y, tuning.trim), at(Vec3(0.09f, 0.2f * length, 0.0f), -35.0f));  // shock
    Mesh m = p.merged();
    m.name = std::string(tuning.name) + " swing arm";
    return m;
}

// The wheel's axis is local z, the same as the bike's axles, so turning the object about z rolls
// it.
Mesh wheel(const BikeSpec& tuning) {
    Mesh m = sl::makeWheel(tuning.wheelRadius, tuning.wheelWidth, 18, kRubber, tuning.metal, sl::Axis::Z);
    m.name = std::string(tuning.name) + " wheel";
    return m;
}

}  // namespace bikemesh
