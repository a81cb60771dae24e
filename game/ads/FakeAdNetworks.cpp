/*
 * Stands in for both ad SDKs by writing each call into one list as text and answering from flags
 * the test sets. Banners, the interstitial and the rewarded client hold a reference back to the
 * fake and record through it, so the fake must outlive them. One mutex guards the list, the
 * waiting video callback and the client's creation. It is not recursive, so callbacks run and
 * record() is called without it held.
 */
#include "game/ads/FakeAdNetworks.h"

#include "engine/core/Engine.h"

#include <utility>

namespace ads {

namespace {

// A smart size has no fixed numbers to print; a custom 280 by 250 reads "280x250".
std::string sizeText(AdSize size) {
    return size.smart ? "smart" : std::to_string(size.width) + "x" + std::to_string(size.height);
}

const char* positionText(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
    }
    return "?";
}

// The client look-up is compared as a whole string, so "rewardBasedVideo: loadAd unit=..." still
// counts as an action. The other two are searched for, since isReady may be followed by a
// placement.
bool isQuery(const std::string& call) {
    return call.find(": isLoaded") != std::string::npos || call.find(": isReady") != std::string::npos ||
           call == "rewardBasedVideo";
}

}  // namespace

class FakeAdNetworks::Banner final : public BannerView {
public:
    Banner(const FakeAdNetworks& fake, std::string name) : fake_(fake), name_(std::move(name)) {}
    void loadAd(const AdRequest&) override { fake_.record(name_ + ": loadAd"); }
    void show() override { fake_.record(name_ + ": show"); }
    void hide() override { fake_.record(name_ + ": hide"); }

private:
    const FakeAdNetworks& fake_;
    std::string name_;
};

class FakeAdNetworks::Interstitial final : public InterstitialAd {
public:
    explicit Interstitial(FakeAdNetworks& fake) : fake_(fake) {}
    void loadAd(const AdRequest&) override { fake_.record("interstitial: loadAd"); }
    // Answers from the flag at the moment of the call, so a test can change it between two calls;
    // show() and destroy() have no effect on it.
    bool isLoaded() const override {
        fake_.record("interstitial: isLoaded");
        return fake_.interstitialLoaded;
    }
    void show() override { fake_.record("interstitial: show"); }
    void destroy() override { fake_.record("interstitial: destroy"); }

private:
    FakeAdNetworks& fake_;
};

class FakeAdNetworks::Client final : public RewardBasedVideoAd {
public:
    explicit Client(const FakeAdNetworks& fake) : fake_(fake) {}
    void loadAd(const AdRequest&, std::string_view unitId) override {
        fake_.record("rewardBasedVideo: loadAd unit=" + std::string(unitId));
    }

private:
    const FakeAdNetworks& fake_;
};

FakeAdNetworks& FakeAdNetworks::install(sl::Engine& engine) {
    auto fake = std::make_unique<FakeAdNetworks>();
    // Taken before the move, which leaves `fake` empty.
    FakeAdNetworks& ref = *fake;
    installAdNetworks(engine, std::move(fake));
    return ref;
}

void FakeAdNetworks::record(std::string call) const {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

std::vector<std::string> FakeAdNetworks::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> FakeAdNetworks::actions() const {
    std::vector<std::string> out;
    // calls() returns a copy, so moving strings out of it leaves the recorded list whole.
    for (std::string& c : calls()) {
        if (!isQuery(c)) out.push_back(std::move(c));
    }
    return out;
}

void FakeAdNetworks::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

bool FakeAdNetworks::endRewardedVideo(ShowResult result) {
    std::function<void(ShowResult)> callback;
    {
        std::lock_guard lock(mutex_);
        // Taking the callback out makes one video end once: a second call finds nothing and
        // returns false. It is called after the lock is released, because a handler that calls
        // back into the fake would lock the same mutex again and hang.
        callback = std::exchange(pendingResult_, nullptr);
    }
    if (!callback) return false;
    callback(result);
    return true;
}

void FakeAdNetworks::payOutRewardedClient(const Reward& reward) {
    // The look-up is itself recorded, as a query that actions() leaves out. The handlers then run
    // on the calling thread, so a test chooses the thread by where it calls this.
    RewardBasedVideoAd& client = rewardBasedVideo();
    client.onAdRewarded.raise(client, reward);
}

void FakeAdNetworks::initialize(std::string_view appId) { record("initialize app=" + std::string(appId)); }

std::unique_ptr<BannerView> FakeAdNetworks::createBannerView(std::string_view unitId, AdSize size,
                                                             AdPosition position) {
    const std::string where = std::string(positionText(position)) + " " + sizeText(size);
    record("createBannerView unit=" + std::string(unitId) + " size=" + sizeText(size) +
           " position=" + positionText(position));
    // The name carries the size as well as the position, because a corner can hold two views:
    // "banner TopLeft 320x50" and "banner TopLeft 280x250" stay apart.
    return std::make_unique<Banner>(*this, "banner " + where);
}

std::unique_ptr<InterstitialAd> FakeAdNetworks::createInterstitial(std::string_view unitId) {
    record("createInterstitial unit=" + std::string(unitId));
    return std::make_unique<Interstitial>(*this);
}

RewardBasedVideoAd& FakeAdNetworks::rewardBasedVideo() {
    // Recorded before the lock is taken, since record() locks the same mutex. The client is made
    // once and kept, so pointers to it and subscriptions on it stay good across calls.
    record("rewardBasedVideo");
    std::lock_guard lock(mutex_);
    if (!client_) client_ = std::make_unique<Client>(*this);
    return *client_;
}

void FakeAdNetworks::initialize(std::string_view gameId, bool testMode) {
    record("video: initialize game=" + std::string(gameId) + " testMode=" + (testMode ? "true" : "false"));
}

bool FakeAdNetworks::isReady() const {
    record("video: isReady");
    return defaultVideoReady;
}

bool FakeAdNetworks::isReady(std::string_view placement) const {
    record("video: isReady placement=" + std::string(placement));
    // A placement other than the rewarded one is never ready, even with the flag set.
    return placement == kRewardedPlacement && rewardedVideoReady;
}

void FakeAdNetworks::show() { record("video: show"); }

void FakeAdNetworks::show(std::string_view placement, std::function<void(ShowResult)> onResult) {
    record("video: show placement=" + std::string(placement));
    std::lock_guard lock(mutex_);
    // The callback waits here for endRewardedVideo(). Showing another video first replaces it, and
    // the earlier one then never reports.
    pendingResult_ = std::move(onResult);
}

}  // namespace ads
