/*
 * Gives each watched label a mark beside it, then compares texts every late update and recolours
 * label and mark together when the words have changed.
 */
#include "game/ui/VerdictLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/ui/Look.h"

void VerdictLook::watch(sl::Engine& engine, sl::Text& verdict) {
    const float size = verdict.size();
    const float room = size * 1.5f;  // the mark's, at the left of the verdict's box
    // The words start after the mark: the box gives it room on its left.
    verdict.setAlignment(sl::HorizontalAlign::Left, sl::VerticalAlign::Middle);
    if (auto* rect = verdict.gameObject().getComponent<sl::RectTransform>()) {
        rect->setSize(rect->size() - sl::Vec2(room, 0.0f));
        // With a size of 40 and a centred pivot, room is 60: the box loses 60 of width and moves
        // 30 right, so its left edge goes in by 60 and its right edge stays.
        rect->setAnchoredPosition(rect->anchoredPosition() + sl::Vec2(room * rect->pivot().x, 0.0f));
    }
    sl::Text& mark = sl::ui::createLabel(engine, verdict.gameObject(), verdict.gameObject().name() + "Mark", "",
                                         {sl::Anchor::Left, {-room, 0}, {room, size * 1.4f}}, size * 1.2f);
    mark.setOutline(false);
    watched_.push_back({&verdict, &mark, "\x01"});
    dress(watched_.back());
}

void VerdictLook::lateUpdate() {
    for (Watched& w : watched_) {
        if (w.verdict->text() != w.seen) dress(w);
    }
}

void VerdictLook::dress(Watched& w) {
    w.seen = w.verdict->text();
    // The whole text is compared, since the missed wording contains the met one.
    const bool met = w.seen == kMet, missed = w.seen == kMissed;
    const sl::Vec4 colour = met ? look::kGoText : missed ? look::kStopText : look::kWhite;
    w.verdict->setColor(colour);
    w.mark->setColor(colour);
    w.mark->setText(met ? "\u2713" : missed ? "\u2717" : "");
}
