#pragma once
// The store's platform over Win32: files through CreateFileW and MoveFileExW, processes by
// OpenProcess, thread-pool timers and work items.
#include <memory>
#include <string>

#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

std::unique_ptr<IStorePlatform> CreateWindowsStorePlatform();

// The running program's full path; empty when Windows cannot give it.
std::u16string ModulePath();

}  // namespace varlune::shell
