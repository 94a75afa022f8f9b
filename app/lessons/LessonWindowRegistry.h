#pragma once
// Which lessons windows are open, and how long ago the last one closed: the review prompt
// waits until the user has left the lessons for a while. Any thread.
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>

namespace varlune::lessons {

class LessonWindowRegistry {
  public:
    using TickSource = std::function<std::uint64_t()>;  // milliseconds, never going back
    static constexpr std::int64_t kNoneClosed = std::numeric_limits<std::int64_t>::max();

    // The process-wide registry, over the system's tick count.
    static LessonWindowRegistry& Shared();

    explicit LessonWindowRegistry(TickSource ticks);
    LessonWindowRegistry(const LessonWindowRegistry&) = delete;
    LessonWindowRegistry& operator=(const LessonWindowRegistry&) = delete;

    // A lessons window was shown.
    void Register();
    // It closed; a removal without a registration is ignored.
    void Unregister();
    bool AnyOpen() const;
    // kNoneClosed when none has closed yet.
    std::int64_t MillisecondsSinceLastClose() const;

  private:
    TickSource ticks_;
    mutable std::mutex lock_;
    int open_ = 0;
    std::optional<std::uint64_t> lastClose_;
};

}  // namespace varlune::lessons
