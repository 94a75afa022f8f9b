/*
 * Joins the drive prefix, /usr/share/unicode and the relative path, and opens that file. When the
 * build defines VARLUNE_UNPACKED_UNICODE_DATA and that open fails, it tries the same relative path
 * under that directory, then returns the stream whether open or not.
 */
#include "tests/support/UnicodeDataFiles.h"

#include <string>

namespace varlune::testing {

namespace {

#ifdef _WIN32
constexpr std::string_view kDrive = "Z:";
#else
constexpr std::string_view kDrive = "";
#endif

}  // namespace

std::ifstream OpenUnicodeDataFile(std::string_view relativePath) {
    std::ifstream in(std::string(kDrive) + "/usr/share/unicode/" + std::string(relativePath),
                     std::ios::binary);
#ifdef VARLUNE_UNPACKED_UNICODE_DATA
    if (!in) {
        in.open(std::string(kDrive) + VARLUNE_UNPACKED_UNICODE_DATA "/" + std::string(relativePath),
                std::ios::binary);
    }
#endif
    return in;
}

}  // namespace varlune::testing
