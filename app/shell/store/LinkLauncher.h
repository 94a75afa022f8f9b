#pragma once
// The one way the program opens a web address: through the shell, unless the
// OutboundLinksEnabled machine policy is off.
#include <functional>
#include <string_view>

namespace varlune::shell {

// ShellExecuteW's shape: owner window, verb, file, parameters, directory, show command; null
// pointers where the call passes none.
using ShellExecuteFn =
    std::function<void*(void* owner, const char16_t* verb, const char16_t* file,
                        const char16_t* parameters, const char16_t* directory, int showCommand)>;

class LinkLauncher {
  public:
    // OpenWith through the shell, allowed unless the policy is configured off.
    static bool Open(std::u16string_view url);
    // Allowed: asks the opener to "open" the url shown normally and gives true (the shell's
    // answer is not examined). Refused: logs "OutboundLinkBlocked" and gives false.
    static bool OpenWith(std::u16string_view url, const ShellExecuteFn& opener, bool allowed);
    // ShellExecuteW; does nothing where there is no shell.
    static ShellExecuteFn SystemShellExecute();
};

}  // namespace varlune::shell
