// Where the parts of a bike and its seated rider sit, in the bike root's frame:
// x forward, y up, z across (positive to the rider's left), the ground at y = 0
// under the middle of the wheelbase. The bike faces +x. Everything is in the
// x-y plane of its side of the bike, so the rider's limbs hinge about z like
// the wheels.
//
// Clearances the crash relies on: when the rider's parts start touching the
// bike again they must not start deep inside it, so the pelvis sits above the
// frame, and the legs and arms sit outside the frame's width.
#pragma once

#include "engine/math/Math.h"
#include "game/content/BikeSpecs.h"

struct BikeLayout {
    // Bike
    sl::Vec3 bodyCentre{0.0f, 0.68f, 0.0f};
    sl::Vec3 bodySize{1.0f, 0.28f, 0.22f};  // the frame's collision box
    sl::Vec3 steeringHead{0.42f, 0.92f, 0.0f};
    sl::Vec3 handlebar{0.32f, 1.12f, 0.0f};
    sl::Vec3 swingArmPivot{-0.14f, 0.52f, 0.0f};
    sl::Vec3 frontAxle{0.0f};
    sl::Vec3 rearAxle{0.0f};

    // Rider (the left side; the right side mirrors z)
    float gripHalfWidth = 0.24f;
    float legHalfWidth = 0.19f;
    sl::Vec3 pelvis{-0.22f, 0.98f, 0.0f};
    sl::Vec3 torsoBottom{-0.20f, 1.05f, 0.0f};
    sl::Vec3 torsoTop{-0.06f, 1.52f, 0.0f};
    sl::Vec3 neck{-0.04f, 1.60f, 0.0f};
    sl::Vec3 head{-0.01f, 1.72f, 0.0f};
    // Elbows bent and up, so the arms have reach left for leaning back.
    sl::Vec3 shoulder{-0.07f, 1.47f, 0.0f};
    sl::Vec3 elbow{0.2655f, 1.415f, 0.0f};
    sl::Vec3 grip{0.32f, 1.12f, 0.0f};  // on the handlebar
    sl::Vec3 hip{-0.22f, 0.98f, 0.0f};
    sl::Vec3 knee{0.14f, 0.92f, 0.0f};
    sl::Vec3 peg{-0.04f, 0.46f, 0.0f};

    // Hips targets of the three postures, in the frame's axes: back and a
    // little down, rest, forward and up over the tank.
    sl::Vec3 leanBackward{-0.10f, -0.02f, 0.0f};
    sl::Vec3 mid{0.0f};
    sl::Vec3 leanForward{0.14f, 0.05f, 0.0f};
};

// The layout of garage bike `index` (wheel size and wheelbase differ per bike).
BikeLayout bikeLayout(const BikeSpec& tuning);

// `p` on the rider's left (side = +1) or right (side = -1) at `halfWidth`.
inline sl::Vec3 onSide(const sl::Vec3& p, float side, float halfWidth) { return {p.x, p.y, side * halfWidth}; }
