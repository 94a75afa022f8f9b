// Typed keys and the accessors of start-up, language, notifications, getting started,
// lessons, training and lockable layers.
#include <algorithm>
#include <set>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/LearningSettings.h"
#include "app/shell/store/PolicyManager.h"

namespace varlune::shell {

namespace {
constexpr int kStepCount = kLearningStepCount;
}

// When the options supply a policy reader it replaces PolicyManager::Read; either way, policies
// are read anew on each call.
PolicySet ConfigManager::Policies() {
    return options_.policies ? options_.policies() : PolicyManager::Read();
}

// ---- Typed keys ----

bool ConfigManager::Get(const BoolKey& key) {
    // A key whose default is true reads through GetBoolDefaultTrue, so a missing value counts as
    // true.
    return key.defaultValue ? GetBoolDefaultTrue(key.name) : GetBool(key.name);
}

void ConfigManager::Set(const BoolKey& key, bool value) {
    SetBool(key.name, value);
}

std::int32_t ConfigManager::Get(const IntKey& key) {
    return GetInt(key.name);
}

void ConfigManager::Set(const IntKey& key, std::int32_t value) {
    SetInt(key.name, value);
}

std::optional<std::u16string> ConfigManager::Get(const TextKey& key) {
    return GetString(key.name);
}

void ConfigManager::Set(const TextKey& key, std::u16string_view value) {
    SetString(key.name, value);
}

// Days are stored as text; text that does not parse reads as no day, the same as a missing value.
std::optional<Day> ConfigManager::Get(const DayKey& key) {
    const auto text = GetString(key.name);
    return text ? DateText::ParseDate(std::u16string_view(*text)) : std::nullopt;
}

// When formatting yields empty text, the stored value is left unchanged rather than overwritten
// with an empty string.
void ConfigManager::Set(const DayKey& key, const Day& day) {
    const auto text = DateText::FormatDate(day);
    if (!text.empty()) {
        SetString(key.name, text);
    }
}

// ---- Start-up and onboarding ----

bool ConfigManager::ActivationConsent() {
    auto lock = Lock();
    // After a failed load consent reads as false, whatever the stored value.
    return !loadFailed_ && Get(keys::ActivationConsent);
}

void ConfigManager::GrantActivationConsent() {
    Set(keys::ActivationConsent, true);
}

// Onboarding is needed for consent unless consent is already given or the policy disables
// onboarding.
bool ConfigManager::NeedsOnboardingForConsent() {
    return !ActivationConsent() && !PolicyManager::IsDisabled(Policies().ShowOnboarding);
}

bool ConfigManager::ShowOnboardingAtStartup() {
    auto lock = Lock();
    // Any stored value other than JSON false counts as show. Only when the value is absent is it
    // derived from OnboardingDone, and it is then stored so that later calls give the same answer.
    if (const auto value = GetValue(keys::ShowOnboardingAtStartup.name)) {
        return value->Kind() != json::JsonKind::False;
    }
    const bool show = !Get(keys::OnboardingDone);
    Set(keys::ShowOnboardingAtStartup, show);
    return show;
}

void ConfigManager::SetShowOnboardingAtStartup(bool value) {
    Set(keys::ShowOnboardingAtStartup, value);
}

bool ConfigManager::EffectiveShowOnboardingAtStartup() {
    return !PolicyManager::IsDisabled(Policies().ShowOnboarding) && ShowOnboardingAtStartup();
}

// ---- Getting-started steps ----

std::vector<int> ConfigManager::GetCompletedLearningSteps() {
    auto lock = Lock();
    // An edited file may hold a negative maximum: it counts as no step done in order.
    const int max = std::clamp(Get(keys::LearningMaxStepCompleted), 0, kStepCount);
    // Every step below the clamped maximum counts as done, plus each listed index in range. For
    // example, with 8 steps, maximum 3 and list [5, 9, -1], the result is {0, 1, 2, 5}.
    std::set<int> done;
    for (int i = 0; i < max; ++i) {
        done.insert(i);
    }
    for (const int index : GetIntList(keys::LearningCompletedExercises.name)) {
        if (index >= 0 && index < kStepCount) {
            done.insert(index);
        }
    }
    return {done.begin(), done.end()};
}

void ConfigManager::MarkLearningStepCompleted(int index) {
    // An index out of range changes nothing.
    if (index < 0 || index >= kStepCount) {
        return;
    }
    auto lock = Lock();
    const auto completed = GetCompletedLearningSteps();
    std::set<int> done(completed.begin(), completed.end());
    done.insert(index);
    // The maximum advances past every consecutive completed index. For example, maximum 2, list
    // {3}, marking 2 gives done {0, 1, 2, 3} and a new maximum of 4.
    int max = std::max(Get(keys::LearningMaxStepCompleted), 0);
    while (done.count(max) != 0) {
        ++max;
    }
    // Raising only writes a larger value, so the stored maximum never decreases.
    RaiseLearningMaxStepCompleted(max);
    // Only indices at or above the new maximum stay in the explicit list; the ones below are
    // implied by the maximum.
    std::vector<std::int32_t> above;
    for (const int i : done) {
        if (i >= max) {
            above.push_back(i);
        }
    }
    SetIntList(keys::LearningCompletedExercises.name, above);
}

void ConfigManager::RaiseLearningMaxStepCompleted(int value) {
    auto lock = Lock();
    if (value > Get(keys::LearningMaxStepCompleted)) {
        Set(keys::LearningMaxStepCompleted, value);
    }
}

std::vector<std::u16string> ConfigManager::LearningUsages() {
    const auto stored = GetStringList(keys::LearningUsages.name);
    // Usages pass through KnownLearningUsages both when read and when written.
    return KnownLearningUsages(std::span<const std::u16string>(stored));
}

void ConfigManager::SetLearningUsages(std::span<const std::u16string> usages) {
    SetStringList(keys::LearningUsages.name, KnownLearningUsages(usages));
}

void ConfigManager::MarkLearningTutorialOpened() {
    auto lock = Lock();
    if (!Get(keys::LearningTutorialOpened)) {
        Set(keys::LearningTutorialOpened, true);
    }
}

// ---- Language and notifications ----

std::u16string ConfigManager::AppLanguageSetting() {
    // Any stored value other than "en", including none, reads as "fr".
    return Get(keys::AppLanguage) == u"en" ? u"en" : u"fr";
}

std::optional<std::u16string> ConfigManager::PolicyLanguage() {
    return Policies().Language;
}

std::u16string ConfigManager::GetStartupLanguage() {
    const std::optional<std::u16string> policy = PolicyLanguage();
    // The view points into the local optional, which lives until the call returns.
    return GetStartupLanguage(policy ? std::optional<std::u16string_view>(*policy) : std::nullopt);
}

std::u16string ConfigManager::EffectiveAppLanguage() {
    // A policy language wins over the user's setting.
    if (auto language = PolicyLanguage()) {
        return *language;
    }
    return AppLanguageSetting();
}

void ConfigManager::SetAppLanguage(std::u16string_view code) {
    // Only "fr" and "en" are accepted, and nothing is written while a policy fixes the language.
    if (code != u"fr" && code != u"en") {
        return;
    }
    if (Policies().Language) {
        return;
    }
    {
        auto lock = Lock();
        // Setting "fr" when nothing is stored already reads as "fr", so it neither writes nor
        // raises the event.
        if (code == AppLanguageSetting()) {
            return;
        }
        Set(keys::AppLanguage, code);
    }
    // The event is raised after the lock is released, and only when the value changed.
    LanguageChanged.Raise(std::u16string(code));
}

bool ConfigManager::NotificationsEnabledSetting() {
    return Get(keys::NotificationsEnabled);
}

void ConfigManager::SetNotificationsEnabled(bool value) {
    Set(keys::NotificationsEnabled, value);
}

bool ConfigManager::EffectiveNotificationsEnabled() {
    // A policy value, whether true or false, overrides the user's setting.
    if (const auto policy = Policies().Notifications) {
        return *policy;
    }
    return NotificationsEnabledSetting();
}

// ---- Lessons window ----

void ConfigManager::SetLessonNotationWithKeyboard(LessonNotation notation) {
    // The notation is sanitised for its own slot, with or without the keyboard, and stored by
    // name.
    const auto name = LessonNotationName(LessonNotationRules::Sanitize(notation, true));
    SetString(keys::LessonNotationWithKeyboard, std::u16string(name.begin(), name.end()));
}

void ConfigManager::SetLessonNotationWithoutKeyboard(LessonNotation notation) {
    const auto name = LessonNotationName(LessonNotationRules::Sanitize(notation, false));
    SetString(keys::LessonNotationWithoutKeyboard, std::u16string(name.begin(), name.end()));
}

LessonNotation ConfigManager::GetLessonNotation(std::string_view key, bool keyboardShown) {
    const auto text = GetString(key);
    const auto notation = text ? ParseLessonNotation(*text) : std::nullopt;
    // Missing or unparsable text gives Words; a parsed value is sanitised again on reading, so a
    // hand-edited file cannot bring in a notation the slot rejects.
    return notation ? LessonNotationRules::Sanitize(*notation, keyboardShown)
                    : LessonNotation::Words;
}

LessonNotation ConfigManager::LessonNotationWithKeyboard() {
    return GetLessonNotation(keys::LessonNotationWithKeyboard, true);
}

LessonNotation ConfigManager::LessonNotationWithoutKeyboard() {
    return GetLessonNotation(keys::LessonNotationWithoutKeyboard, false);
}

// ---- Training and lockable layers ----

void ConfigManager::SetTrainingEnabled(bool value) {
    bool changed = false;
    {
        auto lock = Lock();
        // The change is measured before writing. Enabling resets the ignored count even when
        // training was already on, and the event is raised outside the lock, only on a real
        // change.
        changed = Get(keys::TrainingEnabled) != value;
        Set(keys::TrainingEnabled, value);
        if (value) {
            Set(keys::TrainingIgnoredCount, 0);
        }
    }
    if (changed) {
        TrainingEnabledChanged.Raise(value);
    }
}

int ConfigManager::MaintainableDoubleTapMilliseconds() {
    const std::int64_t stored = GetInt(keys::MaintainableDoubleTapMilliseconds);
    // A stored 0 means the platform's double-click time is used; either value is then clamped into
    // the allowed range.
    const std::int64_t value = stored != 0 ? stored : std::int64_t{platform_.DoubleClickTime()};
    return static_cast<int>(std::clamp<std::int64_t>(value, keys::kMinDoubleTapMilliseconds,
                                                     keys::kMaxDoubleTapMilliseconds));
}

void ConfigManager::SetMaintainableDoubleTapMilliseconds(int value) {
    // The value is clamped before it is stored, so out-of-range input is kept at the nearest
    // bound.
    SetInt(keys::MaintainableDoubleTapMilliseconds,
           std::clamp(value, keys::kMinDoubleTapMilliseconds, keys::kMaxDoubleTapMilliseconds));
}

}  // namespace varlune::shell
