/*
 * Stands a bike up as scene objects under one root, placed from the layout and drawn with the
 * meshes of its tuning. buildDisplayBike looks up tuning and layout once and hands the same layout
 * to seatedRider, which keeps hands on the grips and feet on the pegs. Parts that span two points
 * go through segmentObject, and their mesh length is measured between those same two points, so
 * the ends meet their neighbours.
 */
#include "game/content/DisplayBike.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/BikeBuilder.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeMeshes.h"
#include "game/content/PartBuilding.h"
#include "game/content/RiderLooks.h"

#include <memory>

namespace {

using sl::GameObject;
using sl::Vec3;

// Torso, head and limbs are all direct children of the rider root, not of each other, so each is
// placed straight from layout coordinates and moving one does not carry the next along.
GameObject& seatedRider(sl::Engine& engine, GameObject& bikeRoot, const BikeLayout& L) {
    const RiderLooks looks(engine);
    GameObject& root = engine.createObject("Rider", &bikeRoot);
    GameObject& pelvis = engine.createObject("Pelvis", &root);
    pelvis.transform().setLocalPosition(L.pelvis);
    // The hips are 2 * 0.19 m apart by default, and the extra 0.12 makes the pelvis 0.50 m wide, 6
    // cm past each hip.
    looks.drawPelvis(pelvis, 2.0f * L.legHalfWidth + 0.12f);

    // `withEnd` is true for the lower arms and lower legs, the segments that finish at a grip or a
    // peg.
    auto limb = [&](std::string name, const Vec3& from, const Vec3& to, float radius, bool withEnd) {
        GameObject& part = segmentObject(engine, root, std::move(name), from, to);
        looks.drawLimb(part, glm::length(to - from), radius, withEnd);
    };
    limb("Torso", L.torsoBottom, L.torsoTop, RiderLooks::kTorsoRadius, false);
    GameObject& head = engine.createObject("Head", &root);
    head.transform().setLocalPosition(L.head);
    looks.drawHead(head);

    // Side +1 is the rider's left, since z is positive there. The layout holds one set of points
    // and onSide gives both sides theirs.
    for (float side : {1.0f, -1.0f}) {
        const std::string prefix = side > 0.0f ? "Left" : "Right";
        // Arm points share the grip half width and leg points the leg half width, so each limb
        // lies in a plane of constant z and its length depends on x and y alone. Hip to knee is
        // (0.36, -0.06), about 0.365 m.
        const Vec3 shoulder = onSide(L.shoulder, side, L.gripHalfWidth);
        const Vec3 elbow = onSide(L.elbow, side, L.gripHalfWidth);
        const Vec3 grip = onSide(L.grip, side, L.gripHalfWidth);
        const Vec3 hip = onSide(L.hip, side, L.legHalfWidth);
        const Vec3 knee = onSide(L.knee, side, L.legHalfWidth);
        const Vec3 peg = onSide(L.peg, side, L.legHalfWidth);
        limb(prefix + "UpperArm", shoulder, elbow, RiderLooks::kUpperArmRadius, false);
        limb(prefix + "LowerArm", elbow, grip, RiderLooks::kLowerArmRadius, true);
        limb(prefix + "UpperLeg", hip, knee, RiderLooks::kUpperLegRadius, false);
        limb(prefix + "LowerLeg", knee, peg, RiderLooks::kLowerLegRadius, true);
    }
    return root;
}

}  // namespace

DisplayBike buildDisplayBike(sl::Engine& engine, int bikeIndex, std::string name, const Vec3& position,
                             GameObject* parent, bool withRider) {
    if (bikeIndex < 0 || bikeIndex >= kBikeCount) bikeIndex = 0;  // bikeSpec logs it
    const BikeSpec& tuning = bikeSpec(bikeIndex);
    const BikeLayout L = bikeLayout(tuning);
    DisplayBike bike;
    // Holds the index actually built, which is 0 for a request outside 0..3.
    bike.index = bikeIndex;
    GameObject& root = engine.createObject(std::move(name), parent);
    root.transform().setPosition(position);
    bike.root = &root;

    GameObject& body = engine.createObject("Body", &root);
    body.transform().setLocalPosition(L.bodyCentre);
    // The frame takes a material list because its mesh has three slots; the other parts have one
    // slot and pass none. These mesh callbacks capture the layout and tuning by reference, so they
    // must not be kept after this function returns.
    drawPart(body, [&] { return bikemesh::frame(tuning, L); }, bikeFrameMaterials(engine, bikeIndex));

    // The axle comes first because the fork mesh measures its mudguard from the lower end. For
    // bike 0 the span is (-0.26, 0.58), a fork about 0.636 m long.
    GameObject& fork = segmentObject(engine, root, "FrontFork", L.frontAxle, L.steeringHead);
    drawPart(fork, [&] { return bikemesh::fork(tuning, glm::length(L.steeringHead - L.frontAxle)); });
    // Same order as the fork: axle first, so the pivot cylinder at the mesh's +y end lands on the
    // swing arm pivot.
    GameObject& arm = segmentObject(engine, root, "RearFork", L.rearAxle, L.swingArmPivot);
    drawPart(arm, [&] { return bikemesh::swingArm(tuning, glm::length(L.swingArmPivot - L.rearAxle)); });
    // Returns the object because the caller needs both wheels in the result to spin them, unlike
    // the fork and arm.
    auto wheel = [&](const char* wheelName, const Vec3& axle) {
        GameObject& w = engine.createObject(wheelName, &root);
        w.transform().setLocalPosition(axle);
        drawPart(w, [&] { return bikemesh::wheel(tuning); });
        return &w;
    };
    bike.frontWheel = wheel("FrontWheel", L.frontAxle);
    bike.rearWheel = wheel("RearWheel", L.rearAxle);

    if (withRider) bike.rider = &seatedRider(engine, root, L);
    return bike;
}
