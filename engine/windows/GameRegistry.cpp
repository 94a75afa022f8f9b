/*
 * Keeps the registry's fixed lists as constexpr arrays and answers the tests against them. The
 * span accessors hand out each array unchanged, so callers see the same data the tests use. Name
 * tests match whole names or contained fragments, ignoring case. An empty name returns false
 * before any table is read. FindRemoteHost takes a process list gathered elsewhere, so its session
 * filter and extension handling can be tested without Windows.
 */
#include "engine/windows/GameRegistry.h"

#include <algorithm>
#include <array>

#include "engine/windows/AsciiCase.h"

namespace varlune::GameRegistry {
namespace {

// Whole executable names, extension included; IsRemoteTool needs an exact case-insensitive match,
// so a name given without .exe matches nothing here.
constexpr std::array<std::u16string_view, 18> kRemoteTools{
    u"parsecd.exe",
    u"mstsc.exe",
    u"msrdc.exe",
    u"msrdcw.exe",
    u"AnyDesk.exe",
    u"TeamViewer.exe",
    u"rustdesk.exe",
    u"vmconnect.exe",
    u"WindowsSandbox.exe",
    u"WindowsSandboxClient.exe",
    u"WindowsSandboxRemoteSession.exe",
    u"vmware.exe",
    u"vmplayer.exe",
    u"VirtualBoxVM.exe",
    u"wfica32.exe",
    u"CDViewer.exe",
    u"vmware-remotemks.exe",
    u"vmware-view.exe",
};

// Each marker's process carries the extension, while ProcessEntry names come without it, so
// FindRemoteHost appends .exe before comparing.
constexpr std::array<RemoteSessionMarker, 3> kRemoteSessionMarkers{{
    {u"remoting_desktop.exe", u"Chrome Remote Desktop"},
    {u"TeamViewer_Desktop.exe", u"TeamViewer"},
    {u"parsecd.exe", u"Parsec"},
}};

// Fragments are matched anywhere in the process name, ignoring case. One fragment therefore covers
// its variants: cs2.exe matches cs2, and so does any other name that contains those letters.
constexpr std::array<std::u16string_view, 62> kAntiCheatNameFragments{
    u"valorant",
    u"league of legends",
    u"fortnite",
    u"r5apex",
    u"blackops",
    u"modernwarfare",
    u"tslgame",
    u"rainbowsix",
    u"tarkov",
    u"genshin",
    u"starrail",
    u"roblox",
    u"faceit",
    u"bf2042",
    u"deltaforce",
    u"marvel-win64",
    u"helldivers2",
    u"cs2",
    u"gta5",
    u"pioneergame",
    u"dayz",
    u"arma3",
    u"armareforger",
    u"dunesandbox",
    u"nightreign",
    u"brawlhalla",
    u"lostark",
    u"newworld",
    u"maplestory",
    u"bpsr",
    u"blue protocol star resonance",
    u"zenlesszonezero",
    u"x6game",
    u"destiny2",
    u"rustclient",
    u"narakabladepoint",
    u"fc25",
    u"fc26",
    u"haloinfinite",
    u"fallguys_client",
    u"eldenring",
    u"armoredcore6",
    u"blackdesert",
    u"predecessorclient",
    u"paladins",
    u"deadbydaylight",
    u"huntgame",
    u"squadgame",
    u"hll-win64-shipping",
    u"hellletloose",
    u"insurgencyclient",
    u"sotgame",
    u"rocketleague",
    u"gzwclient",
    u"mcc-win64-shipping",
    u"thedivision2",
    u"forhonor",
    u"mechabreak",
    u"once_human",
    u"hottagame",
    u"arkascended",
    u"sparkingzero",
};

// Exact executable names; a path fragment, bounded by backslashes, ties a common name to one
// install folder, and without a fragment the name alone decides.
constexpr std::array<AntiCheatExecutable, 14> kAntiCheatExecutables{{
    {u"cod.exe", std::nullopt},
    {u"ace.exe", u"\\Tencent\\"},
    {u"Discovery-d.exe", std::nullopt},
    {u"Discovery-e.exe", std::nullopt},
    {u"Discovery.exe", u"\\Embark\\"},
    {u"bf6.exe", std::nullopt},
    {u"bfv.exe", std::nullopt},
    {u"bf1.exe", std::nullopt},
    {u"aces.exe", std::nullopt},
    {u"BH3.exe", std::nullopt},
    {u"UAGame.exe", std::nullopt},
    {u"Hemingway-Win64-Shipping.exe", std::nullopt},
    {u"TL.exe", u"\\TL\\Binaries\\Win64\\"},
    {u"Client-Win64-Shipping.exe", u"\\Wuthering Waves Game\\"},
}};

// Compared whole, ignoring case, against the module file names that TryGetModuleNames reads, so a
// path or a versioned name does not match.
constexpr std::array<std::u16string_view, 12> kGameEngineModules{
    u"glfw3.dll",        u"glfw.dll",    u"lwjgl.dll",       u"lwjgl_glfw.dll",
    u"lwjgl_opengl.dll", u"sdl.dll",     u"sdl2.dll",        u"sdl3.dll",
    u"dinput.dll",       u"dinput8.dll", u"unityplayer.dll", u"allegro-5.2.dll",
};

}  // namespace

// The spans view static storage, so they stay valid for the whole run of the program.
std::span<const std::u16string_view> RemoteTools() {
    return kRemoteTools;
}
std::span<const RemoteSessionMarker> RemoteSessionMarkers() {
    return kRemoteSessionMarkers;
}
std::span<const std::u16string_view> AntiCheatNameFragments() {
    return kAntiCheatNameFragments;
}
std::span<const AntiCheatExecutable> AntiCheatExecutables() {
    return kAntiCheatExecutables;
}
std::span<const std::u16string_view> GameEngineModules() {
    return kGameEngineModules;
}

bool IsRemoteTool(std::u16string_view processName) {
    // A missing name is passed as empty and returns false at once, without scanning the table.
    if (processName.empty()) {
        return false;
    }
    return std::ranges::any_of(kRemoteTools, [&](std::u16string_view tool) {
        return EqualsIgnoreCase(processName, tool);
    });
}

bool IsAntiCheatGame(std::u16string_view processName, std::u16string_view fullPath) {
    if (processName.empty()) {
        return false;
    }
    // Fragments are tried first; a fragment match returns true without ever looking at the path.
    const bool byFragment = std::ranges::any_of(
        kAntiCheatNameFragments,
        [&](std::u16string_view fragment) { return ContainsIgnoreCase(processName, fragment); });
    if (byFragment) {
        return true;
    }
    return std::ranges::any_of(kAntiCheatExecutables, [&](const AntiCheatExecutable& entry) {
        if (!EqualsIgnoreCase(processName, entry.Executable)) {
            return false;
        }
        return !entry.PathFragment || ContainsIgnoreCase(fullPath, *entry.PathFragment);
    });
}

bool HasGameEngineModule(std::span<const std::u16string> moduleNames) {
    // True as soon as one module name equals one table entry; empty names are skipped, and an
    // empty list gives false.
    return std::ranges::any_of(moduleNames, [](const std::u16string& name) {
        return !name.empty() &&
               std::ranges::any_of(kGameEngineModules, [&](std::u16string_view module) {
                   return EqualsIgnoreCase(name, module);
               });
    });
}

std::optional<std::u16string_view> FindRemoteHost(std::span<const ProcessEntry> processes,
                                                  std::int32_t sessionId) {
    for (const ProcessEntry& entry : processes) {
        // Entries whose name or session could not be read are skipped, and so are processes that
        // belong to other sessions.
        if (!entry.Name || entry.Name->empty() || entry.SessionId != sessionId) {
            continue;
        }
        // The name is copied so that .exe can be appended when it is absent; remoting_desktop and
        // remoting_desktop.exe then both match their marker.
        std::u16string exeName = *entry.Name;
        if (!EndsWithIgnoreCase(exeName, u".exe")) {
            exeName += u".exe";
        }
        // The outer loop follows process-list order, so when several agents run, the first one
        // listed decides, not the marker order.
        for (const RemoteSessionMarker& marker : kRemoteSessionMarkers) {
            if (EqualsIgnoreCase(exeName, marker.Process)) {
                return marker.Tool;
            }
        }
    }
    // None when no marker's process runs in that session, which includes an empty process list.
    return std::nullopt;
}

}  // namespace varlune::GameRegistry
