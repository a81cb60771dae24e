/*
 * Advances the shared level clock each frame and shows it. Starting resets both the time and the
 * stop flag, so a clock stopped by an earlier run goes again.
 */
#include "game/riding/timer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/state/NumberFormat.h"

void timer::start() {
    tmeroff = false;
    tmer = kStartSeconds;
    time = gameObject().getComponent<sl::Text>();
    if (!time) sl::logWarn("timer: '{}' has no text label; the clock runs unseen", gameObject().name());
}

void timer::update() {
    if (tmeroff) return;
    tmer += engine().time().deltaTime;
    if (time) time->setText(formatF1(tmer));
}
