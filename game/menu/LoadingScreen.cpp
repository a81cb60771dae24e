/*
 * Labels the loading screen from the shared level number and restarts its bar on each enable, then
 * lengthens the bar every frame from the time summed so far.
 */
#include "game/menu/LoadingScreen.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameCounts.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <string>

void LoadingScreen::onEnable() {
    elapsed_ = 0.0f;
    const int level = MenuStatics::LevelNo;
    if (levelName) levelName->setText("LEVEL " + std::to_string(level + 1));
    if (worldName) worldName->setText(level < counts::kLevels / 2 ? "THE CANYON" : "THE YARD");
    place();
}

void LoadingScreen::update() {
    elapsed_ += time().deltaTime;
    place();
}

void LoadingScreen::place() {
    if (!fill) return;
    // A wait of zero or less counts as finished, which also avoids a division by zero; with
    // seconds at 2, an elapsed 0.5 gives a share of 0.25.
    const float share = seconds > 0.0f ? std::clamp(elapsed_ / seconds, 0.0f, 1.0f) : 1.0f;
    fill->setAnchors(sl::Vec2(0.0f), sl::Vec2(share, 1.0f));
}
