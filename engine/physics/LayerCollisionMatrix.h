// Which pairs of physics layers may touch: a symmetric 32 x 32 bit table, all
// pairs colliding at first. The PhysicsWorld owns one for the whole program, so
// a change made in one scene holds in the next.
#pragma once

#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <cstdint>

namespace sl {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows_.fill(0xffffffffu); }

    // Layers outside [0, 32) are ignored by setters and collide with everything.
    void set(int a, int b, bool collide) {
        if (!valid(a) || !valid(b)) return;
        setBit(a, b, collide);
        setBit(b, a, collide);
    }
    bool collides(int a, int b) const {
        if (!valid(a) || !valid(b)) return true;
        return (rows_[static_cast<size_t>(a)] >> b) & 1u;
    }
    // Bit b of mask(a) is set when layers a and b collide.
    std::uint32_t mask(int a) const { return valid(a) ? rows_[static_cast<size_t>(a)] : 0xffffffffu; }
    friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

private:
    static bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }
    void setBit(int row, int column, bool on) {
        const std::uint32_t bit = 1u << column;
        auto& r = rows_[static_cast<size_t>(row)];
        r = on ? (r | bit) : (r & ~bit);
    }
    std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace sl
