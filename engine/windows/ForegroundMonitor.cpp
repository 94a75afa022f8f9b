/*
 * Watches which window is in front and publishes an immutable snapshot of it: process, path,
 * keyboard layout, compatibility mode and whether it looks like secure input. Win event hooks set
 * in the constructor call Recompute, as can other callers. Each run reads the foreground and
 * reuses cached process facts while the same window and process stay in front. It then decides the
 * mode, swaps the snapshot and raises ForegroundChanged. A generation counter lets a nested, newer
 * run win over an older one still waiting on the secure input probe.
 */
#include "engine/windows/ForegroundMonitor.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Utf.h"
#include "engine/windows/AsciiCase.h"
#include "engine/windows/GameRegistry.h"

namespace varlune {
namespace {

// Matched by name regardless of ASCII case; a shell surface never counts as a foreign application
// in front.
constexpr std::array<std::u16string_view, 5> kShellSurfaces{
    u"explorer.exe", u"SearchHost.exe", u"StartMenuExperienceHost.exe", u"ShellExperienceHost.exe",
    u"TextInputHost.exe"};

constexpr std::string_view kTagCtor = "ForegroundMonitor.ctor";
constexpr std::string_view kTagRecompute = "ForegroundMonitor.Recompute";
constexpr std::string_view kTagForegroundChanged = "ForegroundMonitor.ForegroundChanged";
constexpr std::string_view kTagInputDesktopSwitched = "ForegroundMonitor.InputDesktopSwitched";

// Used for failures outside an event raise. An exception thrown by the host itself is swallowed,
// so the noexcept paths stay noexcept.
void ReportSafely(IWindowsTypingHost& host, std::string_view tag,
                  std::exception_ptr error) noexcept {
    try {
        host.ReportException(tag, std::move(error));
    } catch (...) {
        // A host that fails while reporting has nowhere left to report to.
    }
}

// Widens each byte to one UTF-16 unit, which is correct only for ASCII such as enum names and
// digits.
std::u16string Ascii16(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::u16string_view TrueFalse(bool value) {
    return value ? u"True" : u"False";
}

}  // namespace

// An absent name or path prints as empty. For example, "Snapshot { Window = 42, ProcessName =
// app.exe, ..., SecureInput = False }".
std::string ForegroundMonitor::Snapshot::ToString() const {
    const auto text = [](const std::optional<std::u16string>& value) {
        return value ? Utf16ToUtf8(*value) : std::string();
    };
    std::string out = "Snapshot { Window = " + std::to_string(Window);
    out += ", ProcessName = " + text(ProcessName);
    out += ", FullPath = " + text(FullPath);
    out += ", Hkl = " + std::to_string(Hkl);
    out += ", Mode = " + std::string(varlune::ToString(Mode));
    out += ", SuspendReason = " + std::string(varlune::ToString(SuspendReason));
    out += ", Identity = " + Identity.ToString();
    out += std::string(", SecureInput = ") + (SecureInput ? "True" : "False") + " }";
    return out;
}

bool ForegroundMonitor::IsShellSurface(std::u16string_view processName) {
    return std::ranges::any_of(kShellSurfaces, [&](std::u16string_view surface) {
        return EqualsIgnoreCase(processName, surface);
    });
}

ForegroundMonitor::ForegroundMonitor(IWin32Api& api, IWindowsTypingHost& host,
                                     MillisecondClock clock)
    : api_(api),
      host_(host),
      clock_(clock ? std::move(clock) : MillisecondClock(&SteadyClockMilliseconds)),
      self_(std::make_shared<ForegroundMonitor*>(this)) {
    const std::weak_ptr<ForegroundMonitor*> weak = self_;
    const WinEventCallback callback = [weak](WinEventHookHandle, std::uint32_t event, WindowHandle,
                                             std::int32_t, std::int32_t, std::uint32_t,
                                             std::uint32_t eventTimeMs) {
        if (const auto self = weak.lock()) {
            (*self)->OnWinEvent(event, eventTimeMs);
        }
    };
    // Each range gets its own hook in the same slot of hooks_, from switch start to switch end for
    // the third one.
    constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 4> kRanges{{
        {kEventSystemForeground, kEventSystemForeground},
        {kEventObjectFocus, kEventObjectFocus},
        {kEventSystemSwitchStart, kEventSystemSwitchEnd},
        {kEventSystemDesktopSwitch, kEventSystemDesktopSwitch},
    }};
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        try {
            // Out of context (flags 0), every process and thread, no module.
            hooks_[i] =
                api_.SetWinEventHook(kRanges[i].first, kRanges[i].second, 0, callback, 0, 0, 0);
        } catch (...) {
            // A failed hook leaves its slot at 0, which Dispose skips; the monitor then still
            // updates through explicit Recompute calls.
            hooks_[i] = 0;
            ReportSafely(host_, kTagCtor, std::current_exception());
        }
    }
    // Publishes the initial snapshot instead of waiting for the first event.
    Recompute();
}

ForegroundMonitor::~ForegroundMonitor() {
    Dispose();
}

void ForegroundMonitor::Dispose() {
    for (WinEventHookHandle& hook : hooks_) {
        if (hook != 0) {
            try {
                api_.UnhookWinEvent(hook);
            } catch (...) {
                // The hook dies with the thread anyway; nothing better to do here.
            }
            // Zeroing the slot makes a later Dispose, such as the destructor's after an explicit
            // call, skip this hook.
            hook = 0;
        }
    }
    // Cuts the hook callbacks off from this object.
    self_.reset();
}

void ForegroundMonitor::OnWinEvent(std::uint32_t event, std::uint32_t eventTimeMs) noexcept {
    if (event == kEventSystemDesktopSwitch) {
        try {
            // Desktop switches are announced before the recompute, so subscribers hear of the
            // switch ahead of the ForegroundChanged it may cause.
            if (InputDesktopSwitched.HasSubscribers()) {
                EngineEvents::Raise(InputDesktopSwitched, host_, kTagInputDesktopSwitched,
                                    eventTimeMs);
            }
        } catch (...) {
            ReportSafely(host_, kTagInputDesktopSwitched, std::current_exception());
        }
    }
    Recompute();
}

void ForegroundMonitor::Recompute() noexcept {
    // Numbering each run lets the steps after the probe tell whether a nested run has overtaken
    // this one.
    const std::uint32_t generation = ++generation_;
    try {
        RecomputeOnce(generation);
    } catch (...) {
        ReportSafely(host_, kTagRecompute, std::current_exception());
        // A newer run has already published its result, and the precaution would hide it.
        if (generation_ != generation) {
            return;
        }
        // Drops the cache so the next run reads the process afresh.
        processFacts_.reset();
        // Fail closed: an unknown foreground stops the engine and counts as a password field.
        try {
            Snapshot precaution;
            precaution.Mode = CompatibilityMode::Disabled;
            precaution.SuspendReason = CompatibilitySuspendReason::UnknownForeground;
            precaution.SecureInput = true;
            current_ = std::make_shared<const Snapshot>(std::move(precaution));
        } catch (...) {
            // If even the precaution cannot be built, no snapshot is published. A missing snapshot
            // then counts as neither secure nor blocked, and NeedsRecompute answers false.
            current_.reset();
        }
        isShellSurfaceInFront_ = false;
        EngineEvents::Raise(ForegroundChanged, host_, kTagForegroundChanged);
    }
}

ForegroundMonitor::ProcessFacts ForegroundMonitor::ReadProcessFacts(WindowHandle window) {
    // Reuse needs the same window and the same nonzero process id; a handle now owned by another
    // process is read afresh.
    if (processFacts_ && window != 0 && processFacts_->Window == window) {
        const std::uint32_t processId = api_.GetWindowProcessId(window);
        if (processId != 0 && processId == processFacts_->Info.ProcessId) {
            // The copy keeps the cached module answer, so the module scan in DecideMode runs once
            // per process in front.
            ProcessFacts facts = *processFacts_;
            // The layout is the one thing of the thread that may change meanwhile.
            const std::uint32_t threadId = api_.GetWindowThreadId(window);
            const KeyboardLayoutHandle layout =
                threadId != 0 ? api_.GetKeyboardLayout(threadId) : 0;
            // A layout that cannot be read leaves the cached one in place.
            if (layout != 0) {
                facts.Info.Hkl = layout;
            }
            return facts;
        }
    }
    ProcessFacts facts;
    facts.Window = window;
    // InfoRead drives both the mode decision and the secure input flag of the snapshot.
    facts.InfoRead = api_.TryGetForegroundInfo(window, facts.Info);
    if (facts.InfoRead && facts.Info.ProcessId != 0 &&
        !api_.TryGetProcessStartTime(facts.Info.ProcessId, facts.StartTime)) {
        // A start time that cannot be read is stored as 0 in the identity.
        facts.StartTime = 0;
    }
    return facts;
}

void ForegroundMonitor::RecomputeOnce(std::uint32_t generation) {
    const WindowHandle window = api_.GetForegroundWindow();
    ProcessFacts facts = ReadProcessFacts(window);
    const ForegroundInfo& info = facts.Info;
    const bool infoRead = facts.InfoRead;
    const std::int64_t startTime = facts.StartTime;
    const std::u16string_view name = info.ProcessName ? *info.ProcessName : std::u16string_view();
    const std::u16string_view path = info.FullPath ? *info.FullPath : std::u16string_view();
    // The shell is recognised only from a name that was actually read.
    const bool isShell = infoRead && info.ProcessName && IsShellSurface(name);
    const bool tracking = IsTracking();

    // Without tracking, the mode is Disabled, yet secure input is not assumed below unless the
    // owner was unreadable.
    const CompatibilityDecision decision =
        tracking ? DecideMode(name, path, info.ProcessId, infoRead, facts.HasGameEngineModule)
                 : CompatibilityDecision{CompatibilityMode::Disabled,
                                         CompatibilitySuspendReason::UnknownForeground};

    bool secureInput = false;
    if (!infoRead) {
        // An unreadable owner is treated as a password field.
        secureInput = true;
    } else if (!tracking) {
        secureInput = false;
    } else if (decision.SuspendReason == CompatibilitySuspendReason::AntiCheat ||
               decision.SuspendReason == CompatibilitySuspendReason::RemoteAccess) {
        secureInput = false;  // the engine is off there anyway: spare the probe
    } else {
        // May wait for the probe's answer; a nested recompute can run meanwhile.
        secureInput = api_.IsSecureInputFocused(window);
    }
    if (generation_ != generation) {
        return;  // the newer computation has published its own snapshot
    }

    // Restarted on each completed run; NeedsRecompute compares against it to re-probe a secure
    // input field later.
    secureInputRecheckDeadline_ = clock_() + kSecureInputRecheckMilliseconds;
    if (infoRead && info.ProcessId != 0) {
        // Stored after DecideMode has run, so the cached facts carry its module answer.
        processFacts_ = facts;
    } else {
        processFacts_.reset();  // an unreadable owner is tried again next time
    }
    auto next = std::make_shared<const Snapshot>(Snapshot{
        window, info.ProcessName, info.FullPath, info.Hkl, decision.Mode, decision.SuspendReason,
        ForegroundProcessIdentity{info.ProcessId, startTime}, secureInput});
    // Swapped as a whole, so readers holding the old snapshot still have a complete one.
    const std::shared_ptr<const Snapshot> previous = std::exchange(current_, next);

    const bool application =
        infoRead && !isShell && info.ProcessId != 0 && info.ProcessId != api_.CurrentProcessId();
    if (application) {
        lastApplication_ = next;
    }
    isForeignApplicationInFront_ = application;
    isShellSurfaceInFront_ = isShell;

    // Without a previous snapshot there is no change to describe.
    if (previous &&
        (previous->Mode != next->Mode || previous->SuspendReason != next->SuspendReason) &&
        host_.CompatibilityDebugLog()) {
        LogModeChange(*previous, *next, infoRead);
    }

    // Only an unchanged, unreadable foreground stays silent: switching between two windows of
    // one application is news too.
    if (!previous || previous->Mode != next->Mode || previous->Identity != next->Identity ||
        previous->SecureInput != next->SecureInput || next->ProcessName) {
        // For example, an unreadable window replacing another with equal mode, identity and secure
        // flag raises nothing.
        EngineEvents::Raise(ForegroundChanged, host_, kTagForegroundChanged);
    }
}

void ForegroundMonitor::LogModeChange(const Snapshot& previous, const Snapshot& next,
                                      bool infoRead) {
    // Builds an entry such as "Native → Combo [None → None] (process=..., hasFg=True, pid=1234,
    // tracking=True)".
    std::u16string text = Ascii16(varlune::ToString(previous.Mode));
    text += u" \u2192 ";
    text += Ascii16(varlune::ToString(next.Mode));
    text += u" [";
    text += Ascii16(varlune::ToString(previous.SuspendReason));
    text += u" \u2192 ";
    text += Ascii16(varlune::ToString(next.SuspendReason));
    text += u"] (process=";
    std::optional<std::u16string_view> name;
    if (next.ProcessName) {
        name = *next.ProcessName;
    }
    // The host decides how the name appears in the log, including when it is absent.
    text += host_.GetProcessNameForLog(name);
    text += u", hasFg=";
    text += TrueFalse(infoRead);
    text += u", pid=";
    text += Ascii16(std::to_string(next.Identity.ProcessId));
    text += u", tracking=";
    text += TrueFalse(IsTracking());
    text += u")";
    host_.LogDebug("CompatMode", text);
}

CompatibilityDecision ForegroundMonitor::ComputeMode(std::u16string_view processName,
                                                     std::u16string_view fullPath,
                                                     std::uint32_t processId, bool infoRead) {
    // Each call starts with no module answer, so a process with an id has its modules listed every
    // time.
    std::optional<bool> hasGameEngineModule;
    return DecideMode(processName, fullPath, processId, infoRead, hasGameEngineModule);
}

CompatibilityDecision ForegroundMonitor::DecideMode(std::u16string_view processName,
                                                    std::u16string_view fullPath,
                                                    std::uint32_t processId, bool infoRead,
                                                    std::optional<bool>& hasGameEngineModule) {
    using Mode = CompatibilityMode;
    using Reason = CompatibilitySuspendReason;
    if (!infoRead) {
        // Known by its id but unreadable: it could be a protected game.
        return processId != 0 ? CompatibilityDecision{Mode::Disabled, Reason::UnknownForeground}
                              : CompatibilityDecision{Mode::Native, Reason::None};
    }
    // A foreground that was read but has no name stays in normal remapping.
    if (processName.empty()) {
        return {Mode::Native, Reason::None};
    }
    if (GameRegistry::IsRemoteTool(processName)) {
        return {Mode::Disabled, Reason::RemoteAccess};
    }
    // Asked once; an anti-cheat game stays off whatever the user chose.
    const std::optional<std::u16string> rule = host_.GetCompatibilityOverride(processName);
    if (GameRegistry::IsAntiCheatGame(processName, fullPath)) {
        return {Mode::Disabled, Reason::AntiCheat};
    }
    // An empty optional never equals a string, so without an override this test and the next fall
    // through.
    if (rule == u"forceOn") {
        return {Mode::Combo, Reason::None};
    }
    if (rule == u"forceOff") {
        return {Mode::Disabled, Reason::UserOverride};
    }
    // Processes without an id are never scanned.
    if (processId != 0) {
        if (!hasGameEngineModule) {
            std::vector<std::u16string> modules;
            // A failed module listing counts as no game engine module, and that false answer is
            // cached just like a true one.
            hasGameEngineModule = api_.TryGetModuleNames(processId, modules) &&
                                  GameRegistry::HasGameEngineModule(modules);
        }
        if (*hasGameEngineModule) {
            return {Mode::Combo, Reason::None};
        }
    }
    return {Mode::Native, Reason::None};
}

ForegroundProcessIdentity ForegroundMonitor::LastApplicationIdentity() const {
    return lastApplication_ ? lastApplication_->Identity : ForegroundProcessIdentity{};
}

bool ForegroundMonitor::NeedsRecompute() {
    // With no snapshot there is no window to compare against, so no recompute is asked for.
    if (!current_) {
        return false;
    }
    if (api_.GetForegroundWindow() != current_->Window) {
        return true;
    }
    // A secure input snapshot is re-probed once its deadline passes, even with the same window in
    // front; a non-secure snapshot never expires this way.
    return current_->SecureInput && clock_() >= secureInputRecheckDeadline_;
}

bool ForegroundMonitor::ForegroundChangedSinceSnapshot() {
    return current_ && api_.GetForegroundWindow() != current_->Window;
}

ForegroundMonitor::LiveLayoutAndMode ForegroundMonitor::GetLiveLayoutAndMode() {
    // Copied once, so the checks and the result below use one snapshot even if current_ is swapped
    // during the calls.
    const std::shared_ptr<const Snapshot> snapshot = current_;
    if (!IsTracking() || !snapshot || api_.GetForegroundWindow() != snapshot->Window) {
        // Layout 0 with Disabled tells the caller not to act on an untracked or stale foreground.
        return {0, CompatibilityMode::Disabled};
    }
    const std::uint32_t threadId = api_.GetWindowThreadId(snapshot->Window);
    KeyboardLayoutHandle layout = threadId != 0 ? api_.GetKeyboardLayout(threadId) : 0;
    // The live layout is preferred because it can change without a foreground event; the
    // snapshot's layout is only the fallback.
    if (layout == 0) {
        layout = snapshot->Hkl;
    }
    return {layout, snapshot->Mode};
}

}  // namespace varlune
