/*
 * Runs a probe function on one worker thread at a time and lets Query wait for the answer only up
 * to the budget. Query and the worker meet in Shared under one mutex: Query posts a numbered
 * Request and signals requestSignal, and the worker takes the newest request, runs the probe
 * without the lock, publishes a Result tagged with that Id and signals answerSignal. A worker
 * holding a request past StuckLimitMs is abandoned by raising the generation, so its late answer
 * is dropped and a new worker may start. Workers that end or fail to start are restarted only
 * after RestartDelayMs.
 */
#include "engine/windows/SecureInputProbe.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>

#include "engine/windows/MillisecondClock.h"
#include "engine/windows/NullWindowsTypingHost.h"

namespace varlune {

namespace {

// WaitFor may return early; callers loop and recompute the time left.
class SteadyProbeClock final : public SecureInputProbe::Clock {
  public:
    std::int64_t Now() const override { return SteadyClockMilliseconds(); }
    void WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 std::int64_t ms) const override {
        cv.wait_for(lock, std::chrono::milliseconds(ms));
    }
};

}  // namespace

// Everything the worker threads touch, owned jointly by the probe and every worker, so that a
// worker abandoned inside a hung query can never reach freed memory.
struct SecureInputProbe::Shared {
    SecureInputProbe::Collaborators collaborators;

    mutable std::mutex mutex;
    std::condition_variable requestSignal;
    std::condition_variable answerSignal;
    std::condition_variable workerEnded;

    // The newest question; each Query raises the Id by one, and the worker spots a new one by
    // comparing with the last Id it took.
    Request current;
    // Query accepts it only when Request equals its own Id.
    Result last;
    bool workerAlive = false;
    // Earliest clock time at which a new worker may be started; 0 lets the first Query start one
    // at once.
    std::int64_t restartAt = 0;
    std::optional<std::int64_t> takenAt;  // when the current worker took its request; none if idle
    // Each worker keeps the value it started with; a mismatch means it was abandoned.
    std::uint32_t generation = 0;
    // Abandoned workers still stuck in their probe; each one decrements it when its call finally
    // returns.
    int abandoned = 0;
    bool disposed = false;

    EngineEvent<> resultChanged;

    std::int64_t Now() const { return collaborators.clock->Now(); }
};

std::shared_ptr<const SecureInputProbe::Clock> SecureInputProbe::DefaultClock() {
    static const auto clock = std::make_shared<const SteadyProbeClock>();
    return clock;
}

SecureInputProbe::SecureInputProbe(Collaborators collaborators)
    : shared_(std::make_shared<Shared>()) {
    if (!collaborators.clock) {
        collaborators.clock = DefaultClock();
    }
    if (!collaborators.startThread) {
        collaborators.startThread = [](std::function<void()> body) {
            // Detached and never joined; the worker keeps Shared alive through its own shared_ptr
            // copy.
            std::thread(std::move(body)).detach();
        };
    }
    shared_->collaborators = std::move(collaborators);
}

// Waits at most DisposeWaitMs; a worker still running afterwards outlives the probe safely through
// Shared.
SecureInputProbe::~SecureInputProbe() {
    Dispose();
}

EngineEvent<>& SecureInputProbe::ResultChanged() {
    return shared_->resultChanged;
}

SecureInputProbe::Result SecureInputProbe::LastResult() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->last;
}

int SecureInputProbe::AbandonedWorkers() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->abandoned;
}

// Called with the lock held.
void SecureInputProbe::StartWorker(std::int64_t now) {
    Shared& s = *shared_;
    // Captured so the new worker can later tell whether it has been replaced.
    const std::uint32_t generation = s.generation;
    // Set under the lock before the thread exists, so a second Query cannot start another worker
    // meanwhile.
    s.workerAlive = true;
    try {
        std::shared_ptr<Shared> shared = shared_;
        s.collaborators.startThread([shared, generation] { RunWorker(shared, generation); });
    } catch (...) {
        // No thread: this question goes unanswered; try again after the restart delay.
        s.workerAlive = false;
        s.restartAt = now + s.collaborators.timing.RestartDelayMs;
    }
}

bool SecureInputProbe::Query(WindowHandle window) {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    if (s.disposed) {
        return true;
    }
    const Timing& timing = s.collaborators.timing;
    const std::int64_t now = s.Now();
    // With a budget of 30 and now at 1000, the deadline is 1030; the request replaces any one not
    // yet taken.
    s.current = Request{s.current.Id + 1, window, now + timing.BudgetMs};
    const Request request = s.current;

    // Taken at 5000 and asked again at 7000 with a limit of 2000, the worker is abandoned; once 3
    // are abandoned, Query only waits out its budget.
    if (s.workerAlive && s.takenAt && now - *s.takenAt >= timing.StuckLimitMs &&
        s.abandoned < MaxAbandonedWorkers) {
        // The worker hangs in a query: leave it to finish on its own and forget it.
        ++s.generation;
        ++s.abandoned;
        s.takenAt.reset();
        s.workerAlive = false;
    }
    if (!s.workerAlive && now >= s.restartAt) {
        StartWorker(now);
    }
    s.requestSignal.notify_all();

    // Loops because a wake-up may answer an older request or come with no answer at all.
    while (s.last.Request != request.Id) {
        const std::int64_t left = request.Deadline - s.Now();
        if (left <= 0) {
            break;
        }
        s.collaborators.clock->WaitFor(s.answerSignal, lock, left);
    }
    // Unanswered within the budget counts as secure.
    return s.last.Request == request.Id ? s.last.Secure : true;
}

// Static and working only on Shared, so it never touches the probe object, which may already be
// destroyed.
void SecureInputProbe::RunWorker(const std::shared_ptr<Shared>& shared, std::uint32_t generation) {
    Shared& s = *shared;
    const Collaborators& c = s.collaborators;
    try {
        bool ready = false;
        try {
            // No initializer counts as ready; a failed or throwing one skips straight to cleanup.
            ready = !c.initialize || c.initialize();
        } catch (...) {
            ready = false;
        }
        // Request Ids start at 1 after the first Query, so 0 matches no real request.
        std::uint32_t lastTaken = 0;
        while (ready) {
            Request request;
            {
                std::unique_lock lock(s.mutex);
                s.requestSignal.wait(lock, [&] {
                    return s.disposed || s.generation != generation || s.current.Id != lastTaken;
                });
                if (s.disposed || s.generation != generation) {
                    break;
                }
                // Only the newest request is taken; any that were replaced in between are never
                // probed.
                request = s.current;
                lastTaken = request.Id;
                s.takenAt = s.Now();
            }

            // The probe runs without the lock, so Query can time out while it hangs.
            bool secure = true;
            try {
                secure = !c.probe || c.probe(request.Window);
            } catch (...) {
                secure = true;
            }

            bool changed = false;
            {
                std::lock_guard lock(s.mutex);
                if (s.generation != generation) {
                    // Abandoned while it hung: publish nothing and end.
                    --s.abandoned;
                    break;
                }
                s.takenAt.reset();
                if (s.disposed) {
                    break;
                }
                // Late means Query already gave up and answered secure; only then is a differing
                // answer news. With a deadline of 1030, an answer of false at 1040 after a true
                // one raises the event.
                const bool late = s.Now() > request.Deadline;
                changed = late && secure != s.last.Secure;
                // Published even when late, so LastResult shows the newest answer.
                s.last = Result{request.Id, secure};
            }
            // Notified after the lock is released.
            s.answerSignal.notify_all();
            if (changed) {
                EngineEvents::Raise(s.resultChanged, NullWindowsTypingHost::Instance(),
                                    "SecureInputProbe.ResultChanged");
            }
        }
    } catch (...) {
        // Any other failure ends the worker; the next question after the delay starts another.
    }

    // Runs on the same thread as initialize, whether the loop ended normally, never started or
    // threw.
    try {
        if (c.cleanup) {
            c.cleanup();
        }
    } catch (...) {
    }
    {
        std::lock_guard lock(s.mutex);
        // Only the current worker resets these; an abandoned one must not clear a newer worker's
        // state.
        if (s.generation == generation) {
            // A worker ending at 4000 blocks restarts until 5000 with the default delay.
            s.restartAt = s.Now() + c.timing.RestartDelayMs;
            s.workerAlive = false;
            s.takenAt.reset();
        }
    }
    s.workerEnded.notify_all();
}

// A second call returns at once.
void SecureInputProbe::Dispose() {
    Shared& s = *shared_;
    std::unique_lock lock(s.mutex);
    if (s.disposed) {
        return;
    }
    s.disposed = true;
    s.requestSignal.notify_all();
    s.answerSignal.notify_all();
    // Waiting is bounded: with DisposeWaitMs 100, starting at 2000, it stops waiting at 2100 even
    // if the worker still runs.
    const std::int64_t deadline = s.Now() + DisposeWaitMs;
    while (s.workerAlive) {
        const std::int64_t left = deadline - s.Now();
        if (left <= 0) {
            break;
        }
        s.collaborators.clock->WaitFor(s.workerEnded, lock, left);
    }
}

}  // namespace varlune
