/*
 * Table-driven checks of GameRegistry's pure classification functions. Remote tools match whole
 * names ignoring case. Anti-cheat games match by name fragment, by whole executable name, or by
 * executable plus a path fragment. Game engines are found by whole module file names. The remote
 * host agent is picked from a process list filtered by session. Each test walks a vector of cases
 * and tags any failure with that case's text, via Utf16ToUtf8, so one bad row names itself and the
 * remaining rows still run.
 */
#include "engine/windows/GameRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf.h"

namespace varlune {
namespace {

// The list pins the matching rule: "mstsc" fails because no ".exe" is added, and "mymstsc.exe"
// fails because a contained name is not enough.
TEST(GameRegistryTest, RemoteToolsMatchWholeNamesIgnoringCase) {
    struct Case {
        std::u16string name;
        bool remote;
    };
    const std::vector<Case> cases = {
        {u"mstsc.exe", true},       {u"MSTSC.EXE", true},
        {u"vmware-view.exe", true}, {u"WindowsSandboxRemoteSession.exe", true},
        {u"mstsc", false},        // equality, not a prefix
        {u"mymstsc.exe", false},  // nor a fragment
        {u"notepad.exe", false},    {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameRegistry::IsRemoteTool(c.name), c.remote) << Utf16ToUtf8(c.name);
    }
}

// Three kinds of entry are exercised. Name fragments hit anywhere, so "docs2go.exe" matches
// through "cs2". Whole executable names match only exactly, so "cod.exe" matches and "cod" does
// not. Some executables also need a path fragment, compared ignoring case. An empty name never
// matches, even when the path names a game.
TEST(GameRegistryTest, AntiCheatGamesByFragmentExecutableAndPath) {
    struct Case {
        std::u16string name;
        std::u16string path;
        bool antiCheat;
    };
    const std::vector<Case> cases = {
        {u"VALORANT.exe", u"", true},
        {u"VALORANT-Win64-Shipping.exe", u"", true},
        {u"League of Legends.exe", u"", true},
        {u"cs2.exe", u"", true},
        {u"docs2go.exe", u"", true},  // fragments match anywhere in the name
        {u"FC26.exe", u"", true},
        {u"cod.exe", u"", true},
        {u"COD.EXE", u"C:\\Games\\COD.EXE", true},
        {u"Discovery-d.exe", u"D:\\anywhere\\Discovery-d.exe", true},
        {u"Discovery.exe", u"C:\\Program Files\\Embark\\Discovery.exe", true},
        {u"Discovery.exe", u"C:\\program files\\EMBARK\\discovery.exe", true},
        {u"Discovery.exe", u"C:\\Program Files\\Other\\Discovery.exe", false},
        {u"Discovery.exe", u"", false},  // a path fragment entry needs a path
        {u"TL.exe", u"C:\\Games\\TL\\Binaries\\Win64\\TL.exe", true},
        {u"TL.exe", u"C:\\Games\\TL\\TL.exe", false},
        {u"ace.exe", u"C:\\Tencent\\ace.exe", true},
        {u"ace.exe", u"C:\\Tools\\ace.exe", false},
        {u"Client-Win64-Shipping.exe", u"E:\\Wuthering Waves Game\\Client-Win64-Shipping.exe",
         true},
        {u"Client-Win64-Shipping.exe", u"E:\\Other Game\\Client-Win64-Shipping.exe", false},
        {u"cod", u"", false},
        {u"notepad.exe", u"C:\\Tencent\\notepad.exe", false},
        {u"", u"C:\\Games\\valorant.exe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameRegistry::IsAntiCheatGame(c.name, c.path), c.antiCheat)
            << Utf16ToUtf8(c.name) << " at " << Utf16ToUtf8(c.path);
    }
}

// "unityplayer64.dll" failing shows that module names are compared whole, not by prefix; an empty
// list is false.
TEST(GameRegistryTest, GameEngineModulesMatchWholeFileNames) {
    struct Case {
        std::vector<std::u16string> modules;
        bool gameEngine;
    };
    const std::vector<Case> cases = {
        {{u"ntdll.dll", u"UnityPlayer.dll"}, true},
        {{u"SDL2.dll"}, true},
        {{u"allegro-5.2.dll"}, true},
        {{u"unityplayer64.dll"}, false},
        {{u"", u"kernel32.dll"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        // The message uses the last module, or "no modules" for an empty list, because back() on
        // an empty vector is undefined.
        EXPECT_EQ(GameRegistry::HasGameEngineModule(c.modules), c.gameEngine)
            << (c.modules.empty() ? std::string("no modules") : Utf16ToUtf8(c.modules.back()));
    }
}

// Each ProcessEntry is a name plus a session id. A null name with session -1, or an empty name, is
// skipped. Entries from other sessions never count. Client programs like TeamViewer or mstsc are
// not host agents.
TEST(GameRegistryTest, RemoteHostIsTheFirstMarkerRunningInTheSession) {
    struct Case {
        const char* what;
        std::vector<ProcessEntry> processes;
        std::optional<std::u16string_view> tool;
    };
    const std::vector<Case> cases = {
        {"TeamViewer host in the session",
         {{u"svchost", 1}, {u"TeamViewer_Desktop", 1}},
         u"TeamViewer"},
        {"the same host in another session", {{u"TeamViewer_Desktop", 0}}, std::nullopt},
        {"name already with .exe, in capitals",
         {{u"REMOTING_DESKTOP.EXE", 1}},
         u"Chrome Remote Desktop"},
        {"list order decides", {{u"parsecd", 1}, {u"remoting_desktop", 1}}, u"Parsec"},
        {"unreadable entries are skipped",
         {{std::nullopt, -1}, {u"", 1}, {u"parsecd", 1}},
         u"Parsec"},
        {"a client is not a host agent", {{u"TeamViewer", 1}, {u"mstsc", 1}}, std::nullopt},
        {"nothing running", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The 1 is the session being searched, so the TeamViewer_Desktop entry in session 0 is
        // ignored.
        EXPECT_EQ(GameRegistry::FindRemoteHost(c.processes, 1), c.tool) << c.what;
    }
}

}  // namespace
}  // namespace varlune
