#pragma once
// A scripted hook installer for keyboard hook tests: handles 1, 2, 3... unless refused, the
// entry of every hook kept so that a test can deliver events through it, a settable tick.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/windows/IKeyboardHookSystem.h"

namespace varlune::testing {

class FakeKeyboardHookSystem : public IKeyboardHookSystem {
  public:
    bool refuse = false;  // SetHook answers 0
    std::uint64_t tick = 1'000;
    // Runs inside DeliverPendingHookCalls, while both the old and the new hook are set.
    std::function<void()> onDeliverPending;
    int deliverCalls = 0;
    std::vector<KeyboardHookHandle> unhooked;

    KeyboardHookHandle SetHook(const KeyboardHookEntry& entry) override {
        if (refuse) {
            return 0;
        }
        const KeyboardHookHandle handle = next_++;
        hooks_[handle] = entry;
        return handle;
    }
    bool Unhook(KeyboardHookHandle hook) override {
        unhooked.push_back(hook);
        return hooks_.erase(hook) != 0;
    }
    void DeliverPendingHookCalls() override {
        ++deliverCalls;
        if (onDeliverPending) {
            onDeliverPending();
        }
    }
    std::uint64_t TickCount64() override { return tick; }

    std::vector<KeyboardHookHandle> ActiveHooks() const {
        std::vector<KeyboardHookHandle> handles;
        for (const auto& [handle, entry] : hooks_) {
            handles.push_back(handle);
        }
        return handles;
    }
    // What the hook answers when Windows calls it through this hook; false when not set.
    bool Deliver(KeyboardHookHandle hook, int code, std::uint64_t message,
                 const LowLevelKeyEvent& event) {
        const auto it = hooks_.find(hook);
        return it != hooks_.end() && it->second(code, message, event);
    }

    // Windows' chain: the newest hook first, each handing the event on until one swallows it.
    // True when one did.
    bool DeliverToChain(int code, std::uint64_t message, const LowLevelKeyEvent& event) {
        // A copy: a hook may be set or removed while the event runs.
        std::vector<KeyboardHookEntry> chain;
        for (auto it = hooks_.rbegin(); it != hooks_.rend(); ++it) {
            chain.push_back(it->second);
        }
        return std::any_of(chain.begin(), chain.end(), [&](const KeyboardHookEntry& entry) {
            return entry(code, message, event);
        });
    }

  private:
    KeyboardHookHandle next_ = 1;
    std::map<KeyboardHookHandle, KeyboardHookEntry> hooks_;
};

}  // namespace varlune::testing
