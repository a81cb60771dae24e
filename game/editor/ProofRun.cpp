/*
 * Rides one course with each garage bike in a child process and gathers what the children print
 * for judging. start() launches them and keeps one record per bike; repeated poll() calls then
 * move their output into Bike::ride and close finished records through end(). progress(), done()
 * and result() only read those records, so nothing advances between polls. A failed launch, a
 * result, an exit and the time limit all lead to Bike::ended.
 */
#include "game/editor/ProofRun.h"

#include "engine/core/Log.h"
#include "engine/platform/ExecutablePath.h"
#include "game/state/GameCounts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <unistd.h>

namespace proof {
namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The process id separates editors running side by side and the counter separates runs within one,
// so a new run never shares a folder with one being removed: "4321-0-bike0", then "4321-1-bike1".
std::filesystem::path freshFolder(const std::filesystem::path& scratch, int bike) {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::absolute(scratch) /
           (std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-bike" + std::to_string(bike));
}

}  // namespace

ProofRun::ProofRun(std::uint64_t print, levels::LevelData course) : print_(print), course_(std::move(course)) {
    beginX_ = course_.start.motorcycleX;
    // Sums every section but the last: from 0, lengths 30, 20 and 15 give 50. The one-unit minimum
    // below keeps progress() from dividing by zero.
    float end = course_.courseBeginX;
    for (std::size_t i = 0; i + 1 < course_.sections.size(); ++i) end += course_.sections[i].length;
    finishX_ = std::max(end, beginX_ + 1.0f);  // the finish line: where the finish section begins
}

std::unique_ptr<ProofRun> ProofRun::start(const std::filesystem::path& file, std::uint64_t print,
                                          levels::LevelData course, const std::filesystem::path& scratch,
                                          std::string& why) {
    auto run = std::make_unique<ProofRun>(print, std::move(course));
    const std::filesystem::path binary = program.empty() ? sl::executablePath() : program;
    run->startedAt_ = now();
    bool any = false;
    for (int bike = 0; bike < counts::kBikes; ++bike) {
        Bike b;
        b.dataFolder = freshFolder(scratch, bike);
        std::filesystem::remove_all(b.dataFolder);
        b.process = sl::Subprocess::start(binary,
                                          {"--headless", "--course", std::filesystem::absolute(file).string(), "--bike",
                                           std::to_string(bike), "--autopilot", "--progress", "--log-level", "warn",
                                           "--data-dir", b.dataFolder.string(), "--set", "RemoveAD=1"},
                                          why);
        // A bike that cannot start counts as ended without a result, so done() does not wait for
        // it while the others ride.
        if (!b.process) {
            b.ended = true;
        } else {
            any = true;
        }
        run->bikes_.push_back(std::move(b));
    }
    if (!any) {
        sl::logWarn("editor: the proof cannot start: {}", why);
        return nullptr;
    }
    return run;
}

ProofRun::~ProofRun() {
    for (Bike& b : bikes_) end(b);
}

void ProofRun::end(Bike& b) {
    if (b.process) b.process->stop();
    b.process.reset();
    b.ended = true;
    // The destructor comes through here too, so removal reports into `ec` instead of throwing. The
    // process is stopped first, so it no longer writes into the folder.
    std::error_code ec;
    if (!b.dataFolder.empty()) std::filesystem::remove_all(b.dataFolder, ec);
    // The folder of them all goes with the last.
    if (!b.dataFolder.empty()) std::filesystem::remove(b.dataFolder.parent_path(), ec);
}

void ProofRun::poll(double waitSeconds) {
    if (waitSeconds > 0.0) {
        std::vector<sl::Subprocess*> running;
        for (Bike& b : bikes_)
            if (!b.ended && b.process) running.push_back(&*b.process);
        sl::Subprocess::waitForAny(running, static_cast<int>(waitSeconds * 1000.0));
    }
    const bool late = now() - startedAt_ > kMostSeconds;
    for (Bike& b : bikes_) {
        if (b.ended || !b.process) continue;
        // Asked before the lines are read: a ride that prints its result and exits in between is
        // then closed on the next poll, not dropped with its result unread.
        const bool over = b.process->ended();
        for (const std::string& line : b.process->readLines()) {
            if (auto x = readProgress(line)) b.ride.lastX = *x;
            if (auto r = readResult(line)) b.ride.result = r;
        }
        if (over || late || b.ride.result) {
            if (!b.ride.result && over) {
                sl::logWarn("editor: a proof ride ended without a result (status {})", b.process->exitStatus());
            }
            end(b);
        }
    }
}

bool ProofRun::done() const {
    return std::all_of(bikes_.begin(), bikes_.end(), [](const Bike& b) { return b.ended; });
}

float ProofRun::progress() const {
    if (bikes_.empty()) return 1.0f;
    float sum = 0.0f;
    for (const Bike& b : bikes_) {
        const float x = b.ride.result ? b.ride.result->x : b.ride.lastX;
        // Capped at 0.99 until the ride ends. With one of four bikes ended and three halfway, this
        // gives (1 + 3 * 0.5) / 4 = 0.625.
        sum += b.ended ? 1.0f : std::clamp((x - beginX_) / (finishX_ - beginX_), 0.0f, 0.99f);
    }
    return sum / static_cast<float>(bikes_.size());
}

Proof ProofRun::result() const {
    std::vector<Ride> rides;
    for (const Bike& b : bikes_) rides.push_back(b.ride);
    return judge(print_, rides, course_);
}

}  // namespace proof
