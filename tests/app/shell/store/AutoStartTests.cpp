/*
 * Drives AutoStart through FakeAutoStartSystem, covering both kinds of install. An unpackaged
 * install reads the approval value and then the Startup-folder shortcut. A packaged install asks
 * the start-up task. The tests cover reading the state, Set, shortcut creation, policy
 * application, failure texts, the onboarding default and the nudge decision. The log capture and
 * fake are fresh for each test, but the settings come from the process-wide ProcessStore config.
 * For that reason the table-driven cases remove AutoStartEnabled before acting, so that an
 * expected nullopt shows nothing was stored.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shell/store/AutoStart.h"
#include "app/shell/store/AutoStartNudge.h"
#include "app/shell/store/AutoStartTexts.h"
#include "app/shell/store/InterfaceLanguage.h"
#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/SettingsKeys.h"
#include "tests/app/shell/store/FakeAutoStartSystem.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using State = AutoStartWindowsState;
using Task = StartupTaskState;
using Bytes = std::optional<std::vector<std::uint8_t>>;
using testing::FakeAutoStartSystem;
namespace texts = autostart_texts;

// This is the link path the fake reports. Putting it into system.files is what makes the shortcut
// count as present.
const std::u16string kShortcut(FakeAutoStartSystem::kShortcut);

class AutoStartTest : public ::testing::Test {
  protected:
    // Tests change InterfaceLanguage. Setting it back to "fr" here lets the next test start from
    // the same language.
    ~AutoStartTest() override { InterfaceLanguage::Set(u"fr"); }

    // This config is shared by the whole process, so a value written by one test stays unless it
    // is removed.
    ConfigManager& Config() { return *ProcessStore::Config(); }
    // Each call builds a new AutoStart over the same fake and config. The packaged flag chooses
    // between the start-up task and the shortcut.
    AutoStart Make(bool packaged) { return AutoStart(system, Config(), packaged); }
    // This returns nullopt when AutoStartEnabled is absent, which keeps "never stored" apart from
    // a stored false.
    std::optional<bool> StoredSetting() {
        const auto value = Config().GetValue(keys::AutoStartEnabled.name);
        return value ? std::optional<bool>(value->AsBool()) : std::nullopt;
    }

    testing::ProcessLogCapture log;
    FakeAutoStartSystem system;
};

TEST_F(AutoStartTest, UnpackagedStateReadsTheApprovalValueFirstThenTheShortcut) {
    struct Case {
        Bytes approval;
        bool shortcut;
        State expected;
    };
    // When bit 0 of the approval value's first byte is set, the state is DisabledByUser, even with
    // no shortcut. Two examples are 0x03 and 0x01. When that bit is clear (0x02, 0xFE) or the
    // value is empty, the shortcut decides, as it does when there is no value at all.
    const Case cases[] = {
        {std::nullopt, false, State::Disabled},
        {std::nullopt, true, State::Enabled},
        {Bytes{{0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, true, State::Enabled},
        {Bytes{{0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, true, State::DisabledByUser},
        {Bytes{{0x03}}, false, State::DisabledByUser},
        {Bytes{{0x01}}, true, State::DisabledByUser},
        {Bytes{{0xFE, 0x01}}, true, State::Enabled},  // only bit 0 of the first byte counts
        {Bytes{std::vector<std::uint8_t>{}}, true, State::Enabled},
    };
    for (const auto& c : cases) {
        system.approval = c.approval;
        system.files.clear();
        if (c.shortcut) {
            system.files.insert(kShortcut);
        }
        EXPECT_EQ(Make(false).GetState(), c.expected);
        // Each state read is expected to leave 64 as the last entry in approvalReads.
        EXPECT_EQ(system.approvalReads.back(), 64u);
    }
    // With no known Startup folder and no approval value, the state is plain Disabled.
    system.startupFolder.reset();
    system.approval.reset();
    EXPECT_EQ(Make(false).GetState(), State::Disabled);
}

TEST_F(AutoStartTest, PackagedStateFollowsTheTaskAndAFailedFetchIsUnknown) {
    struct Case {
        std::optional<Task> task;
        State expected;
    };
    // Both enabled task states become Enabled. A fetch that fails (nullopt) becomes Unknown and is
    // logged under AutoStart.GetState together with its HRESULT.
    const Case cases[] = {
        {Task::Disabled, State::Disabled},       {Task::DisabledByUser, State::DisabledByUser},
        {Task::Enabled, State::Enabled},         {Task::DisabledByPolicy, State::DisabledByPolicy},
        {Task::EnabledByPolicy, State::Enabled}, {std::nullopt, State::Unknown},
    };
    for (const auto& c : cases) {
        system.task = c.task;
        EXPECT_EQ(Make(true).GetState(), c.expected);
        // Every packaged read asks for the task id "VarluneStartup".
        EXPECT_EQ(system.taskIds.back(), u"VarluneStartup");
    }
    EXPECT_TRUE(log.Has("AutoStart.GetState"));
    EXPECT_TRUE(log.Has("0x80040154"));
}

TEST_F(AutoStartTest, UnpackagedSetWritesOrRemovesTheShortcutAndStoresWhatWindowsReports) {
    struct Case {
        const char* name;
        bool enable;
        bool shortcutBefore;
        Bytes approval;
        bool failWrite, failRemove;
        bool expected;
        bool shortcutAfter;
        std::optional<bool> stored;  // none: left as it was (absent)
    };
    const Bytes off{{0x03, 0, 0, 0}};
    // What gets stored is what Windows reports after the attempt, not what was asked. Enabling
    // while the approval value is off still writes the link, but returns false and stores false. A
    // link that cannot be written stores nothing. A removal that fails returns false and stores
    // true, because the link stays.
    const Case cases[] = {
        {"enable", true, false, std::nullopt, false, false, true, true, true},
        {"enable again", true, true, std::nullopt, false, false, true, true, true},
        {"enable while the user keeps it off", true, false, off, false, false, false, true, false},
        {"enable when the link cannot be written", true, false, std::nullopt, true, false, false,
         false, std::nullopt},
        {"disable", false, true, std::nullopt, false, false, true, false, false},
        {"disable when absent", false, false, std::nullopt, false, false, true, false, false},
        {"disable when the link stays", false, true, std::nullopt, false, true, false, true, true},
        {"disable while the user keeps it off", false, true, off, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config is shared, so clearing the setting here makes an expected nullopt mean that
        // this case wrote nothing.
        Config().Remove(keys::AutoStartEnabled.name);
        system.files.clear();
        if (c.shortcutBefore) {
            system.files.insert(kShortcut);
        }
        system.approval = c.approval;
        system.failWriteShortcut = c.failWrite;
        system.failRemove = c.failRemove;
        EXPECT_EQ(Make(false).Set(c.enable), c.expected);
        EXPECT_EQ(system.files.count(kShortcut) > 0, c.shortcutAfter);
        EXPECT_EQ(StoredSetting(), c.stored);
    }
}

TEST_F(AutoStartTest, ShortcutPointsAtTheExecutableInItsFolderWithTheLanguagesDescription) {
    for (const auto* language : {u"en", u"fr"}) {
        InterfaceLanguage::Set(language);
        system.written.clear();
        ASSERT_TRUE(Make(false).CreateStartupShortcut());
        ASSERT_EQ(system.written.size(), 1u);
        // The link must point at the executable, use that executable's folder as the working
        // directory, and carry the description in the current interface language.
        const ShortcutSpec expected{
            kShortcut, std::u16string(FakeAutoStartSystem::kExecutable),
            u"C:\\Program Files\\Varlune",
            std::u16string(language == std::u16string_view(u"en") ? texts::kShortcutDescriptionEn
                                                                  : texts::kShortcutDescriptionFr)};
        EXPECT_EQ(system.written[0], expected);
    }
}

TEST_F(AutoStartTest, ShortcutCreatorMakesAMissingStartupFolderAndFailsWithoutItsInputs) {
    // With no folder present, CreateStartupShortcut creates the Startup folder itself and still
    // succeeds.
    system.folders.clear();
    EXPECT_TRUE(Make(false).CreateStartupShortcut());
    EXPECT_EQ(system.folders.count(std::u16string(FakeAutoStartSystem::kStartup)), 1u);

    struct Case {
        const char* name;
        std::u16string executable;
        bool folderKnown, folderExists, folderCreatable;
    };
    // Each of these missing inputs must give false with nothing written. Each case uses its own
    // fresh fake, so the fixture's fake keeps its default folders and executable.
    const Case cases[] = {
        {"no executable path", u"", true, true, true},
        {"no Startup folder", std::u16string(FakeAutoStartSystem::kExecutable), false, true, true},
        {"folder cannot be made", std::u16string(FakeAutoStartSystem::kExecutable), true, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAutoStartSystem fresh;
        fresh.executable = c.executable;
        if (!c.folderKnown) {
            fresh.startupFolder.reset();
        }
        if (!c.folderExists) {
            fresh.folders.clear();
        }
        fresh.failCreateFolder = !c.folderCreatable;
        EXPECT_FALSE(AutoStart(fresh, Config(), false).CreateStartupShortcut());
        EXPECT_TRUE(fresh.written.empty());
    }
}

TEST_F(AutoStartTest, PackagedSetAsksTheTaskAndCountsAnyRefusalAsFailure) {
    struct Case {
        const char* name;
        bool enable;
        std::optional<Task> before;
        Task answer;
        bool expected;
        int enableRequests, disableRequests;
        std::optional<bool> stored;
    };
    // A request is sent only when the task is not already in the wanted state, so EnabledByPolicy
    // counts as on and an enable sends nothing. An enable answered DisabledByUser fails and stores
    // nothing. A disable while a policy keeps the task on sends its request, returns false and
    // stores true. Without the runtime (nullopt) nothing is requested.
    const Case cases[] = {
        {"enable", true, Task::Disabled, Task::Enabled, true, 1, 0, true},
        {"enable when on", true, Task::Enabled, Task::Enabled, true, 0, 0, true},
        {"enable when a policy has it on", true, Task::EnabledByPolicy, Task::Enabled, true, 0, 0,
         true},
        {"enable refused", true, Task::Disabled, Task::DisabledByUser, false, 1, 0, std::nullopt},
        {"enable by policy answer", true, Task::Disabled, Task::EnabledByPolicy, true, 1, 0, true},
        {"disable", false, Task::Enabled, Task::Enabled, true, 0, 1, false},
        {"disable kept on by a policy", false, Task::EnabledByPolicy, Task::Enabled, false, 0, 1,
         true},
        {"enable without the runtime", true, std::nullopt, Task::Enabled, false, 0, 0,
         std::nullopt},
        {"disable without the runtime", false, std::nullopt, Task::Enabled, false, 0, 0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config().Remove(keys::AutoStartEnabled.name);
        system.task = c.before;
        system.enableAnswer = c.answer;
        // The fixture's fake is reused across the loop, so the request counters must be reset for
        // every case.
        system.enableRequests = system.disableRequests = 0;
        EXPECT_EQ(Make(true).Set(c.enable), c.expected);
        EXPECT_EQ(system.enableRequests, c.enableRequests);
        EXPECT_EQ(system.disableRequests, c.disableRequests);
        EXPECT_EQ(StoredSetting(), c.stored);
    }
    EXPECT_TRUE(log.Has("AutoStart.SetStartupTask"));
    EXPECT_TRUE(log.Has("RoGetActivationFactory failed (0x80040154)"));
    // The packaged path never touches the Startup folder.
    EXPECT_TRUE(system.files.empty());  // a package never writes a shortcut
}

TEST_F(AutoStartTest, UnexpectedErrorsAreLoggedWithTheRequestAndGiveFalse) {
    // Set catches the exception thrown by the file check and returns false. It logs the request as
    // AutoStart.Set(True) or Set(False) together with the error text, and stores nothing.
    system.throwOnFileChecks = true;
    EXPECT_FALSE(Make(false).Set(true));
    EXPECT_FALSE(Make(false).Set(false));
    EXPECT_TRUE(log.Has("AutoStart.Set(True)"));
    EXPECT_TRUE(log.Has("AutoStart.Set(False)"));
    EXPECT_TRUE(log.Has("The device is not ready."));
    EXPECT_EQ(StoredSetting(), std::nullopt);
}

TEST_F(AutoStartTest, ApplyPolicyOnlyActsOnAConfiguredPolicyThatWindowsDoesNotMatch) {
    struct Case {
        std::optional<bool> policy;
        bool reader, setterResult;
        bool expected;
        std::optional<bool> setterCall;
    };
    // With no policy, or with a policy that the reader already matches, the result is true and the
    // setter is not called. On a mismatch, the setter is called with the policy value and its
    // result becomes the return value.
    const Case cases[] = {
        {std::nullopt, false, false, true, std::nullopt},
        {true, true, false, true, std::nullopt},
        {false, false, false, true, std::nullopt},
        {true, false, true, true, true},
        {false, true, true, true, false},
        {true, false, false, false, true},
        {false, true, false, false, false},
    };
    // The approval byte 0x03 makes GetState report DisabledByUser, which is the state that the
    // refusal log lines name.
    system.approval = Bytes{{0x03}};
    for (const auto& c : cases) {
        std::optional<bool> call;
        EXPECT_EQ(Make(false).ApplyPolicy(
                      c.policy,
                      [&](bool enable) {
                          call = enable;
                          return c.setterResult;
                      },
                      [&] { return c.reader; }),
                  c.expected);
        EXPECT_EQ(call, c.setterCall);
    }
    EXPECT_TRUE(log.Has(
        "AutoStartPolicyNotApplied: AutoStartEnabled=1: refused by Windows (DisabledByUser)"));
    EXPECT_TRUE(log.Has(
        "AutoStartPolicyNotApplied: AutoStartEnabled=0: refused by Windows (DisabledByUser)"));

    // A reader that throws is caught: ApplyPolicy returns false and logs under
    // AutoStart.ApplyPolicy.
    EXPECT_FALSE(Make(false).ApplyPolicy(
        true, [](bool) { return true; },
        []() -> bool { throw std::runtime_error("reader broke"); }));
    EXPECT_TRUE(log.Has("AutoStart.ApplyPolicy"));
}

TEST_F(AutoStartTest, MachinePolicyTurnsOffAtStartAndLogsWhenWindowsBlocksIt) {
    system.files.insert(kShortcut);
    // A policy of off removes the existing shortcut and stores false.
    EXPECT_TRUE(Make(false).ApplyMachinePolicy(false));
    EXPECT_TRUE(system.files.empty());
    EXPECT_EQ(StoredSetting(), false);

    // With no policy nothing happens, which counts as success.
    EXPECT_TRUE(Make(false).ApplyMachinePolicy(std::nullopt));
    EXPECT_TRUE(system.written.empty());

    system.approval = Bytes{{0x03}};
    // A policy of on while the approval value is off is refused, and the refusal is logged with
    // the state Windows reports.
    EXPECT_FALSE(Make(false).ApplyMachinePolicy(true));
    EXPECT_TRUE(log.Has(
        "AutoStartPolicyNotApplied: AutoStartEnabled=1: refused by Windows (DisabledByUser)"));
}

TEST_F(AutoStartTest, FailureMessageExplainsABlockOrTheRegistrationByInstall) {
    struct Case {
        bool packaged;
        std::optional<Task> task;
        Bytes approval;
        std::u16string_view en, fr;
    };
    const Bytes off{{0x01}};
    // The blocked text is shown when Windows blocks the feature: an unpackaged install with
    // approval bit 0 set, or a packaged task that is DisabledByUser or DisabledByPolicy. Otherwise
    // the registration text for the install kind is shown. A packaged install ignores the approval
    // value, and an unpackaged install ignores the task.
    const Case cases[] = {
        {false, Task::Disabled, off, texts::kBlockedEn, texts::kBlockedFr},
        {false, Task::Disabled, std::nullopt, texts::kRegistrationUnpackagedEn,
         texts::kRegistrationUnpackagedFr},
        {true, Task::DisabledByUser, std::nullopt, texts::kBlockedEn, texts::kBlockedFr},
        {true, Task::DisabledByPolicy, std::nullopt, texts::kBlockedEn, texts::kBlockedFr},
        {true, Task::Disabled, off, texts::kRegistrationPackagedEn, texts::kRegistrationPackagedFr},
        {true, std::nullopt, std::nullopt, texts::kRegistrationPackagedEn,
         texts::kRegistrationPackagedFr},
    };
    for (const auto& c : cases) {
        system.task = c.task;
        system.approval = c.approval;
        InterfaceLanguage::Set(u"en");
        EXPECT_EQ(Make(c.packaged).GetFailureMessage(), c.en);
        InterfaceLanguage::Set(u"fr");
        EXPECT_EQ(Make(c.packaged).GetFailureMessage(), c.fr);
    }
}

TEST(AutoStartOnboardingTest, DefaultOffersStartWithWindowsToNewUsersWhenWindowsAllows) {
    struct Case {
        State state;
        bool history, expected;
    };
    // Enabled always gives true. Disabled gives true only without earlier history. Unknown,
    // DisabledByUser and DisabledByPolicy always give false.
    const Case cases[] = {
        {State::Unknown, true, false},          {State::Unknown, false, false},
        {State::Disabled, true, false},         {State::Disabled, false, true},
        {State::Enabled, true, true},           {State::Enabled, false, true},
        {State::DisabledByUser, true, false},   {State::DisabledByUser, false, false},
        {State::DisabledByPolicy, true, false}, {State::DisabledByPolicy, false, false},
    };
    for (const auto& c : cases) {
        // The second argument is true only for the Enabled state.
        EXPECT_EQ(AutoStart::DecideOnboardingDefault(c.state, c.state == State::Enabled, c.history),
                  c.expected)
            << AutoStartStateName(c.state) << " history " << c.history;
    }
}

TEST_F(AutoStartTest, OnboardingHistoryComesFromTheStatisticsOnlyForAFirstTimeUser) {
    struct Case {
        const char* name;
        bool consent, nudgeDone, enabledSetting, firstDayKnown;
        bool asksStatistics, expected;
    };
    // The statistics callback is asked only for a first-time user: no consent, nudge not done and
    // AutoStartEnabled false. The default is true only when that callback reports no known first
    // day of use.
    const Case cases[] = {
        {"new user", false, false, false, false, true, true},
        {"new user with earlier use", false, false, false, true, true, false},
        {"consented", true, false, false, false, false, false},
        {"suggestion handled", false, true, false, false, false, false},
        {"chose before", false, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Config().Set(keys::ActivationConsent, c.consent);
        Config().Set(keys::AutoStartNudgeDone, c.nudgeDone);
        Config().Set(keys::AutoStartEnabled, c.enabledSetting);
        bool asked = false;
        EXPECT_EQ(Make(false).GetOnboardingDefault([&] {
            asked = true;
            return c.firstDayKnown;
        }),
                  c.expected);
        EXPECT_EQ(asked, c.asksStatistics);
    }
}

TEST(AutoStartNudgeTest, DueFromTheSecondActiveDayWhenNothingBlocksIt) {
    // This is the baseline that is due: not blocked, not enabled now, notifications on, first day
    // known, two active days, and state Disabled.
    const AutoStartNudgeInputs due{false, false, true, true, 2, State::Disabled};
    EXPECT_TRUE(AutoStartNudge::Decide(due));
    struct Case {
        const char* name;
        AutoStartNudgeInputs inputs;
        bool expected;
    };
    auto with = [&](auto change) {
        auto inputs = due;
        change(inputs);
        return inputs;
    };
    // Each case changes one field of the baseline. Enabled as the state, with enabledNow still
    // false, stays due. One active day, an unknown state or a blocked state is not due.
    const Case cases[] = {
        {"first day", with([](auto& i) { i.activeDays = 1; }), false},
        {"many days", with([](auto& i) { i.activeDays = 40; }), true},
        {"blocked", with([](auto& i) { i.blocked = true; }), false},
        {"enabled now", with([](auto& i) { i.enabledNow = true; }), false},
        {"enabled state", with([](auto& i) { i.state = State::Enabled; }), true},
        {"unknown state", with([](auto& i) { i.state = State::Unknown; }), false},
        {"user blocks", with([](auto& i) { i.state = State::DisabledByUser; }), false},
        {"policy blocks", with([](auto& i) { i.state = State::DisabledByPolicy; }), false},
        {"notifications off", with([](auto& i) { i.notificationsOn = false; }), false},
        {"no first day", with([](auto& i) { i.firstDayOfUseKnown = false; }), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AutoStartNudge::Decide(c.inputs), c.expected) << c.name;
    }
}

TEST_F(AutoStartTest, NudgeInputsComeFromTheSettingsThePolicyAndWindows) {
    auto autoStart = Make(false);
    // Here the first day is known and there are two active days. Both values pass straight into
    // the inputs.
    const UsageDays usage{true, 2};
    auto inputs = AutoStartNudge::TakeInputs(autoStart, Config(), std::nullopt, usage);
    EXPECT_EQ(inputs, (AutoStartNudgeInputs{false, false, Config().EffectiveNotificationsEnabled(),
                                            true, 2, State::Disabled}));

    // A present shortcut makes enabledNow true and the state Enabled.
    system.files.insert(kShortcut);
    inputs = AutoStartNudge::TakeInputs(autoStart, Config(), std::nullopt, usage);
    EXPECT_TRUE(inputs.enabledNow);
    EXPECT_EQ(inputs.state, State::Enabled);

    // Any configured policy blocks the nudge, whether it is on or off.
    for (const std::optional<bool> policy :
         {std::optional<bool>(true), std::optional<bool>(false)}) {
        EXPECT_TRUE(AutoStartNudge::TakeInputs(autoStart, Config(), policy, usage).blocked);
    }
    // Shown once: the tray marks it handled.
    Config().Set(keys::AutoStartNudgeDone, true);
    EXPECT_TRUE(AutoStartNudge::TakeInputs(autoStart, Config(), std::nullopt, usage).blocked);
}

}  // namespace
}  // namespace varlune::shell
