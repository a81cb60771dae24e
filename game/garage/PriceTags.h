// What the balance can buy looks so, and what it cannot looks otherwise: each
// tag is a price (a lock's, a bike's, a video offer's "NEEDS 500 COINS") with
// the face it sits on, drawn in its own colours while the balance reaches it
// and in the "not enough coins" colours while it does not. Pressing either
// still does what it did (the garage's own message says why nothing was
// bought). The tags are looked at again only when the wallet tells of a
// change of the balance (WalletNews).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace sl {
class Image;
class Text;
}  // namespace sl

class PriceTags : public sl::Behaviour {
public:
    struct Tag {
        sl::Image* face = nullptr;  // may be none: only the price changes
        sl::Text* price = nullptr;
        float needs = 0.0f;  // the balance it takes
        sl::Vec4 face_, price_;  // as it looks while affordable
    };
    // The "not enough coins" looks.
    static constexpr sl::Vec4 kShortFace{0.2f, 0.21f, 0.25f, 1.0f};

    // A tag whose face and price look as they do now while affordable.
    void add(sl::Image* face, sl::Text* price, float needs);

    void lateUpdate() override;

private:
    std::vector<Tag> tags_;
    std::optional<std::uint64_t> seen_;  // the wallet's changes the tags were last painted at
};
