/*
 * Open binds the system opener and the cached policy, while OpenWith does the gating and the call
 * and takes both as arguments.
 */
#include "app/shell/store/LinkLauncher.h"

#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/PolicyManager.h"

namespace varlune::shell {

namespace {
constexpr int kShowNormal = 1;  // SW_SHOWNORMAL
}

bool LinkLauncher::Open(std::u16string_view url) {
    // Built on the first call and reused for the life of the process.
    static const ShellExecuteFn opener = SystemShellExecute();
    return OpenWith(url, opener, PolicyManager::IsNotDisabled(PolicyManager::Read().OutboundLinks));
}

bool LinkLauncher::OpenWith(std::u16string_view url, const ShellExecuteFn& opener, bool allowed) {
    if (!allowed) {
        ConfigManager::LogMessage("OutboundLinkBlocked",
                                  std::string_view("OutboundLinksEnabled: link not opened"));
        return false;
    }
    // Copied so the text passed to the opener is null-terminated, which a string_view does not
    // promise.
    const std::u16string file(url);
    opener(nullptr, u"open", file.c_str(), nullptr, nullptr, kShowNormal);
    return true;
}

}  // namespace varlune::shell
