// Keeps the words on a face readable while the face's colour changes at run
// time (a day marker of the daily reward turning green when its reward is
// due): each word keeps its own colour where that reads on the face at 4.5:1,
// and is drawn in dark ink, without its outline, where it does not. Looks at
// the face only when its colour has changed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

#include <vector>

namespace sl {
class Image;
class Text;
}  // namespace sl

class ReadableWords : public sl::Behaviour {
public:
    // The face and its words; each word's colour now is its own.
    void watch(sl::Image& face, std::vector<sl::Text*> words);

    void lateUpdate() override;

private:
    struct Word {
        sl::Text* text;
        sl::Vec4 own;
        bool outlined;
    };
    sl::Image* face_ = nullptr;
    std::vector<Word> words_;
    sl::Vec4 seen_{-1.0f};
};
