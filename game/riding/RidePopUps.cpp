/*
 * Turns changes in the wallet's bonus counts and rises in the coin count into short-lived words
 * that follow the active bike. update() compares both with the values kept from the previous
 * frame, show() hands a word to a label, and place() moves, scales and fades that label. words[i]
 * and live_[i] describe the same slot. start() takes the first counts, so totals from before the
 * ride are not announced as new.
 */
#include "game/riding/RidePopUps.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/GameCounts.h"
#include "game/state/SharedFields.h"
#include "game/ui/Look.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBackflipBonus = counts::kBackFlipBonus;
constexpr float kFrontflipBonus = counts::kFrontFlipBonus;
constexpr sl::Vec4 kFlipColour = look::kGold;
constexpr sl::Vec4 kFrontColour{0.45f, 0.92f, 1.0f, 1.0f};
// Canvas units from the bike's centre to a word's left end: past the front
// wheel and the rider's helmet at any pitch of the bike (the bike is about
// 200 units long on screen).
constexpr float kBesideRider = 150.0f;

}  // namespace

void RidePopUps::start() {
    seenBonuses_ = WalletNews::bonuses;
    lastCoins_ = BodyTriggerStatics::Coincount;
    for (sl::Text* w : words) {
        if (w) w->gameObject().setActive(false);
    }
}

sl::GameObject* RidePopUps::activeBike() const {
    for (const auto& b : bikes) {
        if (sl::GameObject* o = b.get(); o && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

// Slots are taken in turn without asking whether they are free, so a seventh word while six are up
// replaces an older one.
size_t RidePopUps::show(const std::string& text, const sl::Vec4& colour, float lift, float size) {
    const size_t i = next_;
    next_ = (next_ + 1) % live_.size();
    live_[i] = Word{lift, 0.0f, size, colour};
    if (sl::Text* w = words[i]) {
        w->setText(text);
        w->setSize(size);
        w->gameObject().setActive(true);
    }
    return i;
}

// words[i] must not be null; update() checks that first. Without a camera, canvas or screen point
// the label stays where it was while its age runs on.
void RidePopUps::place(size_t i, const sl::Vec3& bike) {
    sl::Text* w = words[i];
    Word& word = live_[i];
    auto* rect = w->gameObject().getComponent<sl::RectTransform>();
    sl::Camera* camera = sl::Camera::main(engine());
    sl::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!camera || !canvas) return;
    const float t = std::clamp(word.age / seconds, 0.0f, 1.0f);
    const auto screen = camera->worldToScreenPoint(bike + sl::Vec3(0.0f, word.lift, 0.0f), canvas->screenSize());
    if (!screen) return;
    // Beside the rider, ahead of the bike (the word's left end clears the bike
    // and the rider's reach), rising quickly at first; a little larger at the
    // start, as if punched out.
    const sl::Vec2 canvasPoint = canvas->windowToCanvas(sl::Vec2(screen->x, screen->y));
    // Eases out from 20 to 80 units: t = 0.5 already gives 20 + 60 * 0.75 = 65.
    const float rise = 20.0f + 60.0f * (1.0f - (1.0f - t) * (1.0f - t));
    rect->setCanvasPosition(canvasPoint + sl::Vec2(kBesideRider, rise));
    w->setSize(word.size * (t < 0.12f ? 1.0f + 0.35f * (1.0f - t / 0.12f) : 1.0f));
    sl::Vec4 c = word.colour;
    // Opaque until t = 0.7, then a straight fade: t = 0.85 gives an alpha of 0.5.
    c.a = t < 0.7f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.7f) / 0.3f);
    w->setColor(c);
}

void RidePopUps::update() {
    sl::GameObject* bike = activeBike();
    // Flip bonuses, as the wallet tells them.
    const auto paid = WalletNews::bonuses;
    const auto told = [&](Bonus kind) {
        const auto k = static_cast<std::size_t>(kind);
        return paid[k] != seenBonuses_[k];
    };
    if (bike && BikeControllerStatics::isControllable) {
        if (told(Bonus::BackFlip)) show("BACKFLIP +" + std::to_string(static_cast<int>(kBackflipBonus)), kFlipColour, 0.4f, 48.0f);
        if (told(Bonus::FrontFlip)) show("FRONTFLIP +" + std::to_string(static_cast<int>(kFrontflipBonus)), kFrontColour, 0.9f, 48.0f);
    }
    // Taken over even when nothing was shown, so a bonus paid while the bike is not controllable
    // is dropped instead of popping up late.
    seenBonuses_ = paid;
    const int coins = BodyTriggerStatics::Coincount;
    if (bike && coins > lastCoins_) {
        // Points gained less than 0.6 seconds into the coin word join it and restart its age: 5,
        // then 5 more after 0.3 seconds, read "+10" in the same label.
        const bool rising = live_[coinSlot_].age >= 0.0f && live_[coinSlot_].age < 0.6f && coinRun_ > 0;
        coinRun_ = (rising ? coinRun_ : 0) + coins - lastCoins_;
        if (rising) {
            live_[coinSlot_].age = 0.0f;
            if (sl::Text* w = words[coinSlot_]) w->setText("+" + std::to_string(coinRun_));
        } else {
            coinSlot_ = show("+" + std::to_string(coinRun_), look::kGold, 0.0f, 36.0f);
        }
    }
    // Follows the count down too, so the first coin after a reset still counts as a rise.
    lastCoins_ = coins;

    const float dt = time().deltaTime;
    for (size_t i = 0; i < live_.size(); ++i) {
        Word& word = live_[i];
        if (word.age < 0.0f || !words[i]) continue;
        word.age += dt;
        if (word.age >= seconds || !bike) {
            word.age = -1.0f;
            words[i]->gameObject().setActive(false);
            continue;
        }
        place(i, bike->transform().position());
    }
}

