// A stand-in for the product's executable: the real entry point over the real Win32 system, with
// a tray application reduced to its hidden window. Settings come from the environment:
// VARLUNE_TEST_DATA (data folder), VARLUNE_TEST_PACKAGED ("1"), VARLUNE_TEST_MODE ("throw" or
// "crash").
// It writes what happens to "events.txt" and its message boxes to "messages.txt".
#include <windows.h>

#include <stdexcept>
#include <string>

#include "app/shell/Win32ProgramSystem.h"
#include "app/shell/store/ProcessStore.h"
#include "engine/core/Utf.h"

namespace {

using namespace varlune::shell;

// GetEnvironmentVariableW returns 0 for an unset variable and the required size (at least 1024)
// when the value does not fit. Both cases, and so any value of 1024 or more characters, give an
// empty string.
std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// Reinterprets the wide characters as UTF-16 code units, which holds where wchar_t is 16 bits, as
// on Windows.
std::u16string U16(const std::wstring& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.c_str()), text.size());
}

// Opens the file, appends one line and closes it on every call, so each line reaches the file at
// once; if the file cannot be opened, the line is dropped silently.
void Append(const wchar_t* file, const std::string& line) {
    const std::wstring path = Environment(L"VARLUNE_TEST_DATA") + L"\\" + file;
    // FILE_APPEND_DATA without write access places every write at the current end of the file.
    // OPEN_ALWAYS creates the file on first use, and FILE_SHARE_READ lets another process read it
    // meanwhile.
    HANDLE handle = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(handle);
}

class TestSystem : public Win32ProgramSystem {
  public:
    // The folder named by VARLUNE_TEST_DATA becomes the program's data folder, the same folder the
    // event and message files go to.
    TestSystem() : Win32ProgramSystem(U16(Environment(L"VARLUNE_TEST_DATA"))) {}
    bool IsPackaged() override { return Environment(L"VARLUNE_TEST_PACKAGED") == L"1"; }
    // Instead of showing a box, records a "caption|text|error" or "caption|text|information" line
    // in messages.txt.
    void ShowMessage(std::u16string_view text, std::u16string_view caption,
                     MessageIcon icon) override {
        Append(L"messages.txt", varlune::Utf16ToUtf8(caption) + "|" + varlune::Utf16ToUtf8(text) +
                                    "|" + (icon == MessageIcon::Error ? "error" : "information"));
    }
};

// The thread's DPI awareness (2: per monitor), looked up: older systems lack these functions.
std::string DpiAwareness() {
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using GetAwareness = int(WINAPI*)(DPI_AWARENESS_CONTEXT);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto context = reinterpret_cast<GetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    auto awareness = reinterpret_cast<GetAwareness>(reinterpret_cast<void (*)()>(
        GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (context == nullptr || awareness == nullptr) {
        return "dpi unknown";
    }
    return "dpi awareness " + std::to_string(awareness(context()));
}

// Stays 0 until RunTrayApplication registers the message. HiddenWindowProc checks it against 0 so
// that WM_NULL, whose value is 0, is not taken for a relaunch before then.
UINT g_relaunchMessage = 0;

// Logs "relaunch" for each registered relaunch message, and posts WM_QUIT on destruction so the
// message loop in RunTrayApplication ends.
LRESULT CALLBACK HiddenWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == g_relaunchMessage && g_relaunchMessage != 0) {
        Append(L"events.txt", "relaunch");
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class TestApplication : public IApplicationStart {
  public:
    void RegisterEmbeddedFonts() override { Append(L"events.txt", "fonts"); }
    void RunTrayApplication() override {
        Append(L"events.txt", "tray");
        // Events so far: "fonts" from RegisterEmbeddedFonts, then "tray", then the DPI line. The
        // two failure modes below end the tray before any window exists.
        Append(L"events.txt", DpiAwareness());
        const std::wstring mode = Environment(L"VARLUNE_TEST_MODE");
        if (mode == L"throw") {
            throw std::runtime_error("helper tray failure");
        }
        // Writes through a null pointer instead of throwing, so this failure does not arrive as a
        // C++ exception.
        if (mode == L"crash") {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = HiddenWindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"Varlune_Wnd";
        RegisterClassExW(&windowClass);
        g_relaunchMessage = RegisterWindowMessageW(L"Varlune_RelaunchRequested");
        HWND window = CreateWindowExW(0, L"Varlune_Wnd", L"Varlune", 0, 0, 0, 0, 0, nullptr,
                                      nullptr, GetModuleHandleW(nullptr), nullptr);
        // "ready" is written only once both the window and the relaunch message exist.
        Append(L"events.txt", window != nullptr ? "ready" : "no window");
        MSG message;
        // GetMessageW returns 0 for WM_QUIT and -1 on error, so the loop stops in both cases.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    void ShutdownGdiplus() override { Append(L"events.txt", "gdiplus"); }
};

}  // namespace

// main returns Program::Main's result cast to int, and the store is uninstalled only after Main
// returns.
int main() {
    TestSystem system;
    TestApplication application;
    const auto result = Program::Main(system, application);
    ProcessStore::Uninstall();
    return static_cast<int>(result);
}
