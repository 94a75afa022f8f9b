#pragma once
// Debian's unicode-data files, for the tests that replay the Unicode library against them.
#include <fstream>
#include <string_view>

namespace varlune::testing {

// Opens a file by its path under /usr/share/unicode (through Wine's Z: drive on Windows); a
// file installed only compressed is read from the copy the build unpacked. Not open when the
// file is missing: the caller skips.
std::ifstream OpenUnicodeDataFile(std::string_view relativePath);

}  // namespace varlune::testing
