/*
 * Tests the tray's pure rules. These cover how a suspension changes for a mode and a pair of
 * reasons, and when SuspensionNoticeRecord announces a suspension or a return. They also cover
 * which notice text a reason gives, how toast arguments become commands, how session-change codes
 * split into away and back, and two log texts. The fixture switches to English for each test and
 * back to French afterwards, because the texts are compared in English.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/shell/TrayApplicationRules.h"
#include "app/shell/TrayApplicationTexts.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"

namespace varlune::shell {
namespace {

using Reason = CompatibilitySuspendReason;
using Mode = CompatibilityMode;

class TrayApplicationRules : public ::testing::Test {
  protected:
    void SetUp() override { ui::AppText::SetLanguage(u"en"); }
    void TearDown() override { ui::AppText::SetLanguage(u"fr"); }
};

TEST_F(TrayApplicationRules, SuspensionChangesByModeAndReason) {
    struct Case {
        Mode mode;
        bool suspended;
        Reason current;
        Reason next;
        SuspensionChange expected;
    };
    // In these cases, Disabled mode with no suspension and a new reason starts one. A different
    // reason during a suspension changes it, and the same reason changes nothing. A next reason of
    // None ends a running suspension in Native and Combo alike.
    const Case cases[] = {
        {Mode::Disabled, false, Reason::None, Reason::AntiCheat, SuspensionChange::Starts},
        {Mode::Disabled, true, Reason::AntiCheat, Reason::RemoteAccess,
         SuspensionChange::ReasonChanges},
        {Mode::Disabled, true, Reason::AntiCheat, Reason::AntiCheat, SuspensionChange::None},
        {Mode::Native, true, Reason::UserOverride, Reason::None, SuspensionChange::Ends},
        // Game mode is not a suspension: it ends one.
        {Mode::Combo, true, Reason::AntiCheat, Reason::None, SuspensionChange::Ends},
        {Mode::Native, false, Reason::None, Reason::None, SuspensionChange::None},
        {Mode::Combo, false, Reason::None, Reason::None, SuspensionChange::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveSuspensionChange(c.mode, c.suspended, c.current, c.next), c.expected)
            << static_cast<int>(c.mode) << " " << c.suspended << " " << static_cast<int>(c.current)
            << " " << static_cast<int>(c.next);
    }
}

TEST_F(TrayApplicationRules, SuspensionNoticesAnnounceEachSituationOnce) {
    const ForegroundProcessIdentity game{40, 400};
    const ForegroundProcessIdentity otherGame{41, 410};
    const ForegroundProcessIdentity none{};
    // The record keeps its state from step to step, so the steps form one sequence and their order
    // matters.
    SuspensionNoticeRecord record;
    struct Step {
        const char* what;
        bool shellSurface;
        Reason reason;
        ForegroundProcessIdentity identity;
        bool setAnnounceReturn;  // as the end of a suspension that followed an active engine
        SuspensionNoticeChange expected;
    };
    // In these steps, a shell surface with no reason leaves the recorded game in place, so
    // returning to it announces nothing. The same reason with a different identity announces
    // again.
    const Step steps[] = {
        {"a game comes to the front", false, Reason::AntiCheat, game, false,
         SuspensionNoticeChange::AnnounceSuspension},
        {"the same game seen again", false, Reason::AntiCheat, game, false,
         SuspensionNoticeChange::None},
        {"a look at the taskbar", true, Reason::None, none, false, SuspensionNoticeChange::None},
        {"back to the same game after the taskbar", false, Reason::AntiCheat, game, false,
         SuspensionNoticeChange::None},
        {"another game", false, Reason::AntiCheat, otherGame, false,
         SuspensionNoticeChange::AnnounceSuspension},
        {"an editor after an active engine", false, Reason::None, none, true,
         SuspensionNoticeChange::AnnounceReturn},
        {"the editor again", false, Reason::None, none, true, SuspensionNoticeChange::None},
    };
    for (const Step& step : steps) {
        // The flag is set only while the record still holds a reason, standing in for a suspension
        // that followed an active engine. At the last step the reason has become None, so the flag
        // is not set again and the second editor step announces nothing.
        if (step.setAnnounceReturn && record.reason != Reason::None) {
            record.announceReturn = true;
        }
        EXPECT_EQ(record.Update(step.shellSurface, step.reason, step.identity), step.expected)
            << step.what;
    }
}

// Without announceReturn, the end of the suspension passes silently.
TEST_F(TrayApplicationRules, ReturnIsNotAnnouncedWhenTheEngineWasOffBefore) {
    SuspensionNoticeRecord record;
    EXPECT_EQ(record.Update(false, Reason::AntiCheat, {7, 70}),
              SuspensionNoticeChange::AnnounceSuspension);
    EXPECT_EQ(record.Update(false, Reason::None, {}), SuspensionNoticeChange::None);
}

TEST_F(TrayApplicationRules, NoticeTextsByReasonActivityAndTracking) {
    struct Case {
        Reason reason;
        bool wasActive;
        bool tracking;
        std::optional<std::u16string> expected;
    };
    // These rows show that wasActive false gives no text at all, even with tracking on. Tracking
    // off gives the not-tracking text whatever the reason. Otherwise the reason alone picks the
    // text.
    const Case cases[] = {
        {Reason::AntiCheat, false, true, std::nullopt},
        {Reason::AntiCheat, true, false, tray_text::NotTrackingNoticeText()},
        {Reason::RemoteAccess, true, true, tray_text::RemoteAccessNoticeText()},
        {Reason::UserOverride, true, true, tray_text::ForceOffNoticeText()},
        {Reason::UnknownForeground, true, true, tray_text::UnknownForegroundNoticeText()},
        {Reason::AntiCheat, true, true, tray_text::AntiCheatNoticeText()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SuspensionNoticeText(c.reason, c.wasActive, c.tracking), c.expected)
            << static_cast<int>(c.reason) << " " << c.wasActive << " " << c.tracking;
    }
    // The full English anti-cheat wording is pinned, so any change to it fails here.
    EXPECT_EQ(Utf16ToUtf8(tray_text::AntiCheatNoticeText()),
              "Its anti-cheat could mistake Varlune for cheating and ban your account. Nothing to "
              "do: everything returns to normal when you switch windows.");
}

TEST_F(TrayApplicationRules, FrenchTextsKeepTheirTypography) {
    ui::AppText::SetLanguage(u"fr");
    // The French text must keep the no-break space after the opening guillemet.
    EXPECT_NE(tray_text::ForceOffNoticeText().find(u"«\u00A0Forcer"), std::u16string::npos);
    EXPECT_EQ(tray_text::ActiveAgainTitle(), u"De nouveau actif");
}

TEST_F(TrayApplicationRules, ToastArgumentsBecomeCommands) {
    struct Case {
        std::u16string arguments;
        std::optional<std::uintptr_t> expected;
    };
    // Matching is case-sensitive, so upper-case "ACTION=AUTOSTART" is not recognised.
    // "action=review" with no target gives 1, the same as the store target. Empty or unknown
    // arguments give nullopt.
    const Case cases[] = {
        {u"action=review&target=store", 1},
        {u"action=review&target=feedback", 2},
        {u"action=review", 1},
        {u"action=autostart", 3},
        {u"ACTION=AUTOSTART", std::nullopt},  // ordinal
        {u"", std::nullopt},
        {u"action=other", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToastActivationCommand(c.arguments), c.expected) << Utf16ToUtf8(c.arguments);
    }
}

TEST_F(TrayApplicationRules, SessionChangesAwayAndBack) {
    struct Case {
        std::uintptr_t code;
        SessionPresence expected;
    };
    // Three codes count as away, three as back, and any other code, including 0, leaves the
    // presence unchanged.
    const Case cases[] = {
        {7, SessionPresence::Away},      {2, SessionPresence::Away}, {4, SessionPresence::Away},
        {8, SessionPresence::Back},      {1, SessionPresence::Back}, {3, SessionPresence::Back},
        {5, SessionPresence::Unchanged},  // logon
        {0, SessionPresence::Unchanged},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifySessionChange(c.code), c.expected) << c.code;
    }
}

TEST_F(TrayApplicationRules, LogTexts) {
    // Only the reinstall count comes from the argument; probes and windowMs are fixed in the text.
    // Each field ends with a no-break space before the semicolon.
    EXPECT_EQ(HookSilenceLogText(3),
              u"action=reinstall\u00A0; probes=2\u00A0; windowMs=2000\u00A0; reinstalls=3");
    // The given process text is placed before a fixed "action=disable".
    EXPECT_EQ(ProcessActionLogText(u"hash:0badcafe"), u"process=hash:0badcafe, action=disable");
}

}  // namespace
}  // namespace varlune::shell
