/*
 * Path and name helpers over UTF-16 text. JoinPath, ParentFolder and FileNameOf split and join at
 * either slash. EqualsIgnoreCase compares two names unit by unit through FoldCase, which shifts a
 * few lowercase ranges onto uppercase.
 */
#include "app/shell/store/StorePlatform.h"

namespace varlune::shell {

std::u16string JoinPath(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    // A separator is added only when the folder is non-empty and lacks one, so "C:\data" and
    // "C:\data\" both give "C:\data\config.json", and an empty folder gives the bare name.
    if (!path.empty() && path.back() != u'\\' && path.back() != u'/') {
        path.push_back(u'\\');
    }
    path.append(name);
    return path;
}

std::u16string_view ParentFolder(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    if (slash == std::u16string_view::npos) {
        return {};
    }
    // Keep the separator of a drive root ("C:\").
    if (slash == 2 && path[1] == u':') {
        return path.substr(0, 3);
    }
    return path.substr(0, slash);
}

std::u16string_view FileNameOf(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// Each range moves by a fixed offset: 0x61 becomes 0x41 and 0x450 becomes 0x400, while 0xF7 and
// 0x3C2 come back unchanged.
char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - 0x20);
    }
    // Latin-1, basic Greek and Cyrillic: enough for program names.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace varlune::shell
