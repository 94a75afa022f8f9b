#pragma once
// A module of the catalogue and its lessons, with texts in the language chosen at load.
#include <string>
#include <vector>

#include "app/lessons/LessonExercise.h"

namespace varlune::lessons {

struct LessonLesson {
    std::u16string ModuleId;
    std::u16string Id;
    std::u16string Title;
    std::u16string Description;              // key names expanded
    std::vector<std::u16string> Characters;  // what the lesson teaches, one code unit each
    std::vector<LessonExercise> Exercises;
};

struct LessonModule {
    std::u16string Id;
    std::u16string Title;
    std::u16string Description;  // key names expanded; empty when the file has none
    std::u16string Icon;         // one emoji; empty when the file has none
    std::vector<LessonLesson> Lessons;
};

}  // namespace varlune::lessons
