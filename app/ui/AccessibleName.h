#pragma once
// Accessible names, descriptions, roles and check-button states for windows whose own text
// says too little, written through the accessibility property services (Windows build
// only). Every call makes the service afresh and never throws: a failure gives false and the
// window keeps its default accessible name. UI thread.
#include <cstdint>
#include <functional>
#include <string_view>

#include "app/ui/Win32.h"
// After <windows.h>.
#include <unknwn.h>

struct IAccPropServices;

namespace varlune::ui {

class AccessibleName {
  public:
    AccessibleName() = delete;

    static constexpr std::int32_t kRoleGraphic = 40;      // ROLE_SYSTEM_GRAPHIC
    static constexpr std::int32_t kRoleCheckButton = 44;  // ROLE_SYSTEM_CHECKBUTTON

    // child 0 is the window itself. False for an empty text.
    static bool SetName(HWND window, std::u16string_view text, std::int32_t child = 0);
    static bool SetDescription(HWND window, std::u16string_view text);
    // SetName, then EVENT_OBJECT_NAMECHANGE so that screen readers read the new text.
    static bool SetNameAndNotify(HWND window, std::u16string_view text);
    static bool SetRole(HWND window, std::int32_t role);
    // Role check button and its state; EVENT_OBJECT_STATECHANGE after it when notify is set.
    static bool SetCheckButton(HWND window, bool checked, bool focused, bool notify);

    // ole32 CoCreateInstance and user32 NotifyWinEvent, looked up at first use: a missing
    // library or entry point gives REGDB_E_CLASSNOTREG and does nothing, respectively.
    static HRESULT CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context,
                                    REFIID interfaceId, void** object);
    static void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId);

    // Where the service object comes from: CoCreateInstance of the property services until
    // another source is set (a recording stand-in in tests); an empty one restores it. The
    // source answers an HRESULT and hands over one reference.
    using ServiceSource = std::function<HRESULT(IAccPropServices** service)>;
    static void SetServiceSource(ServiceSource source);
    // The real source, kept apart so that a test can record what the system answers.
    static HRESULT CreateSystemService(IAccPropServices** service);
};

}  // namespace varlune::ui
