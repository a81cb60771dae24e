// What the player is told while progress is not reaching the disk (the data
// folder cannot be written, the disk is full, another program holds the store
// locked): a strip at the foot of every scene reads "Progress cannot be
// saved: " and the reason, and the log says it once. The store holds the
// changes and keeps trying; once a write lands the strip goes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/System.h"
#include "engine/core/WeakRef.h"

#include <filesystem>
#include <string>

namespace sl::app {

inline constexpr const char* kUnsavedProgressPrefix = "Progress cannot be saved: ";

class UnsavedProgressNotice : public System {
public:
    // `folder` is the data folder the store lives in.
    explicit UnsavedProgressNotice(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void beginFrame(Engine& engine) override;
    bool shown() const { return static_cast<bool>(notice_); }

private:
    void show(Engine& engine, const std::string& reason);

    std::filesystem::path folder_;
    WeakRef<GameObject> notice_;
    bool warned_ = false;
};

// Why `folder` (and the store's settings.db in it) cannot be written, in a few
// words a player can act on.
std::string whyNotWritable(const std::filesystem::path& folder);

}  // namespace sl::app
