#pragma once
// A scripted worker for SecureInputProbe tests: a hand-driven clock, a thread starter that
// keeps its threads for joining, and a probe function that answers at once or blocks until
// the test answers.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/windows/SecureInputProbe.h"

namespace varlune::testing {

// While waitForAnswers is off, a wait lets the whole span pass at once (no answer came); while
// on, it waits for a notification (bounded generously) and lets no time pass.
class FakeProbeClock final : public SecureInputProbe::Clock {
  public:
    std::atomic<std::int64_t> now{10'000};
    std::atomic<bool> waitForAnswers{false};

    std::int64_t Now() const override { return now.load(); }
    void WaitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                 std::int64_t ms) const override {
        if (waitForAnswers &&
            cv.wait_for(lock, std::chrono::seconds(10)) == std::cv_status::no_timeout) {
            return;
        }
        const_cast<FakeProbeClock*>(this)->now += ms;
    }
    void Advance(std::int64_t ms) { now += ms; }
};

class FakeProbeWorker {
  public:
    ~FakeProbeWorker() { JoinAll(); }

    // When set, the probe function answers this at once; otherwise it blocks until Answer.
    void AnswerAtOnce(std::optional<bool> secure) {
        std::lock_guard lock(mutex_);
        atOnce_ = secure;
    }
    // Unblocks the oldest blocked probe call with this answer.
    void Answer(bool secure) {
        std::lock_guard lock(mutex_);
        answers_.push_back(secure);
        changed_.notify_all();
    }
    // Unblocks every probe call, now and later, with "secure".
    void ReleaseAll() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits (bounded) until count probe calls have started; false on time-out.
    bool WaitForCalls(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return static_cast<int>(windows_.size()) >= count; });
    }
    // Joins every thread started so far (they must be able to end).
    void JoinAll() {
        ReleaseAll();
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (auto& t : threads) {
            t.join();
        }
    }

    int Starts() const { return starts_.load(); }
    int Cleanups() const { return cleanups_.load(); }
    std::vector<WindowHandle> Windows() const {
        std::lock_guard lock(mutex_);
        return windows_;
    }

    bool initializeResult = true;
    bool failThreadStart = false;
    bool throwFromProbe = false;

    SecureInputProbe::Collaborators Collaborators(std::shared_ptr<FakeProbeClock> clock) {
        SecureInputProbe::Collaborators c;
        c.initialize = [this] { return initializeResult; };
        c.probe = [this](WindowHandle window) { return Probe(window); };
        c.cleanup = [this] { ++cleanups_; };
        c.clock = std::move(clock);
        c.startThread = [this](std::function<void()> body) {
            if (failThreadStart) {
                throw std::system_error(
                    std::make_error_code(std::errc::resource_unavailable_try_again));
            }
            ++starts_;
            std::lock_guard lock(mutex_);
            threads_.emplace_back(std::move(body));
        };
        return c;
    }

  private:
    bool Probe(WindowHandle window) {
        std::unique_lock lock(mutex_);
        windows_.push_back(window);
        changed_.notify_all();
        if (throwFromProbe) {
            throw std::runtime_error("probe failed");
        }
        if (atOnce_) {
            return *atOnce_;
        }
        changed_.wait(lock, [&] { return released_ || !answers_.empty(); });
        if (answers_.empty()) {
            return true;
        }
        const bool answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<bool> atOnce_;
    std::deque<bool> answers_;
    bool released_ = false;
    std::vector<WindowHandle> windows_;
    std::vector<std::thread> threads_;
    std::atomic<int> starts_{0};
    std::atomic<int> cleanups_{0};
};

}  // namespace varlune::testing
