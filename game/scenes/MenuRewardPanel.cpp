// The daily reward's card on the main menu (panel 0), left of the Play button:
// five day markers with their coins, the status line, the countdown and the
// claim button. Timer24hrs itself sits on an object of its own outside the
// panels, so its countdown runs on while the player is in the level select.
#include "game/scenes/MenuPanels.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/content/sounds/SoundId.h"
#include "game/menu/Timer24hrs.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/ui/ReadableWords.h"

#include <string>
#include <vector>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec2;
using sl::Vec4;

// Builds the daily reward card and connects it to a Timer24hrs, which is created first because the
// markers and the claim button refer to it. The timer lives on its own object, while the labels,
// markers, button and sound it drives belong to the card. Each day marker enters itself in the
// timer's arrays; the remaining pointers are set in the carry step, and the balance label last.
// That label comes from MenuParts, so the coin badge must already exist.
constexpr Vec4 kCard{0.05f, 0.06f, 0.09f, 0.72f};
constexpr Vec4 kMarker{0.2f, 0.24f, 0.32f, 1.0f};
constexpr Vec4 kClaimedMark{0.86f, 0.5f, 0.05f, 1.0f};
constexpr float kMarkerWidth = 62.0f;
constexpr float kMarkerGap = 6.0f;

sl::Text& quietLabel(sl::Engine& e, sl::GameObject& parent, std::string name, std::string text, const sl::ui::Box& box,
                     float size, Vec4 colour = look::kWhite) {
    sl::Text& label = sl::ui::createLabel(e, parent, std::move(name), std::move(text), box, size);
    label.setColor(colour);
    // Wrapping is off so that a wide number stays on one line in a narrow marker.
    label.setWrap(false);
    return label;
}

// Day `day` (1..5): "DAY", its number and its coins; a gold tick once claimed.
sl::GameObject& dayMarker(sl::Engine& e, sl::GameObject& card, int day, Timer24hrs& timer) {
    // Day 3 is the middle one at x = 0, and each day is 62 + 6 = 68 from the next, so day 1 is at
    // -136 and day 5 at 136. The row is 334 wide on a card of 372.
    const float x = (static_cast<float>(day) - 3.0f) * (kMarkerWidth + kMarkerGap);
    const std::string name = "Day" + std::to_string(day);
    sl::Image& face = sl::ui::createImage(e, card, name, {Anchor::Top, {x, -62}, {kMarkerWidth, 96}}, kMarker, 14.0f);
    face.setRaycastTarget(false);
    sl::GameObject& marker = face.gameObject();
    // The pointers are collected so that ReadableWords can recolour all three words when the face
    // changes.
    std::vector<sl::Text*> words{
        &quietLabel(e, marker, name + "Caption", "DAY", {Anchor::Top, {0, -4}, {kMarkerWidth, 22}}, 17.0f),
        &quietLabel(e, marker, name + "Number", std::to_string(day), {Anchor::Centre, {0, 4}, {kMarkerWidth, 40}}, 36.0f),
        &quietLabel(e, marker, name + "Coins", formatInt(counts::kDailyRewards[static_cast<size_t>(day) - 1]),
                    {Anchor::Bottom, {0, 4}, {kMarkerWidth, 24}}, 19.0f, look::kGold)};
    // The due day's marker turns bright green: its words go dark on it.
    marker.addComponent<ReadableWords>().watch(face, std::move(words));
    sl::Image& tick = sl::ui::createImage(e, marker, name + "Claimed", {Anchor::TopRight, {11, 11}, {26, 26}}, kClaimedMark, 13.0f);
    tick.setRaycastTarget(false);
    quietLabel(e, tick.gameObject(), name + "Tick", "\u2713", {Anchor::Stretch, {0, 1}, {0, 0}}, 20.0f);
    tick.gameObject().setActive(false);
    // Days count from 1 and the arrays from 0, so day 5 goes to index 4. The reward amount above
    // uses the same shift.
    timer.buttons[static_cast<size_t>(day) - 1] = &marker;
    timer.claimedMarks[static_cast<size_t>(day) - 1] = &tick.gameObject();
    return marker;
}

}  // namespace

void buildDailyReward(sl::Engine& e, sl::GameObject& mainPanel, MenuParts& parts) {
    // The reference is captured by the claim button's press, so the timer has to last as long as
    // the card.
    auto& timer = e.createObject("DailyRewardTimer").addComponent<Timer24hrs>();
    const BuiltPanel card = buildPanel(
        e, {.parent = &mainPanel,
            .name = "DailyReward",
            .box = {Anchor::Left, {24, -30}, {372, 384}},
            .title = LabelPlan{"DailyRewardTitle", "DAILY REWARD", {Anchor::Top, {0, -14}, {340, 40}}, look::kSmall, look::kGold},
            .buttons = {{"Claimbtn", "CLAIM", {Anchor::Bottom, {0, 20}, {300, 80}}, look::kGo,
                         [&timer](sl::Button& b) { b.onClick = [&timer] { timer.ClaimReward(); }; }}},
            .labels = {{"txt_timer", "", {Anchor::Top, {0, -170}, {350, 40}}, look::kSmall},
                       {"txt_timer1", "", {Anchor::Top, {0, -208}, {350, 64}}, look::kHeading}},
            .carry =
                [&](BuiltPanel& p) {
                    paint(p, kCard, 28.0f);
                    // kDays must not exceed the number of daily rewards or the timer's two arrays,
                    // as each day indexes them all.
                    for (int day = 1; day <= Timer24hrs::kDays; ++day) dayMarker(e, *p.panel, day, timer);
                    timer.txt_timer = p.label("txt_timer");
                    timer.txt_timer1 = p.label("txt_timer1");
                    timer.Claimbtn = p.button("Claimbtn");
                    // Works through the pointer set just above, so it must stay after it.
                    setCaptionSize(*timer.Claimbtn, look::kBody);
                    auto& coins = p.panel->addComponent<sl::AudioSource>();
                    coins.setClip(parts.services.clip(sounds::SoundId::CoinPickup));
                    coins.setCategory(sl::AudioCategory::Sound);
                    // Otherwise the coins would sound whenever the card is shown, not just on a
                    // claim.
                    coins.setPlayOnEnable(false);
                    timer.coinSound = &coins;
                },
            .startHidden = false});
    (void)card;
    // This copies the pointer as it is now; a label put in MenuParts later would not reach the
    // timer.
    timer.highscoretext = parts.highscoretext;
}

}  // namespace scenes
