#pragma once
// Types a chosen text into the window the user was working in: brings that window back to
// the front, checks in a fixed order that the input can only land there and safely, then
// types it with the engine's own emission. Runs on the UI thread; catches nothing, so that
// its caller handles an error of any check or of the emission.
#include <functional>
#include <string_view>

#include "engine/windows/IInsertionTargetSystem.h"
#include "engine/windows/InsertionOutcome.h"
#include "engine/windows/TargetIntegrity.h"
#include "engine/windows/TextEmissionResult.h"
#include "engine/windows/Win32Types.h"

namespace varlune {

// The service's six functions; a missing one gets its default.
struct TextInsertionFunctions {
    // Required.
    std::function<TextEmissionResult(std::u16string_view)> Emit;
    // Default: TextInsertionService::FocusTarget.
    std::function<bool(WindowHandle)> IsTargetFocused;
    // Default: always true.
    std::function<bool()> CanInsert;
    // Default: does nothing.
    std::function<void()> RefreshForeground;
    // Default: TargetIntegrity::IsElevatedAboveUs.
    std::function<bool(WindowHandle)> IsTargetElevated;
    // Default: always false.
    std::function<bool()> IsTargetBlocked;
};

class TextInsertionService {
  public:
    // The defaults act through the system and the integrity service, which must outlive the
    // service. Throws std::invalid_argument without an emit function.
    TextInsertionService(TextInsertionFunctions functions, IInsertionTargetSystem& system,
                         TargetIntegrity& integrity);

    // An empty text counts as no text.
    InsertionOutcome TryInsert(WindowHandle target, std::u16string_view text);

    // Brings the window to the front, through its input queue when it belongs to another
    // thread; true only when it is the foreground window afterwards.
    static bool FocusTarget(IInsertionTargetSystem& system, WindowHandle window);

  private:
    TextInsertionFunctions functions_;
};

}  // namespace varlune
