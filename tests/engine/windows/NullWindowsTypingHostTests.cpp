/*
 * Pins the answers of NullWindowsTypingHost, one instance shared by every caller: each setting
 * query returns a fixed default and reporting an exception never throws. For logging, a process
 * name is passed through as given, and only a missing one is replaced.
 */
#include "engine/windows/NullWindowsTypingHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace varlune {
namespace {

TEST(NullWindowsTypingHostTest, AnswersWithDefaults) {
    NullWindowsTypingHost& host = NullWindowsTypingHost::Instance();
    EXPECT_EQ(&host, &NullWindowsTypingHost::Instance());
    EXPECT_EQ(host.ShortcutCharacterSearchVk(), 0u);
    EXPECT_EQ(host.ShortcutVirtualKeyboardVk(), 0u);
    EXPECT_EQ(host.ShortcutCharacterSearchModifiers(), 3);
    EXPECT_EQ(host.ShortcutVirtualKeyboardModifiers(), 3);
    EXPECT_FALSE(host.CompatibilityDebugLog());
    EXPECT_FALSE(host.GetCompatibilityOverride(u"game.exe").has_value());
    EXPECT_NO_THROW(host.ReportException("KeyboardHook.HookCallback",
                                         std::make_exception_ptr(std::runtime_error("x"))));
}

TEST(NullWindowsTypingHostTest, ProcessNameForLogKeepsEmptyNamesAndNamesTheMissingOne) {
    const NullWindowsTypingHost& host = NullWindowsTypingHost::Instance();
    EXPECT_EQ(host.GetProcessNameForLog(u"notepad.exe"), u"notepad.exe");
    // An empty name stays empty; only std::nullopt counts as missing.
    EXPECT_EQ(host.GetProcessNameForLog(u""), u"");
    EXPECT_EQ(host.GetProcessNameForLog(std::nullopt), u"unknown");
}

}  // namespace
}  // namespace varlune
