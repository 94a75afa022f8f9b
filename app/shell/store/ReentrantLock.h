#pragma once
// The settings store's data lock: re-entrant, and able to tell whether the calling thread
// holds it (a flush must never run under it).
#include <atomic>
#include <mutex>
#include <thread>

namespace varlune::shell {

class ReentrantLock {
  public:
    void lock() {
        mutex_.lock();
        if (depth_++ == 0) {
            owner_.store(std::this_thread::get_id());
        }
    }
    void unlock() {
        if (--depth_ == 0) {
            owner_.store(std::thread::id());
        }
        mutex_.unlock();
    }
    bool HeldByCurrentThread() const { return owner_.load() == std::this_thread::get_id(); }

  private:
    std::recursive_mutex mutex_;
    int depth_ = 0;
    std::atomic<std::thread::id> owner_{};
};

}  // namespace varlune::shell
