// The password-field test over a scripted Windows: the focused control, the UI Automation
// answer, and the focused control alone where UI Automation cannot be created.
#include "engine/windows/SecureInputFocus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/windows/fakes/FakeSecureInputSystem.h"

namespace varlune {
namespace {

using testing::FakeSecureInputSystem;
using Answer = AutomationAnswer;

// Three arbitrary distinct handles: the window asked about, its focused control, and a different
// window that can be in front instead.
constexpr WindowHandle kFront = 0x500;
constexpr WindowHandle kFocus = 0x510;
constexpr WindowHandle kOther = 0x600;
// The password bit the focus check looks for in the control's style.
constexpr std::uint32_t kPassword = SecureInputFocus::kEditPasswordStyle;
// Extra style bits set alongside the password bit, so the cases show that only the password bit
// changes the answer.
constexpr std::uint32_t kVisibleChild = 0x50000000;

struct Case {
    const char* name;
    // What askAutomation returns whenever it is called.
    Answer automation;
    std::optional<WindowHandle> focus;  // none: GetGUIThreadInfo fails
    std::uint32_t style;
    // The reported class name and the real class name are scripted separately; nullopt makes
    // either one unreadable.
    std::optional<std::u16string> className;
    std::optional<std::u16string> realClassName;
    bool secure;
    // Whether UI Automation must be asked exactly once; false means it must not be called at all.
    bool asksAutomation;
};

class SecureInputFocusTest : public ::testing::TestWithParam<Case> {};

TEST_P(SecureInputFocusTest, Answers) {
    const Case& c = GetParam();
    FakeSecureInputSystem system;
    // With kFront in front, the check for a window that is not in front passes in every table
    // case.
    system.foregroundWindow.Always(kFront);
    system.windowThreadId.Always(12);
    system.focusedWindow.Always(c.focus);
    system.windowStyle.Always(c.style);
    system.className.Always(c.className);
    system.realClassName.Always(c.realClassName);
    system.askAutomation.Always(c.automation);

    EXPECT_EQ(SecureInputFocus::IsSecureInputFocused(system, kFront), c.secure);
    // The call count shows which cases are settled from the focused control alone, before UI
    // Automation is asked.
    EXPECT_EQ(system.askAutomation.CallCount(), c.asksAutomation ? 1u : 0u);
}

// Traced from the table: a password-styled "EDIT", whose class differs from "Edit" only in case,
// is secure without a question, while the superclassed "TLoginBox" still asks. A password
// RichEdit, or a password style with an unreadable class, is secure even though UI Automation
// would have said no. No focus window and unreadable thread info answer secure without asking.
INSTANTIATE_TEST_SUITE_P(
    Table, SecureInputFocusTest,
    ::testing::Values(
        // UI Automation cannot be created: the focused control answers alone.
        Case{"no automation, plain edit", Answer::Unavailable, kFocus, kVisibleChild, u"Edit",
             u"Edit", false, true},
        Case{"no automation, password edit", Answer::Unavailable, kFocus, kVisibleChild | kPassword,
             u"EDIT", u"Edit", true, false},
        Case{"no automation, superclassed password edit", Answer::Unavailable, kFocus,
             kVisibleChild | kPassword, u"TLoginBox", u"Edit", true, true},
        Case{"no automation, superclassed plain edit", Answer::Unavailable, kFocus, kVisibleChild,
             u"TLoginBox", u"Edit", false, true},
        Case{"no automation, password style on another control", Answer::Unavailable, kFocus,
             kVisibleChild | kPassword, u"VarluneField", u"VarluneField", false, true},
        Case{"no automation, password style, class unreadable", Answer::Unavailable, kFocus,
             kVisibleChild | kPassword, u"VarluneField", std::nullopt, true, true},
        Case{"no automation, a button has the focus", Answer::Unavailable, kFocus, kVisibleChild,
             u"Button", u"Button", false, true},
        Case{"no automation, no focus window", Answer::Unavailable, WindowHandle{0}, 0, u"Edit",
             u"Edit", true, false},
        Case{"no automation, thread info unreadable", Answer::Unavailable, std::nullopt, 0, u"Edit",
             u"Edit", true, false},
        // UI Automation exists: its answer stands, and a failed or late one is a password field.
        Case{"automation says not a password", Answer::NotPassword, kFocus, kVisibleChild, u"Edit",
             u"Edit", false, true},
        Case{"automation fails or is late", Answer::Password, kFocus, kVisibleChild, u"Edit",
             u"Edit", true, true},
        Case{"automation fails for a browser field", Answer::Password, kFocus, kVisibleChild,
             u"Chrome_RenderWidgetHostHWND", u"Chrome_RenderWidgetHostHWND", true, true},
        Case{"password RichEdit, no question", Answer::NotPassword, kFocus,
             kVisibleChild | kPassword, u"RICHEDIT50W", u"RICHEDIT50W", true, false},
        Case{"password style, class name unreadable", Answer::NotPassword, kFocus,
             kVisibleChild | kPassword, std::nullopt, std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Replaces every character that is not a letter or digit with '_', because gtest accepts
        // only those in parameterised test names.
        std::string name;
        for (const char* p = info.param.name; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

// The answer is secure whether the window is already not in front, or stops being in front while
// UI Automation is being asked.
TEST(SecureInputFocusWindowTest, AWindowNotInFrontIsSecureBeforeAndAfterTheQuestion) {
    for (const bool movesDuringQuestion : {false, true}) {
        FakeSecureInputSystem system;
        system.windowThreadId.Always(12);
        system.focusedWindow.Always(kFocus);
        system.windowStyle.Always(kVisibleChild);
        system.askAutomation.Always(Answer::Unavailable);
        if (movesDuringQuestion) {
            // The first foreground read sees kFront, so the question is asked once; every later
            // read sees kOther, so the answer after the question is still secure.
            system.foregroundWindow.Push(kFront).Always(kOther);
        } else {
            system.foregroundWindow.Always(kOther);
        }
        EXPECT_TRUE(SecureInputFocus::IsSecureInputFocused(system, kFront)) << movesDuringQuestion;
        EXPECT_EQ(system.askAutomation.CallCount(), movesDuringQuestion ? 1u : 0u);
    }
    // An unscripted fake: both window 0 and a thread id of 0 answer secure.
    FakeSecureInputSystem none;
    EXPECT_TRUE(SecureInputFocus::IsSecureInputFocused(none, 0));
    none.windowThreadId.Always(0);
    EXPECT_TRUE(SecureInputFocus::IsSecureInputFocused(none, kFront));
}

TEST(SecureInputFocusWindowTest, OnlyMissingAutomationCountsAsUnavailable) {
    struct Code {
        std::uint32_t result;
        bool missing;
    };
    const std::vector<Code> codes = {
        {0x80040154, true},   // class not registered (Wine)
        {0x80040111, true},   // class not available
        {0x80004002, true},   // no such interface
        {0x800401F8, true},   // server DLL not found
        {0x8007007E, true},   // module not found
        {0x00000000, false},  // created
        {0x00000001, false},  // nothing tried yet
        {0x8007000E, false},  // out of memory: a passing failure
        {0x800401F0, false},  // COM not initialised on the thread
        {0x80070005, false},  // access denied
        {0x80004005, false},  // unspecified
    };
    // Each code goes in as a signed 32-bit value, the way an HRESULT arrives; only the five codes
    // marked true count as UI Automation being missing.
    for (const Code& code : codes) {
        EXPECT_EQ(
            SecureInputFocus::AutomationCannotBeCreated(static_cast<std::int32_t>(code.result)),
            code.missing)
            << std::hex << code.result;
    }
}

}  // namespace
}  // namespace varlune
