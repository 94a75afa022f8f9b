/*
 * Checks how the first snapshot of a ForegroundMonitor sets the compatibility mode, suspend reason
 * and secure-input flag for the process in front. Each case scripts the foreground process through
 * FakeWin32Api, an optional per-process rule in FakeTypingHost and the answer to the module-list
 * query, then constructs a monitor and reads Current(). The cases show the precedence: anti-cheat
 * and remote-access processes are disabled even under forceOn, a user rule or a recognised engine
 * library decides next, and an unreadable process is disabled as an unknown foreground.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/windows/ForegroundMonitor.h"
#include "tests/engine/windows/ForegroundTestSupport.h"
#include "tests/engine/windows/fakes/FakeTypingHost.h"
#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune {
namespace {

using testing::FakeTypingHost;
using testing::FakeWin32Api;
using testing::ForegroundInfoAnswer;
using testing::ReadableProcess;
using testing::UnreadableProcess;
using Mode = CompatibilityMode;
using Reason = CompatibilitySuspendReason;

TEST(CompatibilityRulesTest, DecisionForTheApplicationInFront) {
    struct Case {
        const char* what;
        ForegroundInfoAnswer foreground;
        std::optional<std::u16string> rule;
        testing::ModuleNamesAnswer modules;  // ok false: the modules cannot be read
        Mode mode;
        Reason reason;
        bool secure;
        bool probed;  // the password-field probe ran
    };
    const testing::ModuleNamesAnswer unity{true, {u"ntdll.dll", u"UnityPlayer.dll"}};
    const testing::ModuleNamesAnswer unreadable{};
    // An anti-cheat match can come from part of a name or from the full path, as the two
    // Discovery.exe cases show. Name checks ignore case, while rules compare exactly, so ForceOff
    // has no effect. The engine library must match its name exactly, and a module list with ok
    // false counts as no engine even when names come with it.
    const std::vector<Case> cases = {
        {"anti-cheat name, even with forceOn", ReadableProcess(u"VALORANT.exe", 7), u"forceOn",
         unreadable, Mode::Disabled, Reason::AntiCheat, false, false},
        {"anti-cheat fragment", ReadableProcess(u"r5apex_dx12.exe", 7), std::nullopt, unreadable,
         Mode::Disabled, Reason::AntiCheat, false, false},
        {"anti-cheat executable under its folder",
         ReadableProcess(u"Discovery.exe", 7, u"C:\\Games\\Embark\\Discovery.exe"), std::nullopt,
         unreadable, Mode::Disabled, Reason::AntiCheat, false, false},
        {"the same executable elsewhere",
         ReadableProcess(u"Discovery.exe", 7, u"C:\\Games\\Other\\Discovery.exe"), std::nullopt,
         unreadable, Mode::Native, Reason::None, false, true},
        {"remote client, even with forceOn", ReadableProcess(u"mstsc.exe", 7), u"forceOn",
         unreadable, Mode::Disabled, Reason::RemoteAccess, false, false},
        {"virtual-machine client in capitals", ReadableProcess(u"VIRTUALBOXVM.EXE", 7),
         std::nullopt, unreadable, Mode::Disabled, Reason::RemoteAccess, false, false},
        {"game-engine library, no rule", ReadableProcess(u"game.exe", 7), std::nullopt, unity,
         Mode::Combo, Reason::None, false, true},
        {"game-engine library, forceOff", ReadableProcess(u"game.exe", 7), u"forceOff", unity,
         Mode::Disabled, Reason::UserOverride, false, true},
        {"forceOn without a game engine", ReadableProcess(u"editor.exe", 7), u"forceOn", unreadable,
         Mode::Combo, Reason::None, false, true},
        {"rules compare exactly", ReadableProcess(u"editor.exe", 7), u"ForceOff",
         testing::ModuleNamesAnswer{true, {u"kernel32.dll"}}, Mode::Native, Reason::None, false,
         true},
        {"a library that only looks like one", ReadableProcess(u"game.exe", 7), std::nullopt,
         testing::ModuleNamesAnswer{true, {u"unityplayer64.dll"}}, Mode::Native, Reason::None,
         false, true},
        {"modules unreadable", ReadableProcess(u"game.exe", 7), std::nullopt,
         testing::ModuleNamesAnswer{false, {u"UnityPlayer.dll"}}, Mode::Native, Reason::None, false,
         true},
        {"unreadable process with an id", UnreadableProcess(7), std::nullopt, unreadable,
         Mode::Disabled, Reason::UnknownForeground, true, false},
        {"no foreground at all", UnreadableProcess(0, 0), std::nullopt, unreadable, Mode::Native,
         Reason::None, true, false},
    };
    // Each case gets fresh fakes, so probe call counts do not carry over from one case to the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWin32Api api;
        FakeTypingHost host;
        testing::ShowWindow(api, 0x100, c.foreground);
        // Rules are keyed by process name. An unreadable process has no name, so no rule is stored
        // for it.
        if (c.rule && c.foreground.info.ProcessName) {
            host.overrides[*c.foreground.info.ProcessName] = *c.rule;
        }
        api.tryGetModuleNames.Always(c.modules);
        ForegroundMonitor monitor(api, host);

        const auto snapshot = monitor.Current();
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(snapshot->Mode, c.mode);
        EXPECT_EQ(snapshot->SuspendReason, c.reason);
        EXPECT_EQ(snapshot->SecureInput, c.secure);
        // The probe count shows whether the monitor asked about a password field. It is not asked
        // for anti-cheat, remote-access or unreadable foregrounds, and in the two unreadable cases
        // SecureInput is still true.
        EXPECT_EQ(api.isSecureInputFocused.CallCount(), c.probed ? 1u : 0u);
    }
}

TEST(CompatibilityRulesTest, ProbeAnswerIsTheSecureInputFlag) {
    FakeWin32Api api;
    testing::ShowWindow(api, 0x100, ReadableProcess(u"browser.exe", 7));
    api.isSecureInputFocused.Always(true);
    // The monitor is built without a typing host here, so no rule or report is involved.
    ForegroundMonitor monitor(api);
    EXPECT_TRUE(monitor.Current()->SecureInput);
    // The probe receives the foreground window's handle.
    EXPECT_EQ(std::get<0>(api.isSecureInputFocused.LastCall()), WindowHandle{0x100});
}

}  // namespace
}  // namespace varlune
