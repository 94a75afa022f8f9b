#include <gtest/gtest.h>

#include <array>

#include "app/shell/SystemLayoutCheck.h"
#include "app/shell/Win32KeyboardLayoutProbe.h"
#include "engine/windows/Win32.h"

namespace varlune::shell {
namespace {

// The probe on the real system: the desktop's US layout is not the system version of this
// layout, and its answers are those the check reads.
TEST(SystemLayoutProbeWin32Test, TheDesktopLayoutAnswersAndIsNoConflict) {
    Win32KeyboardLayoutProbe probe;
    const auto layout = probe.CurrentThreadLayout();
    ASSERT_NE(layout, 0u);
    EXPECT_NE(probe.ForegroundLayout(), 0u);

    // Scan code 16 is the first letter key of the top row on every layout.
    const std::uint32_t vk = probe.ScanCodeToVirtualKey(16, layout);
    ASSERT_NE(vk, 0u);
    std::array<std::uint8_t, 256> state{};
    state[VK_CAPITAL] = 1;
    std::array<char16_t, 8> buffer{};
    ASSERT_EQ(probe.ToUnicodeEx(vk, 16, state, buffer, layout), 1);
    // Caps Lock alone gives the capital letter.
    EXPECT_GE(buffer[0], u'A');
    EXPECT_LE(buffer[0], u'Z');

    // Scan code 3 with Caps Lock types the digit on the desktop's layout, not "É".
    const std::uint32_t digit = probe.ScanCodeToVirtualKey(3, layout);
    ASSERT_EQ(digit, 0x32u);
    buffer.fill(0);
    ASSERT_EQ(probe.ToUnicodeEx(digit, 3, state, buffer, layout), 1);
    EXPECT_EQ(buffer[0], u'2');
    EXPECT_FALSE(HasSystemLayoutConflict(probe, layout));
}

TEST(SystemLayoutProbeWin32Test, TheForegroundWindowsLayoutIsTheOneItsThreadUses) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"layout probe", WS_OVERLAPPEDWINDOW, 0, 0,
                                          100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
    Win32KeyboardLayoutProbe probe;
    ASSERT_EQ(::GetForegroundWindow(), window);
    EXPECT_EQ(probe.ForegroundLayout(), probe.CurrentThreadLayout());
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace varlune::shell
