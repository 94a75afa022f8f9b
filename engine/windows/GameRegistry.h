#pragma once
// The engine's fixed knowledge of programs in front of which remapping must stop or change:
// remote-desktop and virtual-machine clients, games whose anti-cheat could take synthetic
// input for cheating, and game engines that do not read Unicode input. Read-only tables and
// pure tests; every comparison ignores case.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varlune {

// A remote-access host agent: the process that runs while the session is controlled remotely.
struct RemoteSessionMarker {
    std::u16string_view Process;
    std::u16string_view Tool;

    friend bool operator==(const RemoteSessionMarker&, const RemoteSessionMarker&) = default;
};

// An anti-cheat game known by its executable name, and, when the name alone is too common,
// a fragment its full path must contain.
struct AntiCheatExecutable {
    std::u16string_view Executable;
    std::optional<std::u16string_view> PathFragment;

    friend bool operator==(const AntiCheatExecutable&, const AntiCheatExecutable&) = default;
};

// One running process: its name without extension as Windows reports it (none when it could
// not be read) and its session id (-1 when it could not be read).
struct ProcessEntry {
    std::optional<std::u16string> Name;
    std::int32_t SessionId = -1;

    friend bool operator==(const ProcessEntry&, const ProcessEntry&) = default;
};

namespace GameRegistry {

std::span<const std::u16string_view> RemoteTools();
std::span<const RemoteSessionMarker> RemoteSessionMarkers();
std::span<const std::u16string_view> AntiCheatNameFragments();
std::span<const AntiCheatExecutable> AntiCheatExecutables();
std::span<const std::u16string_view> GameEngineModules();

// An empty name stands for a missing one and never matches.
bool IsRemoteTool(std::u16string_view processName);
// fullPath is empty when it is not known; entries that need a path fragment then never match.
bool IsAntiCheatGame(std::u16string_view processName, std::u16string_view fullPath = {});
bool HasGameEngineModule(std::span<const std::u16string> moduleNames);

// The Tool of the first entry, in list order, that runs in the given session as one of the
// markers' processes.
std::optional<std::u16string_view> FindRemoteHost(std::span<const ProcessEntry> processes,
                                                  std::int32_t sessionId);

#if defined(_WIN32)
// The remote-access host agent running in this process's session, if any. Lists every process
// of the machine: run it on a thread-pool thread, never on the UI thread.
std::optional<std::u16string_view> DetectRemoteHost();
#endif

}  // namespace GameRegistry
}  // namespace varlune
