/*
 * Holds one exercise and derives its identity: the content hash and key prefix at construction,
 * and, on first use, the keys under which results earned with earlier instructions or contents are
 * filed. Both lazy lists combine the two embedded histories with the exercise's own instruction.
 * They drop duplicates, keeping first-seen order. They are cached in mutable optionals, so the
 * first call loads the histories and later calls return the same vector.
 */
#include "app/lessons/LessonExercise.h"

#include <algorithm>
#include <span>

#include "app/lessons/LessonContentHistory.h"
#include "app/lessons/LessonInstructionHistory.h"
#include "engine/core/Sha256.h"
#include "engine/core/Utf.h"

namespace varlune::lessons {
namespace {

// The parts are joined with this separator, so ("ab", "c") and ("a", "bc") hash differently as
// long as no part contains it.
constexpr char16_t kUnitSeparator = u'\u001F';

// Hashes the UTF-8 form of the joined text and writes each digest byte high nibble first; byte
// 0xA7 becomes "a7". The reserve counts the two separators.
std::u16string HexDigestOf(std::u16string_view a, std::u16string_view b, std::u16string_view c) {
    std::u16string joined;
    joined.reserve(a.size() + b.size() + c.size() + 2);
    joined.append(a).append(1, kUnitSeparator).append(b).append(1, kUnitSeparator).append(c);
    const std::string utf8 = Utf16ToUtf8(joined);
    const Sha256Digest digest =
        Sha256Hash(std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

// This is a linear search, so the first occurrence keeps its position and later duplicates are
// ignored.
void AppendDistinct(std::vector<std::u16string>& list, std::u16string_view item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.emplace_back(item);
    }
}

}  // namespace

// hash_ is initialized from type_ and content_. This only works because both members are declared,
// and so initialized, before hash_. content_ is already normalized when it is hashed.
LessonExercise::LessonExercise(std::u16string moduleId, std::u16string lessonId, std::int32_t index,
                               std::u16string type, std::u16string instruction,
                               std::u16string content, std::int32_t mode)
    : moduleId_(std::move(moduleId)),
      lessonId_(std::move(lessonId)),
      index_(index),
      type_(std::move(type)),
      instruction_(std::move(instruction)),
      content_(NormalizeLineBreaks(content)),
      mode_(mode),
      hash_(ComputeHash(type_, content_)) {
    // std::to_string gives ASCII digits, so copying them char by char into char16_t is exact.
    // Module "m", lesson "l" and index 2 give "m/l/2/".
    const std::string number = std::to_string(index_);
    keyPrefix_ =
        moduleId_ + u"/" + lessonId_ + u"/" + std::u16string(number.begin(), number.end()) + u"/";
}

std::u16string LessonExercise::HistoryId() const {
    // keyPrefix_ always ends in "/", so this drops exactly that character: "m/l/2/" becomes
    // "m/l/2".
    return keyPrefix_.substr(0, keyPrefix_.size() - 1);
}

const std::vector<std::u16string>& LessonExercise::LegacyInstructionHashes() const {
    // The list is built once and never rebuilt. There is no lock, so the build relies on callers
    // staying on one thread.
    if (!legacyInstructionHashes_) {
        std::vector<std::u16string> instructions;
        for (const std::u16string& earlier :
             LessonInstructionHistory::InstructionsFor(HistoryId())) {
            AppendDistinct(instructions, earlier);
        }
        // The current instruction goes last only if the history does not already hold it.
        // Otherwise it keeps its earlier place.
        AppendDistinct(instructions, instruction_);
        std::vector<std::u16string> hashes;
        hashes.reserve(instructions.size());
        for (const std::u16string& instruction : instructions) {
            // Only the instruction varies between these hashes. Type and current content are the
            // same for each.
            hashes.push_back(ComputeLegacyHash(type_, instruction, content_));
        }
        legacyInstructionHashes_ = std::move(hashes);
    }
    return *legacyInstructionHashes_;
}

const std::vector<std::u16string>& LessonExercise::LegacyContentKeys() const {
    if (!legacyContentKeys_) {
        const std::u16string historyId = HistoryId();
        // Fetched once because every earlier form combines its own instructions with these.
        const auto ownInstructions = LessonInstructionHistory::InstructionsFor(historyId);
        std::vector<std::u16string> keys;
        // Each earlier form adds keys under the id it was filed under, form.Key, which may differ
        // from this exercise's id. First come legacy hashes for every candidate instruction (the
        // form's own, then this exercise's, then the current one), then its v2 hash.
        for (const LessonContentHistory::Form& form : LessonContentHistory::FormsFor(historyId)) {
            std::vector<std::u16string> instructions;
            for (const std::u16string& i : LessonInstructionHistory::InstructionsFor(form.Key)) {
                AppendDistinct(instructions, i);
            }
            for (const std::u16string& i : ownInstructions) {
                AppendDistinct(instructions, i);
            }
            AppendDistinct(instructions, instruction_);
            for (const std::u16string& i : instructions) {
                AppendDistinct(keys, form.Key + u"/" + ComputeLegacyHash(type_, i, form.Content));
            }
            AppendDistinct(keys, form.Key + u"/" + ComputeHash(type_, form.Content));
        }
        legacyContentKeys_ = std::move(keys);
    }
    return *legacyContentKeys_;
}

std::u16string LessonExercise::ComputeHash(std::u16string_view type, std::u16string_view content) {
    // The leading "v2" keeps this hash apart from the legacy one, whose first part is the type.
    return HexDigestOf(u"v2", type, NormalizeLineBreaks(content));
}

std::u16string LessonExercise::ComputeLegacyHash(std::u16string_view type,
                                                 std::u16string_view instruction,
                                                 std::u16string_view content) {
    // Content is normalized here too, so callers may pass CRLF text and still match stored hashes.
    return HexDigestOf(type, instruction, NormalizeLineBreaks(content));
}

bool LessonExercise::IsGeneratedModule(std::optional<std::u16string_view> moduleId) {
    // A missing module id is never generated.
    return moduleId && (*moduleId == u"revision" || *moduleId == u"texte");
}

std::u16string LessonExercise::NormalizeLineBreaks(std::u16string_view text) {
    std::u16string normalized;
    normalized.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped; a lone CR stays. "a\r\r\nb" becomes
        // "a\r\nb".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;  // the LF that follows is kept
        }
        normalized.push_back(text[i]);
    }
    return normalized;
}

}  // namespace varlune::lessons
