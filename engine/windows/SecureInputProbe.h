#pragma once
// The time-bounded password-field question. The answer may take long inside another process,
// so it is computed on a worker thread of its own and the caller waits at most a short budget;
// whatever is not answered in time counts as a password field.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/windows/EngineEvents.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

class SecureInputProbe {
  public:
    struct Request {
        std::uint32_t Id = 0;
        WindowHandle Window = 0;
        std::int64_t Deadline = 0;  // milliseconds of the probe's clock
    };
    struct Result {
        std::uint32_t Request = 0;  // the Id it answers
        bool Secure = true;
    };
    struct Timing {
        std::int64_t BudgetMs = 30;
        std::int64_t RestartDelayMs = 1000;
        std::int64_t StuckLimitMs = 2000;
    };
    static constexpr int MaxAbandonedWorkers = 3;
    static constexpr std::int64_t DisposeWaitMs = 100;

    // Milliseconds, and waiting on a condition for a span of them.
    class Clock {
      public:
        virtual ~Clock() = default;
        virtual std::int64_t Now() const = 0;
        // Returns after at most ms of this clock, or earlier when cv is notified.
        virtual void WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                             std::int64_t ms) const = 0;
    };
    // The steady clock.
    static std::shared_ptr<const Clock> DefaultClock();

    using WorkerInitializer = std::function<bool()>;  // on the worker, before its first question
    using ProbeFunction = std::function<bool(WindowHandle)>;  // true = secure
    using CleanupAction = std::function<void()>;              // on the worker, as it ends
    // Runs body on a new background thread; throws when no thread can be started.
    using ThreadStarter = std::function<void(std::function<void()> body)>;

    struct Collaborators {
        WorkerInitializer initialize;
        ProbeFunction probe;
        CleanupAction cleanup;
        std::shared_ptr<const Clock> clock;  // none: DefaultClock()
        ThreadStarter startThread;           // none: a detached std::thread
        Timing timing;
    };

    explicit SecureInputProbe(Collaborators collaborators);
    ~SecureInputProbe();
    SecureInputProbe(const SecureInputProbe&) = delete;
    SecureInputProbe& operator=(const SecureInputProbe&) = delete;

    // Asks the worker about the window and waits at most the budget; secure unless answered.
    bool Query(WindowHandle window);

    // Raised on the worker thread when an answer that came too late differs from the previous
    // one. Subscribers must only hand the news to their own thread.
    EngineEvent<>& ResultChanged();

    // Afterwards every question answers secure at once. Waits at most DisposeWaitMs for the
    // worker; a worker still running later touches only state it shares ownership of.
    void Dispose();

    Result LastResult() const;
    int AbandonedWorkers() const;

  private:
    struct Shared;
    static void RunWorker(const std::shared_ptr<Shared>& shared, std::uint32_t generation);
    void StartWorker(std::int64_t now);

    std::shared_ptr<Shared> shared_;
};

}  // namespace varlune
