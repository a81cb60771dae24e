// The stored settings as an engine system, so every behaviour reaches the one
// store of the program through its engine: sl::storedSettings(engine()).
#pragma once

#include "engine/core/System.h"
#include "engine/prefs/Prefs.h"

#include <memory>

namespace sl {

class Engine;

class StoredSettings : public System {
public:
    explicit StoredSettings(std::unique_ptr<Prefs> prefs) : prefs_(std::move(prefs)) {}
    Prefs& prefs() { return *prefs_; }

private:
    std::unique_ptr<Prefs> prefs_;
};

// The engine's store. An engine set up without one (a small test) gets a
// memory-only store on first use.
Prefs& storedSettings(Engine& engine);

}  // namespace sl
