/*
 * Sets accessibility properties on windows through the IAccPropServices COM service: names,
 * descriptions, roles and check-button state, each written on the window's client object. Every
 * write creates a fresh service, from a source installed by SetServiceSource or else from the
 * system, and releases it afterwards. COM creation and event notification are bound at run time,
 * so a missing function gives a failure result instead of stopping the program from loading.
 */
#include "app/ui/AccessibleName.h"

#include <oleacc.h>

#include <mutex>
#include <string>
#include <utility>

#include "app/ui/OwnerDrawnButtonGeometry.h"

namespace varlune::ui {

namespace {

// The published identifiers, defined here so that no import library has to provide them.
constexpr GUID CLSID_AccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID IID_IAccPropServices{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID PROPID_ACC_NAME{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr GUID PROPID_ACC_DESCRIPTION{
    0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};
constexpr GUID PROPID_ACC_ROLE{
    0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};
constexpr GUID PROPID_ACC_STATE{
    0xa8d4d5b0, 0x0a21, 0x42d0, {0xa5, 0xc0, 0x51, 0x4e, 0x98, 0x4f, 0x45, 0x7b}};

// Properties are set on the window's client object, the same object the change events name.
constexpr DWORD kClientObject = static_cast<DWORD>(OBJID_CLIENT);

// Each entry is created on first use and then reused for the rest of the process.
win32::LateBoundFunction& CoCreateInstanceEntry() {
    static win32::LateBoundFunction function(L"ole32.dll", "CoCreateInstance");
    return function;
}
win32::LateBoundFunction& NotifyWinEventEntry() {
    static win32::LateBoundFunction function(L"user32.dll", "NotifyWinEvent");
    return function;
}

// Holds the replaceable service factory behind a mutex; an empty source means the system service
// is used.
struct Source {
    std::mutex lock;
    AccessibleName::ServiceSource source;
};
Source& ServiceSourceHolder() {
    static Source holder;
    return holder;
}

// The source is copied under the lock and called outside it, so SetServiceSource does not wait for
// a write in progress.
AccessibleName::ServiceSource CurrentSource() {
    Source& holder = ServiceSourceHolder();
    std::lock_guard guard(holder.lock);
    return holder.source;
}

// Makes the service, hands it to the write and releases it on every path; success is an
// HRESULT of exactly 0.
template <typename Write>
bool WithService(Write&& write) {
    try {
        IAccPropServices* raw = nullptr;
        const AccessibleName::ServiceSource source = CurrentSource();
        const HRESULT created = source ? source(&raw) : AccessibleName::CreateSystemService(&raw);
        // A failure that still returned a pointer releases it, so no reference is left behind.
        if (FAILED(created) || raw == nullptr) {
            if (raw != nullptr) {
                raw->Release();
            }
            return false;
        }
        // From here the ComPtr owns the reference and releases it, even if write throws.
        varlune::win32::ComPtr<IAccPropServices> service(raw);
        return write(*service.Get()) == S_OK;
    } catch (...) {
        return false;
    }
}

bool WriteText(HWND window, DWORD child, const MSAAPROPID& property, std::u16string_view text) {
    // Copied because SetHwndPropStr needs a null-terminated string, and a string_view need not end
    // in one.
    const std::u16string terminated(text);
    return WithService([&](IAccPropServices& service) {
        return service.SetHwndPropStr(window, kClientObject, child, property,
                                      win32::Wide(terminated));
    });
}

bool WriteNumber(HWND window, const MSAAPROPID& property, std::int32_t number) {
    return WithService([&](IAccPropServices& service) {
        // A 32-bit signed integer VARIANT; it owns no allocation, so nothing needs clearing
        // afterwards.
        VARIANT value{};
        value.vt = VT_I4;
        value.lVal = number;
        return service.SetHwndProp(window, kClientObject, CHILDID_SELF, property, value);
    });
}

}  // namespace

HRESULT AccessibleName::CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context,
                                         REFIID interfaceId, void** object) {
    using Signature = HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    // When the function cannot be bound, REGDB_E_CLASSNOTREG comes back as if the class were
    // unregistered, and WithService then reports false.
    return win32::CallLateBound<Signature>(CoCreateInstanceEntry(), REGDB_E_CLASSNOTREG, classId,
                                           outer, context, interfaceId, object);
}

void AccessibleName::NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId) {
    // Does nothing when the function cannot be found, so callers simply get no event.
    if (auto* entry = NotifyWinEventEntry().As<void WINAPI(DWORD, HWND, LONG, LONG)>()) {
        entry(event, window, objectId, childId);
    }
}

// Passing an empty source sends later writes back to the system service.
void AccessibleName::SetServiceSource(ServiceSource source) {
    Source& holder = ServiceSourceHolder();
    std::lock_guard guard(holder.lock);
    holder.source = std::move(source);
}

HRESULT AccessibleName::CreateSystemService(IAccPropServices** service) {
    return CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                            IID_IAccPropServices, reinterpret_cast<void**>(service));
}

bool AccessibleName::SetName(HWND window, std::u16string_view text, std::int32_t child) {
    // An empty name is refused, while SetDescription accepts empty text.
    if (window == nullptr || text.empty()) {
        return false;
    }
    return WriteText(window, static_cast<DWORD>(child), PROPID_ACC_NAME, text);
}

bool AccessibleName::SetDescription(HWND window, std::u16string_view text) {
    if (window == nullptr) {
        return false;
    }
    return WriteText(window, CHILDID_SELF, PROPID_ACC_DESCRIPTION, text);
}

bool AccessibleName::SetNameAndNotify(HWND window, std::u16string_view text) {
    // Child 0 is the window itself, and the change event goes out only after a successful write.
    if (!SetName(window, text, 0)) {
        return false;
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

bool AccessibleName::SetRole(HWND window, std::int32_t role) {
    if (window == nullptr) {
        return false;
    }
    return WriteNumber(window, PROPID_ACC_ROLE, role);
}

bool AccessibleName::SetCheckButton(HWND window, bool checked, bool focused, bool notify) {
    if (window == nullptr) {
        return false;
    }
    // && stops after a failed role write, so the state is then not written. The event is sent only
    // when both writes succeed and notify is true.
    const bool written = WriteNumber(window, PROPID_ACC_ROLE, kRoleCheckButton) &&
                         WriteNumber(window, PROPID_ACC_STATE,
                                     static_cast<std::int32_t>(CheckButtonState(checked, focused)));
    if (written && notify) {
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    }
    return written;
}

}  // namespace varlune::ui
