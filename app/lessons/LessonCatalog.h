#pragma once
// The curriculum: modules in catalogue order and every exercise flattened, built once and
// never changed (a new one is built when the interface language changes).
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/lessons/LessonModule.h"

namespace varlune::lessons {

class LessonCatalog {
  public:
    explicit LessonCatalog(std::vector<LessonModule> modules);
    LessonCatalog(const LessonCatalog& other);
    LessonCatalog(LessonCatalog&& other) noexcept = default;
    LessonCatalog& operator=(const LessonCatalog& other);
    LessonCatalog& operator=(LessonCatalog&& other) noexcept = default;

    std::span<const LessonModule> Modules() const { return modules_; }
    // Module order, then lesson order, then exercise order; the exercises live in Modules().
    std::span<const LessonExercise* const> Exercises() const { return exercises_; }

    // Trimmed of white space and equal ignoring case (ordinal); two missing ids are equal, a
    // missing one never equals a present one.
    static bool SameId(std::optional<std::u16string_view> a, std::optional<std::u16string_view> b);

  private:
    void Flatten();

    std::vector<LessonModule> modules_;
    std::vector<const LessonExercise*> exercises_;
};

}  // namespace varlune::lessons
