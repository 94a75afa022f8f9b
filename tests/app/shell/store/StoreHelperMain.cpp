// A small program for the real-disk tests of the settings store:
//   shell_store_helper wait           runs until it is killed (a live process of its name)
//   shell_store_helper exit           ends at once (its id then belongs to no process)
//   shell_store_helper loop FOLDER    saves the settings in FOLDER again and again, and sets
//                                     the event named by VARLUNE_SAVE_LOOP_EVENT after the first
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/WindowsStorePlatform.h"
#include "tests/app/shell/store/SaveLoopContent.h"

using namespace varlune::shell;

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) {
        return 2;
    }
    const std::wstring mode = argv[1];
    if (mode == L"exit") {
        return 0;
    }
    if (mode == L"wait") {
        ::Sleep(INFINITE);
        return 0;
    }
    if (mode != L"loop" || argc < 3) {
        return 2;
    }
    const std::u16string folder(reinterpret_cast<const char16_t*>(argv[2]));
    wchar_t eventName[256] = {};
    GetEnvironmentVariableW(L"VARLUNE_SAVE_LOOP_EVENT", eventName, 256);
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName);

    auto platform = CreateWindowsStorePlatform();
    ErrorLog log(*platform, folder);
    ConfigOptions options{folder};
    options.saveDelay = std::chrono::milliseconds(-1);  // this loop saves by itself
    ConfigManager config(*platform, log, options);
    for (std::int32_t counter = config.GetInt("counter") + 1;; ++counter) {
        config.SetInt("counter", counter);
        config.SetString("pad", varlune::shell::testing::SaveLoopPad(counter));
        config.Flush();
        if (ready != nullptr) {
            SetEvent(ready);
        }
    }
}
