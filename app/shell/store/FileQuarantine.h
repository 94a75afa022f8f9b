#pragma once
// What the three data stores share to keep their JSON files safe: strict reading that tells an
// I/O failure from unreadable content, moving an unreadable file aside, the per-process
// temporary file of a save and the removal of temporaries whose process no longer runs.
#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/shell/store/ErrorLog.h"
#include "app/shell/store/StorePlatform.h"
#include "engine/core/Json.h"

namespace varlune::shell {

class FileQuarantine {
  public:
    static constexpr std::array<std::chrono::milliseconds, 3> kReadRetryDelays{
        std::chrono::milliseconds(50), std::chrono::milliseconds(100),
        std::chrono::milliseconds(200)};

    FileQuarantine(IStorePlatform& platform, ErrorLog& log) : platform_(platform), log_(log) {}

    // The whole file as UTF-8, its byte-order mark honoured; I/O failures are retried three
    // times, 50, 100 and 200 ms apart.
    std::string ReadAllText(const std::u16string& path);
    // Strict JSON, at most 64 levels; any failure is a CorruptDataError.
    static json::Value ParseStrict(std::string_view utf8);

    static bool IsIoFailure(const std::exception& error);
    static bool IsCorruptData(const std::exception& error);

    // path + ".illisible-" + yyyyMMdd-HHmmss.
    static std::u16string QuarantineName(std::u16string_view path, const LocalTime& time);
    // path + "." + process id + ".tmp".
    static std::u16string TemporaryPath(std::u16string_view path, std::uint32_t processId);

    // The one safe save of every store: writes the bytes through this process's temporary
    // file, then moves it over the file (creating the folder when missing). On a FileError the
    // temporary file is deleted and the error passes on; the file is the old one or the new one.
    void WriteThroughTemporary(const std::u16string& path, std::span<const std::uint8_t> bytes);

    // Renames the file aside; none (and a log line under the tag) when that fails.
    std::optional<std::u16string> Quarantine(const std::u16string& path, std::string_view logTag);
    void RemoveOrphanTemps(const std::u16string& path);
    bool IsSameAppProcessAlive(std::uint32_t processId, std::u16string_view ownName);

  private:
    IStorePlatform& platform_;
    ErrorLog& log_;
};

}  // namespace varlune::shell
