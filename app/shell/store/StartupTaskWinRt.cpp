/*
 * Drives the packaged start-up task through the Windows Runtime. GetStartupTaskStatics obtains the
 * activation factory through a late-bound RoGetActivationFactory, and each task call (ReadState,
 * RequestEnable, Disable) fetches the task again through FetchTask. WaitForCompletion turns every
 * asynchronous step into a blocking one by polling IAsyncInfo until the operation leaves Started
 * or the timeout passes. Every failure, including a null result behind a success code, becomes a
 * StartupTaskError that names the call that failed, so callers handle one exception type. ToState
 * maps the raw state values onto StartupTaskState.
 */
#include "app/shell/store/StartupTaskWinRt.h"

#include <string>

#include "app/shell/store/RuntimeString.h"
#include "engine/windows/LateBoundFunction.h"

namespace varlune::shell::winrt {

namespace {

using win32::CallLateBound;
using win32::ComPtr;
using win32::LateBoundFunction;

using RoGetActivationFactoryFn = HRESULT WINAPI(HSTRING, REFIID, void**);

// Looked up in combase only when first called; kProcNotFound is passed with each call as the
// result to use when combase lacks the function.
LateBoundFunction roGetActivationFactory{L"combase.dll", "RoGetActivationFactory"};

const HRESULT kProcNotFound = HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
const HRESULT kTimedOut = HRESULT_FROM_WIN32(ERROR_TIMEOUT);
const HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);

// Used both as a direct check and as the fail callback of RuntimeString, whose (hr, call) shape it
// matches; a success code returns with no effect.
void ThrowIfFailed(HRESULT hr, const char* call) {
    if (FAILED(hr)) {
        throw StartupTaskError(call, hr);
    }
}

// Reinterprets the UTF-16 code units as wchar_t without copying, which relies on wchar_t being 16
// bits on Windows; the view is valid only while text lives.
std::wstring_view Wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// Windows' own values, anything newer read as Disabled.
StartupTaskState ToState(std::int32_t value) {
    // For example, 2 maps to Enabled, while 0 and any value above 4 both fall to Disabled.
    switch (value) {
        case 1:
            return StartupTaskState::DisabledByUser;
        case 2:
            return StartupTaskState::Enabled;
        case 3:
            return StartupTaskState::DisabledByPolicy;
        case 4:
            return StartupTaskState::EnabledByPolicy;
        default:
            return StartupTaskState::Disabled;
    }
}

// Builds the id string, starts GetAsync, waits, then takes the task. A success HRESULT that still
// leaves the operation or the task null becomes E_POINTER, so later calls never go through null.
// The id string is released on every exit, thrown or not.
ComPtr<IStartupTask> FetchTask(IStartupTaskStatics& statics, std::u16string_view taskId,
                               DWORD timeoutMs) {
    RuntimeString id(Wide(taskId), ThrowIfFailed);
    ComPtr<IAsyncStartupTaskOperation> operation;
    ThrowIfFailed(statics.GetAsync(id.Get(), operation.Put()), "StartupTask.GetAsync");
    if (!operation) {
        throw StartupTaskError("StartupTask.GetAsync", E_POINTER);
    }
    WaitForCompletion(operation.Get(), timeoutMs);
    ComPtr<IStartupTask> task;
    ThrowIfFailed(operation->GetResults(task.Put()), "StartupTask.GetAsync.GetResults");
    if (!task) {
        throw StartupTaskError("StartupTask.GetAsync.GetResults", E_POINTER);
    }
    return task;
}

}  // namespace

// Throws with E_POINTER when the factory call reports success but yields no object, and with
// kProcNotFound when combase lacks the function.
ComPtr<IStartupTaskStatics> GetStartupTaskStatics() {
    RuntimeString className(kStartupTaskClassName, ThrowIfFailed);
    ComPtr<IStartupTaskStatics> statics;
    ThrowIfFailed(CallLateBound<RoGetActivationFactoryFn>(roGetActivationFactory, kProcNotFound,
                                                          className.Get(), kIidStartupTaskStatics,
                                                          reinterpret_cast<void**>(statics.Put())),
                  "RoGetActivationFactory(Windows.ApplicationModel.StartupTask)");
    if (!statics) {
        throw StartupTaskError("RoGetActivationFactory(Windows.ApplicationModel.StartupTask)",
                               E_POINTER);
    }
    return statics;
}

void WaitForCompletion(IInspectable* operation, DWORD timeoutMs) {
    ComPtr<IAsyncInfo> info;
    ThrowIfFailed(operation->QueryInterface(kIidAsyncInfo, reinterpret_cast<void**>(info.Put())),
                  "IAsyncInfo");
    // The deadline is fixed once before polling, so the wait is bounded by timeoutMs plus one 10
    // ms sleep and a status call; with timeoutMs 0 the status is still read once before giving up.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        AsyncStatus status = AsyncStatus::Started;
        ThrowIfFailed(info->get_Status(&status), "IAsyncInfo.get_Status");
        switch (status) {
            case AsyncStatus::Completed:
                return;
            case AsyncStatus::Error: {
                HRESULT code = E_FAIL;
                // An Error status whose code cannot be read, or whose code reports success,
                // becomes E_FAIL, so the thrown error always carries a failure code.
                if (FAILED(info->get_ErrorCode(&code)) || SUCCEEDED(code)) {
                    code = E_FAIL;
                }
                throw StartupTaskError("IAsyncInfo.Status", code);
            }
            case AsyncStatus::Canceled:
                throw StartupTaskError("IAsyncInfo.Status", kCancelled);
            case AsyncStatus::Started:
                break;
        }
        if (GetTickCount64() >= deadline) {
            // Cancel's result is ignored; the timeout error is thrown whatever it returns.
            info->Cancel();
            throw StartupTaskError("IAsyncInfo.Status", kTimedOut);
        }
        // The operation completes on a pool thread; nothing needs this thread meanwhile.
        ::Sleep(10);
    }
}

StartupTaskState ReadState(IStartupTaskStatics& statics, std::u16string_view taskId,
                           DWORD timeoutMs) {
    const auto task = FetchTask(statics, taskId, timeoutMs);
    std::int32_t state = 0;
    ThrowIfFailed(task->get_State(&state), "StartupTask.State");
    return ToState(state);
}

// Returns the state Windows reports after the request, which can be any StartupTaskState and not
// only Enabled.
StartupTaskState RequestEnable(IStartupTaskStatics& statics, std::u16string_view taskId,
                               DWORD timeoutMs) {
    const auto task = FetchTask(statics, taskId, timeoutMs);
    ComPtr<IAsyncStartupTaskStateOperation> operation;
    ThrowIfFailed(task->RequestEnableAsync(operation.Put()), "StartupTask.RequestEnableAsync");
    if (!operation) {
        throw StartupTaskError("StartupTask.RequestEnableAsync", E_POINTER);
    }
    WaitForCompletion(operation.Get(), timeoutMs);
    std::int32_t state = 0;
    ThrowIfFailed(operation->GetResults(&state), "StartupTask.RequestEnableAsync.GetResults");
    return ToState(state);
}

// Disable itself is not asynchronous, so timeoutMs bounds only the fetch of the task.
void Disable(IStartupTaskStatics& statics, std::u16string_view taskId, DWORD timeoutMs) {
    const auto task = FetchTask(statics, taskId, timeoutMs);
    ThrowIfFailed(task->Disable(), "StartupTask.Disable");
}

}  // namespace varlune::shell::winrt
