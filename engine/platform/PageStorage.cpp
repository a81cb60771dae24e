#include "engine/platform/PageStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace sl {

namespace {

std::string& problem() {
    static std::string text;
    return text;
}

}  // namespace

const std::string& pageStorageProblem() { return problem(); }

}  // namespace sl

#ifdef __EMSCRIPTEN__
// Called by index.html after each copy of the data folder into IndexedDB:
// "" when it landed, else the reason it did not.
extern "C" EMSCRIPTEN_KEEPALIVE void stuntline_page_storage(const char* reason) {
    sl::problem() = reason ? reason : "";
}
#endif
