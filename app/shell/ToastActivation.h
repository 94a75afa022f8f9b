#pragma once
// Windows toast notifications of packaged installs (Windows build only): the toast shown from
// the program's XML, and the COM class Windows activates when the user clicks one. A click
// arrives on a COM thread and only raises Activated. Every failure is logged and answered
// with false, so that the caller shows a balloon instead.
#include <functional>
#include <string>
#include <string_view>

#include "engine/windows/Win32.h"

#include <objbase.h>
#include <unknwn.h>

namespace varlune::shell {

// {566D6536-1A3F-4C30-8DEF-F269AA387550}
inline constexpr CLSID kToastActivatorClsid = {
    0x566D6536, 0x1A3F, 0x4C30, {0x8D, 0xEF, 0xF2, 0x69, 0xAA, 0x38, 0x75, 0x50}};

class ToastActivation {
  public:
    using ActivatedHandler = std::function<void(std::u16string_view arguments)>;

    ToastActivation() = delete;

    // Registers the activator's class object as a multiple-use local server; true at once when
    // already registered.
    static bool Register();
    // Revokes the registration and releases the class object.
    static void Unregister();
    static bool IsRegistered();
    // Handlers are added, never removed; they run on the thread COM activates on.
    static void AddActivatedHandler(ActivatedHandler handler);
    // True when Windows took the toast.
    static bool TryShowToast(std::u16string_view title, std::u16string_view text,
                             std::u16string_view button, std::u16string_view arguments);

    // A new class object of the activator, one reference held by the caller.
    static IClassFactory* NewActivatorFactory();
    // What Activate does once COM has called it: every handler, with the arguments.
    static void RaiseActivated(std::u16string_view arguments);
};

}  // namespace varlune::shell
