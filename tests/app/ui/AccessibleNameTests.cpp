// Accessible names under Wine: the calls made on the property services (through a recording
// stand-in), the events raised after them, and what the system's own service answers.
#include <gtest/gtest.h>

// Defines the published identifiers in this file, to compare against.
#include <initguid.h>
// After <initguid.h>.
#include <oleacc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/ui/AccessibleName.h"

namespace varlune::ui {
namespace {

// Creates a hidden popup of the built-in STATIC class with no parent. The tests compare its handle
// with what the property writes and the events report.
HWND MakeWindow() {
    return ::CreateWindowExW(0, L"STATIC", L"Accessible test", WS_POPUP, 0, 0, 50, 20, nullptr,
                             nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

// One recorded call to the property service, kept as plain values so a whole sequence can be
// compared with ==. String writes leave type VT_EMPTY and number 0, and numeric writes leave the
// text empty, so a record of one kind never equals a record of the other.
struct Write {
    HWND window;
    DWORD object;
    DWORD child;
    GUID property;
    std::u16string text;  // SetHwndPropStr
    VARTYPE type;         // SetHwndProp
    LONG number;
    friend bool operator==(const Write&, const Write&) = default;
};

// Records every property write; answers the configured result.
class RecordingService final : public IAccPropServices {
  public:
    // HRESULT returned by both recorded setters. Tests change it to make every write answer the
    // same way.
    HRESULT answer = S_OK;
    std::vector<Write> writes;
    // AddRef calls minus Release calls. The object lives in the fixture and Release never frees
    // it, so a nonzero value after an operation shows a reference that was taken and not given
    // back.
    int references = 0;

    // Refuses every interface, IUnknown included, so the code under test can only use the pointer
    // it was handed.
    HRESULT WINAPI QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return static_cast<ULONG>(++references); }
    ULONG WINAPI Release() override { return static_cast<ULONG>(--references); }
    HRESULT WINAPI SetHwndProp(HWND w, DWORD o, DWORD c, MSAAPROPID p, VARIANT v) override {
        // Only the type tag and the 32-bit integer member of the VARIANT are kept, which is enough
        // for the VT_I4 values the tests write.
        writes.push_back({w, o, c, p, {}, v.vt, v.lVal});
        return answer;
    }
    HRESULT WINAPI SetHwndPropStr(HWND w, DWORD o, DWORD c, MSAAPROPID p, LPCWSTR s) override {
        // The text is copied into the record because the pointer is only valid during the call.
        // The cast relies on wchar_t being 16 bits on Windows.
        writes.push_back({w, o, c, p, reinterpret_cast<const char16_t*>(s), VT_EMPTY, 0});
        return answer;
    }
    // Every method other than the two recorded setters answers E_NOTIMPL and records nothing.
    HRESULT WINAPI SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                 AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                     AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHwndProps(HWND, DWORD, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT WINAPI SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int, IAccPropServer*,
                                      AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT WINAPI DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*, DWORD*) override {
        return E_NOTIMPL;
    }
};

// The accessibility events this process raises, delivered through its message queue.
std::vector<std::pair<DWORD, HWND>> gEvents;
// A free function because a WinEvent hook carries no context pointer. It appends to the global
// list, which SetUp and each test case clear.
void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
    gEvents.emplace_back(event, window);
}

class AccessibleNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The window is created before the hook is set and the list is cleared afterwards, so each
        // test starts with no recorded events.
        window_ = MakeWindow();
        ASSERT_NE(window_, nullptr);
        // Hooks the range from state change to name change, for events raised by this process.
        // Out-of-context delivery queues them to this thread, which is why Events pumps messages
        // before reading the list.
        hook_ = ::SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                  &RecordEvent, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        gEvents.clear();
    }
    void TearDown() override {
        // Replaces the recorder source. Its lambda captures this fixture and would otherwise point
        // at a destroyed recorder in later tests.
        AccessibleName::SetServiceSource({});
        if (hook_ != nullptr) {
            ::UnhookWinEvent(hook_);
        }
        ::DestroyWindow(window_);
        ::CoUninitialize();
    }
    // Routes every service request to the member recorder. Each request counts one creation and
    // takes one reference that the operation must release.
    void UseRecorder() {
        AccessibleName::SetServiceSource([this](IAccPropServices** out) {
            ++created_;
            recorder_.AddRef();
            *out = &recorder_;
            return S_OK;
        });
    }
    // Dispatches every pending message so the queued hook callbacks run. It then keeps, in order,
    // only the events for this test's window and drops those from the process's other windows.
    std::vector<DWORD> Events() {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
        std::vector<DWORD> events;
        for (const auto& [event, window] : gEvents) {
            if (window == window_) {
                events.push_back(event);
            }
        }
        return events;
    }

    HWND window_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
    RecordingService recorder_;
    int created_ = 0;
};

// OBJID_CLIENT is a negative LONG. The cast gives the DWORD form used by the setters and by Write,
// so expected and recorded values compare equal.
constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

// Each case runs one operation against a cleared record and event list. It then checks the exact
// writes in order, the events raised for the window, and that every reference was released.
TEST_F(AccessibleNameTest, EachOperationWritesItsPropertyOnTheClientObject) {
    UseRecorder();
    struct Case {
        const char* name;
        std::function<bool(HWND)> call;
        std::vector<Write> expected;
        std::vector<DWORD> events;
    };
    // The window fields are left null here and set to the fixture window in the loop. The role and
    // state numbers are compared exactly as written.
    const std::vector<Case> cases = {
        {"name of the window",
         [](HWND w) { return AccessibleName::SetName(w, u"Clavier\u00A0visuel"); },
         {{nullptr, kClient, 0, PROPID_ACC_NAME, u"Clavier\u00A0visuel", VT_EMPTY, 0}},
         {}},
        {"name of a child",
         [](HWND w) { return AccessibleName::SetName(w, u"Touche", 7); },
         {{nullptr, kClient, 7, PROPID_ACC_NAME, u"Touche", VT_EMPTY, 0}},
         {}},
        {"description",
         [](HWND w) { return AccessibleName::SetDescription(w, u"Aide"); },
         {{nullptr, kClient, 0, PROPID_ACC_DESCRIPTION, u"Aide", VT_EMPTY, 0}},
         {}},
        {"name with its event",
         [](HWND w) { return AccessibleName::SetNameAndNotify(w, u"3 résultats"); },
         {{nullptr, kClient, 0, PROPID_ACC_NAME, u"3 résultats", VT_EMPTY, 0}},
         {EVENT_OBJECT_NAMECHANGE}},
        {"role",
         [](HWND w) { return AccessibleName::SetRole(w, AccessibleName::kRoleGraphic); },
         {{nullptr, kClient, 0, PROPID_ACC_ROLE, {}, VT_I4, 40}},
         {}},
        {"checked, focused box with its event",
         [](HWND w) { return AccessibleName::SetCheckButton(w, true, true, true); },
         {{nullptr, kClient, 0, PROPID_ACC_ROLE, {}, VT_I4, 44},
          {nullptr, kClient, 0, PROPID_ACC_STATE, {}, VT_I4, 0x100014}},
         {EVENT_OBJECT_STATECHANGE}},
        {"unchecked box, no event",
         [](HWND w) { return AccessibleName::SetCheckButton(w, false, false, false); },
         {{nullptr, kClient, 0, PROPID_ACC_ROLE, {}, VT_I4, 44},
          {nullptr, kClient, 0, PROPID_ACC_STATE, {}, VT_I4, 0x100000}},
         {}},
    };
    // Seven cases that write 1, 1, 1, 1, 1, 2 and 2 properties give the 9 creations checked after
    // the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.writes.clear();
        gEvents.clear();
        EXPECT_TRUE(c.call(window_));
        std::vector<Write> expected = c.expected;
        for (Write& w : expected) {
            w.window = window_;
        }
        EXPECT_EQ(recorder_.writes, expected);
        EXPECT_EQ(Events(), c.events);
        EXPECT_EQ(recorder_.references, 0) << "the service is released";
    }
    // One service object per property write.
    EXPECT_EQ(created_, 9);
}

// Each case sets the recorder's answer. It then checks that the operation returns false, that
// writes and creations are equal in number, that no event is raised and that no reference is left.
TEST_F(AccessibleNameTest, FailuresGiveFalseWithoutEventsAndReleaseTheService) {
    UseRecorder();
    struct Case {
        const char* name;
        HRESULT answer;
        std::function<bool(HWND)> call;
        int writes;
    };
    // An empty name or a null window is refused before any service is made, so no write happens.
    // S_FALSE counts as failure like the error codes. In the check-box case the role write is
    // refused, so the state is never written and only 1 write is recorded.
    const std::vector<Case> cases = {
        {"empty name: no service made", S_OK,
         [](HWND w) { return AccessibleName::SetName(w, u""); }, 0},
        {"null window", S_OK, [](HWND) { return AccessibleName::SetName(nullptr, u"x"); }, 0},
        {"null window, role", S_OK, [](HWND) { return AccessibleName::SetRole(nullptr, 40); }, 0},
        {"S_FALSE is no success", S_FALSE,
         [](HWND w) { return AccessibleName::SetNameAndNotify(w, u"x"); }, 1},
        {"refused role: the state is not written", E_FAIL,
         [](HWND w) { return AccessibleName::SetCheckButton(w, true, false, true); }, 1},
        {"refused description", E_NOTIMPL,
         [](HWND w) { return AccessibleName::SetDescription(w, u"x"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_.writes.clear();
        recorder_.answer = c.answer;
        gEvents.clear();
        // Reset per case because the check compares creations with this case's writes alone.
        created_ = 0;
        EXPECT_FALSE(c.call(window_));
        EXPECT_EQ(static_cast<int>(recorder_.writes.size()), c.writes);
        EXPECT_EQ(created_, c.writes);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(recorder_.references, 0);
    }
}

// No recorder is used here. The source fails by returning an error, by succeeding with a null
// object, or by throwing. In each case both operations return false, the exception does not escape
// the test, and no event is raised.
TEST_F(AccessibleNameTest, AServiceThatCannotBeMadeGivesFalse) {
    struct Case {
        const char* name;
        AccessibleName::ServiceSource source;
    };
    const Case cases[] = {
        {"class not registered", [](IAccPropServices**) { return REGDB_E_CLASSNOTREG; }},
        {"success without an object",
         [](IAccPropServices** out) {
             *out = nullptr;
             return S_OK;
         }},
        {"a source that throws",
         [](IAccPropServices**) -> HRESULT { throw std::runtime_error("marshalling"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessibleName::SetServiceSource(c.source);
        EXPECT_FALSE(AccessibleName::SetName(window_, u"x"));
        EXPECT_FALSE(AccessibleName::SetCheckButton(window_, true, true, true));
        EXPECT_TRUE(Events().empty());
    }
}

// Records what the system's own service answers here; the operations report exactly that.
TEST_F(AccessibleNameTest, TheSystemServiceAnswersAreReportedAsTheyAre) {
    // Creates the system's own service directly and makes the same calls the operations make, to
    // learn what this environment answers.
    IAccPropServices* raw = nullptr;
    const HRESULT created = AccessibleName::CreateSystemService(&raw);
    // E_ABORT marks a call that was never made. It is not S_OK, so if creation fails the
    // operations below are expected to fail as well.
    HRESULT name = E_ABORT;
    HRESULT role = E_ABORT;
    if (SUCCEEDED(created) && raw != nullptr) {
        name = raw->SetHwndPropStr(window_, kClient, CHILDID_SELF, PROPID_ACC_NAME, L"Nom");
        VARIANT value{};
        value.vt = VT_I4;
        value.lVal = 44;
        role = raw->SetHwndProp(window_, kClient, CHILDID_SELF, PROPID_ACC_ROLE, value);
        raw->Release();
    }
    // Printed and recorded as test properties so the answers appear in the output whether or not
    // the checks pass.
    std::printf("CoCreateInstance(CLSID_AccPropServices) = 0x%08lX, object %s\n",
                static_cast<unsigned long>(created), raw != nullptr ? "given" : "none");
    std::printf(
        "SetHwndPropStr(PROPID_ACC_NAME) = 0x%08lX, SetHwndProp(PROPID_ACC_ROLE) = "
        "0x%08lX\n",
        static_cast<unsigned long>(name), static_cast<unsigned long>(role));
    RecordProperty("CoCreateInstance", std::to_string(created));
    RecordProperty("SetHwndPropStr", std::to_string(name));
    RecordProperty("SetHwndProp", std::to_string(role));

    // Each operation must report success exactly when the system answered S_OK. Only
    // SetNameAndNotify raises an event, so at most one name change is expected.
    EXPECT_EQ(AccessibleName::SetName(window_, u"Nom"), name == S_OK);
    EXPECT_EQ(AccessibleName::SetRole(window_, 44), role == S_OK);
    EXPECT_EQ(AccessibleName::SetNameAndNotify(window_, u"Nom"), name == S_OK);
    const std::vector<DWORD> events = Events();
    if (name == S_OK) {
        EXPECT_EQ(events, std::vector<DWORD>{EVENT_OBJECT_NAMECHANGE});
    } else {
        EXPECT_TRUE(events.empty());
    }
}

}  // namespace
}  // namespace varlune::ui
