/*
 * Builds the text insertion callbacks from a key mapper and a foreground monitor. Emit types
 * through the mapper, CanInsert and IsTargetBlocked read the monitor's current snapshot, and
 * RefreshForeground makes the monitor recompute it.
 */
#include "engine/windows/EngineTextInsertion.h"

#include <utility>

namespace varlune {

bool SnapshotAllowsInsertion(const ForegroundMonitor::Snapshot* snapshot) {
    return snapshot == nullptr || !snapshot->SecureInput;
}

bool SnapshotBlocksInsertion(const ForegroundMonitor::Snapshot* snapshot) {
    return snapshot != nullptr &&
           (snapshot->SuspendReason == CompatibilitySuspendReason::AntiCheat ||
            snapshot->SuspendReason == CompatibilitySuspendReason::RemoteAccess);
}

TextInsertionFunctions EngineTextInsertionFunctions(KeyMapper& mapper, ForegroundMonitor& monitor,
                                                    std::function<bool()> isEngineSuspended) {
    TextInsertionFunctions functions;
    functions.Emit = [&mapper](std::u16string_view text) { return mapper.Emit(text); };
    // An empty suspension callback counts as not suspended. Insertion also needs a snapshot that
    // is either absent or not marked as secure input.
    functions.CanInsert = [&monitor, suspended = std::move(isEngineSuspended)] {
        return !(suspended && suspended()) && SnapshotAllowsInsertion(monitor.Current().get());
    };
    functions.RefreshForeground = [&monitor] { monitor.Recompute(); };
    functions.IsTargetBlocked = [&monitor] {
        return SnapshotBlocksInsertion(monitor.Current().get());
    };
    return functions;
}

}  // namespace varlune
