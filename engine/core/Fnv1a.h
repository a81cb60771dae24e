// 64-bit FNV-1a, the one hash of the engine and the game: fast on the few
// kilobytes it is given at a time (a frame's signature, a recipe, the
// physics state), and a change of any byte moves the value. Not for
// security: it is a fingerprint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace sl {

class Fnv1a {
public:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * kPrime;
    }
    // The bytes of a plain value, as it lies in memory.
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        bytes(raw, sizeof(T));
    }
    // Its length first, so "ab" + "c" and "a" + "bc" differ.
    void addText(std::string_view text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = kOffsetBasis;
};

}  // namespace sl
