#pragma once
// The process's secure-input probe over the UI Automation client (Windows build only).
#include <cstdint>

#include "engine/windows/SecureInputProbe.h"
#include "engine/windows/Win32Types.h"

namespace varlune::uia {
struct IUIAutomation;
struct IUIAutomationElement;
}  // namespace varlune::uia

namespace varlune::SecureInputDetector {

// The one probe of the process, built at first use: worker thread "SecureInputDetector" in
// the multithreaded apartment, 30 ms budget, 1000 ms restart delay, 2000 ms stuck limit.
SecureInputProbe& Probe();

// On the worker thread: true unless UI Automation shows a focused element that is not a
// password and belongs to the window.
bool IsPasswordFocused(WindowHandle window);

// Whether the element or one of its first 64 raw-view ancestors has the window as its own.
bool IsElementInWindow(uia::IUIAutomation& automation, uia::IUIAutomationElement& element,
                       WindowHandle window);

// Releases the calling thread's automation object, if any.
void ReleaseAutomation();

// What the latest attempt to create the automation object returned (an HRESULT; 1 = S_FALSE
// when none was made yet).
std::int32_t LastCreateResult();

// True once an attempt to create the automation object showed that UI Automation cannot be
// created on this system (SecureInputFocus::AutomationCannotBeCreated).
bool AutomationUnavailable();

}  // namespace varlune::SecureInputDetector
