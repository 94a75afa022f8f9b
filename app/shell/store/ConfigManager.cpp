/*
 * Implements the settings store's accessors, its first load and the recovery after a failed read.
 * Each accessor takes dataLock_ and calls EnsureLoaded, which reads the file once; after an I/O
 * failure rereadPending_ stays set and later accesses retry at most once per rereadInterval.
 * Changes made meanwhile go into memory and into pendingSettings_ or pendingRules_, and Reread
 * replays them over the freshly read document so neither the file's contents nor those changes are
 * lost. ApplyReadDocument replaces settings, rules and kept entries together, and setters that
 * change something call ScheduleSave.
 */
#include "app/shell/store/ConfigManager.h"

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

constexpr std::string_view kAppLanguageKey = "appLanguage";
constexpr std::string_view kCompatibilityKey = "compatibility";

// A value AsInt64 cannot give, or one outside 32 bits, reads as none: 3000000000 makes GetInt
// return 0 and is skipped by GetIntList.
std::optional<std::int32_t> AsInt32(const json::Value& value) {
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    const auto wide = value.AsInt64();
    if (!wide || *wide < INT32_MIN || *wide > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*wide);
}

std::u16string LanguageOf(const json::Value* value) {
    // Only the exact string "en" selects English; missing, "EN" or a number all give "fr".
    return value != nullptr && value->IsString() && value->AsString() == "en" ? u"en" : u"fr";
}

}  // namespace

// options_ must be initialised before path_, which is built from it; the member declaration order
// keeps it so.
ConfigManager::ConfigManager(IStorePlatform& platform, ErrorLog& log, ConfigOptions options)
    : platform_(platform),
      log_(log),
      quarantine_(platform, log),
      options_(std::move(options)),
      path_(JoinPath(options_.dataFolder, Utf8ToUtf16(texts::kConfigFileName))) {}

ConfigManager::~ConfigManager() {
    StopWorkers();
}

// ---- Generic accessors ----

const json::Value* ConfigManager::FindLoaded(std::string_view key) {
    // The caller holds dataLock_; EnsureLoaded always leaves settings_ engaged, so the dereference
    // is valid.
    EnsureLoaded();
    return settings_->Find(key);
}

bool ConfigManager::GetBool(std::string_view key) {
    std::lock_guard guard(dataLock_);
    const auto* value = FindLoaded(key);
    // Only a stored true counts; missing, or any other kind such as the string "true", reads as
    // false.
    return value != nullptr && value->Kind() == json::JsonKind::True;
}

bool ConfigManager::GetBoolDefaultTrue(std::string_view key) {
    std::lock_guard guard(dataLock_);
    const auto* value = FindLoaded(key);
    // The converse: only a stored false reads false, and missing or mistyped values read true.
    return value == nullptr || value->Kind() != json::JsonKind::False;
}

void ConfigManager::SetBool(std::string_view key, bool value) {
    Set(key, json::Value::Bool(value));
}

std::optional<std::u16string> ConfigManager::GetString(std::string_view key) {
    std::lock_guard guard(dataLock_);
    const auto* value = FindLoaded(key);
    if (value == nullptr || !value->IsString()) {
        return std::nullopt;
    }
    return value->AsString16();
}

void ConfigManager::SetString(std::string_view key, std::u16string_view value) {
    Set(key, json::Value::String(value));
}

std::int32_t ConfigManager::GetInt(std::string_view key) {
    std::lock_guard guard(dataLock_);
    const auto* value = FindLoaded(key);
    return value != nullptr ? AsInt32(*value).value_or(0) : 0;
}

void ConfigManager::SetInt(std::string_view key, std::int32_t value) {
    Set(key, json::Value::Number(static_cast<std::int64_t>(value)));
}

std::vector<std::int32_t> ConfigManager::GetIntList(std::string_view key) {
    std::lock_guard guard(dataLock_);
    std::vector<std::int32_t> out;
    const auto* value = FindLoaded(key);
    if (value != nullptr && value->IsArray()) {
        for (const auto& item : value->Items()) {
            // Items that are not 32-bit integers are dropped, so [1, "x", 2] reads as {1, 2}.
            if (const auto number = AsInt32(item)) {
                out.push_back(*number);
            }
        }
    }
    return out;
}

void ConfigManager::SetIntList(std::string_view key, std::span<const std::int32_t> values) {
    std::vector<json::Value> items;
    items.reserve(values.size());
    for (const auto v : values) {
        items.push_back(json::Value::Number(static_cast<std::int64_t>(v)));
    }
    Set(key, json::Value::Array(std::move(items)));
}

std::vector<std::u16string> ConfigManager::GetStringList(std::string_view key) {
    std::lock_guard guard(dataLock_);
    std::vector<std::u16string> out;
    const auto* value = FindLoaded(key);
    if (value != nullptr && value->IsArray()) {
        for (const auto& item : value->Items()) {
            if (item.IsString()) {
                out.push_back(item.AsString16());
            }
        }
    }
    return out;
}

void ConfigManager::SetStringList(std::string_view key, std::span<const std::u16string> values) {
    std::vector<json::Value> items;
    items.reserve(values.size());
    for (const auto& v : values) {
        items.push_back(json::Value::String(std::u16string_view(v)));
    }
    Set(key, json::Value::Array(std::move(items)));
}

std::optional<json::Value> ConfigManager::GetValue(std::string_view key) {
    std::lock_guard guard(dataLock_);
    const auto* value = FindLoaded(key);
    // A copy is returned so no pointer into the map outlives the lock.
    return value != nullptr ? std::optional<json::Value>(*value) : std::nullopt;
}

void ConfigManager::Set(std::string_view key, json::Value value) {
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    // An unchanged value returns before anything is recorded as pending or a save is scheduled.
    if (const auto* existing = settings_->Find(key);
        existing != nullptr && existing->Kind() == value.Kind() && *existing == value) {
        return;
    }
    // Recorded so Reread can replay it over whatever the file turns out to hold.
    if (rereadPending_) {
        RecordPendingSetting(key, value);
    }
    settings_->Set(key, std::move(value));
    ScheduleSave();
}

void ConfigManager::Remove(std::string_view key) {
    {
        std::lock_guard guard(dataLock_);
        EnsureLoaded();
        const bool existed = settings_->Remove(key);
        // Recorded even when the key was absent in memory, because the file, once readable, may
        // hold it.
        if (rereadPending_) {
            RecordPendingSetting(key, std::nullopt);
        }
        if (existed) {
            ScheduleSave();
        }
    }
    SettingRemoved.Raise(std::string(key));
}

// Returned still held with the store loaded; the holder's own accessor calls lock dataLock_ again.
std::unique_lock<ReentrantLock> ConfigManager::Lock() {
    std::unique_lock lock(dataLock_);
    EnsureLoaded();
    return lock;
}

bool ConfigManager::LoadFailed() {
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    return loadFailed_;
}

// ---- Per-application rules ----

std::optional<CompatibilityOverride> ConfigManager::GetCompatibilityOverride(
    std::u16string_view processName) {
    // An empty name is never stored or looked up.
    if (processName.empty()) {
        return std::nullopt;
    }
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    if (!rules_) {
        return std::nullopt;
    }
    const auto* mode = rules_->Find(processName);
    return mode != nullptr ? std::optional(*mode) : std::nullopt;
}

void ConfigManager::SetCompatibilityOverride(std::u16string_view processName,
                                             std::optional<CompatibilityOverride> mode) {
    if (processName.empty()) {
        return;
    }
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    bool changed = false;
    if (!rules_) {
        rules_.emplace();
    }
    // A kept entry of the same name, in any case, is dropped so the name appears once in the
    // object.
    if (unrecognised_ && unrecognised_->Remove(processName)) {
        changed = true;
    }
    // A plain "compatibility" setting gives way to the rules: the file holds the name once.
    if (settings_->Remove(kCompatibilityKey)) {
        changed = true;
        if (rereadPending_) {
            RecordPendingSetting(kCompatibilityKey, std::nullopt);
        }
    }
    const auto* current = rules_->Find(processName);
    if (mode) {
        // Setting the mode a rule already has changes nothing and saves nothing.
        if (current == nullptr || *current != *mode) {
            rules_->Set(processName, *mode);
            changed = true;
        }
    } else if (rules_->Remove(processName)) {
        changed = true;
    }
    // Recorded even when memory was unchanged, since the unread file may hold a different rule.
    if (rereadPending_) {
        RecordPendingRule(processName, mode);
    }
    if (changed) {
        ScheduleSave();
    }
}

std::vector<std::pair<std::u16string, CompatibilityOverride>>
ConfigManager::GetCompatibilityOverrides() {
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    if (!rules_) {
        return {};
    }
    return rules_->Entries();
}

// ---- Loading ----

void ConfigManager::EnsureLoaded() {
    // An engaged settings_ marks the store as loaded.
    if (settings_) {
        if (rereadPending_) {
            // Each access tries once, without waiting, and not more than once a second: a file
            // held by another program must not slow every caller down.
            const auto now = platform_.MonotonicNow();
            // LoadFromFile sets lastRereadAttempt_ at the failure, so the first retry waits a full
            // interval.
            if (now - lastRereadAttempt_ >= options_.rereadInterval) {
                lastRereadAttempt_ = now;
                Reread(false);
            }
        }
        return;
    }
    // Engaged before reading, so a failed read still leaves an empty map and later accesses do not
    // load again.
    settings_.emplace();
    loadFailed_ = false;
    rereadPending_ = false;
    pendingSettings_.clear();
    pendingRules_.clear();
    LoadFromFile();
    if (!loadFailed_) {
        try {
            // Temp clean-up runs only after a successful load, and its failures are ignored.
            quarantine_.RemoveOrphanTemps(path_);
        } catch (...) {
        }
        // Only when there is no file at all: the language comes from Windows and is saved at once.
        if (settings_->Empty() && !platform_.FileExists(path_)) {
            settings_->Set(kAppLanguageKey, json::Value::String(GetWindowsDefaultLanguage()));
            ScheduleSave();
        }
    }
}

void ConfigManager::LoadFromFile() {
    // No file leaves the empty map with loadFailed_ false, so the next save creates it.
    if (!platform_.FileExists(path_)) {
        return;
    }
    try {
        ApplyReadDocument(ParseConfigDocument(quarantine_.ReadAllText(path_)));
    } catch (const std::exception& e) {
        log_.LogError(texts::kTagEnsureLoaded, e);
        // Corrupt content starts over empty; if the file was moved aside the user is told once,
        // and if it could not be moved, saving is refused so it is not overwritten.
        if (FileQuarantine::IsCorruptData(e)) {
            settings_.emplace();
            rules_.reset();
            unrecognised_.reset();
            if (quarantine_.Quarantine(path_, texts::kTagQuarantine)) {
                settingsResetNotice_ = true;
            } else if (platform_.FileExists(path_)) {
                loadFailed_ = true;
            }
        } else if (!IsMissingFileError(e)) {
            // An I/O failure, or anything not understood: keep the file and read it later.
            loadFailed_ = true;
            rereadPending_ = true;
            lastRereadAttempt_ = platform_.MonotonicNow();
        }
    }
}

void ConfigManager::ApplyReadDocument(ConfigDocument doc) {
    settings_ = std::move(doc.settings);
    rules_ = std::move(doc.rules);
    unrecognised_ = std::move(doc.unrecognised);
}

void ConfigManager::Reread(bool withRetries) {
    ConfigDocument doc;
    try {
        // Retries go through quarantine_.ReadAllText; EnsureLoaded's attempts use one plain read
        // of the bytes so they never wait.
        const std::string text = withRetries ? quarantine_.ReadAllText(path_)
                                             : DecodeTextWithBom(platform_.ReadFile(path_));
        doc = ParseConfigDocument(text);
    } catch (const std::exception& e) {
        if (FileQuarantine::IsCorruptData(e)) {
            log_.LogError(texts::kTagReread, e);
            if (quarantine_.Quarantine(path_, texts::kTagQuarantine)) {
                settingsResetNotice_ = true;
            } else if (platform_.FileExists(path_)) {
                rereadPending_ = false;  // saving stays refused: the file is still there
                return;
            }
            // After quarantine, or if the file is gone, the pending changes are applied to an
            // empty document.
            doc = ConfigDocument{};
        } else if (IsMissingFileError(e)) {
            doc = ConfigDocument{};
        } else {
            return;  // still unreadable: stays pending
        }
    }
    // Each key appears once here, as RecordPendingSetting merges repeats: setting then removing
    // "a" leaves one removal, so the file's "a" goes.
    for (auto& change : pendingSettings_) {
        if (change.value) {
            doc.settings.Set(change.key, std::move(*change.value));
        } else {
            doc.settings.Remove(change.key);
        }
    }
    // As in SetCompatibilityOverride, a rule change also drops a kept entry of the same name.
    for (const auto& change : pendingRules_) {
        if (!doc.rules) {
            doc.rules.emplace();
        }
        if (change.mode) {
            doc.rules->Set(change.name, *change.mode);
        } else {
            doc.rules->Remove(change.name);
        }
        if (doc.unrecognised) {
            doc.unrecognised->Remove(change.name);
        }
    }
    // Counted before the lists are cleared, for the log and the save decision.
    const std::size_t changesKept = pendingSettings_.size() + pendingRules_.size();
    ApplyReadDocument(std::move(doc));
    loadFailed_ = false;
    rereadPending_ = false;
    pendingSettings_.clear();
    pendingRules_.clear();
    log_.LogMessage(texts::kConfigReadRecovered,
                    std::string(texts::kChangesKept) + std::to_string(changesKept));
    try {
        quarantine_.RemoveOrphanTemps(path_);
    } catch (...) {
    }
    // With nothing replayed, memory now equals the file and needs no save.
    if (changesKept >= 1) {
        ScheduleSave();
    }
}

// One entry per key: a later change overwrites the earlier one in place.
void ConfigManager::RecordPendingSetting(std::string_view key, std::optional<json::Value> value) {
    for (auto& change : pendingSettings_) {
        if (change.key == key) {
            change.value = std::move(value);
            return;
        }
    }
    pendingSettings_.push_back(PendingSetting{std::string(key), std::move(value)});
}

void ConfigManager::RecordPendingRule(std::u16string_view name,
                                      std::optional<CompatibilityOverride> mode) {
    for (auto& change : pendingRules_) {
        // Names compare ignoring case, as in ProcessNameMap.
        if (EqualsIgnoreCase(change.name, name)) {
            change.mode = mode;
            return;
        }
    }
    pendingRules_.push_back(PendingRule{std::u16string(name), mode});
}

bool ConfigManager::TakeSettingsResetNotice() {
    std::lock_guard guard(dataLock_);
    EnsureLoaded();
    // Returns the flag and clears it, so each reset is reported once.
    return std::exchange(settingsResetNotice_, false);
}

// ---- Language at start ----

std::u16string ConfigManager::GetWindowsDefaultLanguage() {
    constexpr std::uint16_t kLangFrench = 0x0C;
    try {
        // Any platform failure gives "fr", the same default as LanguageOf.
        return (platform_.UserDefaultUiLanguage() & 0x3FF) == kLangFrench ? u"fr" : u"en";
    } catch (...) {
        return u"fr";
    }
}

std::u16string ConfigManager::GetStartupLanguage(
    std::optional<std::u16string_view> policyLanguage) {
    {
        std::lock_guard guard(dataLock_);
        // Once loaded, a policy language wins, then the in-memory setting.
        if (settings_) {
            return policyLanguage ? std::u16string(*policyLanguage)
                                  : LanguageOf(settings_->Find(kAppLanguageKey));
        }
    }
    if (policyLanguage) {
        return std::u16string(*policyLanguage);
    }
    // With no file, the answer matches what EnsureLoaded would store.
    if (!platform_.FileExists(path_)) {
        return GetWindowsDefaultLanguage();
    }
    try {
        // Parsed directly without touching settings_, so the store's first load still happens
        // later.
        const json::Value root = FileQuarantine::ParseStrict(quarantine_.ReadAllText(path_));
        if (!root.IsObject()) {
            return GetWindowsDefaultLanguage();
        }
        return LanguageOf(root.Find(kAppLanguageKey));
    } catch (const std::exception& e) {
        // An I/O failure gives "fr"; a corrupt or unparsable file falls back to the Windows
        // language.
        return FileQuarantine::IsIoFailure(e) ? u"fr" : GetWindowsDefaultLanguage();
    }
}

}  // namespace varlune::shell
