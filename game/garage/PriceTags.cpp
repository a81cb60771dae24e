/*
 * Repaints the price tags when the wallet's change count has moved, testing one balance against
 * each tag's price.
 */
#include "game/garage/PriceTags.h"

#include "engine/prefs/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Wallet.h"
#include "game/ui/Look.h"

void PriceTags::add(sl::Image* face, sl::Text* price, float needs) {
    tags_.push_back({face, price, needs, face ? face->color() : sl::Vec4(0.0f), price ? price->color() : sl::Vec4(0.0f)});
    // Forgetting the count makes the next late step paint, so a new tag gets its look even if the
    // balance has not changed.
    seen_.reset();
}

void PriceTags::lateUpdate() {
    if (seen_ == WalletNews::changes) return;
    seen_ = WalletNews::changes;
    const float balance = Wallet(sl::storedSettings(engine())).balance();
    for (const Tag& t : tags_) {
        const bool affordable = balance >= t.needs;
        if (t.face) t.face->setColor(affordable ? t.face_ : sl::Vec4(sl::Vec3(kShortFace), t.face_.a));
        if (t.price) t.price->setColor(affordable ? t.price_ : look::kStopText);
    }
}
