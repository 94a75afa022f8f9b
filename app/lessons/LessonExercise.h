#pragma once
// One exercise: the text to type, its identity (history id, content hash, progress key) and
// the keys under which results earned with its earlier texts are filed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlune::lessons {

class LessonExercise {
  public:
    static constexpr int kModeFree = 0;    // Backspace corrects
    static constexpr int kModeStrict = 1;  // a wrong key must be followed by the right one

    LessonExercise(std::u16string moduleId, std::u16string lessonId, std::int32_t index,
                   std::u16string type, std::u16string instruction, std::u16string content,
                   std::int32_t mode);

    const std::u16string& ModuleId() const { return moduleId_; }
    const std::u16string& LessonId() const { return lessonId_; }
    std::int32_t Index() const { return index_; }
    const std::u16string& Type() const { return type_; }
    // Key-name placeholders are left in; the window expands them when it draws.
    const std::u16string& Instruction() const { return instruction_; }
    // Lines separated by LF.
    const std::u16string& Content() const { return content_; }
    std::int32_t Mode() const { return mode_; }
    const std::u16string& Hash() const { return hash_; }
    // "module/lesson/index/".
    const std::u16string& KeyPrefix() const { return keyPrefix_; }
    std::u16string ProgressKey() const { return keyPrefix_ + hash_; }
    // The key prefix without its final "/": the histories are filed under it.
    std::u16string HistoryId() const;

    // Version-1 hashes of every instruction the exercise has had, the current one last;
    // looked up under KeyPrefix(). Built on first use (UI thread only).
    const std::vector<std::u16string>& LegacyInstructionHashes() const;
    // Whole progress keys of the exercise's earlier contents. Built on first use.
    const std::vector<std::u16string>& LegacyContentKeys() const;

    // 64 lower-case hexadecimal digits of SHA-256 over "v2", type and content joined by U+001F.
    static std::u16string ComputeHash(std::u16string_view type, std::u16string_view content);
    // The older hash, which also covered the instruction.
    static std::u16string ComputeLegacyHash(std::u16string_view type,
                                            std::u16string_view instruction,
                                            std::u16string_view content);
    // The review and the user's own text: exercises made on the fly, never filed.
    static bool IsGeneratedModule(std::optional<std::u16string_view> moduleId);
    static std::u16string NormalizeLineBreaks(std::u16string_view text);

  private:
    std::u16string moduleId_;
    std::u16string lessonId_;
    std::int32_t index_;
    std::u16string type_;
    std::u16string instruction_;
    std::u16string content_;
    std::int32_t mode_;
    std::u16string hash_;
    std::u16string keyPrefix_;
    mutable std::optional<std::vector<std::u16string>> legacyInstructionHashes_;
    mutable std::optional<std::vector<std::u16string>> legacyContentKeys_;
};

}  // namespace varlune::lessons
