// The stored settings as an engine system, so every behaviour reaches the one
// store of the program through its engine: sl::storedSettings(engine()).
#pragma once

#include "engine/core/System.h"
#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <memory>

namespace sl {

class Engine;

class StoredSettings : public System {
public:
    // `folder` is where the store's file lives, for data kept in files beside
    // it; empty for a memory-only store.
    explicit StoredSettings(std::unique_ptr<Prefs> prefs, std::filesystem::path folder = {})
        : prefs_(std::move(prefs)), folder_(std::move(folder)) {}
    Prefs& prefs() { return *prefs_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::unique_ptr<Prefs> prefs_;
    std::filesystem::path folder_;
};

// The engine's store. An engine set up without one (a small test) gets a
// memory-only store on first use.
Prefs& storedSettings(Engine& engine);
// The folder of the engine's store; empty when it keeps nothing on disk.
std::filesystem::path storedSettingsFolder(Engine& engine);

}  // namespace sl
