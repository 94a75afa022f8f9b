// The start-up task calls over hand-made runtime objects with the declared interfaces: the
// waiting on asynchronous operations, the state values, failures, and that every reference
// taken is given back.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <type_traits>
#include <vector>

#include "app/shell/store/StartupTaskWinRt.h"

namespace varlune::shell::winrt {
namespace {

using RawBufferFn = PCWSTR WINAPI(HSTRING, UINT32*);

// The raw-buffer function is looked up once and kept in a static. If the lookup fails, every
// string reads as empty.
std::wstring ReadHString(HSTRING text) {
    static auto* rawBuffer = reinterpret_cast<RawBufferFn*>(reinterpret_cast<void (*)()>(
        GetProcAddress(LoadLibraryW(L"combase.dll"), "WindowsGetStringRawBuffer")));
    UINT32 length = 0;
    const wchar_t* buffer = rawBuffer != nullptr ? rawBuffer(text, &length) : nullptr;
    return buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
}

// Counts references; the test holds the first one.
template <typename Interface>
class Counted : public Interface {
  public:
    // AddRef and Release only count and nothing is freed at zero, because every fake lives on the
    // test's stack. The count starts at 1 for the test's own reference, so a count of 1 after a
    // call means every reference the code took was given back.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
    ULONG References() const { return references_; }

  protected:
    std::atomic<ULONG> references_{1};
};

// An operation that reports Started for a number of polls, then its final status.
template <typename Result>
class FakeOperation final : public Counted<IAsyncOperation<Result>>, public IAsyncInfo {
  public:
    // pendingPolls is how many get_Status calls answer Started before the final status is
    // reported.
    FakeOperation(Result result, AsyncStatus final, int pendingPolls, HRESULT error = S_OK)
        : result_(result), final_(final), pending_(pendingPolls), error_(error) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // Only IAsyncInfo and IUnknown are answered, each with a reference added that the code
        // under test must release.
        if (iid == kIidAsyncInfo) {
            *object = static_cast<IAsyncInfo*>(this);
        } else if (iid == IID_IUnknown) {
            *object = static_cast<IAsyncOperation<Result>*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        this->AddRef();
        return S_OK;
    }
    // Restating AddRef and Release makes both bases, the operation and IAsyncInfo, share the one
    // counter kept in Counted.
    ULONG STDMETHODCALLTYPE AddRef() override { return Counted<IAsyncOperation<Result>>::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        return Counted<IAsyncOperation<Result>>::Release();
    }
    HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE put_Completed(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Completed(IUnknown**) override { return E_NOTIMPL; }
    // Results are given only for Completed. For a pointer result a reference is added before it is
    // handed out, so the caller must release the task it receives.
    HRESULT STDMETHODCALLTYPE GetResults(Result* results) override {
        if (final_ != AsyncStatus::Completed) {
            return E_UNEXPECTED;
        }
        if constexpr (std::is_pointer_v<Result>) {
            result_->AddRef();
        }
        *results = result_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override {
        *id = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Status(AsyncStatus* status) override {
        ++polls_;
        *status = pending_-- > 0 ? AsyncStatus::Started : final_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* code) override {
        *code = error_;
        return S_OK;
    }
    // Cancel only records the call, so a test can see that a timed-out wait cancelled the
    // operation.
    HRESULT STDMETHODCALLTYPE Cancel() override {
        cancelled_ = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

    int Polls() const { return polls_; }
    bool Cancelled() const { return cancelled_; }

  private:
    Result result_;
    AsyncStatus final_;
    int pending_;
    HRESULT error_;
    int polls_ = 0;
    bool cancelled_ = false;
};

class FakeTask final : public Counted<IStartupTask> {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE
    RequestEnableAsync(IAsyncStartupTaskStateOperation** operation) override {
        // A reference is added before the member operation is handed out, so RequestEnable must
        // release it to bring the count back to 1.
        enableOperation.AddRef();
        *operation = &enableOperation;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Disable() override {
        ++disables;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_State(std::int32_t* value) override {
        *value = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_TaskId(HSTRING*) override { return E_NOTIMPL; }

    std::int32_t state = 0;
    int disables = 0;
    // Enable finishes with state value 2 after two Started polls, which gives three polls in all
    // and maps to Enabled.
    FakeOperation<std::int32_t> enableOperation{2, AsyncStatus::Completed, 2};
};

class FakeStatics final : public Counted<IStartupTaskStatics> {
  public:
    explicit FakeStatics(FakeOperation<IStartupTask*>& fetch) : fetch_(fetch) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetForCurrentPackageAsync(IInspectable**) override {
        return E_NOTIMPL;
    }
    // Each requested id is recorded even when the call fails. A set fetchError is returned before
    // any operation is handed out or referenced.
    HRESULT STDMETHODCALLTYPE GetAsync(HSTRING taskId,
                                       IAsyncStartupTaskOperation** operation) override {
        ids.push_back(ReadHString(taskId));
        if (FAILED(fetchError)) {
            return fetchError;
        }
        fetch_.AddRef();
        *operation = &fetch_;
        return S_OK;
    }

    std::vector<std::wstring> ids;
    HRESULT fetchError = S_OK;

  private:
    FakeOperation<IStartupTask*>& fetch_;
};

constexpr DWORD kTimeout = 5'000;

TEST(StartupTaskWinRtTest, StateIsReadAfterTheFetchCompletesAndReferencesAreGivenBack) {
    struct Case {
        std::int32_t value;
        StartupTaskState expected;
    };
    // Values 0 to 4 map one to one onto the states, and any other value, such as 9, reads as
    // Disabled.
    const Case cases[] = {
        {0, StartupTaskState::Disabled},        {1, StartupTaskState::DisabledByUser},
        {2, StartupTaskState::Enabled},         {3, StartupTaskState::DisabledByPolicy},
        {4, StartupTaskState::EnabledByPolicy}, {9, StartupTaskState::Disabled},
    };
    for (const auto& c : cases) {
        FakeTask task;
        task.state = c.value;
        FakeOperation<IStartupTask*> fetch(&task, AsyncStatus::Completed, 3);
        FakeStatics statics(fetch);
        EXPECT_EQ(ReadState(statics, u"VarluneStartup", kTimeout), c.expected);
        EXPECT_EQ(statics.ids, std::vector<std::wstring>{L"VarluneStartup"});
        EXPECT_EQ(fetch.Polls(), 4);
        // Both counts back at 1 mean ReadState released the task it got from GetResults and also
        // the fetch operation.
        EXPECT_EQ(task.References(), 1u);
        EXPECT_EQ(fetch.References(), 1u);
    }
}

TEST(StartupTaskWinRtTest, EnableWaitsForTheRequestAndDisableCallsTheTask) {
    FakeTask task;
    // With zero pending polls the fetch completes on its first poll.
    FakeOperation<IStartupTask*> fetch(&task, AsyncStatus::Completed, 0);
    FakeStatics statics(fetch);
    EXPECT_EQ(RequestEnable(statics, u"VarluneStartup", kTimeout), StartupTaskState::Enabled);
    EXPECT_EQ(task.enableOperation.Polls(), 3);
    Disable(statics, u"VarluneStartup", kTimeout);
    EXPECT_EQ(task.disables, 1);
    EXPECT_EQ(task.References(), 1u);
    EXPECT_EQ(task.enableOperation.References(), 1u);
    EXPECT_EQ(fetch.References(), 1u);
}

TEST(StartupTaskWinRtTest, FailuresAreThrownWithTheirCode) {
    struct Case {
        const char* name;
        HRESULT fetchCall;
        AsyncStatus final;
        HRESULT asyncError;
        DWORD timeout;
        HRESULT expected;
        bool cancelled;
    };
    // A refused GetAsync passes its own code on. An Error status passes the operation's error
    // code, or E_FAIL when that code is S_OK. Canceled gives ERROR_CANCELLED. An operation still
    // Started after the 50 ms timeout gives ERROR_TIMEOUT and is the only case that calls Cancel.
    const Case cases[] = {
        {"fetch refused", E_ACCESSDENIED, AsyncStatus::Completed, S_OK, kTimeout, E_ACCESSDENIED,
         false},
        {"fetch failed", S_OK, AsyncStatus::Error, E_INVALIDARG, kTimeout, E_INVALIDARG, false},
        {"failed without a code", S_OK, AsyncStatus::Error, S_OK, kTimeout, E_FAIL, false},
        {"cancelled", S_OK, AsyncStatus::Canceled, S_OK, kTimeout,
         HRESULT_FROM_WIN32(ERROR_CANCELLED), false},
        {"never answers", S_OK, AsyncStatus::Started, S_OK, 50, HRESULT_FROM_WIN32(ERROR_TIMEOUT),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTask task;
        FakeOperation<IStartupTask*> fetch(&task, c.final, 1, c.asyncError);
        FakeStatics statics(fetch);
        statics.fetchError = c.fetchCall;
        try {
            ReadState(statics, u"VarluneStartup", c.timeout);
            ADD_FAILURE() << "no error";
        } catch (const StartupTaskError& error) {
            EXPECT_EQ(error.HResult(), c.expected) << error.what();
        }
        EXPECT_EQ(fetch.Cancelled(), c.cancelled);
        // Even on every failure path, the references taken on the fetch and the task must all be
        // given back.
        EXPECT_EQ(fetch.References(), 1u);
        EXPECT_EQ(task.References(), 1u);
    }
}

}  // namespace
}  // namespace varlune::shell::winrt
