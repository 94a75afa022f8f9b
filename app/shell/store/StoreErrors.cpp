/*
 * Constructs the store's two exception types and names any exception by a fixed type-name string,
 * such as IOException or JsonException, by testing its dynamic type from the store's own errors
 * down to the standard ones. IsMissingFileError picks out the file errors that mean the file or
 * its folder is not there.
 */
#include "app/shell/store/StoreErrors.h"

#include <new>

#include "engine/core/Json.h"

namespace varlune::shell {

FileError::FileError(FileErrorKind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

CorruptDataError::CorruptDataError(const std::string& message, std::string detail)
    : std::runtime_error(message), detail_(std::move(detail)) {}

std::string_view ExceptionTypeName(const std::exception& error) {
    // FileError is tested first and named by its kind; SharingViolation, AlreadyExists and IoError
    // all give IOException, and so does any kind the switch does not list, through the return
    // after it.
    if (const auto* file = dynamic_cast<const FileError*>(&error)) {
        switch (file->Kind()) {
            case FileErrorKind::FileNotFound:
                return "FileNotFoundException";
            case FileErrorKind::FolderNotFound:
                return "DirectoryNotFoundException";
            case FileErrorKind::AccessDenied:
                return "UnauthorizedAccessException";
            case FileErrorKind::SharingViolation:
            case FileErrorKind::AlreadyExists:
            case FileErrorKind::IoError:
                return "IOException";
        }
        return "IOException";
    }
    // Parse failures and CorruptDataError share one name, so malformed text and well-formed but
    // wrong content are reported alike.
    if (dynamic_cast<const CorruptDataError*>(&error) != nullptr ||
        dynamic_cast<const json::JsonParseError*>(&error) != nullptr) {
        return "JsonException";
    }
    if (dynamic_cast<const InvalidOperationError*>(&error) != nullptr ||
        dynamic_cast<const json::JsonTypeError*>(&error) != nullptr) {
        return "InvalidOperationException";
    }
    if (dynamic_cast<const std::invalid_argument*>(&error) != nullptr) {
        return "ArgumentException";
    }
    if (dynamic_cast<const std::out_of_range*>(&error) != nullptr) {
        return "ArgumentOutOfRangeException";
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "OutOfMemoryException";
    }
    return "Exception";
}

// Only FileNotFound and FolderNotFound count; AccessDenied or a sharing violation gives false, so
// a locked file is not taken for an absent one.
bool IsMissingFileError(const std::exception& error) {
    const auto* file = dynamic_cast<const FileError*>(&error);
    return file != nullptr && (file->Kind() == FileErrorKind::FileNotFound ||
                               file->Kind() == FileErrorKind::FolderNotFound);
}

}  // namespace varlune::shell
