/*
 * Keeps one start token behind a mutex, with zero meaning not running, so a start that reports
 * success but leaves a zero token counts as a failure.
 */
#include "app/ui/GdiplusSession.h"

#include <utility>

namespace varlune::ui {

GdiplusSession::GdiplusSession(StartFunction start, StopFunction stop)
    : start_(std::move(start)), stop_(std::move(stop)) {}

bool GdiplusSession::Ensure() {
    std::lock_guard guard(lock_);
    // Already running: start_ is not called a second time.
    if (token_ != 0) {
        return true;
    }
    std::uintptr_t token = 0;
    if (!start_(token) || token == 0) {
        return false;
    }
    token_ = token;
    return true;
}

void GdiplusSession::Shutdown() {
    std::lock_guard guard(lock_);
    if (token_ != 0) {
        // stop_ runs under the lock, so a concurrent Ensure waits until it is done and then starts
        // anew.
        stop_(token_);
        token_ = 0;
    }
}

bool GdiplusSession::IsRunning() const {
    std::lock_guard guard(lock_);
    return token_ != 0;
}

}  // namespace varlune::ui
