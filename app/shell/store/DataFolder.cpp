/*
 * Picks the data folder through the platform: packaged runs use a fixed-name subfolder of local
 * application data, created when absent, and other runs use the executable's folder.
 */
#include "app/shell/store/DataFolder.h"

#include "app/shell/store/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

std::u16string GetDataFolder(IStorePlatform& platform) {
    if (platform.IsPackaged()) {
        auto folder =
            JoinPath(platform.LocalAppDataFolder(), Utf8ToUtf16(texts::kPackagedFolderName));
        if (!platform.FolderExists(folder)) {
            platform.CreateFolder(folder);
        }
        return folder;
    }
    return platform.ExecutableFolder();
}

}  // namespace varlune::shell
