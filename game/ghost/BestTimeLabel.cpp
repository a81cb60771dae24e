/*
 * Picks the line each time the panel is enabled: empty for a level out of range, this run's time
 * when it is a new best, otherwise the best to beat.
 */
#include "game/ghost/BestTimeLabel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/state/OwnCourseRide.h"

#include <cmath>

void BestTimeLabel::onEnable() {
    auto* label = gameObject().getComponent<sl::Text>();
    if (!label) return;
    const int level = MenuStatics::LevelNo;
    if (level < 0 || level >= counts::kLevels) {
        label->setText("");
        return;
    }
    if (RunStatics::newBest) {
        std::string text = "NEW BEST! " + formatF1(timerStatics::tmer);
        if (RunStatics::bestBefore > 0.0f) text += "  (was " + formatF1(RunStatics::bestBefore) + ")";
        label->setText(text);
        return;
    }
    // An own course brings its best from OwnCourseRide instead of the level's key; zero, negative
    // or non-finite gives an empty line.
    const float best = OwnCourseRide::riding() ? OwnCourseRide::best : keys::best(level).get(sl::storedSettings(engine()));
    label->setText(std::isfinite(best) && best > 0.0f ? "BEST " + formatF1(best) : "");
}
