/*
 * Keeps one language code for the whole process behind a mutex, with an atomic flag beside it so
 * IsEnglish answers without taking the lock; Set updates both under the lock.
 */
#include "app/shell/store/InterfaceLanguage.h"

#include <atomic>
#include <mutex>

namespace varlune::shell {

namespace {

struct LanguageState {
    std::mutex lock;
    std::u16string code = u"fr";
    // Mirrors code == "en" for reads without the lock; only Set writes it, always together with
    // code.
    std::atomic<bool> english{false};
};

LanguageState& State() {
    static LanguageState state;
    return state;
}

}  // namespace

std::u16string InterfaceLanguage::Code() {
    auto& state = State();
    std::lock_guard guard(state.lock);
    return state.code;
}

void InterfaceLanguage::Set(std::u16string_view code) {
    auto& state = State();
    std::lock_guard guard(state.lock);
    state.code = std::u16string(code);
    state.english.store(code == u"en");
}

bool InterfaceLanguage::IsEnglish() {
    return State().english.load();
}

}  // namespace varlune::shell
