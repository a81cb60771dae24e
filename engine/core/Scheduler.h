// Delayed calls by name and routines, both in scaled time. Entries refer to their
// behaviour through a WeakRef, so a destroyed behaviour's calls simply vanish.
#pragma once

#include "engine/core/Routine.h"
#include "engine/core/WeakRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Behaviour;

class Scheduler {
public:
    void invoke(Behaviour& owner, std::string_view name, double dueTime, double repeatSeconds);
    void cancel(const Behaviour& owner, std::string_view name);
    void cancelAll(const Behaviour& owner);
    bool isInvoking(const Behaviour& owner, std::string_view name) const;

    // Runs the routine to its first wait at once.
    void start(Behaviour& owner, Routine routine, double now, std::uint64_t frame);
    void stopAll(const Behaviour& owner);
    size_t routineCount() const { return routines_.size(); }

    // Runs every call and routine due at `now` (scaled seconds) in frame `frame`.
    void runDue(double now, std::uint64_t frame);
    void clear();

private:
    struct Call {
        WeakRef<Behaviour> owner;
        std::string name;
        double due;
        double repeat;  // 0 = once
        std::uint64_t sequence;
    };
    struct Running {
        WeakRef<Behaviour> owner;
        Routine routine;
        double wakeTime;
        std::uint64_t wakeFrame;
    };
    // Resumes once and reschedules; false when the routine is over.
    bool step(Running& r, double now, std::uint64_t frame);

    std::vector<Call> calls_;
    std::vector<Running> routines_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace sl
