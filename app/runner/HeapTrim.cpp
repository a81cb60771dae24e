#include "app/runner/HeapTrim.h"

#include "engine/core/Log.h"

#include <chrono>
#include <malloc.h>
#include <sys/resource.h>

namespace sl::app {

namespace {

long pageFaults() {
    struct rusage usage {};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_minflt + usage.ru_majflt : 0;
}

}  // namespace

void HeapTrim::endFrame(Engine&) {
    ++framesSinceRelease_;
    if (due_) {
        due_ = false;
        malloc_trim(0);
        compiler_.emplace("libLLVM");  // a load may be the first use of the renderer
        releaseCompilerCode();
    } else if (compiler_ && framesSinceRelease_ >= kFramesBetweenReleases &&
               pageFaults() - faultsAtRelease_ >= kBurstFaults) {
        releaseCompilerCode();
    }
}

void HeapTrim::releaseCompilerCode() {
    faultsAtRelease_ = pageFaults();
    framesSinceRelease_ = 0;
    if (compiler_->mappedBytes() == 0) return;
    const auto start = std::chrono::steady_clock::now();
    compiler_->release();
    logDebug("memory: shader compiler code released in {:.2f} ms",
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace sl::app
