#pragma once
// The text insertion functions the tray gives the service: the key mapper types, and the
// foreground monitor's snapshot of the target decides whether it may.
#include <functional>

#include "engine/windows/ForegroundMonitor.h"
#include "engine/windows/KeyMapper.h"
#include "engine/windows/TextInsertionService.h"

namespace varlune {

// isEngineSuspended: no consent, paused or suspended by the application in front. The
// focus and elevation checks are left to the service's defaults. The mapper and the monitor
// must outlive the functions.
TextInsertionFunctions EngineTextInsertionFunctions(KeyMapper& mapper, ForegroundMonitor& monitor,
                                                    std::function<bool()> isEngineSuspended);

// A missing snapshot counts as neither secure nor blocked.
bool SnapshotAllowsInsertion(const ForegroundMonitor::Snapshot* snapshot);
bool SnapshotBlocksInsertion(const ForegroundMonitor::Snapshot* snapshot);

}  // namespace varlune
