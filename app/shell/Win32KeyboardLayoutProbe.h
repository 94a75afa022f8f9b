/*
 * Declares the probe that answers the system-layout check with live Win32 keyboard layout queries.
 */
#pragma once
// The system-layout check's calls on the real system.
#include "app/shell/SystemLayoutCheck.h"

namespace varlune::shell {

class Win32KeyboardLayoutProbe final : public IKeyboardLayoutProbe {
  public:
    KeyboardLayoutHandle CurrentThreadLayout() override;
    // The layout of the thread that owns the foreground window, or the calling thread's when there
    // is none.
    KeyboardLayoutHandle ForegroundLayout() override;
    std::uint32_t ScanCodeToVirtualKey(std::uint32_t scanCode,
                                       KeyboardLayoutHandle layout) override;
    int ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                    std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                    KeyboardLayoutHandle layout) override;
};

}  // namespace varlune::shell
