#pragma once
// Every instruction each exercise has had (French and English), read once from the embedded
// "lesson-instruction-history.json": the first content hash covered the instruction.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varlune::lessons {

class LessonInstructionHistory {
  public:
    using Table = std::unordered_map<std::u16string, std::vector<std::u16string>>;

    static constexpr std::string_view ResourceName = "lesson-instruction-history.json";
    static constexpr std::string_view LogTag = "LessonInstructionHistory.Load";

    // The instructions filed under that id (exact match), stored texts unchanged; empty when
    // none. Loads the table once.
    static std::span<const std::u16string> InstructionsFor(std::u16string_view historyId);

    // Reads a document; failures as for the content history. Non-string elements are skipped.
    static Table Parse(std::span<const std::uint8_t> utf8Json);
};

}  // namespace varlune::lessons
