#pragma once
// The dead-key state machine: at most one pending dead key, combined with the next output.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Layout.h"

namespace varlune {

struct CompositionResult {
    std::u16string Text;    // what to type instead of the output (may be empty)
    bool Composed = false;  // the dead-key state took part: the pending state may have changed
    friend bool operator==(const CompositionResult&, const CompositionResult&) = default;
};

class CompositionEngine {
  public:
    // The layout must outlive the engine (the key mapper owns both for the process's life).
    explicit CompositionEngine(const Layout& layout);

    // An output names a dead key when it has at least three UTF-16 units and begins with "dk_".
    static bool IsDeadKeyIdentifier(std::u16string_view output);

    // Every key output goes through here; the answer is the text to emit.
    CompositionResult ProcessOutput(std::u16string_view output);
    // The dead-key branch of ProcessOutput.
    CompositionResult HandleDeadKey(std::u16string_view identifier);
    // Drops the pending dead key; true when one was pending.
    bool Reset();

    // The pending dead key's identifier, or none. The view lives until the next call.
    std::optional<std::u16string_view> PendingDeadKey() const;

  private:
    void SetPending(std::u16string_view identifier);

    const Layout& layout_;
    // Kept with spare capacity so that arming a dead key on a key press does not allocate.
    std::u16string pending_;
    bool hasPending_ = false;
};

}  // namespace varlune
