/*
 * Adapts the tray's platform-neutral shell calls to Win32. Each method casts its opaque window,
 * menu or icon handles to Win32 types, forwards to the system function of the same name, and turns
 * BOOL results into bool. Notify-icon records are copied field by field into NOTIFYICONDATAW, with
 * compile-time checks that the structure and each text buffer have the sizes the record assumes.
 * Shared hands out a single shared instance.
 */
#include "app/shell/Win32TrayShell.h"

#include <wtsapi32.h>

#include <cstring>

namespace varlune::shell {

namespace {

// The build fails if the record's declared size differs from this SDK's structure.
static_assert(sizeof(NOTIFYICONDATAW) == kNotifyIconDataSize);

template <std::size_t N, std::size_t M>
void CopyText(WCHAR (&destination)[N], const std::array<char16_t, M>& source) {
    // Equal lengths let one memcpy fill the whole destination, terminator and trailing units
    // included.
    static_assert(N == M);
    std::memcpy(destination, source.data(), sizeof(destination));
}

// char16_t and wchar_t are both 16-bit UTF-16 units on Windows, so the pointer is reinterpreted
// without conversion.
const wchar_t* Wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}

}  // namespace

NOTIFYICONDATAW ToNotifyIconData(const NotifyIconRecord& record) {
    // Zeroed first, so padding and any field not set below are zero.
    NOTIFYICONDATAW data{};
    data.cbSize = record.cbSize;
    data.hWnd = static_cast<HWND>(record.hWnd);
    data.uID = record.uID;
    data.uFlags = record.uFlags;
    data.uCallbackMessage = record.uCallbackMessage;
    data.hIcon = static_cast<HICON>(record.hIcon);
    CopyText(data.szTip, record.szTip);
    data.dwState = record.dwState;
    data.dwStateMask = record.dwStateMask;
    CopyText(data.szInfo, record.szInfo);
    data.uTimeout = record.uTimeout;
    CopyText(data.szInfoTitle, record.szInfoTitle);
    data.dwInfoFlags = record.dwInfoFlags;
    static_assert(sizeof(data.guidItem) == sizeof(record.guidItem));
    // The GUID is copied as raw bytes, after the size check on the line above.
    std::memcpy(&data.guidItem, record.guidItem.data(), sizeof(data.guidItem));
    data.hBalloonIcon = static_cast<HICON>(record.hBalloonIcon);
    return data;
}

Win32TrayShell& Win32TrayShell::Shared() {
    // A function-local static, built once on first use.
    static Win32TrayShell shell;
    return shell;
}

bool Win32TrayShell::Shell_NotifyIconW(std::uint32_t message, const NotifyIconRecord& record) {
    NOTIFYICONDATAW data = ToNotifyIconData(record);
    return ::Shell_NotifyIconW(message, &data) != FALSE;
}

std::uintptr_t Win32TrayShell::SetTimer(Window window, std::uintptr_t id, std::uint32_t elapseMs) {
    return ::SetTimer(static_cast<HWND>(window), id, elapseMs, nullptr);
}

bool Win32TrayShell::KillTimer(Window window, std::uintptr_t id) {
    return ::KillTimer(static_cast<HWND>(window), id) != FALSE;
}

bool Win32TrayShell::PostMessageW(Window window, std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) {
    return ::PostMessageW(static_cast<HWND>(window), message, wParam, lParam) != FALSE;
}

int Win32TrayShell::TrackPopupMenuEx(Menu menu, std::uint32_t flags, int x, int y, Window owner) {
    return ::TrackPopupMenuEx(static_cast<HMENU>(menu), flags, x, y, static_cast<HWND>(owner),
                              nullptr);
}

int Win32TrayShell::MessageBoxW(Window owner, const std::u16string& text,
                                const std::u16string& caption, std::uint32_t type) {
    return ::MessageBoxW(static_cast<HWND>(owner), Wide(text.c_str()), Wide(caption.c_str()), type);
}

void* Win32TrayShell::ShellExecuteW(Window owner, const char16_t* verb, const char16_t* file,
                                    const char16_t* parameters, const char16_t* directory,
                                    int showCommand) {
    return ::ShellExecuteW(static_cast<HWND>(owner), Wide(verb), Wide(file), Wide(parameters),
                           Wide(directory), showCommand);
}

std::uint32_t Win32TrayShell::InSendMessageEx() {
    // The reserved argument must be null; the result tells whether, and how, the current message
    // was sent from another thread.
    return ::InSendMessageEx(nullptr);
}

std::int32_t Win32TrayShell::GetMessageTime() {
    return ::GetMessageTime();
}

bool Win32TrayShell::WTSUnRegisterSessionNotification(Window window) {
    return ::WTSUnRegisterSessionNotification(static_cast<HWND>(window)) != FALSE;
}

}  // namespace varlune::shell
