#include "app/ui/LanguageSwitch.h"

#include <mutex>

#include "app/shell/ConfigManager.h"
#include "app/ui/AppText.h"

namespace varlune::ui {

namespace {

constexpr std::string_view kAppLanguageKey = "appLanguage";

struct PolicyHook {
    std::mutex lock;
    LanguageSwitch::PolicyLanguageSource source;
};

PolicyHook& Hook() {
    static PolicyHook hook;
    return hook;
}

bool IsKnownCode(std::u16string_view code) {
    return code == u"fr" || code == u"en";
}

}  // namespace

void LanguageSwitch::SetPolicyLanguageSource(PolicyLanguageSource source) {
    auto& hook = Hook();
    std::lock_guard guard(hook.lock);
    hook.source = std::move(source);
}

std::optional<std::u16string> LanguageSwitch::PolicyLanguage() {
    PolicyLanguageSource source;
    {
        auto& hook = Hook();
        std::lock_guard guard(hook.lock);
        source = hook.source;
    }
    if (!source) {
        return std::nullopt;
    }
    auto language = source();
    if (language && !IsKnownCode(*language)) {
        return std::nullopt;
    }
    return language;
}

std::u16string LanguageSwitch::EffectiveLanguage(shell::ConfigManager& config) {
    if (auto policy = PolicyLanguage()) {
        return *policy;
    }
    return config.GetString(kAppLanguageKey) == u"en" ? u"en" : u"fr";
}

bool LanguageSwitch::Switch(shell::ConfigManager& config, std::u16string_view code) {
    if (!IsKnownCode(code) || PolicyLanguage()) {
        return false;
    }
    AppText::SetLanguage(code);
    if (code == EffectiveLanguage(config)) {
        return false;
    }
    config.SetString(kAppLanguageKey, code);
    // SetString has released the store's lock: listeners may read the store.
    config.LanguageChanged.Raise(std::u16string(code));
    return true;
}

bool LanguageSwitch::Toggle(shell::ConfigManager& config) {
    return Switch(config, AppText::Language() == u"en" ? u"fr" : u"en");
}

}  // namespace varlune::ui
