// The Store's rating dialog through the Windows Runtime (Windows build only). The toolchain's
// headers lack the Store interfaces and the window-owner one, so the few needed are declared
// here; the runtime's functions are looked up in combase at first use.
#include <atomic>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/LinkLauncher.h"
#include "app/shell/store/RuntimeString.h"
#include "app/shell/store/StartupTaskWinRt.h"
#include "app/shell/store/StoreReview.h"
#include "engine/windows/LateBoundFunction.h"

namespace varlune::shell::store_review_system {

namespace {

using winrt::RuntimeString;

using win32::CallLateBound;
using win32::ComPtr;
using win32::LateBoundFunction;
using winrt::AsyncStatus;

// Declared ahead so that the operation type on the next line can name its result pointer before
// the interface body exists.
struct IStoreRateAndReviewResult;
using IAsyncRateAndReviewOperation = winrt::IAsyncOperation<IStoreRateAndReviewResult*>;

// Windows.Services.Store.IStoreRateAndReviewResult.
struct IStoreRateAndReviewResult : IInspectable {
    // The slot order follows the runtime interface after IInspectable's methods. Only get_Status
    // is called, but the three before it must stay to keep its position.
    virtual HRESULT STDMETHODCALLTYPE get_ExtendedError(HRESULT* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ExtendedJsonData(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WasUpdated(boolean* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(std::int32_t* value) = 0;
};

// Windows.Services.Store.IStoreContext4; only its first method is called.
struct IStoreContext4 : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE
    RequestRateAndReviewAppAsync(IAsyncRateAndReviewOperation** operation) = 0;
};

// Windows.Services.Store.IStoreContextStatics.
struct IStoreContextStatics : IInspectable {
    // Only GetDefault is called, so the dialog is requested for the default context.
    virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** context) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetForUser(IInspectable* user, IInspectable** context) = 0;
};

// IInitializeWithWindow: ties a runtime object's dialogs to a desktop window.
struct IInitializeWithWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(HWND owner) = 0;
};

// {9C06EE5F-15C0-4E72-9330-D6191CEBD19C}
constexpr IID kIidStoreContextStatics = {
    0x9C06EE5F, 0x15C0, 0x4E72, {0x93, 0x30, 0xD6, 0x19, 0x1C, 0xEB, 0xD1, 0x9C}};
// {AF9C6F69-BEA1-4BF4-8E74-AE03E206C6B0}
constexpr IID kIidStoreContext4 = {
    0xAF9C6F69, 0xBEA1, 0x4BF4, {0x8E, 0x74, 0xAE, 0x03, 0xE2, 0x06, 0xC6, 0xB0}};
// {3E68D4BD-7135-4D10-8018-9FB6D9F33FA1}
constexpr IID kIidInitializeWithWindow = {
    0x3E68D4BD, 0x7135, 0x4D10, {0x80, 0x18, 0x9F, 0xB6, 0xD9, 0xF3, 0x3F, 0xA1}};
// AsyncOperationCompletedHandler<StoreRateAndReviewResult>, the parameterised interface's id.
constexpr IID kIidRateAndReviewCompletedHandler = {
    0xEE12D599, 0x9DBD, 0x5E46, {0xA4, 0x6F, 0x02, 0x23, 0xB8, 0x49, 0x27, 0x61}};
// IAgileObject: the handler may be called on any thread.
constexpr IID kIidAgileObject = {
    0x94EA2B94, 0xE9CC, 0x49E0, {0xC0, 0xFF, 0xEE, 0x64, 0xCA, 0x8F, 0x5B, 0x90}};

// Turned into an HSTRING by RuntimeString for the factory lookup.
constexpr std::wstring_view kStoreContextClassName = L"Windows.Services.Store.StoreContext";

using RoGetActivationFactoryFn = HRESULT WINAPI(HSTRING, REFIID, void**);

LateBoundFunction roGetActivationFactory{L"combase.dll", "RoGetActivationFactory"};

// Given to CallLateBound with the factory lookup. HRESULT_FROM_WIN32 makes it a failing HRESULT,
// so ThrowIfFailed throws if it comes back.
const HRESULT kProcNotFound = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);

// Turns a failed HRESULT into a runtime_error naming the call, for example
// "StoreContext.GetDefault failed: 0x80004003". Successes, S_FALSE included, pass through. It also
// serves as RuntimeString's error reporter.
void ThrowIfFailed(HRESULT hr, const char* call) {
    if (FAILED(hr)) {
        char code[16];
        // The cast matches %lX; "0x", eight digits and the terminator fit in the 16-byte buffer.
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
        throw std::runtime_error(std::string(call) + " failed: " + code);
    }
}

template <typename T>
void ThrowIfNull(const ComPtr<T>& pointer, const char* call) {
    // A call that succeeded but left the pointer null is reported as E_POINTER, so the later
    // dereferences never see null.
    if (!pointer) {
        ThrowIfFailed(E_POINTER, call);
    }
}

// The request's completion handler: carries the fallback address to StoreReview::OnCompleted.
class CompletedHandler final : public IUnknown {
  public:
    // The count starts at one, the reference the creator holds.
    explicit CompletedHandler(std::u16string fallback) : fallback_(std::move(fallback)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // Only IUnknown, the handler id and IAgileObject are answered. Claiming agility lets the
        // runtime call Invoke on its own thread without marshalling.
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIidRateAndReviewCompletedHandler) ||
            IsEqualIID(iid, kIidAgileObject)) {
            *object = static_cast<IUnknown*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Atomic because the runtime may add and release references from threads other than the one
    // that built the handler.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        // The last release deletes the handler; the private destructor keeps it off the stack and
        // away from a plain delete.
        if (left == 0) {
            delete this;
        }
        return left;
    }
    // The handler's own slot, after the three of IUnknown.
    virtual HRESULT STDMETHODCALLTYPE Invoke(IAsyncRateAndReviewOperation* operation,
                                             AsyncStatus status) {
        std::optional<std::int32_t> result;
        try {
            if (status == AsyncStatus::Completed && operation != nullptr) {
                ComPtr<IStoreRateAndReviewResult> answer;
                ThrowIfFailed(operation->GetResults(answer.Put()), "RateAndReview.GetResults");
                ThrowIfNull(answer, "RateAndReview.GetResults");
                std::int32_t value = 0;
                ThrowIfFailed(answer->get_Status(&value), "RateAndReview.Status");
                result = value;
            }
        } catch (const std::exception& error) {
            // A failure while reading the answer is logged here, and the code still goes on to
            // OnCompleted with no status, which opens the fallback.
            ConfigManager::LogError("StoreReview.OnCompleted", error);
        }
        StoreReview::OnCompleted(result, fallback_,
                                 [](std::u16string_view url) { return LinkLauncher::Open(url); });
        // Always S_OK: problems are handled through the log and the fallback, not reported back to
        // the runtime.
        return S_OK;
    }

  private:
    ~CompletedHandler() = default;

    std::atomic<ULONG> references_{1};
    // An owned copy, because the caller's view may be gone by the time the dialog ends.
    const std::u16string fallback_;
};

}  // namespace

// Every step throws through ThrowIfFailed or ThrowIfNull, so TryShow sees any failure as an
// exception. The function returns once the request is registered, and the dialog's end arrives
// later in CompletedHandler::Invoke.
void StartRateAndReview(StoreReview::OwnerWindow owner, std::u16string_view fallbackAddress) {
    // The dialog outlives this call, so the apartment entered here is kept for the thread.
    const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // RPC_E_CHANGED_MODE means the thread already belongs to another apartment; the Store calls
    // are still tried there instead of failing.
    if (FAILED(apartment) && apartment != RPC_E_CHANGED_MODE) {
        ThrowIfFailed(apartment, "CoInitializeEx");
    }
    RuntimeString className(kStoreContextClassName, ThrowIfFailed);
    ComPtr<IStoreContextStatics> statics;
    ThrowIfFailed(CallLateBound<RoGetActivationFactoryFn>(roGetActivationFactory, kProcNotFound,
                                                          className.Get(), kIidStoreContextStatics,
                                                          reinterpret_cast<void**>(statics.Put())),
                  "RoGetActivationFactory(Windows.Services.Store.StoreContext)");
    ThrowIfNull(statics, "RoGetActivationFactory(Windows.Services.Store.StoreContext)");
    ComPtr<IInspectable> context;
    ThrowIfFailed(statics->GetDefault(context.Put()), "StoreContext.GetDefault");
    ThrowIfNull(context, "StoreContext.GetDefault");
    ComPtr<IInitializeWithWindow> initialize;
    // The context is tied to the owner window before the request is made, so the dialog it starts
    // belongs to that window.
    ThrowIfFailed(context->QueryInterface(kIidInitializeWithWindow,
                                          reinterpret_cast<void**>(initialize.Put())),
                  "IInitializeWithWindow");
    ThrowIfFailed(initialize->Initialize(static_cast<HWND>(owner)),
                  "IInitializeWithWindow.Initialize");
    ComPtr<IStoreContext4> context4;
    // A context without this interface makes QueryInterface fail, and the failure is thrown here
    // before any request is made.
    ThrowIfFailed(
        context->QueryInterface(kIidStoreContext4, reinterpret_cast<void**>(context4.Put())),
        "IStoreContext4");
    ComPtr<IAsyncRateAndReviewOperation> operation;
    ThrowIfFailed(context4->RequestRateAndReviewAppAsync(operation.Put()),
                  "StoreContext.RequestRateAndReviewAppAsync");
    ThrowIfNull(operation, "StoreContext.RequestRateAndReviewAppAsync");
    // The fallback is copied into the handler. Under COM rules put_Completed takes its own
    // reference, which keeps the handler alive after this function returns.
    ComPtr<CompletedHandler> handler(new CompletedHandler(std::u16string(fallbackAddress)));
    // Registering the handler is the last step; once it succeeds, TryShow reports true before the
    // user answers.
    ThrowIfFailed(operation->put_Completed(handler.Get()), "RateAndReview.put_Completed");
}

}  // namespace varlune::shell::store_review_system
