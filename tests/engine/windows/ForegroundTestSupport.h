#pragma once
// Scripting helpers for the foreground monitor's tests over the fake Windows.
#include <cstdint>
#include <optional>
#include <string>

#include "tests/engine/windows/fakes/FakeWin32Api.h"

namespace varlune::testing {

inline constexpr KeyboardLayoutHandle kFrenchLayout = 0x040C040C;

// A readable foreground process.
inline ForegroundInfoAnswer ReadableProcess(std::u16string name, std::uint32_t processId,
                                            std::u16string path = {},
                                            KeyboardLayoutHandle layout = kFrenchLayout) {
    ForegroundInfo info;
    info.ProcessName = std::move(name);
    info.FullPath = path.empty() ? std::u16string(u"C:\\Apps\\") + *info.ProcessName : path;
    info.Hkl = layout;
    info.ProcessId = processId;
    return {true, info};
}

// A foreground whose process could not be opened: the id and layout are known, nothing else.
inline ForegroundInfoAnswer UnreadableProcess(std::uint32_t processId,
                                              KeyboardLayoutHandle layout = kFrenchLayout) {
    ForegroundInfo info;
    info.Hkl = layout;
    info.ProcessId = processId;
    return {false, info};
}

// Puts a window in front: what GetForegroundWindow, GetWindowProcessId, TryGetForegroundInfo
// and TryGetProcessStartTime answer from now on.
inline void ShowWindow(FakeWin32Api& api, WindowHandle window, ForegroundInfoAnswer info,
                       std::optional<std::int64_t> startTime = 0x01DB'0000'0000'0000) {
    api.getForegroundWindow.Always(window);
    api.getWindowProcessId.Always(info.info.ProcessId);
    api.tryGetForegroundInfo.Always(std::move(info));
    api.tryGetProcessStartTime.Always(startTime);
}

}  // namespace varlune::testing
