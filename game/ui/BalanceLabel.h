// A label of the coin balance, wherever it stands (the menu's badge, the
// garage's two, the ride's overlay, the fail panel). It shows what the wallet
// says a label shows (the stored balance, whole coins without a point) when it
// is switched on and whenever the wallet tells of a change; code that must see
// the label right after a change it made calls show() itself.
#pragma once

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace sl {
class Prefs;
class Text;
}  // namespace sl

class BalanceLabel : public sl::Behaviour {
public:
    sl::Text* label = nullptr;  // the label on this object when not set

    // The balance on `label` now, by the one rule every balance label follows.
    static void show(sl::Text& label, sl::Prefs& prefs);

    void onEnable() override { refresh(); }
    void update() override;

private:
    void refresh();
    std::uint64_t seen_ = 0;
};
