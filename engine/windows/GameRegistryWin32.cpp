// The remote-access host probe: lists the machine's processes with their sessions.
#include <windows.h>

#include <tlhelp32.h>

#include <vector>

#include "engine/windows/AsciiCase.h"
#include "engine/windows/GameRegistry.h"

namespace varlune::GameRegistry {
namespace {

// Owns a Toolhelp snapshot and closes it on scope exit; a failed snapshot holds
// INVALID_HANDLE_VALUE and is not closed. Copying is deleted so the handle is closed only once.
struct SnapshotHandle {
    HANDLE Handle;
    explicit SnapshotHandle(HANDLE h) : Handle(h) {}
    SnapshotHandle(const SnapshotHandle&) = delete;
    SnapshotHandle& operator=(const SnapshotHandle&) = delete;
    ~SnapshotHandle() {
        if (Handle != INVALID_HANDLE_VALUE) {
            CloseHandle(Handle);
        }
    }
};

// The name as Windows reports a process name: the image file name without ".exe".
std::u16string ProcessNameOf(const PROCESSENTRY32W& entry) {
    std::u16string name(reinterpret_cast<const char16_t*>(entry.szExeFile));
    // The size check keeps a name that is exactly .exe intact instead of cutting it down to an
    // empty string.
    if (name.size() > 4 && EndsWithIgnoreCase(name, u".exe")) {
        name.resize(name.size() - 4);
    }
    return name;
}

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> entries;
    SnapshotHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // A failed snapshot yields an empty list, and FindRemoteHost then finds no host.
    if (snapshot.Handle == INVALID_HANDLE_VALUE) {
        return entries;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.Handle, &entry); more;
         more = Process32NextW(snapshot.Handle, &entry)) {
        DWORD session = 0;
        // A process whose session cannot be read still gets an entry, with no name and session -1,
        // which FindRemoteHost skips.
        if (ProcessIdToSessionId(entry.th32ProcessID, &session)) {
            entries.push_back({ProcessNameOf(entry), static_cast<std::int32_t>(session)});
        } else {
            entries.push_back({std::nullopt, -1});
        }
        // Process32NextW reads dwSize to know the structure's size, so it is set again before
        // every call.
        entry.dwSize = sizeof(entry);
    }
    return entries;
}

}  // namespace

std::optional<std::u16string_view> DetectRemoteHost() {
    DWORD session = 0;
    // Without this process's own session there is nothing to compare against, so the probe stops
    // before listing processes.
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) {
        return std::nullopt;
    }
    const std::vector<ProcessEntry> processes = ListProcesses();
    return FindRemoteHost(processes, static_cast<std::int32_t>(session));
}

}  // namespace varlune::GameRegistry
