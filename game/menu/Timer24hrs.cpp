/*
 * Runs the daily reward: decides whether it is due, pays a claim and keeps the countdown and
 * balance labels moving. CheckTimer reads the stored due time, sets due_ and the day on offer, and
 * then counts down. ClaimReward acts only while due_ is set; it stores the claim and restarts
 * CheckTimer, which reads the new due time. update does the per-frame work: it colours the day's
 * marker when the stored "Rewards" flag asks for it and raises the balance label after a claim.
 */
#include "game/menu/Timer24hrs.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DateTimeExtension.h"
#include "game/state/Keys.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/state/Wallet.h"
#include "game/ui/BalanceLabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kNoReward = "No Reward!!";
constexpr const char* kClaim = "Claim Your Reward!!";

void setText(sl::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// Coins of reward day `day`; nothing outside days 1..5.
float payOf(float day) {
    if (day < 1.0f || day > static_cast<float>(counts::kRewardDays)) return 0.0f;
    return static_cast<float>(counts::kDailyRewards[static_cast<size_t>(day) - 1]);
}

}  // namespace

std::chrono::system_clock::time_point Timer24hrs::now() const {
    if (const auto* platform = engine().findSystem<sl::Platform>()) return platform->now();
    return std::chrono::system_clock::now();
}

// Fractions are dropped, so a stored 2.7 counts as 2 days and the sum of this and 1 is a whole day
// number, fit for indexing.
float Timer24hrs::claimedDays(const sl::Prefs& prefs) {
    const float stored = keys::Rewardscore.get(prefs);
    if (std::isfinite(stored) && stored >= 0.0f) return std::floor(stored);
    sl::logWarn("Timer24hrs: the stored \"Rewardscore\" {} is no count of days; counting from day 1", stored);
    return 0.0f;
}

// Mark k belongs to day k + 1: with 2 days claimed, marks 0 and 1 show and the rest are hidden. A
// count above kDays shows them all.
void Timer24hrs::showClaimed(float days) {
    for (int k = 0; k < kDays; ++k) {
        if (claimedMarks[static_cast<size_t>(k)]) claimedMarks[static_cast<size_t>(k)]->setActive(static_cast<float>(k) < days);
    }
}

std::chrono::microseconds Timer24hrs::remainingUntil(std::chrono::system_clock::time_point due,
                                                     std::chrono::system_clock::time_point now) {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    // Each moment is converted before the subtraction; subtracting first could overflow the
    // clock's finer unit.
    return duration_cast<microseconds>(due.time_since_epoch()) - duration_cast<microseconds>(now.time_since_epoch());
}

std::string Timer24hrs::countdownText(std::chrono::microseconds remaining) {
    // Whole seconds towards zero, so a negative span shows negative parts.
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(remaining).count();
    // Hours are not wrapped at 24. For 83109 seconds: 83109 / 3600 = 23, 1385 % 60 = 5 and 83109 %
    // 60 = 9, giving "23:5:9".
    return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void Timer24hrs::start() {
    // Holds the claimed count for now; CheckTimer raises it to the day on offer only if the reward
    // is due.
    rewards = claimedDays(sl::storedSettings(engine()));
    showClaimed(rewards);
    startRoutine(CheckTimer());
}

sl::Routine Timer24hrs::CheckTimer() {
    sl::Prefs& prefs = sl::storedSettings(engine());
    const auto SavedTime = DateTimeExtension::GetSavedDate(prefs, keys::SavedDate, now());
    auto RemaningTime = remainingUntil(SavedTime, now());
    due_ = RemaningTime <= decltype(RemaningTime)::zero();
    if (!due_) {
        setText(txt_timer, kNoReward);
        if (Claimbtn) Claimbtn->setInteractable(false);
    } else {
        setText(txt_timer, kClaim);
        if (Claimbtn) Claimbtn->setInteractable(true);
        keys::Rewards.set(prefs, 1.0f);
        // Computed afresh from the stored count instead of adding to rewards, so running the check
        // again offers the same day.
        rewards = claimedDays(prefs) + 1.0f;
    }
    // Each pass measures against the clock, so late resumes add no drift. With 0.4 seconds left it
    // shows 0:0:0, waits, finds the span negative, shows 0:0:0 again and ends. If the reward is
    // already due, the loop never runs and the countdown label is left alone.
    while (RemaningTime > decltype(RemaningTime)::zero()) {
        RemaningTime = remainingUntil(SavedTime, now());
        setText(txt_timer1, countdownText(RemaningTime));
        co_await sl::waitSeconds(1.0f);
    }
}

void Timer24hrs::ClaimReward() {
    // The button works only while due; a claim is one day's coins, once.
    if (!due_) return;
    // Must come before the restart: the new CheckTimer reads the due time stored here, and the
    // batch ends when storeClaim returns.
    storeClaim();
    stopAllRoutines();
    startRoutine(CheckTimer());
}

void Timer24hrs::storeClaim() {
    sl::Prefs& prefs = sl::storedSettings(engine());
    // The coins, the day counted and the next due time are one commit, so a
    // kill can neither lose the claim nor let it be made twice.
    const sl::Prefs::Batch claim = prefs.batch();
    Wallet wallet(prefs);
    const float before = wallet.balance();
    // With 2 days claimed, rewards is 3: day 3 is paid and 3 becomes the new count. Day 6 pays 0,
    // yet the count and the due time still move on.
    const float after = wallet.credit(payOf(rewards));
    keys::Rewardscore.set(prefs, rewards);
    showClaimed(rewards);
    // Without a gain there is nothing to count up, so the label is simply refreshed and no sound
    // plays.
    if (after > before) {
        countFrom_ = before;
        countTo_ = after;
        countElapsed_ = 0.0f;
        if (coinSound) coinSound->play();
    } else if (highscoretext) {
        BalanceLabel::show(*highscoretext, prefs);
    }
    // A clock set within a day of the last moment a date can name is due then.
    const auto claimedAt = now();
    // The wait is subtracted from the latest date instead of being added to the clock first, so
    // the comparison itself cannot overflow.
    const auto due = claimedAt < DateTimeExtension::latest() - kWait ? claimedAt + kWait : DateTimeExtension::latest();
    DateTimeExtension::SaveDate(prefs, due, keys::SavedDate);
}

void Timer24hrs::update() {
    sl::Prefs& prefs = sl::storedSettings(engine());
    if (keys::Rewards.get(prefs) == 1.0f) {
        // Days past the last have no marker, and the index would run off the array; the flag is
        // cleared either way.
        if (rewards >= 1.0f && rewards <= static_cast<float>(kDays)) {
            if (sl::GameObject* marker = buttons[static_cast<size_t>(rewards) - 1]) {
                if (auto* image = marker->getComponent<sl::Image>()) image->setColor(kDueColour);
            }
        }
        keys::Rewards.set(prefs, 0.0f);
    }
    // From 1000 to 1200, 0.4 of the 0.8 seconds gives t = 0.5 and shows 1100. The last step shows
    // the balance through prefs, not countTo_, so a change made meanwhile is not lost.
    if (countElapsed_ >= 0.0f) {
        countElapsed_ += time().deltaTime;
        const float t = std::min(countElapsed_ / kCountUpSeconds, 1.0f);
        if (t >= 1.0f) {
            countElapsed_ = -1.0f;
            if (highscoretext) BalanceLabel::show(*highscoretext, prefs);
        } else {
            showBalance(std::round(countFrom_ + (countTo_ - countFrom_) * t));
        }
    }
}

void Timer24hrs::showBalance(float value) { setText(highscoretext, formatGeneral(value)); }
