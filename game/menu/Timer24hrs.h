// The daily reward of the main menu. Once the reward is due the claim button
// works, the status reads "Claim Your Reward!!" and the day's marker turns
// green; a claim pays the day's coins (200 on day 1 up to 600 on day 5, nothing
// from day 6 on) and starts a 24-hour countdown to the next one. Whether the
// reward is due is decided once per menu start: a due time that passes while
// the menu is open shows 0:0:0 and waits for the next start.
//
// The due time is the stored "SavedDate" (DateTimeExtension's form); absent or
// unreadable, the reward is due. "Rewardscore" counts the rewards claimed, so
// the day offered is one more than it: coming back to the menu while a reward
// waits offers the same day again, never a later one, and the counter only
// grows. "Rewards" = 1 asks for the day's marker to be coloured at the next
// frame.
//
// The countdown is one routine, resumed each second of scaled time; a claim
// stops it and starts a new one. This component must sit on an object that
// stays active while the menu is open (its routine ends with its object).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "game/state/GameCounts.h"

#include <array>
#include <chrono>
#include <string>

namespace sl {
class AudioSource;
class Prefs;
class Button;
class GameObject;
class Text;
}  // namespace sl

class Timer24hrs : public sl::Behaviour {
public:
    static constexpr int kDays = counts::kRewardDays;
    static constexpr std::chrono::minutes kWait{1440};
    static constexpr float kCountUpSeconds = 0.8f;  // the balance label rises to its new value
    static constexpr sl::Vec4 kDueColour{0.0f, 1.0f, 0.0f, 1.0f};

    sl::Text* txt_timer = nullptr;   // "No Reward!!" / "Claim Your Reward!!"
    sl::Text* txt_timer1 = nullptr;  // the countdown, hours:minutes:seconds
    sl::Button* Claimbtn = nullptr;
    std::array<sl::GameObject*, kDays> buttons{};  // the day markers, index = day - 1
    sl::Text* highscoretext = nullptr;
    sl::AudioSource* coinSound = nullptr;  // heard on a claim
    // Shown on the marker of each day already claimed (our addition to the markers).
    std::array<sl::GameObject*, kDays> claimedMarks{};

    void start() override;
    void update() override;

    void ClaimReward();
    sl::Routine CheckTimer();

    // The reward day on offer (1..5 pay; later days pay nothing).
    float rewardDay() const { return rewards; }
    bool due() const { return due_; }
    // The countdown's text for a remaining span: whole hours, minutes and
    // seconds, each without leading zeros ("23:5:9", "26:3:4").
    static std::string countdownText(std::chrono::microseconds remaining);
    // `due` − `now`, in microseconds: two moments of the clock may lie further
    // apart than its nanoseconds can count.
    static std::chrono::microseconds remainingUntil(std::chrono::system_clock::time_point due,
                                                    std::chrono::system_clock::time_point now);
    // The rewards claimed so far, as stored; a stored value no player could
    // have reached (not a number, negative) reads 0.
    static float claimedDays(const sl::Prefs& prefs);

private:
    std::chrono::system_clock::time_point now() const;
    // The claim's stored changes, made together.
    void storeClaim();
    void showBalance(float value);
    void showClaimed(float days);

    float rewards = 0.0f;
    bool due_ = false;
    // The balance label counting up to the balance after a claim.
    float countFrom_ = 0.0f;
    float countTo_ = 0.0f;
    float countElapsed_ = -1.0f;  // < 0: not counting
};
