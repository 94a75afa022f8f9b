#pragma once
// The process's one GDI+ session: started on first need, under a lock, and shut down once at
// exit. The start and shutdown calls are given, so that the rules are testable without GDI+.
#include <cstdint>
#include <functional>
#include <mutex>

namespace varlune::ui {

class GdiplusSession {
  public:
    // Fills the token and answers true on success.
    using StartFunction = std::function<bool(std::uintptr_t& token)>;
    using StopFunction = std::function<void(std::uintptr_t token)>;

    GdiplusSession(StartFunction start, StopFunction stop);

    // True when running; otherwise tries to start (again after a failure) and tells.
    bool Ensure();
    // Stops a running session; a later Ensure starts anew.
    void Shutdown();
    bool IsRunning() const;

  private:
    StartFunction start_;
    StopFunction stop_;
    mutable std::mutex lock_;
    std::uintptr_t token_ = 0;
};

}  // namespace varlune::ui
