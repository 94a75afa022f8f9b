#pragma once
// The settings store: "config.json" in the data folder, read once on first use, held in
// memory, changed through typed accessors that any thread may call, saved 400 ms after the
// last change with retries. A file that cannot be read because of an I/O failure is never
// written over; it is read again later and the changes made meanwhile are carried over.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/store/ConfigDocument.h"
#include "app/shell/store/DistributionChannel.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/Event.h"
#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/LessonNotation.h"
#include "app/shell/store/PolicySet.h"
#include "app/shell/store/ReentrantLock.h"
#include "app/shell/store/SettingsKeys.h"
#include "app/shell/store/StorePlatform.h"
#include "app/shell/store/WindowBounds.h"
#include "engine/core/DateText.h"
#include "engine/core/Json.h"

namespace varlune::shell {

struct ConfigOptions {
    std::u16string dataFolder;
    std::chrono::milliseconds saveDelay{400};  // negative: changes never arm the timer
    std::array<std::chrono::milliseconds, 4> retryDelays{
        std::chrono::milliseconds(1'000), std::chrono::milliseconds(5'000),
        std::chrono::milliseconds(30'000), std::chrono::milliseconds(300'000)};
    // While the file is unreadable, accesses try to read it again at most this often.
    std::chrono::milliseconds rereadInterval{1'000};
    // The machine policies the accessors combine with the settings; empty: PolicyManager::Read.
    std::function<PolicySet()> policies{};
};

// What EnsureCurrentVersionFirstRun answers.
struct CurrentVersionFirstRun {
    std::u16string version;
    Day firstRunDay;
    bool upgradedWithUsage = false;
    friend bool operator==(const CurrentVersionFirstRun&, const CurrentVersionFirstRun&) = default;
};

class ConfigManager {
  public:
    ConfigManager(IStorePlatform& platform, ErrorLog& log, ConfigOptions options);
    // Stops the timers and waits for a running save; unsaved changes are not written (the
    // exit path calls FlushFinal first).
    ~ConfigManager();
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    const std::u16string& GetConfigPath() const { return path_; }

    // Generic accessors; any thread.
    bool GetBool(std::string_view key);
    bool GetBoolDefaultTrue(std::string_view key);
    void SetBool(std::string_view key, bool value);
    std::optional<std::u16string> GetString(std::string_view key);
    void SetString(std::string_view key, std::u16string_view value);
    std::int32_t GetInt(std::string_view key);
    void SetInt(std::string_view key, std::int32_t value);
    std::vector<std::int32_t> GetIntList(std::string_view key);
    void SetIntList(std::string_view key, std::span<const std::int32_t> values);
    std::vector<std::u16string> GetStringList(std::string_view key);
    void SetStringList(std::string_view key, std::span<const std::u16string> values);
    // The raw value, for accessors with rules of their own.
    std::optional<json::Value> GetValue(std::string_view key);
    // The common setter: same kind and same text changes nothing.
    void Set(std::string_view key, json::Value value);
    // Raises SettingRemoved after the lock is released, whether or not the key existed.
    void Remove(std::string_view key);

    // Typed accessors hold this across several generic accessors to make them one change;
    // events must be raised only after it is released.
    [[nodiscard]] std::unique_lock<ReentrantLock> Lock();
    // Reading the existing file failed and it was not replaced: saving is refused.
    bool LoadFailed();

    // Per-application rules, names compared ignoring case.
    std::optional<CompatibilityOverride> GetCompatibilityOverride(std::u16string_view processName);
    // None removes the rule.
    void SetCompatibilityOverride(std::u16string_view processName,
                                  std::optional<CompatibilityOverride> mode);
    std::vector<std::pair<std::u16string, CompatibilityOverride>> GetCompatibilityOverrides();

    // Typed keys (SettingsKeys.h): their defaults and kinds.
    bool Get(const BoolKey& key);
    void Set(const BoolKey& key, bool value);
    std::int32_t Get(const IntKey& key);
    void Set(const IntKey& key, std::int32_t value);
    std::optional<std::u16string> Get(const TextKey& key);
    void Set(const TextKey& key, std::u16string_view value);
    std::optional<Day> Get(const DayKey& key);
    // An invalid day is not stored.
    void Set(const DayKey& key, const Day& day);

    // Start-up and onboarding. No consent while the existing file could not be read.
    bool ActivationConsent();
    void GrantActivationConsent();
    bool NeedsOnboardingForConsent();
    // Derived once from the older "onboardingDone" when absent.
    bool ShowOnboardingAtStartup();
    void SetShowOnboardingAtStartup(bool value);
    bool EffectiveShowOnboardingAtStartup();

    // Getting-started steps, indexes below the tutorial's step count, ascending.
    std::vector<int> GetCompletedLearningSteps();
    void MarkLearningStepCompleted(int index);
    // Stores the value only when it is larger than the stored one.
    void RaiseLearningMaxStepCompleted(int value);
    std::vector<std::u16string> LearningUsages();
    void SetLearningUsages(std::span<const std::u16string> usages);
    void MarkLearningTutorialOpened();

    // Language and notifications.
    std::u16string AppLanguageSetting();
    std::u16string EffectiveAppLanguage();
    // The machine policy's "fr" or "en", or none when not configured.
    std::optional<std::u16string> PolicyLanguage();
    // "fr" or "en" only; nothing while a Language policy is set or when it is the effective
    // language already. Raises LanguageChanged after storing.
    void SetAppLanguage(std::u16string_view code);
    bool NotificationsEnabledSetting();
    void SetNotificationsEnabled(bool value);
    bool EffectiveNotificationsEnabled();

    // Dates.
    // Stored as the current local time on the first read, and when unreadable.
    DateTimeOffset FirstRunTimestamp();
    std::optional<Day> ReviewPromptLastShown();
    // Counts one more prompt (at most two) on that day (today when none), then writes at once.
    void RecordReviewPromptShown(std::optional<Day> day = std::nullopt);
    void RepairFutureReviewDates(const Day& today);
    CurrentVersionFirstRun EnsureCurrentVersionFirstRun(std::u16string_view version,
                                                        const Day& today, bool hadUsage);
    // Today by the local clock.
    Day Today();

    // Lessons window.
    void SetLessonNotationWithKeyboard(LessonNotation notation);
    void SetLessonNotationWithoutKeyboard(LessonNotation notation);
    LessonNotation GetLessonNotation(std::string_view key, bool keyboardShown);
    LessonNotation LessonNotationWithKeyboard();
    LessonNotation LessonNotationWithoutKeyboard();

    // Shortcuts: modifiers are ShortcutModifiers flags, keys virtual-key codes.
    static bool IsValidShortcut(int modifiers, int virtualKey);
    // "F1".."F12", a digit or a letter; "" for any other key.
    static std::u16string FormatShortcutKey(int virtualKey);
    int ShortcutCharacterSearchVk();
    void SetShortcutCharacterSearchVk(int virtualKey);
    int ShortcutCharacterSearchModifiers();
    void SetShortcutCharacterSearchModifiers(int modifiers);
    int ShortcutVirtualKeyboardVk();
    void SetShortcutVirtualKeyboardVk(int virtualKey);
    int ShortcutVirtualKeyboardModifiers();
    void SetShortcutVirtualKeyboardModifiers(int modifiers);

    // Training: raises TrainingEnabledChanged when the value changed.
    void SetTrainingEnabled(bool value);

    // Lockable layers: within 150..1000 ms, the system double-click time when unset.
    int MaintainableDoubleTapMilliseconds();
    void SetMaintainableDoubleTapMilliseconds(int value);

    // Window placements: "x,y,width,height". Too small, malformed, or reaching outside the
    // 32-bit range reads as none.
    std::optional<WindowBounds> TryGetBounds(std::string_view key);
    void SaveBounds(std::string_view key, const WindowBounds& bounds);

    // Writes now when there is anything to write. Throws InvalidOperationError on a thread
    // that holds the data lock.
    void Flush();
    // Flush with every failure logged; the save timer's body.
    void FlushInBackground();
    void StartBackgroundFlush();
    // The exit-time save: stops the timers, then flushes with up to extraAttempts more tries
    // delay apart. False, after "ConfigFinalWriteLost" is on disk, when changes stay unsaved.
    using SleepFunction = std::function<void(std::chrono::milliseconds)>;
    bool FlushFinal(SleepFunction sleep, int extraAttempts, std::chrono::milliseconds delay);
    // Changes not yet written.
    bool HasUnsavedChanges();

    // True once after the file had to be moved aside.
    bool TakeSettingsResetNotice();

    // How a process name may appear in the log: "<none>" for none or an empty name, else
    // "hash:" and 8 hex digits of a keyed hash of its lower-cased form. The per-install key
    // ("_compat_log_salt") is made and stored on first use when missing or too short.
    std::u16string HashProcessName(std::optional<std::u16string_view> processName);

    // The package family name, when packaged and readable.
    std::optional<std::u16string> TryGetPackageFamilyName();
    // How the program was installed; worked out once and kept.
    DistributionChannel Channel();

    // "fr" or "en" from the primary language of the Windows interface language.
    std::u16string GetWindowsDefaultLanguage();
    // The interface language at start, read straight from the file when the store is not
    // loaded yet. policyLanguage is the machine policy's "fr" or "en", if set.
    std::u16string GetStartupLanguage(std::optional<std::u16string_view> policyLanguage);
    // The same under the machine policies the store was given.
    std::u16string GetStartupLanguage();

    // The process-wide store installed by ProcessStore; null before.
    static ConfigManager* Instance();

    // The process-wide error log's entries, callable from any thread; they do nothing before
    // ProcessStore installs the log.
    static void LogError(std::string_view tag, const std::exception& error);
    static void LogError(std::string_view tag, std::exception_ptr error);
    static void LogMessage(std::string_view tag, std::u16string_view text);
    static void LogMessage(std::string_view tag, std::string_view utf8Text);
    static void LogMessageNow(std::string_view tag, std::u16string_view text);
    static void LogMessageNow(std::string_view tag, std::string_view utf8Text);
    static void LogFatal(std::u16string_view text);
    static void DrainLogQueue();
    static void RotateLogAtStartup();
    static std::u16string DescribeException(const std::exception* error);
    static LastErrorInfo GetLastErrorInfo();

    Event<std::string> SettingRemoved;
    Event<std::u16string> LanguageChanged;
    Event<bool> TrainingEnabledChanged;

  private:
    enum class SaveOutcome { Written, Failed, Skipped };
    struct PendingSetting {
        std::string key;
        std::optional<json::Value> value;  // none: removed
    };
    struct PendingRule {
        std::u16string name;
        std::optional<CompatibilityOverride> mode;  // none: removed
    };

    // All of these run under the data lock.
    void EnsureLoaded();
    void LoadFromFile();
    void Reread(bool withRetries);
    void ApplyReadDocument(ConfigDocument doc);
    void RecordPendingSetting(std::string_view key, std::optional<json::Value> value);
    void RecordPendingRule(std::u16string_view name, std::optional<CompatibilityOverride> mode);
    void ScheduleSave();
    void ArmSaveTimer(std::chrono::milliseconds delay);
    std::chrono::milliseconds RetryDelay(std::uint32_t attempt) const;
    const json::Value* FindLoaded(std::string_view key);
    PolicySet Policies();
    int ShortcutVk(std::string_view vkKey, std::string_view modifiersKey, int fallback);
    void SetShortcutVk(std::string_view vkKey, std::string_view modifiersKey, int virtualKey);

    SaveOutcome Save(const std::u16string& path, const std::string& bytes, bool loadFailed,
                     const std::optional<std::string>& failureTag);
    void StopWorkers();

    IStorePlatform& platform_;
    ErrorLog& log_;
    FileQuarantine quarantine_;
    ConfigOptions options_;
    std::u16string path_;

    ReentrantLock dataLock_;
    std::mutex saveLock_;

    // Guarded by dataLock_.
    std::optional<SettingsMap> settings_;
    std::optional<CompatibilityRules> rules_;
    std::optional<KeptCompatibilityEntries> unrecognised_;
    bool loadFailed_ = false;
    bool rereadPending_ = false;
    std::chrono::steady_clock::time_point lastRereadAttempt_{};
    std::vector<PendingSetting> pendingSettings_;
    std::vector<PendingRule> pendingRules_;
    bool dirty_ = false;
    std::uint32_t changeCounter_ = 0;
    std::uint32_t retryIndex_ = 0;
    bool settingsResetNotice_ = false;
    bool closed_ = false;  // after the final save nothing is armed any more
    std::unique_ptr<IOneShotTimer> saveTimer_;
    std::once_flag channelOnce_;
    std::optional<std::string> logSalt_;  // UTF-8; guarded by dataLock_, kept once read
    DistributionChannel channel_ = DistributionChannel::NotPackaged;

    std::mutex workMutex_;
    std::condition_variable workDone_;
    int backgroundFlushes_ = 0;
    bool stopping_ = false;
};

}  // namespace varlune::shell
