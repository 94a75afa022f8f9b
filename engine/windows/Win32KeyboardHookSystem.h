#pragma once
// The low-level keyboard hook's Win32 calls (Windows build only). A hook procedure carries no
// context, so the entry of the hooks set lives in one process-wide slot: one keyboard hook
// owner per process, which may hold two hooks for a moment while it re-installs.
#include <cstdint>
#include <vector>

#include "engine/windows/IKeyboardHookSystem.h"

namespace varlune {

class Win32KeyboardHookSystem final : public IKeyboardHookSystem {
  public:
    Win32KeyboardHookSystem() = default;
    // Removes the hooks still set.
    ~Win32KeyboardHookSystem() override;
    Win32KeyboardHookSystem(const Win32KeyboardHookSystem&) = delete;
    Win32KeyboardHookSystem& operator=(const Win32KeyboardHookSystem&) = delete;

    // Throws std::logic_error when another system object of the process holds hooks.
    KeyboardHookHandle SetHook(const KeyboardHookEntry& entry) override;
    bool Unhook(KeyboardHookHandle hook) override;
    void DeliverPendingHookCalls() override;
    std::uint64_t TickCount64() override;

    // The Win32 error of the last refused SetHook or Unhook (0 until one failed).
    unsigned long LastError() const { return lastError_; }

  private:
    std::vector<KeyboardHookHandle> hooks_;
    unsigned long lastError_ = 0;
};

}  // namespace varlune
