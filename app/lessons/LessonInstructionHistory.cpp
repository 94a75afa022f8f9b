/*
 * Parses the embedded instruction history into a map from history id to instruction texts, and
 * looks ids up through the shared one-time loader.
 */
#include "app/lessons/LessonInstructionHistory.h"

#include "app/lessons/LessonHistoryReader.h"
#include "engine/core/Utf.h"

namespace varlune::lessons {

std::span<const std::u16string> LessonInstructionHistory::InstructionsFor(
    std::u16string_view historyId) {
    return FindInEmbeddedHistory<LessonInstructionHistory>(historyId);
}

LessonInstructionHistory::Table LessonInstructionHistory::Parse(
    std::span<const std::uint8_t> utf8Json) {
    Table table;
    const bool read = ReadHistoryDocument(
        utf8Json, LogTag, [&](const std::string& name, std::span<const json::Value> items) {
            std::vector<std::u16string> instructions;
            for (const json::Value& item : items) {
                // Non-string elements are skipped, and the texts are stored without line-break
                // normalization. Only content is normalized before hashing.
                if (item.IsString()) {
                    instructions.push_back(item.AsString16());
                }
            }
            table[Utf8ToUtf16(name)] = std::move(instructions);
        });
    // A failed read gives an empty table, not the members read before the failure.
    return read ? table : Table{};
}

}  // namespace varlune::lessons
