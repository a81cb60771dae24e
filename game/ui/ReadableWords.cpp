/*
 * Keeps each word's own colour and outline from the moment of watch(), and chooses between them
 * and dark ink again only when the face's colour differs from the last one handled.
 */
#include "game/ui/ReadableWords.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Look.h"

void ReadableWords::watch(sl::Image& face, std::vector<sl::Text*> words) {
    face_ = &face;
    words_.clear();
    for (sl::Text* t : words) {
        if (t) words_.push_back({t, t->color(), t->outline()});
    }
    // No ordinary colour has negative components, so the pass below is not skipped.
    seen_ = sl::Vec4(-1.0f);
    lateUpdate();
}

void ReadableWords::lateUpdate() {
    if (!face_ || face_->color() == seen_) return;
    seen_ = face_->color();
    for (const Word& w : words_) {
        const bool reads = look::contrast(w.own, seen_) >= look::kReadable;
        w.text->setColor(reads ? w.own : look::kInk);
        w.text->setOutline(reads && w.outlined);
    }
}
