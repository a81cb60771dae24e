/*
 * Keeps three readouts in step with the ride by polling shared counters and the active bike's
 * position on each update. The two labels remember the value they last showed and rewrite their
 * text only when it changes; the bar is set afresh each time, clamped between start and finish.
 */
#include "game/scenes/RunHudMeters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

constexpr float kPopSeconds = 0.25f;

}  // namespace

void RunCoinCounter::start() {
    if (label) restSize_ = label->size();
    update();
}

void RunCoinCounter::update() {
    if (!label) return;
    const int coins = BodyTriggerStatics::Coincount / counts::kCoinPickUpPoints;
    if (coins != shown_) {
        // shown_ starts at -1, so the first fill and a drop back to a lower count change the text
        // without a pop.
        if (shown_ >= 0 && coins > shown_) pop_ = kPopSeconds;
        shown_ = coins;
        label->setText(std::to_string(coins) + "/" + std::to_string(counts::kCoinsPerCourse));
    }
    if (pop_ > 0.0f) {
        pop_ = std::max(0.0f, pop_ - time().deltaTime);
        // Shrinks from about 1.3 times the rest size, through 1.15 halfway, to exactly the rest
        // size when pop_ reaches zero.
        label->setSize(restSize_ * (1.0f + 0.3f * pop_ / kPopSeconds));
    }
}

void BalanceReadout::update() {
    if (!label || GameplayStatics::s == shown_) return;
    shown_ = GameplayStatics::s;
    label->setText(formatGeneral(shown_));
}

void CourseProgress::update() {
    sl::GameObject* bike = nullptr;
    for (const auto& b : bikes) {
        if (sl::GameObject* o = b.get(); o && o->activeInHierarchy()) bike = o;
    }
    if (!bike || !fill || !marker) return;
    const float span = std::max(1.0f, finishX - startX);
    const float t = std::clamp((bike->transform().position().x - startX) / span, 0.0f, 1.0f);
    if (auto* rect = fill->getComponent<sl::RectTransform>()) rect->setSize(sl::Vec2(barWidth * t, rect->size().y));
    if (auto* rect = marker->getComponent<sl::RectTransform>()) {
        sl::Vec2 p = rect->anchoredPosition();
        p.x = barWidth * t - rect->size().x * 0.5f;  // centred on the bike's place
        rect->setAnchoredPosition(p);
    }
}

}  // namespace scenes
