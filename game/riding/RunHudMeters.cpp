/*
 * Feeds three independent readouts of a run. The coin counter polls the shared count and rewrites
 * its text only when the number changes, the best time is looked up once at start, and the
 * progress bar maps world x to bar units on each update, with one mapping shared by the bike's and
 * the ghost's markers.
 */
#include "game/riding/RunHudMeters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/state/GameCounts.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/state/OwnCourseRide.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kPopSeconds = 0.25f;

}  // namespace

// The resting size is read before update() can scale the label, since the pop multiplies it.
// shown_ starts at -1, so the first number appears without a pop.
void RunCoinCounter::start() {
    if (label) restSize_ = label->size();
    update();
}

void RunCoinCounter::update() {
    if (!label) return;
    const int coins = BodyTriggerStatics::Coincount / counts::kCoinPickUpPoints;
    if (coins != shown_) {
        if (shown_ >= 0 && coins > shown_) pop_ = kPopSeconds;
        shown_ = coins;
        label->setText(std::to_string(coins) + "/" + std::to_string(counts::kCoinsPerCourse));
    }
    if (pop_ > 0.0f) {
        pop_ = std::max(0.0f, pop_ - time().deltaTime);
        // Shrinks from at most 1.3 times the resting size: 0.125 seconds left gives 1.15, and the
        // clamp at zero lands exactly on the resting size.
        label->setSize(restSize_ * (1.0f + 0.3f * pop_ / kPopSeconds));
    }
}


void StoredBestTime::start() {
    const int level = MenuStatics::LevelNo;
    float best = 0.0f;
    if (OwnCourseRide::riding()) {
        best = OwnCourseRide::best;  // the course's own, kept with its records
    } else if (level >= 0 && level < counts::kLevels) {
        const sl::Prefs& prefs = sl::storedSettings(engine());
        const FloatKey key = keys::best(level);
        if (key.has(prefs)) best = key.get(prefs);
    }
    // A missing, zero, negative or non-finite time counts as no best and hides the badge.
    const bool stored = std::isfinite(best) && best > 0.0f;
    if (label && stored) label->setText("BEST " + formatF1(best));
    if (shown) shown->setActive(stored);
}

namespace {

// Puts `marker` over the bar at world x, centred on it.
void slide(sl::GameObject& marker, float x, float startX, float finishX, float barWidth) {
    // At least 1, so a finish at or behind the start cannot cause a division by zero or a reversed
    // bar.
    const float span = std::max(1.0f, finishX - startX);
    const float t = std::clamp((x - startX) / span, 0.0f, 1.0f);
    if (auto* rect = marker.getComponent<sl::RectTransform>()) {
        sl::Vec2 p = rect->anchoredPosition();
        // Half the marker's width is taken off to centre it: a 20 wide marker midway along a 300
        // bar gets x = 140.
        p.x = barWidth * t - rect->size().x * 0.5f;
        rect->setAnchoredPosition(p);
    }
}

}  // namespace

void CourseProgress::update() {
    // Handled before the bike's early return, so the ghost's marker keeps moving with no active
    // bike.
    if (ghostMarker) {
        sl::GameObject* rider = ghost.get();
        const bool riding = rider && rider->activeInHierarchy();
        if (ghostMarker->activeSelf() != riding) ghostMarker->setActive(riding);
        if (riding) slide(*ghostMarker, rider->transform().position().x, startX, finishX, barWidth);
    }
    sl::GameObject* bike = nullptr;
    for (const auto& b : bikes) {
        if (sl::GameObject* o = b.get(); o && o->activeInHierarchy()) bike = o;
    }
    if (!bike || !fill || !marker) return;
    const float x = bike->transform().position().x;
    const float t = std::clamp((x - startX) / std::max(1.0f, finishX - startX), 0.0f, 1.0f);
    if (auto* rect = fill->getComponent<sl::RectTransform>()) rect->setSize(sl::Vec2(barWidth * t, rect->size().y));
    slide(*marker, x, startX, finishX, barWidth);
}

