/*
 * Helps load and save data files. Reads retry on I/O failures after fixed delays, and writes go to
 * a temporary file named after the process id, which then replaces or becomes the target.
 * Quarantine renames an unreadable file aside with a time stamp. RemoveOrphanTemps deletes
 * temporaries whose process id in the name belongs to no running process of this program. Failures
 * of quarantine and of the temp listing are logged through log_ rather than thrown.
 */
#include "app/shell/store/FileQuarantine.h"

#include <cstdio>

#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/StoreTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

bool EndsWithIgnoreCase(std::u16string_view text, std::u16string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool StartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// Digits only, no sign, no blanks, within 32 bits.
std::optional<std::uint32_t> ParseProcessId(std::u16string_view text) {
    // An empty string is not a process id.
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - u'0');
        // Checked after each digit, so the 64-bit value cannot overflow; "2147483648" is rejected
        // at its last digit.
        if (value > 0x7FFFFFFF) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::string FileQuarantine::ReadAllText(const std::u16string& path) {
    for (std::size_t retry = 0;; ++retry) {
        try {
            const auto bytes = platform_.ReadFile(path);
            return DecodeTextWithBom(bytes);
        } catch (const FileError& e) {
            // With N delays in kReadRetryDelays, a read is tried N+1 times before the last I/O
            // failure is rethrown; missing files and other file errors are rethrown at once.
            if (!IsIoFailure(e) || retry >= kReadRetryDelays.size()) {
                throw;
            }
            platform_.Sleep(kReadRetryDelays[retry]);
        }
    }
}

json::Value FileQuarantine::ParseStrict(std::string_view utf8) {
    try {
        return json::Parse(utf8);
    } catch (const json::JsonParseError& e) {
        // A lone surrogate gets its own message text, and the parser's message is passed along as
        // the second argument.
        if (e.GetReason() == json::JsonParseError::Reason::LoneSurrogate) {
            throw CorruptDataError(std::string(texts::kLoneSurrogateMessage), e.what());
        }
        throw CorruptDataError(e.what());
    }
}

bool FileQuarantine::IsIoFailure(const std::exception& error) {
    const auto* file = dynamic_cast<const FileError*>(&error);
    // Missing files do not count as I/O failures, so reads do not retry them and callers can treat
    // absence on its own.
    return file != nullptr && !IsMissingFileError(error);
}

bool FileQuarantine::IsCorruptData(const std::exception& error) {
    return dynamic_cast<const CorruptDataError*>(&error) != nullptr ||
           dynamic_cast<const json::JsonParseError*>(&error) != nullptr;
}

std::u16string FileQuarantine::QuarantineName(std::u16string_view path, const LocalTime& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    // The stamp has the form yyyyMMdd-HHmmss and goes after kQuarantineInfix, at the end of the
    // full original path.
    return std::u16string(path) + Utf8ToUtf16(texts::kQuarantineInfix) + Utf8ToUtf16(stamp);
}

std::u16string FileQuarantine::TemporaryPath(std::u16string_view path, std::uint32_t processId) {
    // Example: "a.json" and process 42 give "a.json.42.tmp", the shape that RemoveOrphanTemps
    // parses back.
    return std::u16string(path) + u"." + Utf8ToUtf16(std::to_string(processId)) + u".tmp";
}

void FileQuarantine::WriteThroughTemporary(const std::u16string& path,
                                           std::span<const std::uint8_t> bytes) {
    const auto temporary = TemporaryPath(path, platform_.CurrentProcessId());
    try {
        const std::u16string folder(ParentFolder(path));
        if (!folder.empty() && !platform_.FolderExists(folder)) {
            platform_.CreateFolder(folder);
        }
        platform_.WriteFileThrough(temporary, bytes);
        // A missing target is simply renamed into place; an existing one goes through
        // ReplaceFileAtomically.
        if (!platform_.FileExists(path)) {
            platform_.RenameFile(temporary, path);
        } else {
            platform_.ReplaceFileAtomically(path, temporary);
        }
    } catch (const FileError&) {
        try {
            platform_.RemoveFile(temporary);
        } catch (const FileError&) {
        }
        throw;
    }
}

std::optional<std::u16string> FileQuarantine::Quarantine(const std::u16string& path,
                                                         std::string_view logTag) {
    try {
        auto target = QuarantineName(path, platform_.LocalNow());
        platform_.RenameFile(path, target);
        return target;
    } catch (const FileError& e) {
        // A failed quarantine is logged and reported as nullopt instead of being thrown.
        log_.LogError(logTag, e);
        return std::nullopt;
    }
}

void FileQuarantine::RemoveOrphanTemps(const std::u16string& path) {
    const std::u16string folder(ParentFolder(path));
    std::vector<std::u16string> names;
    try {
        if (folder.empty() || !platform_.FolderExists(folder)) {
            return;
        }
        names = platform_.ListFileNames(folder);
    } catch (const FileError& e) {
        log_.LogError(texts::kTagRemoveOrphanTemps, e);
        return;
    }
    const std::uint32_t ownId = platform_.CurrentProcessId();
    const std::u16string ownName = platform_.CurrentProcessName();
    const std::u16string prefix = std::u16string(FileNameOf(path)) + u".";
    static constexpr std::u16string_view kSuffix = u".tmp";
    for (const auto& name : names) {
        if (name.size() < prefix.size() + kSuffix.size() || !StartsWithIgnoreCase(name, prefix) ||
            !EndsWithIgnoreCase(name, kSuffix)) {
            continue;
        }
        const auto middle = std::u16string_view(name).substr(
            prefix.size(), name.size() - prefix.size() - kSuffix.size());
        const auto processId = ParseProcessId(middle);
        // Keeps the process's own temporaries and those of live processes of this program; a
        // middle that is not a process id means the file is not one of these temporaries.
        if (!processId || *processId == ownId || IsSameAppProcessAlive(*processId, ownName)) {
            continue;
        }
        try {
            platform_.RemoveFile(JoinPath(folder, name));
        } catch (const FileError&) {
            // Someone still holds it; the next load tries again.
        }
    }
}

// An inaccessible process counts as alive, so its file is kept; a running one counts only if its
// name matches this program's, since the id may now belong to another program.
bool FileQuarantine::IsSameAppProcessAlive(std::uint32_t processId, std::u16string_view ownName) {
    const auto info = platform_.QueryProcess(processId);
    switch (info.state) {
        case ProcessState::NotRunning:
            return false;
        case ProcessState::Inaccessible:
            return true;
        case ProcessState::Running:
            return EqualsIgnoreCase(info.name, ownName);
    }
    // Reached only with a state outside the three cases, and keeps the file.
    return true;
}

}  // namespace varlune::shell
