/*
 * Runs named calls and coroutines for behaviours once their time has come. invoke() and start()
 * file entries under a weak reference to their owner, and runDue() takes out what is due, runs the
 * calls first and the routines after them, and puts back what still has to wait. Entries whose
 * owner is gone are dropped there without running.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace sl {

void Scheduler::invoke(Behaviour& owner, std::string_view name, double dueTime, double repeatSeconds) {
    calls_.push_back(Call{WeakRef<Behaviour>(owner), std::string(name), dueTime, repeatSeconds, nextSequence_++});
}

void Scheduler::cancel(const Behaviour& owner, std::string_view name) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner.get() == &owner && c.name == name; });
}

void Scheduler::cancelAll(const Behaviour& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner.get() == &owner; });
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner.get() == &owner && c.name == name; });
}

void Scheduler::start(Behaviour& owner, Routine routine, double now, std::uint64_t frame) {
    Running r{WeakRef<Behaviour>(owner), std::move(routine), now, frame};
    // Runs the routine up to its first wait; one that ends or fails before that is never stored.
    if (step(r, now, frame)) routines_.push_back(std::move(r));
}

void Scheduler::stopAll(const Behaviour& owner) {
    std::erase_if(routines_, [&](const Running& r) { return r.owner.get() == &owner || !r.owner; });
}

bool Scheduler::step(Running& r, double now, std::uint64_t frame) {
    const bool alive = r.routine.resume();
    // Checked before `alive`, because resume() returns false for a failure as well as for a normal
    // end.
    if (auto error = r.routine.error()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            logError("routine of '{}' failed and was stopped: {}",
                     r.owner ? r.owner->gameObject().name() : std::string("?"), e.what());
        } catch (...) {
            logError("routine failed with an unknown error and was stopped");
        }
        return false;
    }
    if (!alive) return false;
    const auto& promise = r.routine.handle().promise();
    if (promise.waitFrames > 0) {
        r.wakeFrame = frame + static_cast<std::uint64_t>(promise.waitFrames);
        // Already met, so the frame count alone decides.
        r.wakeTime = now;
    } else {
        r.wakeFrame = frame + 1;  // a wait never resumes within the frame it began
        // A wait of 0.5 s begun at 2.0 in frame 10 ends in the first frame from 11 on whose time
        // has reached 2.5.
        r.wakeTime = now + promise.waitSeconds;
    }
    return true;
}

void Scheduler::runDue(double now, std::uint64_t frame) {
    // Calls: take the due ones out first, so calls scheduled by a call wait for
    // a later frame and the container is never changed while walked.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (!it->owner) {
            it = calls_.erase(it);
        } else if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        // Equal due times run in the order they were scheduled; std::sort alone would not keep it.
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Call& c : due) {
        if (c.repeat > 0.0) {
            // Queued again before the call runs, so the operation can cancel its own repetition.
            // The next time counts from the due time, not from now: due at 1.0 with repeat 0.5 but
            // run at 1.1, it is next due at 1.5.
            calls_.push_back(Call{c.owner, c.name, c.due + c.repeat, c.repeat, nextSequence_++});
        }
        if (Behaviour* b = c.owner.get()) b->callOperation(c.name);
    }

    std::vector<Running> ready;
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (!it->owner) {
            it = routines_.erase(it);
        } else if (it->wakeFrame <= frame && it->wakeTime <= now + 1e-9) {
            ready.push_back(std::move(*it));
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
    for (Running& r : ready) {
        // Checked again, as a call or routine run earlier in this pass may have ended the owner.
        if (!r.owner) continue;
        if (step(r, now, frame)) routines_.push_back(std::move(r));
    }
}

void Scheduler::clear() {
    calls_.clear();
    // Destroying a Routine destroys its suspended coroutine without resuming it.
    routines_.clear();
}

}  // namespace sl
