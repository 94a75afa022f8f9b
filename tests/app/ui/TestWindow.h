/*
 * Makes a real top-level window for tests. The constructor registers a class whose name is the
 * NativeWindow prefix plus a short name. It then creates a window whose procedure hands each
 * message to the test's handler, or to the default procedure when there is none. The destructor
 * destroys the window and then unregisters the class.
 */
#pragma once
// A real top-level window for the window-helper tests, with its class registered through
// NativeWindow and its messages handed to a test's handler (Windows build only).
#include <functional>
#include <string>

#include "app/ui/NativeWindow.h"
#include "app/ui/WindowProcedure.h"
#include "tests/app/ui/TestWindowClass.h"

namespace varlune::ui::testing {

class TestWindow {
  public:
    using Handler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

    // handler_ is set before the window is created, because creation already sends messages to the
    // window.
    TestWindow(std::u16string shortName, DWORD style, int width, int height, Handler handler = {})
        : handler_(std::move(handler)),
          className_(std::u16string(NativeWindow::kClassPrefix) + shortName),
          procedure_("TestWindow WndProc", [this](HWND w, UINT m, WPARAM wp, LPARAM lp) {
              if (handler_) {
                  return handler_(w, m, wp, lp);
              }
              return ::DefWindowProcW(w, m, wp, lp);
          }) {
        registered_ =
            NativeWindow::RegisterClass(className_, win32::WindowProcedure::Entry(), 0, true);
        window_ = ::CreateWindowExW(0, win32::Wide(className_), win32::Wide(className_), style, 100,
                                    100, width, height, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), procedure_.CreateParam());
    }
    // A class cannot be unregistered while a window of it still exists, so the window goes first.
    ~TestWindow() {
        if (window_ != nullptr) {
            ::DestroyWindow(window_);
        }
        ::UnregisterClassW(win32::Wide(className_), ::GetModuleHandleW(nullptr));
    }
    // The procedure captures this, so a copy would route messages to the original object.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Registered() const { return registered_; }
    const std::u16string& ClassName() const { return className_; }

    // The id travels in the menu argument, as Win32 does for child windows, and the children are
    // destroyed with their parent.
    HWND AddChild(const wchar_t* controlClass, const wchar_t* text, DWORD style, int x, int y,
                  int width, int height, int id) {
        return ::CreateWindowExW(0, controlClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                 height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleW(nullptr), nullptr);
    }

  private:
    Handler handler_;
    std::u16string className_;
    win32::WindowProcedure procedure_;
    bool registered_ = false;
    HWND window_ = nullptr;
};

}  // namespace varlune::ui::testing
