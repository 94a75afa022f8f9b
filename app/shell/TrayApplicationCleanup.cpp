// The clean-up that ends the program: once, in order, with the final saves.
#include "app/shell/TrayApplication.h"
// After <windows.h>, which it needs.
#include <wtsapi32.h>

#include <chrono>
#include <exception>
#include <thread>

#include "app/shell/store/UsageStats.h"
#include "engine/windows/SecureInputDetector.h"

namespace varlune::shell {

namespace {

constexpr int kFinalSaveRetries = 3;
constexpr std::chrono::milliseconds kFinalSaveDelay{250};

void Sleep(std::chrono::milliseconds delay) {
    std::this_thread::sleep_for(delay);
}

}  // namespace

void TrayApplication::Cleanup() {
    if (cleanedUp_) {
        return;
    }
    // 1. No icon is added any more.
    cleanedUp_ = true;
    icon_.BeginCleanup();
    if (languageSubscribed_) {
        config_.LanguageChanged.Unsubscribe(languageToken_);
        languageSubscribed_ = false;
    }
    if (window_ != nullptr) {
        // 2-3.
        for (const std::uint32_t id :
             {tray_timer::Pause, tray_timer::HookReinstallPeriodic, tray_timer::HookSilence,
              tray_timer::Housekeeping, tray_timer::IconAddRetry}) {
            KillTimer(id);
        }
        shell_.WTSUnRegisterSessionNotification(window_);
    }
    // 4. Keys the engine still holds down.
    if (mapper_) {
        mapper_->ReleaseInjectedKeys();
    }
    // 5.
    if (secureInputSubscribed_) {
        SecureInputDetector::Probe().ResultChanged().Remove(secureInputToken_);
        secureInputSubscribed_ = false;
    }
    // 6. The monitor and the hook; a running remote probe must be done with the hook first.
    if (mapper_) {
        mapper_->SetForegroundMonitor(nullptr);
    }
    if (monitor_) {
        monitor_->Dispose();
        monitor_.reset();
    }
    probeHook_.store(nullptr);
    for (int i = 0; i < 200 && remoteProbeBusy_.load() != 0; ++i) {
        Sleep(std::chrono::milliseconds(10));
    }
    if (hook_) {
        hook_->Dispose();
        hook_.reset();
    }
    // 7. The windows; the on-screen keyboard, the character search, the layer indicator, About,
    // statistics and lockable layers do not exist in this build.
    windows_.DisposeAll();
    if (toggleNotification_) {
        toggleNotification_->Dispose();
        toggleNotification_.reset();
    }
    layoutCheck_.Dispose();
    // 8-9. The final saves, statistics first.
    try {
        if (UsageStats* statistics = UsageStats::Instance()) {
            statistics->FlushFinal(Sleep, kFinalSaveRetries, kFinalSaveDelay);
        }
    } catch (const std::exception& error) {
        ConfigManager::LogError("Cleanup UsageStats.FlushFinal", error);
    }
    try {
        config_.FlushFinal(Sleep, kFinalSaveRetries, kFinalSaveDelay);
    } catch (const std::exception& error) {
        ConfigManager::LogError("Cleanup ConfigManager.FlushFinal", error);
    }
    // 10. Every queued log line.
    ConfigManager::DrainLogQueue();
    // 11. The toast activator; a click still on its way finds no tray.
    if (toastActivatorRegistered_) {
        toastTarget_.store(nullptr);
        ToastActivation::Unregister();
        toastActivatorRegistered_ = false;
    }
    // 12. The icon goes last.
    icon_.Remove();
}

void TrayApplication::Quit() {
    Cleanup();
    if (window_ != nullptr) {
        const HWND window = window_;
        window_ = nullptr;
        ::DestroyWindow(window);
    }
}

}  // namespace varlune::shell
