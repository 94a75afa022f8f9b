/*
 * Supplies the process's single SecureInputProbe and the UI Automation check its worker runs. The
 * worker enters the multithreaded COM apartment, answers each question by reading the focused
 * element, and on exit releases its automation object before leaving the apartment. Each worker
 * thread keeps its own automation object, created on its first question and dropped after a failed
 * focus query or an exception, so the next question starts fresh. The latest creation result is
 * kept process-wide, so any thread can tell whether UI Automation is missing here. Every failure
 * answers "password focused".
 */
#include "engine/windows/SecureInputDetector.h"

#include "engine/windows/UiAutomationClient.h"
#include "engine/windows/Win32.h"

#include <atomic>

#include "engine/windows/SecureInputFocus.h"

namespace varlune::SecureInputDetector {

namespace {

// Bounds the ancestor walk so that a very deep or looping tree still ends.
constexpr int kMaxAncestorSteps = 64;

// Thread-local because each worker enters its own apartment; ReleaseAutomation clears only the
// calling thread's copy.
thread_local uia::IUIAutomation* tCachedAutomation = nullptr;
// Lets CleanUpWorker call CoUninitialize only to balance a successful CoInitializeEx.
thread_local bool tComEntered = false;
// S_FALSE until the first attempt; atomic because workers write it while any thread may read it.
std::atomic<std::int32_t> gLastCreateResult{S_FALSE};

bool InitializeWorker() {
    win32::SetCurrentThreadDescription(L"SecureInputDetector");
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    tComEntered = SUCCEEDED(hr);
    return tComEntered;
}

void CleanUpWorker() {
    // Released before CoUninitialize, while the thread is still in the apartment the object was
    // created in.
    ReleaseAutomation();
    if (tComEntered) {
        tComEntered = false;
        ::CoUninitialize();
    }
}

uia::IUIAutomation* Automation() {
    if (tCachedAutomation == nullptr) {
        void* created = nullptr;
        const HRESULT hr =
            ::CoCreateInstance(uia::kClsidCuiAutomation, nullptr, CLSCTX_INPROC_SERVER,
                               uia::kIidIuiAutomation, &created);
        // Stored on every attempt, successes included, so AutomationUnavailable follows the latest
        // outcome.
        gLastCreateResult = static_cast<std::int32_t>(hr);
        if (FAILED(hr) || created == nullptr) {
            return nullptr;
        }
        tCachedAutomation = static_cast<uia::IUIAutomation*>(created);
    }
    return tCachedAutomation;
}

}  // namespace

// A function-local static, built once even when first called from several threads; clock, thread
// starter and timing keep their defaults.
SecureInputProbe& Probe() {
    static SecureInputProbe probe([] {
        SecureInputProbe::Collaborators c;
        c.initialize = &InitializeWorker;
        c.probe = &IsPasswordFocused;
        c.cleanup = &CleanUpWorker;
        return c;
    }());
    return probe;
}

bool IsPasswordFocused(WindowHandle window) {
    try {
        uia::IUIAutomation* automation = Automation();
        if (automation == nullptr) {
            // No automation object: the answer is "secure", the same as any other failure.
            return true;
        }
        win32::ComPtr<uia::IUIAutomationElement> element;
        if (FAILED(automation->GetFocusedElement(element.Put()))) {
            // Start from a fresh automation object next time.
            ReleaseAutomation();
            return true;
        }
        if (!element) {
            return true;
        }
        BOOL isPassword = FALSE;
        if (FAILED(element->get_CurrentIsPassword(&isPassword)) || isPassword) {
            return true;
        }
        // A non-password element outside the window also counts as secure, for example when focus
        // is in another window.
        return !IsElementInWindow(*automation, *element.Get(), window);
    } catch (...) {
        ReleaseAutomation();
        return true;
    }
}

bool IsElementInWindow(uia::IUIAutomation& automation, uia::IUIAutomationElement& element,
                       WindowHandle window) {
    // No window can own nothing, so the caller ends up answering secure.
    if (window == 0) {
        return false;
    }
    win32::ComPtr<uia::IUIAutomationTreeWalker> walker;
    if (FAILED(automation.get_RawViewWalker(walker.Put())) || !walker) {
        return false;
    }
    // Gives current a reference of its own to the caller's element.
    element.AddRef();
    win32::ComPtr<uia::IUIAutomationElement> current(&element);
    // Stops at the first element whose native handle is the window, at the tree's top where no
    // parent comes back, or after 64 steps.
    for (int step = 0; step < kMaxAncestorSteps; ++step) {
        void* native = nullptr;
        if (SUCCEEDED(current->get_CurrentNativeWindowHandle(&native)) &&
            reinterpret_cast<WindowHandle>(native) == window) {
            return true;
        }
        win32::ComPtr<uia::IUIAutomationElement> parent;
        if (FAILED(walker->GetParentElement(current.Get(), parent.Put())) || !parent) {
            return false;
        }
        current = std::move(parent);
    }
    return false;
}

void ReleaseAutomation() {
    if (tCachedAutomation != nullptr) {
        tCachedAutomation->Release();
        tCachedAutomation = nullptr;
    }
}

std::int32_t LastCreateResult() {
    return gLastCreateResult.load();
}

bool AutomationUnavailable() {
    return SecureInputFocus::AutomationCannotBeCreated(gLastCreateResult.load());
}

}  // namespace varlune::SecureInputDetector
