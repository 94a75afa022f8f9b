// The machine-policy registry reader. Windows only.
#include <windows.h>

#include <algorithm>

#include "app/shell/store/PolicyManager.h"

namespace varlune::shell {

PolicyValue PolicyManager::ReadRegistryValue(std::u16string_view keyPath,
                                             std::u16string_view valueName) {
    const std::wstring key(keyPath.begin(), keyPath.end());
    const std::wstring name(valueName.begin(), valueName.end());
    // The 64-bit view only: a key that exists only under WOW6432Node does not count.
    DWORD number = 0;
    DWORD size = sizeof(number);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(),
                     RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &number,
                     &size) == ERROR_SUCCESS) {
        return static_cast<std::uint32_t>(number);
    }
    // 64 characters with the terminator; a longer text fails with ERROR_MORE_DATA.
    wchar_t text[64] = {};
    size = sizeof(text);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), name.c_str(),
                     RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, text,
                     &size) != ERROR_SUCCESS) {
        return std::monostate{};
    }
    if (size < 4) {
        return std::u16string();
    }
    std::size_t length = std::min<std::size_t>(size / 2, 64);
    while (length > 0 && text[length - 1] == L'\0') {
        --length;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace varlune::shell
