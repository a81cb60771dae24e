/*
 * Each time it is enabled, asks the medal book about every listed level and world and redraws
 * badges and counters from the answers. Without a book it leaves them as they are.
 */
#include "game/ghost/MedalShelf.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void MedalShelf::onEnable() {
    if (!book) return;
    const sl::Prefs& prefs = sl::storedSettings(engine());
    for (const auto& [level, badge] : badges) {
        if (!badge) continue;
        const Medal medal = book->held(level, prefs);
        // The badge's face sits in a ring; the ring is what shows or hides.
        sl::GameObject* shown = badge->gameObject().parent() ? badge->gameObject().parent() : &badge->gameObject();
        shown->setActive(medal != Medal::None);
        // None also ends up as bronze here, which does not show because its ring has just been
        // hidden.
        badge->setColor(medal == Medal::Gold ? kGold : medal == Medal::Silver ? kSilver : kBronze);
    }
    // The levels split evenly into two worlds.
    constexpr int kPerWorld = counts::kLevels / 2;
    for (const auto& [first, label] : counters) {
        if (label) label->setText("MEDALS " + std::to_string(book->heldIn(first, kPerWorld, prefs)) + " / " +
                                  std::to_string(3 * kPerWorld));
    }
}
