#pragma once
// The packaged start-up task through the Windows Runtime (Windows build only). The toolchain's
// headers lack the StartupTask interfaces, so the few needed are declared here; the runtime's
// functions are looked up in combase at first use, since older systems and Wine lack them or
// refuse the activation.
#include <cstdint>
#include <string_view>

#include "app/shell/store/AutoStartSystem.h"
#include "engine/windows/Win32.h"

#include <inspectable.h>

namespace varlune::shell::winrt {

// Windows.Foundation.AsyncStatus.
enum class AsyncStatus : std::int32_t { Started = 0, Completed = 1, Canceled = 2, Error = 3 };

// Windows.Foundation.IAsyncInfo.
struct IAsyncInfo : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* errorCode) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

// IAsyncOperation<T>: only GetResults is called; the completion handler is never set.
template <typename Result>
struct IAsyncOperation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(Result* results) = 0;
};

struct IStartupTask;
using IAsyncStartupTaskOperation = IAsyncOperation<IStartupTask*>;
using IAsyncStartupTaskStateOperation = IAsyncOperation<std::int32_t>;

// Windows.ApplicationModel.IStartupTask.
struct IStartupTask : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE
    RequestEnableAsync(IAsyncStartupTaskStateOperation** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disable() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_State(std::int32_t* state) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TaskId(HSTRING* taskId) = 0;
};

// Windows.ApplicationModel.IStartupTaskStatics.
struct IStartupTaskStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE GetForCurrentPackageAsync(IInspectable** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAsync(HSTRING taskId,
                                               IAsyncStartupTaskOperation** operation) = 0;
};

// {00000036-0000-0000-C000-000000000046}
inline constexpr IID kIidAsyncInfo = {
    0x00000036, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {EE5B60BD-A148-41A7-B26E-E8B88A1E62F8}
inline constexpr IID kIidStartupTaskStatics = {
    0xEE5B60BD, 0xA148, 0x41A7, {0xB2, 0x6E, 0xE8, 0xB8, 0x8A, 0x1E, 0x62, 0xF8}};

inline constexpr std::wstring_view kStartupTaskClassName = L"Windows.ApplicationModel.StartupTask";

// The activation factory of the start-up task class; throws StartupTaskError.
win32::ComPtr<IStartupTaskStatics> GetStartupTaskStatics();

// Waits until the operation has left the Started status, polling, at most timeoutMs; throws
// StartupTaskError when it failed, was cancelled or took too long (it is cancelled then).
void WaitForCompletion(IInspectable* operation, DWORD timeoutMs);

// The task calls, each fetching the task anew from the statics; they throw StartupTaskError.
StartupTaskState ReadState(IStartupTaskStatics& statics, std::u16string_view taskId,
                           DWORD timeoutMs);
StartupTaskState RequestEnable(IStartupTaskStatics& statics, std::u16string_view taskId,
                               DWORD timeoutMs);
void Disable(IStartupTaskStatics& statics, std::u16string_view taskId, DWORD timeoutMs);

}  // namespace varlune::shell::winrt
