/*
 * Refreshes the shelf from the stored settings each time it is enabled: medal badges, best times,
 * the mark on the newest level and the medal counters. Without a book nothing is touched.
 */
#include "game/ghost/MedalShelf.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"

#include <cmath>
#include <string>

void MedalShelf::onEnable() {
    if (!book) return;
    const sl::Prefs& prefs = sl::storedSettings(engine());
    for (const auto& [level, badge] : badges) {
        if (!badge) continue;
        const Medal medal = book->held(level, prefs);
        // The badge's face sits in a ring; the ring is what shows or hides.
        sl::GameObject* shown = badge->gameObject().parent() ? badge->gameObject().parent() : &badge->gameObject();
        // A badge without a parent is shown or hidden itself.
        shown->setActive(medal != Medal::None);
        badge->setColor(medal == Medal::Gold ? kGold : medal == Medal::Silver ? kSilver : kBronze);
    }
    for (const auto& [level, label] : times) {
        if (!label) continue;
        const FloatKey best = keys::best(level);
        // A best that is unset, zero, negative or not finite leaves the label empty.
        const bool held = best.has(prefs) && std::isfinite(best.get(prefs)) && best.get(prefs) > 0.0f;
        label->setText(held ? "BEST " + formatF1(best.get(prefs)) : "");
    }
    // The newest level open: the last open one of the set, while it has no best time.
    sl::GameObject* newest = nullptr;
    for (size_t k = 0; k < newMarks.size(); ++k) {
        const int level = newMarks[k].first;
        // The first entry counts as open without asking its key. Each later open level replaces
        // the choice, so if the last open one already has a best time, no mark is shown, even when
        // an earlier level has none.
        if (k > 0 && keys::lvl(level).get(prefs) != 1) continue;
        newest = keys::best(level).has(prefs) ? nullptr : newMarks[k].second;
    }
    for (const auto& [level, mark] : newMarks) {
        if (mark) mark->setActive(mark == newest);
    }
    constexpr int kPerWorld = counts::kLevels / 2;
    for (const auto& [first, label] : counters) {
        // The total allows three for each level of the half that starts at `first`.
        if (label) label->setText("MEDALS " + std::to_string(book->heldIn(first, kPerWorld, prefs)) + " / " +
                                  std::to_string(3 * kPerWorld));
    }
}
