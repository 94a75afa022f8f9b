/*
 * Checks TrayActivation::Activate against a host that records every call by name and throws at one
 * chosen step. The cases cover consent already given, a host with no keyboard hook, the full
 * successful sequence, and failures at three points. Each case checks the returned flag, the exact
 * call order, and whether a log line mentioning "Activation" was written. That log line is
 * expected exactly when a step threw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/shell/TrayActivation.h"
#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/shell/store/ProcessLogCapture.h"

namespace varlune::shell {
namespace {

using Log = std::vector<std::string>;

// Each override appends its name to log in call order. failAt names the single step that throws,
// which lets a case cut the sequence at any point.
class FakeActivationHost final : public ITrayActivationHost {
  public:
    bool HasActivationConsent() override { return consent; }
    bool HasKeyboardHook() override { return hook; }
    void InstallKeyboardHook() override {
        log.push_back("Install");
        if (failAt == "Install") {
            throw std::runtime_error("SetWindowsHookEx refused");
        }
    }
    void StoreActivationConsent() override {
        log.push_back("StoreConsent");
        if (failAt == "StoreConsent") {
            throw std::runtime_error("settings locked");
        }
    }
    // Consent is set before the throw, so this failure happens after consent is recorded. That is
    // why its case expects no "Uninstall".
    void MarkConsentedAndEnabled() override {
        log.push_back("MarkConsented");
        consent = true;
        if (failAt == "MarkConsented") {
            throw std::runtime_error("late failure");
        }
    }
    void ApplyEngineSwitches() override { log.push_back("ApplySwitches"); }
    void UpdateTrayIcon() override { log.push_back("UpdateIcon"); }
    void RefreshTooltip() override { log.push_back("RefreshTooltip"); }
    void UninstallKeyboardHook() override { log.push_back("Uninstall"); }
    // The entry joins title and text, so one string compares against both English texts at once.
    void ShowErrorBox(std::u16string_view text, std::u16string_view title) override {
        log.push_back("box " + Utf16ToUtf8(title) + ": " + Utf16ToUtf8(text));
    }

    Log log;
    bool consent = false;
    bool hook = true;
    std::string failAt;
};

TEST(TrayActivationTest, ActivationInstallsStoresAndTurnsOnOrReportsTheFailure) {
    ui::AppText::SetLanguage(u"en");
    // This is built after switching to English, so it matches the box Activate shows.
    const std::string box = "box " + Utf16ToUtf8(ui::AppText::ErrorTitle()) + ": " +
                            Utf16ToUtf8(ui::AppText::StartupFailedMessage());
    struct Case {
        bool consent;
        bool hook;
        std::string failAt;
        bool result;
        Log expected;
    };
    // The first two cases expect an empty log: with consent already given Activate succeeds
    // without calling anything, and without a hook it fails without calling anything.
    const Case cases[] = {
        {true, true, "", true, {}},
        {false, false, "", false, {}},
        {false,
         true,
         "",
         true,
         {"Install", "StoreConsent", "MarkConsented", "ApplySwitches", "UpdateIcon",
          "RefreshTooltip"}},
        {false, true, "Install", false, {"Install", "Uninstall", box}},
        {false, true, "StoreConsent", false, {"Install", "StoreConsent", "Uninstall", box}},
        // Consent is given by then: the hook stays.
        {false, true, "MarkConsented", false, {"Install", "StoreConsent", "MarkConsented", box}},
    };
    for (const auto& c : cases) {
        // The capture is created inside the loop, so each case sees only its own log lines.
        testing::ProcessLogCapture capture;
        FakeActivationHost host;
        host.consent = c.consent;
        host.hook = c.hook;
        host.failAt = c.failAt;
        EXPECT_EQ(TrayActivation(host).Activate(), c.result) << c.failAt;
        EXPECT_EQ(host.log, c.expected) << c.failAt;
        EXPECT_EQ(capture.Has("Activation"), !c.failAt.empty()) << c.failAt;
    }
    // This restores French, the language the other fixtures in these tests reset to.
    ui::AppText::SetLanguage(u"fr");
}

}  // namespace
}  // namespace varlune::shell
