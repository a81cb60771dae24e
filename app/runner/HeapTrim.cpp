/*
 * Trims the heap once, at the first frame end after an unload.
 */
#include "app/runner/HeapTrim.h"

#include <malloc.h>

namespace sl::app {

void HeapTrim::endFrame(Engine&) {
    if (!due_) return;
    due_ = false;
    malloc_trim(0);
}

}  // namespace sl::app
