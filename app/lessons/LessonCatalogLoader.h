#pragma once
// Reads the embedded lesson catalogue, the built-in getting-started module first, with its
// texts in the interface language current at load.
#include <string>
#include <string_view>

#include "app/lessons/LessonCatalog.h"

namespace varlune::lessons {

struct LessonCatalogLoader {
    static constexpr std::string_view ResourceName = "lessons.json";

    // Any failure aborts the load and reaches the caller: shell::FileError (no such
    // resource), json::JsonParseError (not JSON), shell::CorruptDataError (a required string
    // missing), LessonNotSupportedError (an exercise type other than "practice"),
    // LessonKeyNotFoundError (no "modules", "lessons" or "exercises") and
    // shell::InvalidOperationError (one of those not an array, an element of the wrong kind).
    static LessonCatalog Load(std::string_view resourceName);
    static LessonCatalog Parse(std::string_view utf8Json);

    static LessonModule BuildGettingStartedModule();

    // "AltGr" as a whole word and "{ALTGR}" become "Alt Gr" (no-break space); "{SHIFT}" and
    // "{CAPS}" become the key's name in the interface language. Placeholders ignore case.
    static std::u16string ExpandKeyNames(std::u16string_view text);
};

}  // namespace varlune::lessons
