/*
 * Wraps dlopen and dlsym so that a failure yields a null pointer plus text for the caller.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace sl {

void* openSharedLibrary(const char* fileName, std::string& error) {
    // RTLD_NOW resolves undefined functions here, so an unmet dependency fails the open, not a
    // later call.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : std::string(fileName) + " could not be opened";
    }
    return handle;
}

void* findSymbol(void* library, const char* name, std::string& missing) {
    void* symbol = dlsym(library, name);
    if (!symbol) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return symbol;
}

}  // namespace sl
