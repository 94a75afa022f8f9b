// Builds without Windows have no Startup folder and no start-up task.
#include "app/shell/store/AutoStartSystem.h"

namespace varlune::shell {

namespace {

// The HRESULT carried by every start-up task error raised below.
constexpr std::int32_t kNotImplemented = static_cast<std::int32_t>(0x80004001);

// Reports nothing present, so unpackaged AutoStart reads Disabled and CreateStartupShortcut fails
// on the empty executable path, while packaged AutoStart logs the thrown errors and reads Unknown.
class UnavailableAutoStartSystem final : public IAutoStartSystem {
  public:
    std::u16string ExecutablePath() override { return {}; }
    std::optional<std::u16string> StartupFolder() override { return std::nullopt; }
    bool FolderExists(const std::u16string&) override { return false; }
    bool CreateFolder(const std::u16string&) override { return false; }
    bool FileExists(const std::u16string&) override { return false; }
    // Nothing exists to remove, so removal counts as done.
    bool RemoveFile(const std::u16string&) override { return true; }
    std::optional<std::vector<std::uint8_t>> ReadBinaryValue(std::u16string_view,
                                                             std::u16string_view,
                                                             std::size_t) override {
        return std::nullopt;
    }
    bool WriteShortcut(const ShortcutSpec&) override { return false; }
    // Each task call throws; AutoStart catches and logs these errors.
    StartupTaskState ReadStartupTaskState(std::u16string_view) override {
        throw StartupTaskError("StartupTask", kNotImplemented);
    }
    StartupTaskState RequestEnableStartupTask(std::u16string_view) override {
        throw StartupTaskError("StartupTask", kNotImplemented);
    }
    void DisableStartupTask(std::u16string_view) override {
        throw StartupTaskError("StartupTask", kNotImplemented);
    }
};

}  // namespace

std::unique_ptr<IAutoStartSystem> CreateAutoStartSystem() {
    return std::make_unique<UnavailableAutoStartSystem>();
}

}  // namespace varlune::shell
