#pragma once
// The COM and Windows Runtime interfaces a toast needs (Windows build only), declared from
// their documented shapes since the toolchain's headers lack them. Only the leading methods
// that the program calls are declared; a vtable is read from its start, so the rest may stay
// unnamed. The runtime classes are reached through combase at run time.
#include <string_view>

#include "engine/windows/Win32.h"

#include <inspectable.h>

namespace varlune::shell::toast {

// One field of a toast's input: key and value.
struct NotificationUserInputData {
    LPCWSTR Key;
    LPCWSTR Value;
};

// What Windows calls on the registered activator when the user clicks a toast.
struct INotificationActivationCallback : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Activate(LPCWSTR appUserModelId, LPCWSTR invokedArgs,
                                               const NotificationUserInputData* data,
                                               ULONG count) = 0;
};

// Windows.Data.Xml.Dom.IXmlDocument: only handed on to the toast factory.
struct IXmlDocument : IInspectable {};

// Windows.Data.Xml.Dom.IXmlDocumentIO.
struct IXmlDocumentIO : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE LoadXml(HSTRING xml) = 0;
};

// Windows.UI.Notifications.IToastNotification: only handed on to the notifier.
struct IToastNotification : IInspectable {};

// Windows.UI.Notifications.IToastNotificationFactory.
struct IToastNotificationFactory : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotification(IXmlDocument* content,
                                                              IToastNotification** toast) = 0;
};

// Windows.UI.Notifications.IToastNotifier.
struct IToastNotifier : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE Show(IToastNotification* toast) = 0;
};

// Windows.UI.Notifications.IToastNotificationManagerStatics.
struct IToastNotificationManagerStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateToastNotifier(IToastNotifier** notifier) = 0;
};

// {53E31837-6600-4A81-9395-75CFFE746F94}
inline constexpr IID kIidNotificationActivationCallback = {
    0x53E31837, 0x6600, 0x4A81, {0x93, 0x95, 0x75, 0xCF, 0xFE, 0x74, 0x6F, 0x94}};
// {F7F3A506-1E87-42D6-BCFB-B8C809FA5494}
inline constexpr IID kIidXmlDocument = {
    0xF7F3A506, 0x1E87, 0x42D6, {0xBC, 0xFB, 0xB8, 0xC8, 0x09, 0xFA, 0x54, 0x94}};
// {6CD0E74E-EE65-4489-9EBF-CA43E87BA637}
inline constexpr IID kIidXmlDocumentIO = {
    0x6CD0E74E, 0xEE65, 0x4489, {0x9E, 0xBF, 0xCA, 0x43, 0xE8, 0x7B, 0xA6, 0x37}};
// {04124B20-82C6-4229-B109-FD9ED4662B53}
inline constexpr IID kIidToastNotificationFactory = {
    0x04124B20, 0x82C6, 0x4229, {0xB1, 0x09, 0xFD, 0x9E, 0xD4, 0x66, 0x2B, 0x53}};
// {50AC103F-D235-4598-BBEF-98FE4D1A3AD4}
inline constexpr IID kIidToastNotificationManagerStatics = {
    0x50AC103F, 0xD235, 0x4598, {0xBB, 0xEF, 0x98, 0xFE, 0x4D, 0x1A, 0x3A, 0xD4}};

inline constexpr std::wstring_view kXmlDocumentClass = L"Windows.Data.Xml.Dom.XmlDocument";
inline constexpr std::wstring_view kToastNotificationClass =
    L"Windows.UI.Notifications.ToastNotification";
inline constexpr std::wstring_view kToastNotificationManagerClass =
    L"Windows.UI.Notifications.ToastNotificationManager";

}  // namespace varlune::shell::toast
