#pragma once
// One scripted operation of a test fake: answers queued in order, then a responder, then a
// default; every call's arguments recorded.
#include <cstddef>
#include <deque>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace varlune::testing {

template <typename Signature>
class ScriptedCall;

template <typename R, typename... Args>
class ScriptedCall<R(Args...)> {
  public:
    using Call = std::tuple<Args...>;
    using Responder = std::function<R(const Args&...)>;

    explicit ScriptedCall(R defaultAnswer = R{}) : default_(std::move(defaultAnswer)) {}

    // Queued answers are used first, one per call, in order.
    ScriptedCall& Push(R answer) {
        queue_.push_back(std::move(answer));
        return *this;
    }
    // The answer once the queue is empty (drops any responder).
    ScriptedCall& Always(R answer) {
        default_ = std::move(answer);
        responder_ = nullptr;
        return *this;
    }
    // Computes the answer from the arguments once the queue is empty.
    ScriptedCall& RespondWith(Responder responder) {
        responder_ = std::move(responder);
        return *this;
    }

    R operator()(Args... args) {
        calls_.emplace_back(args...);
        if (!queue_.empty()) {
            R answer = std::move(queue_.front());
            queue_.pop_front();
            return answer;
        }
        if (responder_) {
            return std::apply(responder_, calls_.back());
        }
        return default_;
    }

    const std::vector<Call>& Calls() const { return calls_; }
    std::size_t CallCount() const { return calls_.size(); }
    const Call& LastCall() const { return calls_.back(); }
    std::size_t PendingAnswers() const { return queue_.size(); }
    void ClearCalls() { calls_.clear(); }

  private:
    std::deque<R> queue_;
    Responder responder_;
    R default_;
    std::vector<Call> calls_;
};

}  // namespace varlune::testing
