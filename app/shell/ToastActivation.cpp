/*
 * Shows Windows toasts through runtime classes reached by late-bound combase calls, and serves the
 * COM class Windows activates when a toast is clicked. TryShowToast builds XML, loads it into an
 * XmlDocument, wraps that in a ToastNotification and hands it to a notifier; a failed HRESULT or a
 * null result at any step becomes a ToastError that is caught, logged and answered with false.
 * Register enters an apartment and registers an ActivatorFactory, keeping cookie and factory in
 * process-wide globals that Unregister undoes. The factory makes NotificationActivator objects
 * whose Activate passes the invoked arguments to every handler in a list that only grows.
 */
#include "app/shell/ToastActivation.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/shell/ToastInterfaces.h"
#include "app/shell/ToastXml.h"
#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/RuntimeString.h"
#include "engine/core/Utf.h"
#include "engine/windows/LateBoundFunction.h"

namespace varlune::shell {

namespace {

using winrt::RuntimeString;

using win32::CallLateBound;
using win32::ComPtr;
using win32::LateBoundFunction;

using RoGetActivationFactoryFn = HRESULT WINAPI(HSTRING, REFIID, void**);
using RoActivateInstanceFn = HRESULT WINAPI(HSTRING, IInspectable**);

LateBoundFunction roGetActivationFactory{L"combase.dll", "RoGetActivationFactory"};
LateBoundFunction roActivateInstance{L"combase.dll", "RoActivateInstance"};

// Passed to every CallLateBound call as its fallback result; being a failure code, ThrowIfFailed
// turns it into a ToastError like any other.
const HRESULT kProcNotFound = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

class ToastError : public std::runtime_error {
  public:
    // Names the call and the HRESULT as eight hex digits, e.g. a null notifier gives
    // "CreateToastNotifier failed, hr=0x80004003".
    ToastError(const std::string& call, HRESULT hr)
        : std::runtime_error(call + " failed, " +
                             Utf16ToUtf8(HResultLogText(static_cast<std::uint32_t>(hr)))) {}
};

void ThrowIfFailed(HRESULT hr, const char* call) {
    if (FAILED(hr)) {
        throw ToastError(call, hr);
    }
}

// A call that succeeded but left its out pointer empty still counts as a failure, reported as
// E_POINTER.
template <typename T>
void ThrowIfNull(const ComPtr<T>& pointer, const char* call) {
    if (!pointer) {
        throw ToastError(call, E_POINTER);
    }
}

// Asks combase for the class's activation factory directly as the wanted interface, so no separate
// QueryInterface is needed.
template <typename Interface>
ComPtr<Interface> Factory(std::wstring_view className, REFIID iid, const char* call) {
    RuntimeString name(className, ThrowIfFailed);
    ComPtr<Interface> factory;
    ThrowIfFailed(
        CallLateBound<RoGetActivationFactoryFn>(roGetActivationFactory, kProcNotFound, name.Get(),
                                                iid, reinterpret_cast<void**>(factory.Put())),
        call);
    ThrowIfNull(factory, call);
    return factory;
}

template <typename Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID iid, const char* call) {
    ComPtr<Interface> result;
    ThrowIfFailed(object->QueryInterface(iid, reinterpret_cast<void**>(result.Put())), call);
    ThrowIfNull(result, call);
    return result;
}

// Reinterprets the UTF-16 units as wchar_t without copying, which relies on wchar_t being 16 bits
// as on Windows; the view is valid only while text lives.
std::wstring_view WideView(const std::u16string& text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// The Activated handlers: a list that only grows, pushed with compare-and-exchange so that
// COM's thread reads it without a lock.
struct HandlerNode {
    ToastActivation::ActivatedHandler handler;
    HandlerNode* next = nullptr;
};

struct HandlerList {
    std::atomic<HandlerNode*> head{nullptr};
    ~HandlerList() {
        // Takes the whole list at once; std::exchange moves node on to next before the old node is
        // deleted.
        HandlerNode* node = head.exchange(nullptr);
        while (node != nullptr) {
            delete std::exchange(node, node->next);
        }
    }
};

// Constructed once on first use, whichever thread calls first, and destroyed at process exit.
HandlerList& Handlers() {
    static HandlerList list;
    return list;
}

// Process-wide registration: the cookie is 0 while nothing is registered.
DWORD g_cookie = 0;
// Holds the reference made by NewActivatorFactory for as long as the registration lasts;
// Unregister releases it.
IClassFactory* g_factory = nullptr;
// Nothing else enters a COM apartment on the UI thread, and both the class object and the
// toasts need one: it is entered by the registration and left with it.
bool g_enteredApartment = false;

// Uninitializes only when Register's CoInitializeEx succeeded, and at most once, since the flag is
// cleared as it is read.
void LeaveApartment() {
    if (std::exchange(g_enteredApartment, false)) {
        ::CoUninitialize();
    }
}

// Reference counts shared by the two objects below; both are made with one reference.
template <typename Interface>
class RefCounted : public Interface {
  public:
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // Returns the decremented value rather than rereading references_, which no longer exists
        // after delete this.
        const ULONG left = --references_;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    // Virtual so that delete this in Release destroys the most-derived object.
    virtual ~RefCounted() = default;

  private:
    std::atomic<ULONG> references_{1};
};

class NotificationActivator final : public RefCounted<toast::INotificationActivationCallback> {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Only IUnknown and the activation callback are offered; any other IID gets null and
        // E_NOINTERFACE.
        if (iid == IID_IUnknown || iid == toast::kIidNotificationActivationCallback) {
            *object = static_cast<toast::INotificationActivationCallback*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    // The app id and the user input are ignored; only invokedArgs reaches the handlers.
    HRESULT STDMETHODCALLTYPE Activate(LPCWSTR, LPCWSTR invokedArgs,
                                       const toast::NotificationUserInputData*, ULONG) override {
        try {
            // A null invokedArgs becomes an empty string, so handlers always receive a view.
            const std::u16string arguments =
                invokedArgs != nullptr
                    ? std::u16string(reinterpret_cast<const char16_t*>(invokedArgs))
                    : std::u16string();
            ToastActivation::RaiseActivated(arguments);
        } catch (const std::exception& error) {
            ConfigManager::LogError("ToastActivation.Activate", error);
        } catch (...) {
            ConfigManager::LogError("ToastActivation.Activate", std::current_exception());
        }
        // S_OK on every path: exceptions from handlers are logged here and never cross back into
        // COM.
        return S_OK;
    }
};

class ActivatorFactory final : public RefCounted<IClassFactory> {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        try {
            ComPtr<NotificationActivator> activator(new NotificationActivator());
            // Any QueryInterface failure is reported as E_NOINTERFACE, with *object left null.
            return SUCCEEDED(activator->QueryInterface(iid, object)) ? S_OK : E_NOINTERFACE;
        } catch (...) {
            ConfigManager::LogError("ToastActivation.CreateInstance", std::current_exception());
            return E_OUTOFMEMORY;
        }
    }

    // No server lifetime is tracked, so lock requests are only acknowledged.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

}  // namespace

IClassFactory* ToastActivation::NewActivatorFactory() {
    return new ActivatorFactory();
}

bool ToastActivation::Register() {
    // A non-zero cookie means registered, so a repeated call neither enters the apartment again
    // nor registers twice.
    if (g_cookie != 0) {
        return true;
    }
    ComPtr<IClassFactory> factory;
    try {
        // S_FALSE: already in this apartment, still to be balanced; another kind of apartment
        // already entered serves as well.
        g_enteredApartment = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        factory.Reset(NewActivatorFactory());
        DWORD cookie = 0;
        // REGCLS_MULTIPLEUSE lets one class object serve every activation; CLSCTX_LOCAL_SERVER
        // offers it to other processes, such as Windows activating a clicked toast.
        const HRESULT hr = ::CoRegisterClassObject(
            kToastActivatorClsid, factory.Get(), CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie);
        if (FAILED(hr)) {
            ConfigManager::LogMessage("ToastActivatorRegisterFailed",
                                      HResultLogText(static_cast<std::uint32_t>(hr)));
            // Dropping the only reference deletes the factory, and the apartment entered above is
            // left, so a failed call leaves no state behind.
            factory.Reset();
            LeaveApartment();
            return false;
        }
        // The globals change only after success; Detach moves the reference into g_factory so it
        // outlives this call.
        g_cookie = cookie;
        g_factory = factory.Detach();
        return true;
    } catch (const std::exception& error) {
        ConfigManager::LogError("ToastActivation.Register", error);
    } catch (...) {
        ConfigManager::LogError("ToastActivation.Register", std::current_exception());
    }
    // Reached only through an exception, with the same clean-up as the HRESULT failure path.
    factory.Reset();
    LeaveApartment();
    return false;
}

void ToastActivation::Unregister() {
    if (g_cookie != 0) {
        ::CoRevokeClassObject(g_cookie);
        g_cookie = 0;
    }
    if (g_factory != nullptr) {
        std::exchange(g_factory, nullptr)->Release();
    }
    // Also runs when nothing was registered; it does nothing unless Register entered the
    // apartment.
    LeaveApartment();
}

bool ToastActivation::IsRegistered() {
    return g_cookie != 0;
}

void ToastActivation::AddActivatedHandler(ActivatedHandler handler) {
    // Nodes are never removed, so a pointer RaiseActivated has read stays valid until HandlerList
    // is destroyed.
    auto* node = new HandlerNode{std::move(handler), nullptr};
    auto& head = Handlers().head;
    node->next = head.load();
    // On failure compare_exchange_weak reloads node->next with the current head, so the loop
    // retries until the node sits on top of whatever head was then; weak may also fail spuriously,
    // hence the loop.
    while (!head.compare_exchange_weak(node->next, node)) {
    }
}

void ToastActivation::RaiseActivated(std::u16string_view arguments) {
    // Newest handler runs first, since nodes are pushed at the head; one added during the walk is
    // not reached.
    for (HandlerNode* node = Handlers().head.load(); node != nullptr; node = node->next) {
        // An empty std::function is skipped instead of throwing bad_function_call.
        if (node->handler) {
            node->handler(arguments);
        }
    }
}

bool ToastActivation::TryShowToast(std::u16string_view title, std::u16string_view text,
                                   std::u16string_view button, std::u16string_view arguments) {
    try {
        const std::u16string xml = BuildToastXml(title, text, button, arguments);
        RuntimeString documentClass(toast::kXmlDocumentClass, ThrowIfFailed);
        ComPtr<IInspectable> document;
        ThrowIfFailed(CallLateBound<RoActivateInstanceFn>(roActivateInstance, kProcNotFound,
                                                          documentClass.Get(), document.Put()),
                      "RoActivateInstance(Windows.Data.Xml.Dom.XmlDocument)");
        ThrowIfNull(document, "RoActivateInstance(Windows.Data.Xml.Dom.XmlDocument)");
        {
            const auto io = Query<toast::IXmlDocumentIO>(document.Get(), toast::kIidXmlDocumentIO,
                                                         "IXmlDocumentIO");
            RuntimeString content(WideView(xml), ThrowIfFailed);
            ThrowIfFailed(io->LoadXml(content.Get()), "XmlDocument.LoadXml");
        }
        const auto content =
            Query<toast::IXmlDocument>(document.Get(), toast::kIidXmlDocument, "IXmlDocument");
        const auto factory = Factory<toast::IToastNotificationFactory>(
            toast::kToastNotificationClass, toast::kIidToastNotificationFactory,
            "RoGetActivationFactory(Windows.UI.Notifications.ToastNotification)");
        ComPtr<toast::IToastNotification> toastNotification;
        ThrowIfFailed(factory->CreateToastNotification(content.Get(), toastNotification.Put()),
                      "CreateToastNotification");
        ThrowIfNull(toastNotification, "CreateToastNotification");
        const auto manager = Factory<toast::IToastNotificationManagerStatics>(
            toast::kToastNotificationManagerClass, toast::kIidToastNotificationManagerStatics,
            "RoGetActivationFactory(Windows.UI.Notifications.ToastNotificationManager)");
        ComPtr<toast::IToastNotifier> notifier;
        ThrowIfFailed(manager->CreateToastNotifier(notifier.Put()), "CreateToastNotifier");
        ThrowIfNull(notifier, "CreateToastNotifier");
        ThrowIfFailed(notifier->Show(toastNotification.Get()), "ToastNotifier.Show");
        return true;
    } catch (const std::exception& error) {
        ConfigManager::LogError("ToastActivation.TryShowToast", error);
    } catch (...) {
        ConfigManager::LogError("ToastActivation.TryShowToast", std::current_exception());
    }
    // Every caught failure ends here after logging, so the caller can fall back to a balloon.
    return false;
}

}  // namespace varlune::shell
