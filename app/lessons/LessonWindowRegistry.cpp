/*
 * Counts open lessons windows under one mutex and records when the last one closed, using an
 * injected tick source so a test can drive the clock. Shared supplies steady_clock milliseconds.
 */
#include "app/lessons/LessonWindowRegistry.h"

#include <chrono>
#include <utility>

namespace varlune::lessons {

LessonWindowRegistry& LessonWindowRegistry::Shared() {
    // A function-local static is initialized once, even when the first calls arrive on several
    // threads.
    static LessonWindowRegistry registry([] {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    });
    return registry;
}

LessonWindowRegistry::LessonWindowRegistry(TickSource ticks) : ticks_(std::move(ticks)) {}

void LessonWindowRegistry::Register() {
    std::lock_guard guard(lock_);
    ++open_;
}

void LessonWindowRegistry::Unregister() {
    std::lock_guard guard(lock_);
    // Counted below zero, a later registration would read as closed.
    if (open_ == 0) {
        return;
    }
    --open_;
    // The close time is recorded only when a count was actually taken off.
    lastClose_ = ticks_();
}

bool LessonWindowRegistry::AnyOpen() const {
    std::lock_guard guard(lock_);
    return open_ > 0;
}

std::int64_t LessonWindowRegistry::MillisecondsSinceLastClose() const {
    std::lock_guard guard(lock_);
    if (!lastClose_) {
        return kNoneClosed;
    }
    const std::uint64_t now = ticks_();
    // If the tick source ever returns an earlier value, the elapsed time is treated as zero rather
    // than wrapping around.
    const std::uint64_t elapsed = now >= *lastClose_ ? now - *lastClose_ : 0;
    // Real elapsed times are capped one below kNoneClosed, so a very long wait never reads as
    // "none closed".
    return elapsed >= static_cast<std::uint64_t>(kNoneClosed) - 1
               ? kNoneClosed - 1
               : static_cast<std::int64_t>(elapsed);
}

}  // namespace varlune::lessons
