#pragma once
// Engine events and their one safe raiser: a failing subscriber can neither break the keyboard
// hook nor keep the other subscribers from running.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/windows/IWindowsTypingHost.h"

namespace varlune {

using EventToken = std::uint64_t;

// A list of subscribers. Adding and removing may happen on any thread and during a raise.
template <typename... Args>
class EngineEvent {
  public:
    using Handler = std::function<void(Args...)>;

    EngineEvent() = default;
    EngineEvent(const EngineEvent&) = delete;
    EngineEvent& operator=(const EngineEvent&) = delete;

    // An empty handler is not added and gets token 0.
    EventToken Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        auto shared = std::make_shared<const Handler>(std::move(handler));
        std::lock_guard lock(mutex_);
        const EventToken token = ++lastToken_;
        subscribers_.push_back({token, std::move(shared)});
        return token;
    }

    // True when the subscriber was there.
    bool Remove(EventToken token) {
        std::lock_guard lock(mutex_);
        for (auto it = subscribers_.begin(); it != subscribers_.end(); ++it) {
            if (it->token == token) {
                subscribers_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return !subscribers_.empty();
    }

    // The subscribers as they stand now, in the order they were added.
    std::vector<std::shared_ptr<const Handler>> Snapshot() const {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<const Handler>> handlers;
        handlers.reserve(subscribers_.size());
        for (const auto& s : subscribers_) {
            handlers.push_back(s.handler);
        }
        return handlers;
    }

  private:
    struct Subscriber {
        EventToken token;
        std::shared_ptr<const Handler> handler;
    };
    mutable std::mutex mutex_;
    std::vector<Subscriber> subscribers_;
    EventToken lastToken_ = 0;
};

namespace EngineEvents {

namespace detail {
inline void Report(IWindowsTypingHost& host, std::string_view tag,
                   std::exception_ptr error) noexcept {
    try {
        host.ReportException(tag, std::move(error));
    } catch (...) {
        // A host that fails while reporting must not stop the raise.
    }
}
}  // namespace detail

// Calls every subscriber present when the raise starts, in order; a subscriber that throws is
// reported to the host under tag ("Class.Event") and the next one runs. Never throws.
template <typename... Args, typename... Passed>
void Raise(const EngineEvent<Args...>& event, IWindowsTypingHost& host, std::string_view tag,
           Passed&&... args) noexcept {
    std::vector<std::shared_ptr<const typename EngineEvent<Args...>::Handler>> handlers;
    try {
        handlers = event.Snapshot();
    } catch (...) {
        detail::Report(host, tag, std::current_exception());
        return;
    }
    for (const auto& handler : handlers) {
        try {
            (*handler)(args...);
        } catch (...) {
            detail::Report(host, tag, std::current_exception());
        }
    }
}

}  // namespace EngineEvents

}  // namespace varlune
