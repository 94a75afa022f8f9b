/*
 * Implements the keyboard layout probe with the Win32 layout functions, casting the opaque layout
 * handle to and from HKL.
 */
#include "app/shell/Win32KeyboardLayoutProbe.h"

#include "engine/windows/Win32.h"

namespace varlune::shell {

namespace {

HKL ToHkl(KeyboardLayoutHandle layout) {
    return reinterpret_cast<HKL>(layout);
}

}  // namespace

KeyboardLayoutHandle Win32KeyboardLayoutProbe::CurrentThreadLayout() {
    // Thread 0 asks for the calling thread's layout.
    return reinterpret_cast<KeyboardLayoutHandle>(::GetKeyboardLayout(0));
}

KeyboardLayoutHandle Win32KeyboardLayoutProbe::ForegroundLayout() {
    // Without a foreground window, thread 0 gives the calling thread's layout.
    const HWND foreground = ::GetForegroundWindow();
    const DWORD thread =
        foreground != nullptr ? ::GetWindowThreadProcessId(foreground, nullptr) : 0;
    return reinterpret_cast<KeyboardLayoutHandle>(::GetKeyboardLayout(thread));
}

std::uint32_t Win32KeyboardLayoutProbe::ScanCodeToVirtualKey(std::uint32_t scanCode,
                                                             KeyboardLayoutHandle layout) {
    // MAPVK_VSC_TO_VK does not tell left keys from right keys, and the result is 0 when there is
    // no translation.
    return ::MapVirtualKeyExW(scanCode, MAPVK_VSC_TO_VK, ToHkl(layout));
}

int Win32KeyboardLayoutProbe::ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                                          std::span<const std::uint8_t, 256> keyState,
                                          std::span<char16_t> buffer, KeyboardLayoutHandle layout) {
    // The span type makes the key state exactly 256 entries long. The result is negative for a
    // dead key, 0 when nothing is produced, and otherwise the number of UTF-16 units written.
    return ::ToUnicodeEx(virtualKey, scanCode, keyState.data(),
                         reinterpret_cast<wchar_t*>(buffer.data()), static_cast<int>(buffer.size()),
                         0, ToHkl(layout));
}

}  // namespace varlune::shell
