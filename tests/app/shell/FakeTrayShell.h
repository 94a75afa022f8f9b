/*
 * A test double for ITrayShell. Each timer, notify, post and menu call is appended to a public
 * record, Shell_NotifyIconW answers from a queue, and the other calls return fixed success values,
 * so tray code can run without a real window or notification area.
 */
#pragma once
// An ITrayShell that records every call and answers Shell_NotifyIconW from a script.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/shell/ITrayShell.h"

namespace varlune::shell::testing {

class FakeTrayShell final : public ITrayShell {
  public:
    struct NotifyCall {
        std::uint32_t message;
        NotifyIconRecord record;
    };
    struct TimerCall {
        bool set;  // false: KillTimer
        std::uintptr_t id;
        std::uint32_t elapseMs;
    };

    // Answers for the next Shell_NotifyIconW calls, in order; true once they run out.
    std::deque<bool> notifyAnswers;
    // Checked before the queue, so it overrides the queued answers and leaves them unconsumed.
    bool refuseAllNotify = false;

    std::vector<NotifyCall> notifyCalls;
    std::vector<TimerCall> timerCalls;
    std::vector<std::uint32_t> postedMessages;
    int trackCalls = 0;
    std::uint32_t trackFlags = 0;

    bool Shell_NotifyIconW(std::uint32_t message, const NotifyIconRecord& record) override {
        notifyCalls.push_back({message, record});
        if (refuseAllNotify) {
            return false;
        }
        // Once the queue is empty, every later call succeeds.
        if (notifyAnswers.empty()) {
            return true;
        }
        const bool answer = notifyAnswers.front();
        notifyAnswers.pop_front();
        return answer;
    }
    std::uintptr_t SetTimer(Window, std::uintptr_t id, std::uint32_t elapseMs) override {
        timerCalls.push_back({true, id, elapseMs});
        // Returns the requested id as the timer handle, as a successful SetTimer on a window does.
        return id;
    }
    bool KillTimer(Window, std::uintptr_t id) override {
        timerCalls.push_back({false, id, 0});
        return true;
    }
    bool PostMessageW(Window, std::uint32_t message, std::uintptr_t, std::intptr_t) override {
        postedMessages.push_back(message);
        return true;
    }
    int TrackPopupMenuEx(Menu, std::uint32_t flags, int, int, Window) override {
        ++trackCalls;
        trackFlags = flags;
        // 0 means no menu command was chosen.
        return 0;
    }
    int MessageBoxW(Window, const std::u16string&, const std::u16string&, std::uint32_t) override {
        return 1;
    }
    void* ShellExecuteW(Window, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                        int) override {
        // A value above 32, which callers of ShellExecuteW read as success.
        return reinterpret_cast<void*>(42);
    }
    std::uint32_t InSendMessageEx() override { return 0; }
    std::int32_t GetMessageTime() override { return 0; }
    bool WTSUnRegisterSessionNotification(Window) override { return true; }

    // Counts only SetTimer calls for one id and ignores KillTimer entries; for example, set, kill,
    // set for id 7 gives 2.
    int SetTimerCount(std::uintptr_t id) const {
        int n = 0;
        for (const auto& call : timerCalls) {
            n += call.set && call.id == id ? 1 : 0;
        }
        return n;
    }
};

}  // namespace varlune::shell::testing
