/*
 * Drives TrayToggle, which turns the engine on and off, pauses it and words its tooltip and
 * balloons, against FakeHost. FakeHost records each request as a short text line, so order and
 * content can be compared exactly. State lives in a TrayToggleState that the toggle holds by
 * reference, so tests set fields directly and read the outcome there. Time comes from the host's
 * Now, fixed at 14:00 local time with a one-hour offset unless a test moves it, which makes pause
 * ends and countdowns exact. Texts are checked in English and French, followed by the pause clock
 * texts, the relaunch decision and the empty window factory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/PauseTimeText.h"
#include "app/shell/TrayToggle.h"
#include "app/shell/store/TrayWindowServices.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using namespace std::chrono;
using ui::AppText;
using Reason = CompatibilitySuspendReason;

// Every time built here has the same 60-minute offset, so comparisons differ only in the local
// date and time.
DateTimeOffset At(int year, unsigned month, unsigned day, int hour, int minute, int second = 0) {
    DateTimeOffset time;
    time.local = local_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) +
                 seconds(second);
    time.offset = minutes(60);
    return time;
}

// Short builders for the state, the foreground view and the engine view, with defaults for the
// rarely varied fields.
TrayToggleState State(bool consent, bool enabled, bool suspended = false,
                      Reason reason = Reason::None) {
    TrayToggleState state;
    state.activationConsent = consent;
    state.enabled = enabled;
    state.suspendedForForeground = suspended;
    state.suspendReason = reason;
    return state;
}

ForegroundView View(bool monitor, bool tracking, bool snapshot, std::u16string process,
                    Reason reason) {
    ForegroundView view;
    view.monitorExists = monitor;
    view.trackingWindows = tracking;
    view.hasSnapshot = snapshot;
    view.processName = std::move(process);
    view.reason = reason;
    return view;
}

TooltipEngineView Engine(bool capsLock, std::optional<std::u16string> deadKey = std::nullopt,
                         bool secureInput = false,
                         std::optional<std::u16string> lockedLayer = std::nullopt) {
    // Aggregate order: Caps Lock, pending dead key, secure input, locked layer.
    return {capsLock, std::move(deadKey), secureInput, std::move(lockedLayer)};
}

// Records what the toggle asks of the tray, as short lines.
class FakeHost : public ITrayToggleHost {
  public:
    // Switches tests flip so that the matching host call fails or is refused.
    bool hook = true;
    bool notifications = true;
    bool timerStarts = true;
    bool tooltipSucceeds = true;
    bool postSucceeds = true;
    // By default the foreground is known and tracked, with no suspension reason, so toggling is
    // not refused.
    ForegroundView foreground = View(true, true, true, u"notepad.exe", Reason::None);
    TooltipEngineView engine;
    PauseDurationChoice dialog;
    std::function<void()> duringDialog;
    DateTimeOffset now = At(2025, 3, 7, 14, 0);
    // Tooltips are kept apart from calls so that tooltip refreshes do not clutter the call
    // sequences tests compare.
    std::vector<std::string> calls;
    std::vector<std::string> tooltips;

    // Returns the lines so far and clears them, so the next comparison sees only new calls.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    // Balloon lines only.
    std::vector<std::string> Balloons() const {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            if (call.starts_with("balloon") || call.starts_with("warning")) {
                out.push_back(call);
            }
        }
        return out;
    }

    bool HasKeyboardHook() override { return hook; }
    void ReleaseInjectedKeys() override { calls.push_back("release"); }
    // Recorded as "switches -" or "switches resync", with " keep" added when asked.
    void ApplyEngineSwitches(bool resync, bool keep) override {
        calls.push_back(std::string("switches ") + (resync ? "resync" : "-") +
                        (keep ? " keep" : ""));
    }
    void ResynchronizeKeyMapper(bool keep) override {
        calls.push_back(std::string("resync") + (keep ? " keep" : ""));
    }
    void ShowOnboarding() override { calls.push_back("onboarding"); }
    void HideKeyboardAndSearch() override { calls.push_back("hide windows"); }
    void UpdateTrayIcon() override { calls.push_back("icon"); }
    bool SetTrayTooltip(std::u16string_view text) override {
        tooltips.push_back(Utf16ToUtf8(text));
        return tooltipSucceeds;
    }
    void ShowBalloon(std::u16string_view title, std::u16string_view text) override {
        calls.push_back("balloon " + Utf16ToUtf8(title) + " | " + Utf16ToUtf8(text));
    }
    void ShowWarningBalloon(std::u16string_view title, std::u16string_view text) override {
        calls.push_back("warning " + Utf16ToUtf8(title) + " | " + Utf16ToUtf8(text));
    }
    bool NotificationsEffectivelyOn() override { return notifications; }
    void ShowToggleNotification(bool enabled) override {
        calls.push_back(std::string("notification ") + (enabled ? "on" : "off"));
    }
    TimerStart StartPauseTimer() override {
        calls.push_back("timer start");
        // On refusal, the start reports a nonzero error code, which a later test expects to find
        // in the log.
        return {timerStarts, timerStarts ? 0u : 8u};
    }
    void StopPauseTimer() override { calls.push_back("timer stop"); }
    ForegroundView Foreground() override { return foreground; }
    TooltipEngineView TooltipEngine() override { return engine; }
    PauseDurationChoice ShowPauseDialog() override {
        calls.push_back("dialog");
        // Lets a test change the state while the dialog is open, as other events could during a
        // modal dialog.
        if (duringDialog) {
            duringDialog();
        }
        return dialog;
    }
    DateTimeOffset Now() override { return now; }
    // Prefixes "#" instead of hashing, which keeps logged names readable: "Game" is logged as
    // "#Game".
    std::u16string HashProcessName(std::u16string_view name) override {
        std::u16string hashed(u"#");
        hashed += name;
        return hashed;
    }
    bool PostToggleMessage() override {
        calls.push_back("post");
        return postSucceeds;
    }
};

class TrayToggleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // English texts are compared by most tests; teardown restores French.
        AppText::SetLanguage(u"en");
        state.activationConsent = true;
        state.enabled = true;
    }
    void TearDown() override { AppText::SetLanguage(u"fr"); }

    // Sets both the state's suspension and the host's foreground view, so the two agree on the
    // reason and the process.
    void Suspend(Reason reason, std::u16string process = u"game.exe") {
        state.suspendedForForeground = true;
        state.suspendReason = reason;
        host.foreground = {true, true, true, std::move(process), reason};
    }

    // Members are built in declaration order. The log capture starts first, and the toggle comes
    // last because it holds references to state and host.
    testing::ProcessLogCapture log;
    TrayToggleState state;
    FakeHost host;
    TrayToggle toggle{state, host};
};

// ---- Turning on and off ----

TEST_F(TrayToggleTest, TurningOffAndOn) {
    toggle.Toggle();
    EXPECT_FALSE(state.enabled);
    // Turning off releases injected keys first, then switches the engine, hides the keyboard and
    // search windows, and updates the icon and notification.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"release", "switches -", "hide windows",
                                                     "icon", "notification off"}));
    toggle.Toggle();
    EXPECT_TRUE(state.enabled);
    // Turning on resynchronizes the key mapper and releases nothing.
    EXPECT_EQ(host.Take(),
              (std::vector<std::string>{"switches -", "resync", "icon", "notification on"}));
    // Each change refreshes the tooltip.
    EXPECT_EQ(host.tooltips, (std::vector<std::string>{
                                 "Varlune v1.3.0 — Off (Ctrl + Shift + Caps Lock to turn on)",
                                 "Varlune v1.3.0 — Active"}));
}

TEST_F(TrayToggleTest, WithoutHookOrConsent) {
    // Without the keyboard hook, Toggle does nothing at all, not even show onboarding.
    host.hook = false;
    toggle.Toggle();
    EXPECT_TRUE(host.Take().empty());
    host.hook = true;
    // Without consent, toggling shows onboarding instead of turning on.
    state.activationConsent = false;
    state.enabled = false;
    toggle.Toggle();
    EXPECT_EQ(host.Take(), std::vector<std::string>{"onboarding"});
    EXPECT_FALSE(state.enabled);
}

TEST_F(TrayToggleTest, TurningOnWhileSuspendedIsRefusedWithTheReason) {
    const struct {
        const char* name;
        ForegroundView foreground;
        bool notifications;
        std::string balloon;
        std::string logged;
    } cases[] = {
        {"anti-cheat, notifications off", View(true, true, true, u"Game.EXE", Reason::AntiCheat),
         false,
         "warning Can’t turn on in Game | Its anti-cheat could mistake Varlune for cheating and "
         "ban your account. Turn it back on once you leave the game.",
         "AntiCheatToggleRefused: process=#Game, attempted=enable"},
        {"remote", View(true, true, true, u"mstsc.exe", Reason::RemoteAccess), true,
         "warning Can’t turn on in mstsc | In a remote session, your keys could be transformed "
         "twice. Turn Varlune back on in another window.",
         "RemoteAccessToggleRefused: process=#mstsc, attempted=enable"},
        {"user rule", View(true, true, true, u"app.exe", Reason::UserOverride), true,
         "balloon Suspended in app | You chose “Force off” for this app. To turn it on: icon "
         "menu › App compatibility › Auto, then Ctrl + Shift + Caps Lock.",
         ""},
        {"unknown window", View(true, true, true, u"", Reason::UnknownForeground), true,
         "warning Paused as a precaution | Varlune can’t identify the active window: in case it "
         "is a protected game, it stays stopped. Turn it back on in another window.",
         ""},
        {"no monitor", View(false, true, false, u"", Reason::None), true,
         "warning Paused as a precaution | Varlune can’t identify the active window: in case it "
         "is a protected game, it stays stopped. Turn it back on in another window.",
         ""},
        {"monitor not tracking", View(true, false, true, u"game.exe", Reason::AntiCheat), true,
         "warning Paused as a precaution | Varlune couldn’t track window changes and stays "
         "stopped as a precaution. To try again: icon menu › Quit, then restart Varlune.",
         ""},
    };
    // A fresh state and host per case make each reaction exactly one line: the refusal balloon,
    // and never a toggle notification, even with notifications on.
    for (const auto& c : cases) {
        TrayToggleState s;
        s.activationConsent = true;
        s.suspendedForForeground = true;
        FakeHost h;
        h.foreground = c.foreground;
        // Refusals are shown even when notifications are off, as the anti-cheat case has it.
        h.notifications = c.notifications;
        TrayToggle t(s, h);
        t.Toggle();
        EXPECT_FALSE(s.enabled) << c.name;
        EXPECT_EQ(h.calls, std::vector<std::string>{c.balloon}) << c.name;
        // Only anti-cheat and remote refusals are logged. The name is stripped of ".exe" and then
        // hashed, so "Game.EXE" is logged as "#Game".
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Has(c.logged)) << c.name << "\n" << log.Text();
        }
    }
    // A refusal caused by the user's own rule is not logged.
    EXPECT_FALSE(log.Has("ToggleRefused: process=#app"));
}

TEST_F(TrayToggleTest, TheRefusalNamesThisGameWithoutAName) {
    // ".exe" strips to an empty name, so the text falls back to "this game".
    Suspend(Reason::AntiCheat, u".exe");
    state.enabled = false;
    toggle.Toggle();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(host.calls[0].starts_with("warning Can’t turn on in this game |"));
    AppText::SetLanguage(u"fr");
    host.Take();
    toggle.Toggle();
    // Still suspended, so the second toggle is refused again, now worded in French.
    EXPECT_TRUE(host.calls[0].starts_with("warning Activation refusée dans ce jeu |"));
}

TEST_F(TrayToggleTest, TurningOffWhileSuspendedForgetsTheActiveState) {
    const struct {
        Reason reason;
        bool notification;
    } cases[] = {
        {Reason::UserOverride, true},
        {Reason::AntiCheat, false},
        {Reason::RemoteAccess, false},
        {Reason::UnknownForeground, false},
    };
    // Reuses the fixture's toggle; Suspend overwrites the state each round.
    for (const auto& c : cases) {
        Suspend(c.reason);
        state.enabled = true;
        state.wasActiveBeforeSuspension = true;
        toggle.Toggle();
        EXPECT_FALSE(state.enabled);
        EXPECT_FALSE(state.wasActiveBeforeSuspension);
        const auto calls = host.Take();
        // Only a user rule lets the off notification through; the other reasons turn off without
        // one.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "notification off"),
                  c.notification ? 1 : 0)
            << static_cast<int>(c.reason);
        // Turning off never resynchronizes the key mapper.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "resync"), 0);
    }
}

TEST_F(TrayToggleTest, ToggleNotificationFollowsThePolicy) {
    // With notifications effectively off, no toggle notification is requested.
    host.notifications = false;
    toggle.Toggle();
    const auto calls = host.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "notification off"), 0);
}

TEST_F(TrayToggleTest, TheShortcutEndsAPauseInsteadOfTurningOff) {
    toggle.PauseForMinutes(15);
    host.Take();
    // During a pause, the shortcut ends the pause and leaves the engine on.
    toggle.OnToggleRequested();
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.paused);
    // Ending the pause stops the timer and switches with resync before the balloon.
    EXPECT_EQ(host.Take(),
              (std::vector<std::string>{"timer stop", "switches resync", "icon",
                                        "balloon Pause stopped | Varlune is active again."}));
    // With no pause left, the same request now turns off.
    toggle.OnToggleRequested();
    EXPECT_FALSE(state.enabled);
}

TEST_F(TrayToggleTest, TurningOffEndsAPauseSilently) {
    toggle.PauseForMinutes(30);
    host.Take();
    toggle.Toggle();
    EXPECT_FALSE(state.enabled);
    EXPECT_FALSE(state.paused);
    const auto calls = host.Take();
    // The timer is stopped between the key release and the engine switch, and no pause balloon is
    // shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"release", "timer stop", "switches -",
                                               "hide windows", "icon", "notification off"}));
}

TEST_F(TrayToggleTest, ALostToggleRequestIsLogged) {
    // A post that succeeds logs nothing. Only a refused post logs the lost shortcut.
    toggle.PostToggleRequest();
    EXPECT_FALSE(log.Has("BasculeRaccourciPerdue"));
    host.postSucceeds = false;
    toggle.PostToggleRequest();
    EXPECT_TRUE(log.Has(
        "BasculeRaccourciPerdue: WM_APP_TOGGLE refuse par la file de messages ; raccourci ignore"));
}

// ---- Pause ----

TEST_F(TrayToggleTest, PauseLengthsAreClamped) {
    const struct {
        seconds duration;
        int minutes;
    } cases[] = {
        {0s, 1}, {20s, 1}, {89s, 1}, {90s, 2}, {15min, 15}, {hours(48), 1439}, {-5min, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrayToggle::ClampPauseMinutes(c.duration), c.minutes) << c.duration.count();
    }
}

TEST_F(TrayToggleTest, PauseForDurationBeginsAPause) {
    // 48 hours clamps to 1439 minutes, so 14:00 plus 23 h 59 ends at 13:59 the next day.
    toggle.PauseForDuration(hours(48));
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(state.pauseEnd, At(2025, 3, 8, 13, 59));
    // The clock reading at the start is kept so later ticks can detect a clock that was set back.
    EXPECT_EQ(state.lastClockReading, host.now);
    // Each pause that begins raises the generation, starting from 0.
    EXPECT_EQ(state.pauseGeneration, 1u);
    // The timer is started before the engine is released, so a refused timer leaves the engine
    // untouched.
    EXPECT_EQ(host.Take(),
              (std::vector<std::string>{"timer start", "release", "switches -", "icon",
                                        "balloon Paused for 23 hr 59 min | Varlune will resume "
                                        "on its own, or from the icon menu."}));
    // The countdown shows hours:minutes:seconds once an hour or more remains.
    EXPECT_EQ(host.tooltips.back(), "Varlune v1.3.0 — Paused by you, resumes in 23:59:00");
}

TEST_F(TrayToggleTest, PresetsAndMorningNeedEnabledAndNoDialog) {
    // Presets and the morning pause do nothing while off, and nothing while the dialog is open.
    state.enabled = false;
    toggle.PauseForMinutes(15);
    toggle.PauseUntilMorning();
    state.enabled = true;
    state.pauseDialogOpen = true;
    toggle.PauseForMinutes(15);
    toggle.PauseUntilMorning();
    toggle.PauseWithDialog();
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(state.paused);
}

TEST_F(TrayToggleTest, ARefusedTimerLeavesTheEngineOn) {
    host.timerStarts = false;
    toggle.PauseForMinutes(60);
    EXPECT_FALSE(state.paused);
    // A refused timer begins no pause, so the generation stays 0.
    EXPECT_EQ(state.pauseGeneration, 0u);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{
                               "timer start",
                               "balloon Couldn’t pause | Windows couldn’t schedule the end of "
                               "the pause, so Varlune stays on. Try again in a moment."}));
    EXPECT_TRUE(log.Has("PauseTimerRefused: error=8"));
}

TEST_F(TrayToggleTest, UntilMorningNamesTodayOrTomorrow) {
    const struct {
        DateTimeOffset now;
        std::u16string language;
        DateTimeOffset end;
        // 7:59 pauses until 8:00 today. At exactly 8:00 or later the end is 8:00 tomorrow, and
        // from midnight it is 8:00 today.
        std::string title;
    } cases[] = {
        {At(2025, 3, 7, 7, 59), u"en", At(2025, 3, 7, 8, 0), "Paused until 8:00 AM"},
        {At(2025, 3, 7, 8, 0), u"en", At(2025, 3, 8, 8, 0), "Paused until tomorrow 8:00 AM"},
        {At(2025, 3, 7, 23, 30), u"fr", At(2025, 3, 8, 8, 0), "En pause jusqu’à demain 8 h"},
        {At(2025, 3, 7, 0, 0), u"fr", At(2025, 3, 7, 8, 0), "En pause jusqu’à 8 h"},
    };
    for (const auto& c : cases) {
        AppText::SetLanguage(c.language);
        TrayToggleState s;
        // Both flags are set through a chained assignment.
        s.activationConsent = s.enabled = true;
        FakeHost h;
        h.now = c.now;
        TrayToggle t(s, h);
        t.PauseUntilMorning();
        EXPECT_EQ(s.pauseEnd, c.end) << c.title;
        const auto balloons = h.Balloons();
        ASSERT_EQ(balloons.size(), 1u);
        EXPECT_TRUE(balloons[0].starts_with("balloon " + c.title + " |")) << balloons[0];
    }
}

TEST_F(TrayToggleTest, ACustomPauseChosenInTheDialog) {
    // An accepted 45-minute choice made at 14:00 ends at 14:45, and the open flag is cleared
    // afterward.
    host.dialog = {true, minutes(45)};
    toggle.PauseWithDialog();
    EXPECT_FALSE(state.pauseDialogOpen);
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(state.pauseEnd, At(2025, 3, 7, 14, 45));
}

TEST_F(TrayToggleTest, ADialogAnswerOutdatedWhileItWasOpenIsDropped) {
    const struct {
        const char* name;
        // Runs inside ShowPauseDialog, while the dialog is counted as open.
        std::function<void(TrayToggle&, TrayToggleState&)> meanwhile;
        bool accepted;
        bool pausedAfter;
    } cases[] = {
        {"cancelled", nullptr, false, false},
        {"a preset began meanwhile",
         [](TrayToggle& t, TrayToggleState& s) {
             s.pauseDialogOpen = false;  // the preset checks it; let it through
             t.PauseForMinutes(15);
             s.pauseDialogOpen = true;
         },
         true, true},
        {"turned off meanwhile", [](TrayToggle& t, TrayToggleState&) { t.Toggle(); }, true, false},
        {"a pause began and ended meanwhile",
         [](TrayToggle& t, TrayToggleState& s) {
             s.pauseDialogOpen = false;
             t.PauseForMinutes(15);
             // The pause begins and ends again, leaving paused false as before, yet the answer is
             // still dropped. The check cannot rest on the paused flag alone.
             t.EndPause(false);
             s.pauseDialogOpen = true;
         },
         true, false},
    };
    for (const auto& c : cases) {
        TrayToggleState s;
        s.activationConsent = s.enabled = true;
        FakeHost h;
        // Each dialog answers 300 minutes, which would end at 19:00 if it were applied.
        h.dialog = {c.accepted, minutes(300)};
        TrayToggle t(s, h);
        if (c.meanwhile) {
            h.duringDialog = [&] { c.meanwhile(t, s); };
        }
        t.PauseWithDialog();
        EXPECT_EQ(s.paused, c.pausedAfter) << c.name;
        EXPECT_FALSE(s.pauseDialogOpen) << c.name;
        if (s.paused) {
            EXPECT_EQ(s.pauseEnd, At(2025, 3, 7, 14, 15)) << c.name;  // the preset's, not 300
        }
    }
}

TEST_F(TrayToggleTest, TheDialogClosesEvenWhenItFails) {
    // The thrown exception must still clear the open flag on its way out.
    struct ThrowingHost : FakeHost {
        PauseDurationChoice ShowPauseDialog() override { throw std::runtime_error("dialog"); }
    } h;
    TrayToggle t(state, h);
    EXPECT_THROW(t.PauseWithDialog(), std::runtime_error);
    EXPECT_FALSE(state.pauseDialogOpen);
}

TEST_F(TrayToggleTest, CountdownFollowsClockChanges) {
    toggle.PauseForMinutes(30);  // 14:00 to 14:30
    const struct {
        DateTimeOffset now;
        bool pausedAfter;
        DateTimeOffset endAfter;
    } ticks[] = {
        {At(2025, 3, 7, 14, 10), true, At(2025, 3, 7, 14, 30)},
        // Set back 10 minutes: 20 minutes are still to wait.
        {At(2025, 3, 7, 14, 0, 1), true, At(2025, 3, 7, 14, 20, 1)},
        {At(2025, 3, 7, 14, 20), true, At(2025, 3, 7, 14, 20, 1)},
        {At(2025, 3, 7, 14, 20, 1), false, DateTimeOffset{}},
    };
    for (const auto& tick : ticks) {
        host.now = tick.now;
        toggle.OnPauseTimerTick();
        EXPECT_EQ(state.paused, tick.pausedAfter);
        EXPECT_EQ(state.pauseEnd, tick.endAfter);
    }
    // Ending on time gives the "Pause ended" balloon, not the "Pause stopped" one.
    EXPECT_EQ(host.Balloons().back(), "balloon Pause ended | Varlune is active again.");
}

TEST_F(TrayToggleTest, AClockSetForwardEndsThePauseAtTheNextTick) {
    toggle.PauseForMinutes(30);
    // A forward jump past the end is not compensated; the next tick ends the pause.
    host.now = At(2025, 3, 7, 16, 0);
    toggle.OnPauseTimerTick();
    EXPECT_FALSE(state.paused);
}

TEST_F(TrayToggleTest, EndingWithoutAPauseShowsNoBalloon) {
    // EndPause with no pause running still stops the timer, resyncs and updates the icon, but
    // shows no balloon.
    toggle.EndPause(true);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"timer stop", "switches resync", "icon"}));
}

// ---- Texts of the pause, the explanations and the tooltip ----

TEST_F(TrayToggleTest, PauseDurationAndRemainingTexts) {
    // English adds "hr" and "min" from one hour up, and French writes "1 h 30". Minutes are padded
    // to two digits beside hours.
    const struct {
        int minutes;
        std::u16string english;
        std::u16string french;
    } durations[] = {
        {1, u"1 min", u"1 min"},
        {59, u"59 min", u"59 min"},
        {60, u"1 hr 00 min", u"1 h 00"},
        {90, u"1 hr 30 min", u"1 h 30"},
        {1439, u"23 hr 59 min", u"23 h 59"},
    };
    for (const auto& d : durations) {
        AppText::SetLanguage(u"en");
        EXPECT_EQ(TrayToggle::FormatPauseDuration(d.minutes), d.english);
        AppText::SetLanguage(u"fr");
        EXPECT_EQ(TrayToggle::FormatPauseDuration(d.minutes), d.french);
    }
    TrayToggleState s;
    const auto now = At(2025, 3, 7, 14, 0);
    // When not paused, the remaining time reads "00:00".
    EXPECT_EQ(TrayToggle::FormatPauseRemaining(s, now), u"00:00");
    s.paused = true;
    // Under an hour it shows minutes:seconds, from an hour it shows h:mm:ss with unpadded hours,
    // and an end already past shows "00:00".
    const struct {
        DateTimeOffset end;
        std::u16string text;
    } remaining[] = {
        {At(2025, 3, 7, 14, 0, 5), u"00:05"}, {At(2025, 3, 7, 14, 59, 59), u"59:59"},
        {At(2025, 3, 7, 15, 0), u"1:00:00"},  {At(2025, 3, 8, 1, 2, 3), u"11:02:03"},
        {At(2025, 3, 7, 13, 0), u"00:00"},
    };
    for (const auto& r : remaining) {
        s.pauseEnd = r.end;
        EXPECT_EQ(TrayToggle::FormatPauseRemaining(s, now), r.text);
    }
}

TEST_F(TrayToggleTest, ExplanationBalloon) {
    const struct {
        const char* name;
        bool suspendedByRule;
        bool paused;
        bool enabled;
        std::string balloon;
    } cases[] = {
        {"user rule", true, false, true,
         "balloon Suspended in game | You chose “Force off” for this app. To undo it: icon menu "
         "› App compatibility › Auto."},
        {"paused", false, true, true,
         "balloon Paused | You paused Varlune. To resume: Ctrl + Shift + Caps Lock or the icon "
         "menu."},
        {"off", false, false, false,
         "balloon Off | Ctrl + Shift + Caps Lock turns Varlune back on."},
    };
    for (const auto& c : cases) {
        TrayToggleState s;
        s.activationConsent = true;
        s.enabled = c.enabled;
        s.paused = c.paused;
        FakeHost h;
        // A suspension counts as the user's rule only when the host's foreground view gives that
        // reason, so both are set.
        if (c.suspendedByRule) {
            s.suspendedForForeground = true;
            h.foreground = View(true, true, true, u"game.exe", Reason::UserOverride);
        }
        TrayToggle t(s, h);
        t.ExplainInactiveState();
        EXPECT_EQ(h.calls, std::vector<std::string>{c.balloon}) << c.name;
    }
}

TEST_F(TrayToggleTest, TooltipByState) {
    const struct {
        const char* name;
        std::u16string language;
        TrayToggleState state;
        TooltipEngineView engine;
        // Caps Lock, dead key and locked layer are appended in that order. A dead key is hidden in
        // secure input.
        std::string tooltip;
    } cases[] = {
        {"active", u"en", State(true, true), {}, "Varlune v1.3.0 — Active"},
        {"active, everything shown", u"en", State(true, true),
         Engine(true, u"dk_circumflex", false, u"dk_greek"),
         "Varlune v1.3.0 — Active — Caps Lock — Dead key ^: waiting for the next letter — "
         "Layer: Greek"},
        {"dead key hidden in a password field", u"en", State(true, true),
         Engine(false, u"dk_hook", true), "Varlune v1.3.0 — Active"},
        {"combining dead key, French", u"fr", State(true, true),
         Engine(true, u"dk_hook", false, u"dk_scientific"),
         "Varlune v1.3.0 — Actif — Verr. Maj. — Touche morte ◌\u0309\u00A0: attend la lettre "
         "suivante — Couche\u00A0: Scientifique"},
        {"off", u"en", State(true, false), Engine(true),
         "Varlune v1.3.0 — Off (Ctrl + Shift + Caps Lock to turn on)"},
        {"off, French",
         u"fr",
         State(true, false),
         {},
         "Varlune v1.3.0 — Désactivé (Ctrl + Maj + Verr. Maj. pour réactiver)"},
        {"suspended: remote",
         u"en",
         State(true, true, true, Reason::RemoteAccess),
         {},
         "Varlune v1.3.0 — Paused: remote session"},
        {"suspended: rule",
         u"fr",
         State(true, true, true, Reason::UserOverride),
         {},
         "Varlune v1.3.0 — En pause ici, selon votre réglage"},
        {"suspended: unknown",
         u"en",
         State(true, false, true, Reason::UnknownForeground),
         {},
         "Varlune v1.3.0 — Paused: unrecognized window"},
        {"suspended: anti-cheat",
         u"fr",
         State(true, true, true, Reason::AntiCheat),
         {},
         "Varlune v1.3.0 — En pause\u00A0: jeu avec anti-triche"},
        {"suspended without consent shows the switch",
         u"en",
         State(false, false, true, Reason::AntiCheat),
         {},
         "Varlune v1.3.0 — Off (Ctrl + Shift + Caps Lock to turn on)"},
    };
    for (const auto& c : cases) {
        AppText::SetLanguage(c.language);
        TrayToggleState s = c.state;
        FakeHost h;
        h.engine = c.engine;
        TrayToggle t(s, h);
        EXPECT_EQ(Utf16ToUtf8(t.ComposeTooltip()), c.tooltip) << c.name;
    }
}

TEST_F(TrayToggleTest, TooltipIsSentOnlyWhenItChangesAndAgainAfterAFailure) {
    // An identical second refresh is not sent.
    toggle.RefreshTooltip();
    toggle.RefreshTooltip();
    EXPECT_EQ(host.tooltips.size(), 1u);
    // A failed send is not remembered, so the same text is sent again on the next refresh and only
    // then suppressed.
    host.tooltipSucceeds = false;
    host.engine.capsLock = true;
    toggle.RefreshTooltip();
    host.tooltipSucceeds = true;
    toggle.RefreshTooltip();
    toggle.RefreshTooltip();
    EXPECT_EQ(host.tooltips, (std::vector<std::string>{"Varlune v1.3.0 — Active",
                                                       "Varlune v1.3.0 — Active — Caps Lock",
                                                       "Varlune v1.3.0 — Active — Caps Lock"}));
}

TEST_F(TrayToggleTest, LayerNamesAndExeSuffix) {
    // Only layers that can be locked have a name; dk_currencies gives an empty string.
    EXPECT_EQ(LockableLayerName(u"dk_cyrillic"), u"Cyrillic");
    EXPECT_EQ(LockableLayerName(u"dk_currencies"), u"");
    // ".exe" is matched regardless of case and only at the very end of the name.
    EXPECT_EQ(TrayToggle::StripExeSuffix(u"Game.ExE"), u"Game");
    EXPECT_EQ(TrayToggle::StripExeSuffix(u"game.exe.bak"), u"game.exe.bak");
}

// ---- Second start in the running instance ----

struct FakeOnboarding : IOnboardingWindow {
    bool shown = false;
    // Counts BringToFront calls so the test can see when the onboarding window was raised.
    int fronts = 0;
    void Connect(const Layout*, OnboardingCallbacks) override {}
    bool BringToFront() override {
        ++fronts;
        return true;
    }
    void Dispose() override {}
    bool IsShown() const override { return shown; }
    void NotifyLearningProgress(bool) override {}
    void ShowFirstPage() override {}
};

// The cases show the priority order: onboarding shown, warning open, no consent, active but
// suspended, and last the state balloon.
TEST_F(TrayToggleTest, RelaunchReactionByState) {
    const struct {
        const char* name;
        bool onboardingShown;
        bool warningOpen;
        TrayToggleState state;
        RelaunchAction action;
        std::string balloon;
    } cases[] = {
        {"onboarding shown", true, true, State(false, false),
         RelaunchAction::BringOnboardingToFront, ""},
        {"warning open", false, true, State(false, false), RelaunchAction::Nothing, ""},
        {"no consent", false, false, State(false, false), RelaunchAction::ShowOnboarding, ""},
        {"active", false, false, State(true, true), RelaunchAction::ShowStateBalloon,
         "balloon Active | Ctrl + Shift + Caps Lock turns Varlune on and off."},
        {"paused", false, false,
         [] {
             TrayToggleState s = State(true, true);
             s.paused = true;
             return s;
         }(),
         RelaunchAction::ShowStateBalloon,
         "balloon Paused | You paused Varlune. To resume: Ctrl + Shift + Caps Lock or the icon "
         "menu."},
        {"off", false, false, State(true, false), RelaunchAction::ShowStateBalloon,
         "balloon Off | Ctrl + Shift + Caps Lock turns Varlune back on."},
        {"off while suspended", false, false, State(true, false, true, Reason::AntiCheat),
         RelaunchAction::ShowStateBalloon,
         "balloon Off | Ctrl + Shift + Caps Lock turns Varlune back on."},
        {"suspended in a game", false, false, State(true, true, true, Reason::AntiCheat),
         RelaunchAction::Nothing, ""},
    };
    for (const auto& c : cases) {
        // Checks the pure decision first, then the effects OnRelaunchRequested carries out for it.
        EXPECT_EQ(DecideRelaunchReaction(c.state, c.onboardingShown, c.warningOpen).action,
                  c.action)
            << c.name;
        TrayToggleState s = c.state;
        FakeHost h;
        FakeOnboarding onboarding;
        onboarding.shown = c.onboardingShown;
        TrayToggle t(s, h);
        t.OnRelaunchRequested(&onboarding, c.warningOpen);
        EXPECT_EQ(onboarding.fronts, c.action == RelaunchAction::BringOnboardingToFront ? 1 : 0)
            << c.name;
        EXPECT_EQ(h.Balloons(), c.balloon.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{c.balloon})
            << c.name;
        EXPECT_EQ(std::count(h.calls.begin(), h.calls.end(), "onboarding"),
                  c.action == RelaunchAction::ShowOnboarding ? 1 : 0)
            << c.name;
    }
    // No onboarding window in this build: the state decides.
    state.enabled = false;
    // With no onboarding window, the state alone decides, and here it gives the Off balloon.
    toggle.OnRelaunchRequested(nullptr, false);
    EXPECT_EQ(host.Balloons().size(), 1u);
}

// ---- Clock texts of the pause ----

TEST(PauseTimeTextTest, ClockTimesAndResumeTimes) {
    // English uses a 12-hour clock with AM/PM. French uses 24 hours and leaves out ":00" minutes.
    const struct {
        DateTimeOffset time;
        std::u16string english;
        std::u16string french;
    } clocks[] = {
        {At(2025, 3, 7, 8, 0), u"8:00 AM", u"8 h"},
        {At(2025, 3, 7, 8, 30), u"8:30 AM", u"8 h 30"},
        {At(2025, 3, 7, 8, 5), u"8:05 AM", u"8 h 05"},
        {At(2025, 3, 7, 0, 5), u"12:05 AM", u"0 h 05"},
        {At(2025, 3, 7, 12, 0), u"12:00 PM", u"12 h"},
        {At(2025, 3, 7, 23, 59), u"11:59 PM", u"23 h 59"},
    };
    for (const auto& c : clocks) {
        AppText::SetLanguage(u"en");
        EXPECT_EQ(PauseTimeText::FormatClockTime(c.time), c.english);
        AppText::SetLanguage(u"fr");
        EXPECT_EQ(PauseTimeText::FormatClockTime(c.time), c.french);
    }
    AppText::SetLanguage(u"en");
    // A resume time on the same day reads "at", and one on the next day reads "tomorrow at".
    EXPECT_EQ(PauseTimeText::FormatResumeTime(At(2025, 3, 7, 22, 0), At(2025, 3, 7, 23, 0)),
              u"at 11:00 PM");
    EXPECT_EQ(PauseTimeText::FormatResumeTime(At(2025, 3, 7, 22, 0), At(2025, 3, 8, 8, 0)),
              u"tomorrow at 8:00 AM");
    AppText::SetLanguage(u"fr");
    EXPECT_EQ(PauseTimeText::FormatResumeTime(At(2025, 3, 7, 22, 0), At(2025, 3, 8, 8, 0)),
              u"demain à 8 h");
    // The next 8:00 rolls over into a new year. At exactly 8:00, it is the next day's.
    EXPECT_EQ(PauseTimeText::NextEightOClock(At(2025, 12, 31, 9, 0)), At(2026, 1, 1, 8, 0));
    EXPECT_EQ(PauseTimeText::NextEightOClock(At(2025, 3, 7, 7, 59)), At(2025, 3, 7, 8, 0));
    EXPECT_EQ(PauseTimeText::NextEightOClock(At(2025, 3, 7, 8, 0)), At(2025, 3, 8, 8, 0));
}

// ---- Windows that do not exist yet ----

TEST(TrayWindowServicesTest, TheNullFactoryHasNoWindow) {
    // The null factory reports every kind as missing, returns null from each creator, and never
    // accepts a pause.
    NullTrayWindowFactory factory;
    for (const auto kind :
         {TrayWindowKind::Lessons, TrayWindowKind::About, TrayWindowKind::LayoutConflict,
          TrayWindowKind::MaintainableLayers, TrayWindowKind::Onboarding,
          TrayWindowKind::PauseDuration, TrayWindowKind::Settings, TrayWindowKind::UsageStats}) {
        EXPECT_FALSE(factory.Exists(kind));
    }
    EXPECT_EQ(factory.CreateAboutWindow(), nullptr);
    EXPECT_EQ(factory.CreateOnboardingWindow(), nullptr);
    EXPECT_EQ(factory.CreateLayoutConflictWindow(true, {}), nullptr);
    EXPECT_FALSE(factory.ShowPauseDurationDialog(nullptr).accepted);
}

}  // namespace
}  // namespace varlune::shell
