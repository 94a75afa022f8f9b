// Builds without a shell open nothing and know no Windows build.
#include "app/shell/store/FeedbackLink.h"
#include "app/shell/store/LinkLauncher.h"

namespace varlune::shell {

ShellExecuteFn LinkLauncher::SystemShellExecute() {
    return [](void*, const char16_t*, const char16_t*, const char16_t*, const char16_t*,
              int) -> void* { return nullptr; };
}

std::uint32_t FeedbackLink::RunningWindowsBuild() {
    return 0;
}

}  // namespace varlune::shell
