/*
 * Drives TrayNotifyIcon against a fake shell that records every notify and timer call and a fake
 * picture maker that tracks which icon handles are alive. The tests then check the records sent,
 * the add-retry series, cleanup, picture swaps, text cutting, balloons and mouse callbacks. Each
 * test gets a fresh fixture in which the icon is built over the shell, the pictures and a log
 * callback that stores UTF-8 tag and text pairs. Tests call Create first and usually inspect the
 * last entry of shell.notifyCalls. The fake shell's notifyAnswers and refuseAllNotify decide which
 * notify calls are refused.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/shell/TrayNotifyIcon.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/FakeTrayShell.h"

namespace varlune::shell {
namespace {

using testing::FakeTrayShell;

// Icons are numbered handles; the fake remembers which are alive.
class FakePictures final : public ITrayIconPictures {
  public:
    // What each handle was made as: large marks the balloon picture, and the other three echo
    // CreateSmallIcon's arguments.
    struct Made {
        bool large, active, caps, suspended;
    };
    // Handles not yet destroyed, keyed by their numeric value; an empty map proves every icon was
    // freed.
    std::map<std::uintptr_t, Made> alive;
    // Counts every DestroyIcon call, including ones the expectation above flags as a double
    // destroy.
    int destroyed = 0;

    Icon CreateSmallIcon(bool active, bool capsMark, bool suspendedMark) override {
        return Make({false, active, capsMark, suspendedMark});
    }
    // The large picture is always recorded as active with no marks.
    Icon CreateLargeIcon() override { return Make({true, true, false, false}); }
    void DestroyIcon(Icon icon) override {
        // erase returns 1 only for a live handle, so freeing an unknown or already freed handle
        // fails the test.
        EXPECT_EQ(alive.erase(reinterpret_cast<std::uintptr_t>(icon)), 1u) << "double destroy";
        ++destroyed;
    }
    // at throws for a handle that was never made or is already destroyed, so a stale lookup fails
    // loudly.
    const Made& Of(void* icon) { return alive.at(reinterpret_cast<std::uintptr_t>(icon)); }

  private:
    // The counter is pre-incremented from 0x100, so handles start at 0x101 and none is ever null.
    Icon Make(Made made) {
        alive[++next_] = made;
        return reinterpret_cast<Icon>(next_);
    }
    std::uintptr_t next_ = 0x100;
};

// An arbitrary non-null address; the first test expects it back unchanged in the record's hWnd.
void* const kWindow = reinterpret_cast<void*>(0x1234);

class TrayNotifyIconTest : public ::testing::Test {
  protected:
    FakeTrayShell shell;
    FakePictures pictures;
    // Every line the icon logs, as a tag and UTF-8 text.
    std::vector<std::pair<std::string, std::string>> logged;
    // Held by unique_ptr so a test can reset it and then observe what the destructor freed.
    std::unique_ptr<TrayNotifyIcon> icon = std::make_unique<TrayNotifyIcon>(
        shell, pictures, [this](std::string_view tag, std::u16string_view text) {
            logged.emplace_back(std::string(tag), Utf16ToUtf8(text));
        });
};

TEST_F(TrayNotifyIconTest, CreationFillsTheRecordAndAddsTheIcon) {
    // true asks for the active state, which the small picture made for the record is checked
    // against below.
    icon->Create(kWindow, true);
    ASSERT_EQ(shell.notifyCalls.size(), 1u);
    const auto& call = shell.notifyCalls[0];
    EXPECT_EQ(call.message, kNimAdd);
    const auto& r = call.record;
    // The record size, id, flag set and callback message are pinned exactly, so any change to the
    // record's layout shows here.
    EXPECT_EQ(r.cbSize, 976u);
    EXPECT_EQ(r.hWnd, kWindow);
    EXPECT_EQ(r.uID, 1u);
    EXPECT_EQ(r.uFlags, 7u);
    EXPECT_EQ(r.uCallbackMessage, 0x8001u);
    EXPECT_EQ(NotifyIconRecord::Text(r.szTip), u"Varlune v1.3.0");
    // At creation the balloon text is empty and the timeout is zero.
    EXPECT_EQ(NotifyIconRecord::Text(r.szInfo), u"");
    EXPECT_EQ(r.uTimeout, 0u);
    EXPECT_TRUE(pictures.Of(r.hIcon).active);
    EXPECT_FALSE(pictures.Of(r.hIcon).caps);
}

TEST_F(TrayNotifyIconTest, AddFallsBackToModifyThenRetriesFifteenTimesAndLogsOnce) {
    // The icon may exist already: a refused add followed by an accepted modify is enough.
    shell.notifyAnswers = {false, true};
    icon->Create(kWindow, true);
    // Two calls: the refused add and the modify that took over from it.
    ASSERT_EQ(shell.notifyCalls.size(), 2u);
    EXPECT_EQ(shell.notifyCalls[1].message, kNimModify);
    EXPECT_EQ(shell.notifyCalls[1].record.uFlags, 7u);
    // Success on the fallback arms no retry timer.
    EXPECT_EQ(shell.SetTimerCount(kTrayIconAddRetryTimer), 0);

    // The taskbar is not ready: 1 attempt and 15 retries, then one log line and no timer.
    shell.refuseAllNotify = true;
    // OnTaskbarCreated starts a new series with one attempt. The 20 ticks outnumber the 15
    // retries, and the last five arm no timer and log nothing.
    icon->OnTaskbarCreated();
    for (int tick = 0; tick < 20; ++tick) {
        icon->OnAddRetryTimer();
    }
    // 16 refusals are 1 attempt plus 15 retries; every refusal but the last re-arms the retry
    // timer, giving 15 sets, each for 2000 ms.
    EXPECT_EQ(shell.SetTimerCount(kTrayIconAddRetryTimer), 15);
    for (const auto& call : shell.timerCalls) {
        if (call.set) {
            EXPECT_EQ(call.elapseMs, 2000u);
        }
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, "TrayIconAddFailed");
    EXPECT_EQ(logged[0].second,
              "NIM_ADD refused 16 times, icon absent until the next TaskbarCreated");
    // RetryCount includes the first attempt, so it stops at 16.
    EXPECT_EQ(icon->RetryCount(), 16);

    // A new taskbar starts a fresh series; once it takes the icon, retries stop.
    shell.refuseAllNotify = false;
    shell.notifyAnswers = {false, false};
    icon->OnTaskbarCreated();
    // The new taskbar's attempt spends both queued refusals (the add and its modify), so the count
    // restarts at 1 and the timer is armed once more.
    EXPECT_EQ(icon->RetryCount(), 1);
    icon->OnAddRetryTimer();
    // 16 sets: the 15 from before plus the one the new taskbar armed; the retry's add succeeds and
    // arms nothing further.
    EXPECT_EQ(shell.SetTimerCount(kTrayIconAddRetryTimer), 16);
    EXPECT_EQ(shell.notifyCalls.back().message, kNimAdd);
}

TEST_F(TrayNotifyIconTest, NothingIsAddedOnceCleanUpBegan) {
    icon->Create(kWindow, true);
    // After BeginCleanup, neither a new taskbar nor a pending retry tick sends any notify call.
    icon->BeginCleanup();
    const auto calls = shell.notifyCalls.size();
    icon->OnTaskbarCreated();
    icon->OnAddRetryTimer();
    EXPECT_EQ(shell.notifyCalls.size(), calls);
    // Remove still deletes the icon, frees every picture and clears hIcon in the stored record.
    icon->Remove();
    EXPECT_EQ(shell.notifyCalls.back().message, kNimDelete);
    EXPECT_TRUE(pictures.alive.empty());
    EXPECT_EQ(icon->Record().hIcon, nullptr);
}

TEST_F(TrayNotifyIconTest, PictureChangesModifyThenFreeThePreviousIcon) {
    icon->Create(kWindow, true);
    void* first = icon->Record().hIcon;
    // Arguments are active, caps mark and suspended mark, in the same order as CreateSmallIcon in
    // the fake.
    icon->UpdateIcon(false, true, true);
    const auto& call = shell.notifyCalls.back();
    EXPECT_EQ(call.message, kNimModify);
    // A picture change sends only kNifIcon.
    EXPECT_EQ(call.record.uFlags, kNifIcon);
    EXPECT_NE(call.record.hIcon, first);
    // The previous handle is freed, and exactly one picture remains alive.
    EXPECT_EQ(pictures.alive.count(reinterpret_cast<std::uintptr_t>(first)), 0u);
    const auto& made = pictures.Of(call.record.hIcon);
    EXPECT_FALSE(made.active);
    EXPECT_TRUE(made.caps);
    EXPECT_TRUE(made.suspended);
    EXPECT_EQ(pictures.alive.size(), 1u);
    icon.reset();  // the destructor frees what is left
    EXPECT_TRUE(pictures.alive.empty());
}

TEST_F(TrayNotifyIconTest, TextsAreCutToTheirBuffersWithoutSplittingASurrogatePair) {
    struct Case {
        std::u16string text;
        std::size_t max;
        std::size_t kept;
    };
    const std::u16string pairAtEnd = std::u16string(126, u'a') + u"\U0001F600";  // 128 units
    // max counts UTF-16 units. A surrogate pair that would straddle the limit is dropped whole, so
    // 126 a's plus a pair (128 units) keep 126, while 125 a's plus a pair (127 units) fit exactly.
    const Case cases[] = {
        {std::u16string(200, u'x'), 127, 127},
        {std::u16string(127, u'x'), 127, 127},
        {pairAtEnd, 127, 126},
        {std::u16string(125, u'a') + u"\U0001F600", 127, 127},  // the pair fits whole
        {u"", 127, 0},
    };
    for (const auto& c : cases) {
        // Cut returns the kept prefix; only its length is compared.
        EXPECT_EQ(NotifyIconRecord::Cut(c.text, c.max).size(), c.kept);
    }
    icon->Create(kWindow, true);
    // SetTooltip reports the shell's answer: true here, and false below when the single queued
    // answer refuses.
    EXPECT_TRUE(icon->SetTooltip(std::u16string(200, u'x')));
    const auto& tip = shell.notifyCalls.back().record;
    // Tooltip updates send only kNifTip.
    EXPECT_EQ(tip.uFlags, kNifTip);
    EXPECT_EQ(NotifyIconRecord::Text(tip.szTip), std::u16string(127, u'x'));
    icon->SetTooltip(pairAtEnd);
    EXPECT_EQ(NotifyIconRecord::Text(shell.notifyCalls.back().record.szTip),
              std::u16string(126, u'a'));
    shell.notifyAnswers = {false};
    EXPECT_FALSE(icon->SetTooltip(u"refused"));

    // A 100-unit title is cut to 63 units and a 300-unit text to 255.
    icon->ShowBalloon(std::u16string(100, u't'), std::u16string(300, u'b'), true);
    const auto& balloon = shell.notifyCalls.back().record;
    EXPECT_EQ(NotifyIconRecord::Text(balloon.szInfoTitle).size(), 63u);
    EXPECT_EQ(NotifyIconRecord::Text(balloon.szInfo).size(), 255u);
}

TEST_F(TrayNotifyIconTest, BalloonsHonourNotificationsExceptWarnings) {
    icon->Create(kWindow, true);
    const auto calls = shell.notifyCalls.size();
    // With the last argument false, an ordinary balloon sends nothing.
    icon->ShowBalloon(u"Active", u"text", false);
    EXPECT_EQ(shell.notifyCalls.size(), calls);

    icon->SetBalloonKind(TrayBalloonKind::TrainingReminder);
    icon->ShowBalloon(u"Active", u"Ctrl + Shift + Caps Lock", true);
    // Showing an ordinary balloon resets the kind set just before it to None.
    EXPECT_EQ(icon->BalloonKind(), TrayBalloonKind::None);
    const auto ordinary = shell.notifyCalls.back().record;
    EXPECT_EQ(ordinary.uFlags, kNifInfo);
    EXPECT_EQ(ordinary.dwInfoFlags, 0x24u);
    EXPECT_EQ(NotifyIconRecord::Text(ordinary.szInfoTitle), u"Active");
    // Ordinary balloons carry a freshly made large picture.
    ASSERT_NE(ordinary.hBalloonIcon, nullptr);
    EXPECT_TRUE(pictures.Of(ordinary.hBalloonIcon).large);

    // The large icon is made anew for each balloon, the previous one freed.
    icon->ShowBalloon(u"Again", u"text", true);
    EXPECT_NE(shell.notifyCalls.back().record.hBalloonIcon, ordinary.hBalloonIcon);
    EXPECT_EQ(pictures.alive.count(reinterpret_cast<std::uintptr_t>(ordinary.hBalloonIcon)), 0u);

    // Warnings take no notifications argument and are sent with their own info flags.
    icon->ShowWarningBalloon(u"Can’t turn on in game", u"anti-cheat");
    const auto& warning = shell.notifyCalls.back().record;
    EXPECT_EQ(warning.uFlags, kNifInfo);
    EXPECT_EQ(warning.dwInfoFlags, 2u);
    EXPECT_EQ(NotifyIconRecord::Text(warning.szInfo), u"anti-cheat");
}

TEST_F(TrayNotifyIconTest, MouseActions) {
    constexpr std::uint32_t down = 0x201, up = 0x202, dbl = 0x203, rup = 0x205;
    icon->Create(kWindow, true);
    // Right release: the menu at once.
    EXPECT_EQ(icon->OnCallback(rup, true, true, 500).action, TrayIconAction::ShowMenu);
    // A single click arms timer 9010 for the double-click time; its expiry opens the menu.
    EXPECT_EQ(icon->OnCallback(down, true, true, 500).action, TrayIconAction::None);
    EXPECT_EQ(icon->OnCallback(up, true, true, 500).action, TrayIconAction::None);
    ASSERT_EQ(shell.SetTimerCount(kTrayMenuClickTimer), 1);
    EXPECT_EQ(shell.timerCalls.back().elapseMs, 500u);
    // The timer's expiry yields ShowMenu and kills the timer.
    EXPECT_EQ(icon->OnMenuClickTimer().action, TrayIconAction::ShowMenu);
    EXPECT_FALSE(shell.timerCalls.back().set);

    // A double click (down, up, double, up) kills the timer and never opens the menu.
    struct Case {
        bool consent, active;
        TrayIconAction action;
    };
    // Without consent (tested while inactive), a double click opens onboarding; with consent it
    // toggles the keyboard when active and explains the state when inactive.
    const Case cases[] = {
        {false, false, TrayIconAction::ShowOnboarding},
        {true, true, TrayIconAction::ToggleVirtualKeyboard},
        {true, false, TrayIconAction::ExplainInactiveState},
    };
    for (const auto& c : cases) {
        // Clearing the calls lets each case count only its own timer calls.
        shell.timerCalls.clear();
        icon->OnCallback(down, c.consent, c.active, 500);
        icon->OnCallback(up, c.consent, c.active, 500);
        EXPECT_EQ(icon->OnCallback(dbl, c.consent, c.active, 500).action, c.action);
        EXPECT_FALSE(shell.timerCalls.back().set);
        EXPECT_EQ(shell.timerCalls.back().id, kTrayMenuClickTimer);
        // The release after the double click arms nothing, so the set count stays at the one from
        // the first release.
        EXPECT_EQ(icon->OnCallback(up, c.consent, c.active, 500).action, TrayIconAction::None);
        EXPECT_EQ(shell.SetTimerCount(kTrayMenuClickTimer), 1);  // only the first release's
    }

    // Balloon notifications hand back the kind shown, once.
    icon->SetBalloonKind(TrayBalloonKind::TrainingReminder);
    // A balloon notification returns the stored kind and resets it to None.
    EXPECT_EQ(
        icon->OnCallback(0x404, true, true, 500),
        (TrayIconReaction{TrayIconAction::BalloonTimedOut, TrayBalloonKind::TrainingReminder}));
    EXPECT_EQ(icon->BalloonKind(), TrayBalloonKind::None);
    icon->SetBalloonKind(TrayBalloonKind::AutoStartSuggestion);
    EXPECT_EQ(
        icon->OnCallback(0x405, true, true, 500),
        (TrayIconReaction{TrayIconAction::BalloonClicked, TrayBalloonKind::AutoStartSuggestion}));
    // A second click notification finds None, so the kind is handed back only once.
    EXPECT_EQ(icon->OnCallback(0x405, true, true, 500).balloon, TrayBalloonKind::None);
    // An unhandled message yields no action.
    EXPECT_EQ(icon->OnCallback(0x200, true, true, 500).action, TrayIconAction::None);
}

}  // namespace
}  // namespace varlune::shell
