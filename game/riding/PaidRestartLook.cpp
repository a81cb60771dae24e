/*
 * Recomputes both offers on every update while the panel is open, from the stored balance and the
 * current run's checkpoint. refresh() decides and show() paints; nothing here takes coins or
 * blocks a press.
 */
#include "game/riding/PaidRestartLook.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/riding/CheckPointController.h"
#include "game/state/NumberFormat.h"
#include "game/state/SharedFields.h"
#include "game/ui/Look.h"
#include "game/state/Wallet.h"

namespace {

// Darker and flatter than any button that works, HOME's grey included.
constexpr sl::Vec4 kUnusable{0.17f, 0.18f, 0.21f, 1.0f};
constexpr sl::Vec4 kUnusableWords{0.6f, 0.62f, 0.66f, 1.0f};
constexpr sl::Vec4 kReason{0.8f, 0.82f, 0.86f, 1.0f};

bool checkpointPassed() {
    const CheckPointController* controller = CheckPointController::Instance.get();
    // Either link can be empty: no controller is there, or no marker was entered in this run.
    return controller && controller->TempPos.get() != nullptr;
}

}  // namespace

void PaidRestartLook::refresh() {
    const float balance = Wallet(sl::storedSettings(engine())).balance();
    for (const Offer* offer : {&checkpoint, &skip}) {
        const bool passed = !offer->needsCheckpoint || checkpointPassed();
        // An exact balance is enough: 500 coins cover the 500-coin offer.
        const bool affordable = balance >= static_cast<float>(offer->coins);
        // A missing checkpoint is named before missing coins: with 20 coins and no marker, the
        // 50-coin offer shows "NO CHECKPOINT YET".
        show(*offer, passed && affordable, !passed ? "NO CHECKPOINT YET" : affordable ? "" : "NOT ENOUGH");
    }
}

void PaidRestartLook::show(const Offer& offer, bool usable, const std::string& reason) {
    // Each part is optional, so a missing image or label does not keep the price line from being
    // updated.
    if (offer.button) {
        sl::GameObject& button = offer.button->gameObject();
        if (auto* face = button.getComponent<sl::Image>()) face->setColor(usable ? offer.colour : kUnusable);
        if (sl::GameObject* label = button.findChild("Label")) {
            if (auto* words = label->getComponent<sl::Text>()) words->setColor(usable ? look::kWhite : kUnusableWords);
        }
    }
    if (offer.price) {
        const std::string price = formatInt(offer.coins) + " COINS";
        offer.price->setText(usable ? price : price + " \u00b7 " + reason);
        offer.price->setColor(usable ? look::kGold : kReason);
    }
}

