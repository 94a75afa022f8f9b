#pragma once
// The notification-area icon's record: NOTIFYICONDATAW's fields, in its order, with the
// values this program uses. Texts are cut to their buffers without splitting a surrogate pair.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace varlune::shell {

inline constexpr std::uint32_t kNimAdd = 0;
inline constexpr std::uint32_t kNimModify = 1;
inline constexpr std::uint32_t kNimDelete = 2;

inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
inline constexpr std::uint32_t kNifInfo = 16;
inline constexpr std::uint32_t kNifAdd = kNifMessage | kNifIcon | kNifTip;

inline constexpr std::uint32_t kNiifWarning = 2;
inline constexpr std::uint32_t kNiifUserLargeIcon = 0x24;  // NIIF_USER | NIIF_LARGE_ICON

inline constexpr std::uint32_t kTrayCallbackMessage = 0x8001;  // WM_APP + 1
inline constexpr std::uint32_t kNotifyIconDataSize = 976;
inline constexpr std::u16string_view kInitialTooltip = u"Varlune v1.3.0";

struct NotifyIconRecord {
    std::uint32_t cbSize = kNotifyIconDataSize;
    void* hWnd = nullptr;
    std::uint32_t uID = 1;
    std::uint32_t uFlags = kNifAdd;
    std::uint32_t uCallbackMessage = kTrayCallbackMessage;
    void* hIcon = nullptr;
    std::array<char16_t, 128> szTip{};
    std::uint32_t dwState = 0;
    std::uint32_t dwStateMask = 0;
    std::array<char16_t, 256> szInfo{};
    std::uint32_t uTimeout = 0;  // also uVersion: 0, the classic callback messages
    std::array<char16_t, 64> szInfoTitle{};
    std::uint32_t dwInfoFlags = 0;
    std::array<std::uint8_t, 16> guidItem{};
    void* hBalloonIcon = nullptr;

    void SetTip(std::u16string_view text) { Copy(szTip, text); }
    void SetInfo(std::u16string_view text) { Copy(szInfo, text); }
    void SetInfoTitle(std::u16string_view text) { Copy(szInfoTitle, text); }

    // The text a buffer holds, up to its terminating null.
    template <std::size_t N>
    static std::u16string Text(const std::array<char16_t, N>& buffer) {
        std::size_t n = 0;
        while (n < N && buffer[n] != u'\0') {
            ++n;
        }
        return std::u16string(buffer.data(), n);
    }

    // At most maxUnits units of text; one unit fewer when the cut would leave the first half
    // of a surrogate pair at the end.
    static std::u16string_view Cut(std::u16string_view text, std::size_t maxUnits);

  private:
    // The cut text and a terminating null; the rest of the buffer is cleared.
    static void Copy(std::span<char16_t> buffer, std::u16string_view text);
};

}  // namespace varlune::shell
