/*
 * Stops the clock, then writes the run's counts and verdicts to the panel's labels from the shared
 * statics. A missing label is logged and the others are still filled.
 */
#include "game/riding/Targets.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/riding/BodyTrigger.h"
#include "game/riding/timer.h"
#include "game/state/NumberFormat.h"

#include <string>
#include <string_view>

namespace {

void show(sl::Text* label, const std::string& text, std::string_view link) {
    if (label) {
        label->setText(text);
    } else {
        sl::logWarn("Targets: {} is not set up in the scene", link);
    }
}

const char* verdict(bool met) { return met ? "Completed" : "Not Completed"; }

}  // namespace

void Targets::start() {
    timer::tmeroff = true;
    show(crash, formatInt(BodyTrigger::failcrash) + "/3", "crash");
    // Points become whole coins by division: at 5 points a coin, 35 points show as "7/30".
    show(coin, formatInt(BodyTrigger::Coincount / BodyTrigger::kPointsPerCoin) + "/30", "coin");
    show(time, formatF1(timer::tmer), "time");
    show(complete.size() > 0 ? complete[0] : nullptr, verdict(BodyTrigger::failcrash <= 0), "complete[0]");
    // The verdict uses the unrounded clock, so 50.04 s reads "50.0" yet is "Not Completed".
    show(complete.size() > 1 ? complete[1] : nullptr, verdict(timer::tmer <= kTimeTarget), "complete[1]");
    // A panel with a third verdict label shows the coin target there too.
    if (complete.size() > 2) show(complete[2], verdict(BodyTrigger::Coincount >= kCoinPointsTarget), "complete[2]");
}
