// The toast activator and the toasts under Wine, which has no package identity and no toast
// runtime: the class factory's answers, a click's arguments reaching the handlers, the class
// object registered and revoked, a click through COM from another thread, and a toast that
// cannot be shown reported as false and logged, never as shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/ToastActivation.h"
#include "app/shell/ToastInterfaces.h"
#include "app/shell/ToastXml.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using win32::ComPtr;

// Handlers are never removed: the one the tests add records into this for the process's life.
struct Received {
    std::mutex lock;
    std::vector<std::u16string> arguments;
    std::vector<DWORD> threads;
};

Received& Clicks() {
    static Received* received = [] {
        auto* r = new Received();
        ToastActivation::AddActivatedHandler([r](std::u16string_view arguments) {
            const std::lock_guard guard(r->lock);
            r->arguments.emplace_back(arguments);
            r->threads.push_back(::GetCurrentThreadId());
        });
        return r;
    }();
    return *received;
}

std::vector<std::u16string> TakeClicks() {
    Received& r = Clicks();
    const std::lock_guard guard(r.lock);
    r.threads.clear();
    return std::exchange(r.arguments, {});
}

DWORD LastClickThread() {
    Received& r = Clicks();
    const std::lock_guard guard(r.lock);
    return r.threads.empty() ? 0 : r.threads.back();
}

class ToastActivationWin32 : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        TakeClicks();
    }
    void TearDown() override {
        ToastActivation::Unregister();
        ::CoUninitialize();
    }

    testing::ProcessLogCapture log;
};

TEST_F(ToastActivationWin32, FactoryAnswers) {
    ComPtr<IClassFactory> factory(ToastActivation::NewActivatorFactory());
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);

    struct Case {
        bool withOuter;
        IID iid;
        HRESULT expected;
    };
    const Case cases[] = {
        {true, toast::kIidNotificationActivationCallback, CLASS_E_NOAGGREGATION},
        {false, toast::kIidNotificationActivationCallback, S_OK},
        {false, IID_IUnknown, S_OK},
        {false, IID_IClassFactory, E_NOINTERFACE},
        {false, toast::kIidXmlDocument, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        void* object = reinterpret_cast<void*>(0x1);  // cleared on every answer
        IUnknown* outer = c.withOuter ? static_cast<IUnknown*>(factory.Get()) : nullptr;
        EXPECT_EQ(factory->CreateInstance(outer, c.iid, &object), c.expected);
        if (c.expected == S_OK) {
            ASSERT_NE(object, nullptr);
            static_cast<IUnknown*>(object)->Release();
        } else {
            EXPECT_EQ(object, nullptr);
        }
    }
}

TEST_F(ToastActivationWin32, ActivateHandsTheArgumentsToEveryHandler) {
    ComPtr<IClassFactory> factory(ToastActivation::NewActivatorFactory());
    ComPtr<toast::INotificationActivationCallback> activator;
    ASSERT_EQ(factory->CreateInstance(nullptr, toast::kIidNotificationActivationCallback,
                                      reinterpret_cast<void**>(activator.Put())),
              S_OK);
    const toast::NotificationUserInputData input{L"key", L"value"};
    EXPECT_EQ(activator->Activate(L"Varlune", L"action=review&target=feedback", &input, 1), S_OK);
    EXPECT_EQ(activator->Activate(L"Varlune", nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(activator->Activate(nullptr, L"action=autostart", nullptr, 0), S_OK);
    EXPECT_EQ(TakeClicks(), (std::vector<std::u16string>{u"action=review&target=feedback", u"",
                                                         u"action=autostart"}));
}

TEST_F(ToastActivationWin32, RegisteredOnceAndRevoked) {
    const bool registered = ToastActivation::Register();
    std::printf("CoRegisterClassObject under this system: %s\n",
                registered ? "registered" : "refused");
    EXPECT_EQ(ToastActivation::IsRegistered(), registered);
    if (registered) {
        EXPECT_TRUE(ToastActivation::Register());
        EXPECT_FALSE(log.Has("ToastActivatorRegisterFailed"));
    } else {
        EXPECT_TRUE(log.Has("ToastActivatorRegisterFailed: hr=0x")) << log.Text();
    }
    ToastActivation::Unregister();
    EXPECT_FALSE(ToastActivation::IsRegistered());
    ToastActivation::Unregister();  // twice: nothing
    // Registered again after the revoke.
    EXPECT_EQ(ToastActivation::Register(), registered);
}

// The way Windows delivers a click: a COM call on a thread of its own.
TEST_F(ToastActivationWin32, AClickThroughComArrivesOnTheCallersThread) {
    if (!ToastActivation::Register()) {
        GTEST_SKIP() << "the class object cannot be registered here";
    }
    HRESULT created = E_FAIL;
    HRESULT activated = E_FAIL;
    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(done, nullptr);
    std::thread click([&] {
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ComPtr<toast::INotificationActivationCallback> activator;
        created = ::CoCreateInstance(kToastActivatorClsid, nullptr, CLSCTX_LOCAL_SERVER,
                                     toast::kIidNotificationActivationCallback,
                                     reinterpret_cast<void**>(activator.Put()));
        if (SUCCEEDED(created) && activator) {
            activated = activator->Activate(L"Varlune", L"action=review&target=store", nullptr, 0);
        }
        activator.Reset();
        ::CoUninitialize();
        ::SetEvent(done);
    });
    // The class object lives in this single-threaded apartment: calls into it arrive as
    // messages, so this thread pumps while it waits, as the tray's message loop does.
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    bool finished = false;
    while (!finished && ::GetTickCount64() < deadline) {
        const DWORD left = static_cast<DWORD>(deadline - ::GetTickCount64());
        if (::MsgWaitForMultipleObjects(1, &done, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0) {
            finished = true;
        }
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }
    ASSERT_TRUE(finished) << "the COM call never completed";
    click.join();
    ::CloseHandle(done);
    std::printf("CoCreateInstance of the registered activator: %s\n",
                Utf16ToUtf8(HResultLogText(static_cast<std::uint32_t>(created))).c_str());
    if (FAILED(created)) {
        EXPECT_TRUE(TakeClicks().empty());
        GTEST_SKIP() << "this system does not activate a local server of the same process";
    }
    EXPECT_EQ(activated, S_OK);
    const DWORD lastThread = LastClickThread();
    EXPECT_EQ(TakeClicks(), std::vector<std::u16string>{u"action=review&target=store"});
    std::printf("the click ran on the %s thread\n",
                lastThread == ::GetCurrentThreadId() ? "registering" : "calling");
}

TEST_F(ToastActivationWin32, AToastThatCannotBeShownIsFalseAndLogged) {
    // Wine has no toast runtime and this process has no package identity: every system's
    // answer here is a failure, which must never read as shown.
    EXPECT_FALSE(ToastActivation::TryShowToast(u"Launch <Varlune> & more?", u"Line one\nLine two",
                                               u"Turn on", toast_argument::AutoStart));
    const std::string text = log.Text();
    std::printf("logged: %s", text.c_str());
    EXPECT_NE(text.find("ToastActivation.TryShowToast"), std::string::npos) << text;
    EXPECT_NE(text.find("hr=0x"), std::string::npos) << text;
}

}  // namespace
}  // namespace varlune::shell
