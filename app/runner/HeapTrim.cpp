#include "app/runner/HeapTrim.h"

#include <malloc.h>

namespace sl::app {

void HeapTrim::endFrame(Engine&) {
    if (!due_) return;
    due_ = false;
#ifdef __GLIBC__  // the browser build's allocator keeps its pages in the page's memory anyway
    malloc_trim(0);
#endif
}

}  // namespace sl::app
