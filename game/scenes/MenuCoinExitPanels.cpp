// The coin panel (8): the balance and the ways coins are earned, with the way
// on to the garage; and the exit confirmation (6): a veil with a card that
// drops in from above and goes back up, driven by its Animator.
#include "game/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Animator.h"
#include "game/menu/Menu.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuLook.h"
#include "game/state/GameCounts.h"
#include "game/state/NumberFormat.h"
#include "game/state/Wallet.h"

#include <algorithm>
#include <string>

namespace scenes {

namespace {

using namespace menulook;
using sl::Anchor;
using sl::Vec2;

// One line of the earnings list. The name becomes the name of the left label, and with "Pays"
// added that of the amount, so it must differ from row to row: the labels are looked up by it
// later.
struct EarningRow {
    const char* name;
    std::string what;
    std::string pays;
};

// Applies `pays` to each entry and keeps the largest result. Starting from 0 means an empty table
// gives 0; entries paying 50, 200 and 100 give 200.
int mostOf(const auto& table, auto pays) {
    int most = 0;
    for (const auto& entry : table) most = std::max(most, pays(entry));
    return most;
}

// The amounts come from the game's own count tables, so the panel's promises follow when a reward
// is changed there.
std::vector<EarningRow> earningRows() {
    const int video = mostOf(counts::kVideoOffers, [](const counts::VideoOffer& o) { return o.pays; });
    const int daily = mostOf(counts::kDailyRewards, [](int coins) { return coins; });
    return {
        {"EarnCourse", "COINS ON THE COURSE", "+" + formatInt(counts::kCoinPickUpPoints) + " EACH"},
        {"EarnFlips", "BACK FLIP / FRONT FLIP",
         "+" + formatGeneral(counts::kBackFlipBonus) + " / +" + formatGeneral(counts::kFrontFlipBonus)},
        {"EarnDaily", "DAILY REWARD", "UP TO " + formatInt(daily)},
        {"EarnVideos", "VIDEOS IN THE GARAGE", "UP TO " + formatInt(video)},
    };
}

}  // namespace

// The balance is read from the stored settings once, while the label is planned; this function
// sets up no refresh of it.
void buildCoinPanel(sl::Engine& e, Menu& menu, MenuParts& parts) {
    std::vector<LabelPlan> labels{
        {"CoinPanelBalance", formatGeneral(Wallet(sl::storedSettings(e)).balance()), {Anchor::Top, {146, -112}, {260, 84}},
         look::kHeading},
        {"EarnCaption", "EARN MORE COINS", {Anchor::Top, {0, -196}, {760, 40}}, look::kSmall, look::kGold}};
    const std::vector<EarningRow> rows = earningRows();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // Rows step down by 58 from -252: the four stand at -252, -310, -368 and -426. Labels are
        // 50 high, which leaves 8 between rows; a fifth would come at -484, closer to the buttons
        // along the bottom.
        const float y = -252.0f - 58.0f * static_cast<float>(k);
        labels.push_back({rows[k].name, rows[k].what, {Anchor::TopLeft, {60, y}, {520, 50}}, look::kSmall});
        labels.push_back({std::string(rows[k].name) + "Pays", rows[k].pays, {Anchor::TopRight, {-60, y}, {260, 50}},
                          look::kSmall, look::kGold});
    }
    const BuiltPanel coins = buildPanel(
        e, {.parent = parts.canvas,
            .name = "CoinPanel",
            .box = {Anchor::Centre, {0, -6}, {880, 640}},
            .title = LabelPlan{"CoinTitle", "COINS", {Anchor::Top, {0, -20}, {600, 84}}, look::kTitle, look::kGold},
            .buttons = {{"Coinpurchaseclose", "BACK", {Anchor::BottomLeft, {30, 28}, {200, 84}}, look::kQuiet},
                        {"CoinGarage", "GO TO GARAGE", {Anchor::BottomRight, {-30, 28}, {360, 84}}, look::kGo}},
            .labels = std::move(labels),
            .onButton = toMenu(menu),
            .carry =
                [&e, &rows](BuiltPanel& p) {
                    // The button is planned as CoinGarage and given Garage as its button name
                    // here; the next line still finds it as CoinGarage.
                    p.button("CoinGarage")->setButtonName("Garage");
                    setCaptionSize(*p.button("CoinGarage"), 34.0f);
                    // The number's box runs from 16 to 276 and the coin from -74 to -6, so left
                    // alignment keeps the digits beside the coin however many there are.
                    alignLeft(*p.label("CoinPanelBalance"));
                    coinIcon(e, *p.panel, "CoinPanelIcon", {Anchor::Top, {-40, -120}, {68, 68}});
                    // The name's box spans 60 to 580 of the panel's 880 and the amount's 560 to
                    // 820. They overlap by 20, so each text is pushed to its outer side. The list
                    // is captured by reference, so this must run before buildCoinPanel returns.
                    for (const EarningRow& r : rows) {
                        alignLeft(*p.label(r.name));
                        alignRight(*p.label(std::string(r.name) + "Pays"));
                    }
                }});
    parts.panel(MenuPanel::Coins) = coins.panel;
}

void buildExitPanel(sl::Engine& e, Menu& menu, MenuParts& parts) {
    // The veil is the panel that slides: far above the screen when hidden, so
    // it darkens the menu from the top as the card drops in.
    const Vec2 shown{0.0f, 0.0f};
    // The offset equals the veil's height of 2400: its lower edge moves from -1200 to 1200 above
    // the centre, which takes the whole veil off the view.
    const Vec2 hidden{0.0f, 2400.0f};
    sl::Image& veil = sl::ui::createImage(e, *parts.canvas, "ExitConfirmation", {Anchor::Centre, shown, {4000, 2400}}, kVeil);
    sl::makeSlidePanel(veil.gameObject().addComponent<sl::Animator>(), shown, hidden);
    // The card is a child of the veil and travels with it. It starts unhidden because the veil
    // alone is switched on and off; a card hidden on its own would stay missing when the veil is
    // shown.
    buildPanel(e, {.parent = &veil.gameObject(),
                   .name = "ExitCard",
                   .box = {Anchor::Centre, {0, 0}, {660, 380}},
                   .title = LabelPlan{"ExitTitle", "LEAVING ALREADY?", {Anchor::Top, {0, -30}, {620, 80}}, look::kHeading},
                   .buttons = {{"No", "STAY", {Anchor::Bottom, {-150, 36}, {260, 100}}, look::kGo},
                               {"Yes", "QUIT", {Anchor::Bottom, {150, 36}, {260, 100}}, look::kStop}},
                   .labels = {{"ExitMessage", "YOUR PROGRESS IS SAVED", {Anchor::Centre, {0, 26}, {600, 44}}, look::kSmall}},
                   .onButton = toMenu(menu),
                   .startHidden = false});
    veil.gameObject().setActive(false);
    // The veil, not the card, is filed as the panel, since it carries the Animator and holds the
    // card.
    parts.panel(MenuPanel::ExitQuestion) = &veil.gameObject();
}

}  // namespace scenes
