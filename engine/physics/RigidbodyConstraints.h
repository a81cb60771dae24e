// Per-axis motion locks of a Rigidbody, as a bit set over world axes. A frozen
// position axis keeps its coordinate; a frozen rotation axis keeps the body from
// turning about that world axis. The bike rides with PositionZ | RotationX |
// RotationY (the x-y plane); a braked wheel adds RotationZ.
#pragma once

#include <cstdint>

namespace sl {

enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<std::uint8_t>(a) & 0x3f);
}
// True when every bit of `bits` is set in `set`.
constexpr bool hasAll(RigidbodyConstraints set, RigidbodyConstraints bits) { return (set & bits) == bits; }
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
    return (set & bits) != RigidbodyConstraints::None;
}

}  // namespace sl
