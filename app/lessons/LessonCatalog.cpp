/*
 * Owns the modules and keeps a flat list of pointers to their exercises. Flatten rebuilds that
 * list after construction and after each copy.
 */
#include "app/lessons/LessonCatalog.h"

#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::lessons {

LessonCatalog::LessonCatalog(std::vector<LessonModule> modules) : modules_(std::move(modules)) {
    Flatten();
}

// A copy must re-flatten, because copying exercises_ would keep pointers into the other
// catalogue's modules. The defaulted moves keep the pointers valid, since moving a vector hands
// over its storage.
LessonCatalog::LessonCatalog(const LessonCatalog& other) : modules_(other.modules_) {
    Flatten();
}

LessonCatalog& LessonCatalog::operator=(const LessonCatalog& other) {
    if (this != &other) {
        modules_ = other.modules_;
        Flatten();
    }
    return *this;
}

void LessonCatalog::Flatten() {
    exercises_.clear();
    for (const LessonModule& module : modules_) {
        for (const LessonLesson& lesson : module.Lessons) {
            for (const LessonExercise& exercise : lesson.Exercises) {
                exercises_.push_back(&exercise);
            }
        }
    }
}

bool LessonCatalog::SameId(std::optional<std::u16string_view> a,
                           std::optional<std::u16string_view> b) {
    if (!a || !b) {
        return !a && !b;
    }
    // Compares UTF-16 units one at a time after trimming, so " Abc " and "aBC" match. Ids of
    // different trimmed length never match.
    const std::u16string_view left = unicode::TrimWhiteSpace(*a);
    const std::u16string_view right = unicode::TrimWhiteSpace(*b);
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (left[i] != right[i] && unicode::ToUpperInvariant(char32_t{left[i]}) !=
                                       unicode::ToUpperInvariant(char32_t{right[i]})) {
            return false;
        }
    }
    return true;
}

}  // namespace varlune::lessons
