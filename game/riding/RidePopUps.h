// Words that rise beside the rider and fade: "BACKFLIP +100" / "FRONTFLIP
// +150" when the wallet tells of a flip's bonus paid, "+5" for each coin
// picked up (the run's coin count rising). Words
// rise ahead of the bike, never over the rider's head, and follow it as it
// rides on; coins picked up in quick succession add up in one word ("+15")
// instead of a trail of them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/WeakRef.h"
#include "engine/math/Math.h"
#include "game/state/Wallet.h"

#include <array>
#include <string>
#include <vector>

namespace sl {
class GameObject;
class Text;
}  // namespace sl

class RidePopUps : public sl::Behaviour {
public:
    std::vector<sl::WeakRef<sl::GameObject>> bikes;  // the bikes' bodies; the active one is followed
    std::array<sl::Text*, 6> words{};                // labels on the overlay, reused in turn
    float seconds = 1.2f;                            // scaled time a word stays up

    void start() override;
    void update() override;

    // Shows `text` rising from `lift` metres over the bike; returns its slot.
    size_t show(const std::string& text, const sl::Vec4& colour, float lift, float size);

private:
    struct Word {
        float lift = 0.0f;
        float age = -1.0f;  // negative: free
        float size = 40.0f;
        sl::Vec4 colour{1.0f};
    };
    sl::GameObject* activeBike() const;
    void place(size_t i, const sl::Vec3& bike);

    std::array<Word, 6> live_{};
    size_t next_ = 0;
    std::array<std::uint64_t, kBonusKinds> seenBonuses_{};
    int lastCoins_ = 0;
    size_t coinSlot_ = 0;
    int coinRun_ = 0;  // points in the coin word still rising
};

