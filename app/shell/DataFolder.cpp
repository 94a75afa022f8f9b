/*
 * Picks the data folder: a fixed-named folder under local application data when packaged,
 * otherwise the executable's folder.
 */
#include "app/shell/DataFolder.h"

#include "app/shell/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

std::u16string GetDataFolder(IStorePlatform& platform, bool packaged) {
    if (packaged) {
        return JoinPath(platform.LocalAppDataFolder(), Utf8ToUtf16(texts::kPackagedFolderName));
    }
    return platform.ExecutableFolder();
}

}  // namespace varlune::shell
