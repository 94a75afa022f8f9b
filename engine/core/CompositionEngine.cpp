#include "engine/core/CompositionEngine.h"

namespace varlune {
namespace {

// Longer than any identifier a layout is expected to use.
constexpr std::size_t kPendingCapacity = 64;

}  // namespace

CompositionEngine::CompositionEngine(const Layout& layout) : layout_(layout) {
    pending_.reserve(kPendingCapacity);
}

bool CompositionEngine::IsDeadKeyIdentifier(std::u16string_view output) {
    return output.size() >= 3 && output.starts_with(u"dk_");
}

CompositionResult CompositionEngine::ProcessOutput(std::u16string_view output) {
    if (IsDeadKeyIdentifier(output)) {
        return HandleDeadKey(output);
    }
    if (!hasPending_) {
        return {std::u16string(output), false};
    }
    hasPending_ = false;
    const DeadKeyDefinition* pending = layout_.FindDeadKey(pending_);
    if (pending == nullptr) {
        return {std::u16string(output), true};
    }
    if (const std::u16string* composed = pending->TryCompose(output)) {
        return {*composed, true};
    }
    CompositionResult result{{}, true};
    if (const std::u16string* standalone = pending->StandaloneCharacter()) {
        result.Text.reserve(standalone->size() + output.size());
        result.Text.append(*standalone);
    }
    result.Text.append(output);
    return result;
}

CompositionResult CompositionEngine::HandleDeadKey(std::u16string_view identifier) {
    if (!hasPending_) {
        SetPending(identifier);
        return {std::u16string(), true};
    }
    hasPending_ = false;
    // Both lookups come before the pending text is overwritten: identifier may view it.
    const DeadKeyDefinition* old = layout_.FindDeadKey(pending_);
    const DeadKeyDefinition* next = layout_.FindDeadKey(identifier);
    const std::u16string* standalone = next != nullptr ? next->StandaloneCharacter() : nullptr;
    // A dead key whose own character is a space chains only with itself: otherwise the first
    // key's entry for " " (its own character) would swallow the second dead key.
    const bool mayChain = standalone != nullptr && !standalone->empty() && old != nullptr &&
                          (*standalone != u" " || identifier == std::u16string_view(pending_));
    if (mayChain) {
        if (const std::u16string* chained = old->TryCompose(*standalone)) {
            return {*chained, true};
        }
    }
    const std::u16string* oldStandalone = old != nullptr ? old->StandaloneCharacter() : nullptr;
    CompositionResult result{oldStandalone != nullptr ? *oldStandalone : std::u16string(), true};
    SetPending(identifier);
    return result;
}

bool CompositionEngine::Reset() {
    const bool wasPending = hasPending_;
    hasPending_ = false;
    return wasPending;
}

std::optional<std::u16string_view> CompositionEngine::PendingDeadKey() const {
    if (!hasPending_) {
        return std::nullopt;
    }
    return std::u16string_view(pending_);
}

void CompositionEngine::SetPending(std::u16string_view identifier) {
    pending_.assign(identifier.data(), identifier.size());
    hasPending_ = true;
}

}  // namespace varlune
