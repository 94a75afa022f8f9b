/*
 * Owns the process-wide platform, error log, settings store and statistics, and publishes raw
 * pointers to them through atomics so Log, Config and Stats read them without locking. Install and
 * Uninstall change ownership under one mutex, and Stats builds the statistics lazily under the
 * same mutex. The static ConfigManager entries forward to whichever log is installed and do
 * nothing while none is.
 */
#include "app/shell/store/ProcessStore.h"

#include <atomic>
#include <mutex>

namespace varlune::shell {

namespace {

// Owns everything the atomics point to; a published pointer is valid only while these members hold
// its object.
struct Installed {
    std::unique_ptr<IStorePlatform> platform;
    std::unique_ptr<ErrorLog> log;
    std::unique_ptr<ConfigManager> config;
    std::u16string dataFolder;
    std::unique_ptr<UsageStats> stats;
};

std::mutex& InstallMutex() {
    static std::mutex mutex;
    return mutex;
}

Installed& Current() {
    static Installed installed;
    return installed;
}

std::atomic<ErrorLog*> g_log{nullptr};
std::atomic<ConfigManager*> g_config{nullptr};
std::atomic<UsageStats*> g_stats{nullptr};

}  // namespace

void ProcessStore::Install(std::unique_ptr<IStorePlatform> platform, ConfigOptions options) {
    std::lock_guard guard(InstallMutex());
    auto& current = Current();
    // A second Install is ignored, and the platform it was given is destroyed when this call
    // returns.
    if (current.platform) {
        return;
    }
    current.platform = std::move(platform);
    // The log is built first because the settings store is built over it; the data folder is kept
    // for the statistics created later.
    current.log = std::make_unique<ErrorLog>(*current.platform, options.dataFolder);
    current.dataFolder = options.dataFolder;
    current.config = std::make_unique<ConfigManager>(*current.platform, *current.log, options);
    // Published only after both objects are complete.
    g_log.store(current.log.get());
    g_config.store(current.config.get());
}

void ProcessStore::Uninstall() {
    std::lock_guard guard(InstallMutex());
    auto& current = Current();
    // First the statistics: they wait for their background save, which reads the channel
    // from the settings store and logs.
    g_stats.store(nullptr);
    current.stats.reset();
    // Pointers are cleared before their objects are reset, and the settings store goes before the
    // log and the log before the platform, since each was built over the ones after it.
    g_config.store(nullptr);
    g_log.store(nullptr);
    current.config.reset();
    current.log.reset();
    current.platform.reset();
}

ErrorLog* ProcessStore::Log() {
    return g_log.load();
}
ConfigManager* ProcessStore::Config() {
    return g_config.load();
}

UsageStats* ProcessStore::Stats() {
    // Once published, the pointer is returned without taking the mutex.
    if (auto* stats = g_stats.load()) {
        return stats;
    }
    std::lock_guard guard(InstallMutex());
    auto& current = Current();
    // Not installed, or already uninstalled: there is no platform to build on.
    if (!current.platform) {
        return nullptr;
    }
    // Checked again under the mutex so two first callers create only one instance.
    if (!current.stats) {
        current.stats = std::make_unique<UsageStats>(*current.platform, *current.log,
                                                     UsageStatsOptions{current.dataFolder});
        g_stats.store(current.stats.get());
    }
    return current.stats.get();
}

UsageStats* UsageStats::Instance() {
    return ProcessStore::Stats();
}

void ConfigManager::LogError(std::string_view tag, const std::exception& error) {
    if (auto* log = ProcessStore::Log()) {
        log->LogError(tag, error);
    }
}

void ConfigManager::LogError(std::string_view tag, std::exception_ptr error) {
    if (auto* log = ProcessStore::Log()) {
        log->LogError(tag, error);
    }
}

void ConfigManager::LogMessage(std::string_view tag, std::u16string_view text) {
    if (auto* log = ProcessStore::Log()) {
        log->LogMessage(tag, text);
    }
}

void ConfigManager::LogMessage(std::string_view tag, std::string_view utf8Text) {
    if (auto* log = ProcessStore::Log()) {
        log->LogMessage(tag, utf8Text);
    }
}

void ConfigManager::LogMessageNow(std::string_view tag, std::u16string_view text) {
    if (auto* log = ProcessStore::Log()) {
        log->LogMessageNow(tag, text);
    }
}

void ConfigManager::LogMessageNow(std::string_view tag, std::string_view utf8Text) {
    if (auto* log = ProcessStore::Log()) {
        log->LogMessageNow(tag, utf8Text);
    }
}

void ConfigManager::LogFatal(std::u16string_view text) {
    if (auto* log = ProcessStore::Log()) {
        log->LogFatal(text);
    }
}

void ConfigManager::DrainLogQueue() {
    if (auto* log = ProcessStore::Log()) {
        log->DrainLogQueue();
    }
}

void ConfigManager::RotateLogAtStartup() {
    if (auto* log = ProcessStore::Log()) {
        log->RotateLogAtStartup();
    }
}

ConfigManager* ConfigManager::Instance() {
    return ProcessStore::Config();
}

std::u16string ConfigManager::DescribeException(const std::exception* error) {
    return ErrorLog::DescribeException(error);
}

LastErrorInfo ConfigManager::GetLastErrorInfo() {
    auto* log = ProcessStore::Log();
    // Without an installed log the answer is a default-constructed LastErrorInfo.
    return log != nullptr ? log->GetLastErrorInfo() : LastErrorInfo{};
}

}  // namespace varlune::shell
