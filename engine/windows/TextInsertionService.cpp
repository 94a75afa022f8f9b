/*
 * Decides whether text is typed into a target window, through replaceable functions that default
 * to real focus and integrity checks and to permissive gates. TryInsert runs its gates in a fixed
 * order (permission, focus, foreground refresh, block, elevation, then permission again) before
 * Emit, and maps the emitted counts to an outcome. FocusTarget brings the window to the front,
 * attaching this thread's input queue to the target's while doing so when the two differ. The
 * system and integrity passed to the constructor are captured by reference and must outlive the
 * service.
 */
#include "engine/windows/TextInsertionService.h"

#include <stdexcept>
#include <utility>

namespace varlune {

namespace {

// Detaches two attached input queues on every path, also when a call throws.
class AttachedInput {
  public:
    AttachedInput(IInsertionTargetSystem& system, std::uint32_t ours, std::uint32_t theirs)
        : system_(system), ours_(ours), theirs_(theirs) {
        // Records whether attaching worked, so that the destructor detaches only a successful
        // attach.
        attached_ = system_.AttachThreadInput(ours_, theirs_, true);
    }
    AttachedInput(const AttachedInput&) = delete;
    AttachedInput& operator=(const AttachedInput&) = delete;
    ~AttachedInput() {
        if (attached_) {
            system_.AttachThreadInput(ours_, theirs_, false);
        }
    }

  private:
    IInsertionTargetSystem& system_;
    std::uint32_t ours_;
    std::uint32_t theirs_;
    bool attached_ = false;
};

bool BringToFront(IInsertionTargetSystem& system, WindowHandle window) {
    // Requires both that the call succeeds and that the window is really in front afterwards.
    return system.SetForegroundWindow(window) && system.ForegroundWindow() == window;
}

}  // namespace

TextInsertionService::TextInsertionService(TextInsertionFunctions functions,
                                           IInsertionTargetSystem& system,
                                           TargetIntegrity& integrity)
    : functions_(std::move(functions)) {
    // Emit is the only function without a default.
    if (!functions_.Emit) {
        throw std::invalid_argument("TextInsertionService needs an emit function");
    }
    if (!functions_.IsTargetFocused) {
        functions_.IsTargetFocused = [&system](WindowHandle window) {
            return FocusTarget(system, window);
        };
    }
    if (!functions_.CanInsert) {
        functions_.CanInsert = [] { return true; };
    }
    if (!functions_.RefreshForeground) {
        functions_.RefreshForeground = [] {};
    }
    if (!functions_.IsTargetElevated) {
        functions_.IsTargetElevated = [&integrity](WindowHandle window) {
            return integrity.IsElevatedAboveUs(window);
        };
    }
    if (!functions_.IsTargetBlocked) {
        functions_.IsTargetBlocked = [] { return false; };
    }
}

InsertionOutcome TextInsertionService::TryInsert(WindowHandle target, std::u16string_view text) {
    // Checked first, so a refusal wins even over an empty text or no target.
    if (!functions_.CanInsert()) {
        return InsertionOutcome::Refused;
    }
    if (target == 0 || text.empty()) {
        return InsertionOutcome::NotInserted;
    }
    if (!functions_.IsTargetFocused(target)) {
        return InsertionOutcome::NotInserted;
    }
    // The target is in front now: the foreground checks below must see it, not the window
    // that was there before.
    functions_.RefreshForeground();
    if (functions_.IsTargetBlocked()) {
        return InsertionOutcome::Refused;
    }
    if (functions_.IsTargetElevated(target)) {
        return InsertionOutcome::ElevatedTarget;
    }
    // The new snapshot may have found a password field.
    if (!functions_.CanInsert()) {
        return InsertionOutcome::Refused;
    }
    const TextEmissionResult result = functions_.Emit(text);
    if (result.Blocked) {
        return InsertionOutcome::Refused;
    }
    // Requested 5 and sent 5 gives Inserted, 3 gives Partial and 0 gives NotInserted; requesting 0
    // also ends as NotInserted.
    if (result.RequestedEvents > 0 &&
        result.SentEvents == static_cast<std::uint32_t>(result.RequestedEvents)) {
        return InsertionOutcome::Inserted;
    }
    return result.SentEvents != 0 ? InsertionOutcome::Partial : InsertionOutcome::NotInserted;
}

bool TextInsertionService::FocusTarget(IInsertionTargetSystem& system, WindowHandle window) {
    if (!system.IsWindow(window)) {
        return false;
    }
    const std::uint32_t ours = system.CurrentThreadId();
    const std::uint32_t theirs = system.WindowThreadId(window);
    // A thread id of 0 or our own thread needs no queue attachment.
    if (theirs == 0 || theirs == ours) {
        return BringToFront(system, window);
    }
    // Windows lets a thread that shares the foreground's input queue take the foreground.
    const AttachedInput attached(system, ours, theirs);
    return BringToFront(system, window);
}

}  // namespace varlune
