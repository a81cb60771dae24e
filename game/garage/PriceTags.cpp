#include "game/garage/PriceTags.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/SharedFields.h"
#include "game/ui/Look.h"

void PriceTags::add(sl::Image* face, sl::Text* price, float needs) {
    tags_.push_back({face, price, needs, face ? face->color() : sl::Vec4(0.0f), price ? price->color() : sl::Vec4(0.0f)});
    seen_ = -1.0f;
}

void PriceTags::lateUpdate() {
    const float balance = GameplayStatics::s;
    if (balance == seen_) return;
    seen_ = balance;
    for (const Tag& t : tags_) {
        const bool affordable = balance >= t.needs;
        if (t.face) t.face->setColor(affordable ? t.face_ : sl::Vec4(sl::Vec3(kShortFace), t.face_.a));
        if (t.price) t.price->setColor(affordable ? t.price_ : look::kStopText);
    }
}
