// The video-ads SDK, as the ad manager uses it: full-screen videos from named
// placements, a ready check for each, and how a rewarded video ended. Calls are
// made on the main thread; a result may arrive on any thread.
#pragma once

#include <functional>
#include <string_view>

namespace ads {

// The placement of the video that pays a reward; its name is the network's.
inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdsSdk {
public:
    virtual ~VideoAdsSdk() = default;
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // Whether the default placement has a video ready.
    virtual bool isReady() const = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Plays the default placement; nobody hears how it ended.
    virtual void show() = 0;
    // Plays `placement`; `onResult` is called once, on any thread, with how it ended.
    virtual void show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace ads
