#pragma once
// The error kinds of the data files and the settings store. The log names them the way the
// program's log always has (IOException, UnauthorizedAccessException, …): ExceptionTypeName
// is the one place that maps them.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varlune::shell {

enum class FileErrorKind {
    FileNotFound,      // the file is not there
    FolderNotFound,    // a folder of the path is not there
    AccessDenied,      // refused by permissions or a read-only attribute
    SharingViolation,  // another program holds the file open
    AlreadyExists,     // a rename that must not overwrite found a file
    IoError,           // any other failure of the disk or the system
};

// A failed file operation of the store's platform. The message is UTF-8.
class FileError : public std::runtime_error {
  public:
    FileError(FileErrorKind kind, const std::string& message);
    FileErrorKind Kind() const { return kind_; }

  private:
    FileErrorKind kind_;
};

// Content that cannot be understood: malformed JSON, a lone surrogate, a root of the wrong
// kind. The message is UTF-8; the detail is the underlying parser's message, if any.
class CorruptDataError : public std::runtime_error {
  public:
    explicit CorruptDataError(const std::string& message, std::string detail = {});
    const std::string& Detail() const { return detail_; }

  private:
    std::string detail_;
};

// A call made in a state where it is not allowed.
class InvalidOperationError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// The short type name the log shows for an error ("IOException", "JsonException", …).
std::string_view ExceptionTypeName(const std::exception& error);

// True for a vanished file: file-not-found or folder-not-found.
bool IsMissingFileError(const std::exception& error);

}  // namespace varlune::shell
