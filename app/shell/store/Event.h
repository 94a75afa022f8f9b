#pragma once
// A list of callbacks that any thread may change without a lock: each change swaps in a new
// copy of the list, and a raise calls the list it found.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace varlune::shell {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(const Args&...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = nextToken_.fetch_add(1);
        auto current = list_.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(Entry{token, handler});
            if (list_.compare_exchange_weak(current,
                                            std::shared_ptr<const List>(std::move(next)))) {
                return token;
            }
        }
    }

    void Unsubscribe(Token token) {
        auto current = list_.load();
        for (;;) {
            if (!current) {
                return;
            }
            auto next = std::make_shared<List>();
            for (const auto& entry : *current) {
                if (entry.token != token) {
                    next->push_back(entry);
                }
            }
            if (list_.compare_exchange_weak(current,
                                            std::shared_ptr<const List>(std::move(next)))) {
                return;
            }
        }
    }

    // Calls every handler on this thread; a throwing handler propagates to the caller.
    void Raise(const Args&... args) const {
        const auto current = list_.load();
        if (!current) {
            return;
        }
        for (const auto& entry : *current) {
            entry.handler(args...);
        }
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;
    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Token> nextToken_{1};
};

}  // namespace varlune::shell
