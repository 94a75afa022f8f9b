/*
 * Parses the embedded content history into a map from history id to earlier (key, content) forms,
 * and looks an id up through the shared one-time loader. Parse leaves the document-shape checks to
 * ReadHistoryDocument and only builds each member's list of forms.
 */
#include "app/lessons/LessonContentHistory.h"

#include "app/lessons/LessonExercise.h"
#include "app/lessons/LessonHistoryReader.h"
#include "engine/core/Utf.h"

namespace varlune::lessons {

std::span<const LessonContentHistory::Form> LessonContentHistory::FormsFor(
    std::u16string_view historyId) {
    return FindInEmbeddedHistory<LessonContentHistory>(historyId);
}

LessonContentHistory::Table LessonContentHistory::Parse(std::span<const std::uint8_t> utf8Json) {
    Table table;
    const bool read = ReadHistoryDocument(
        utf8Json, LogTag, [&](const std::string& name, std::span<const json::Value> items) {
            std::vector<Form> forms;
            for (const json::Value& item : items) {
                // A bad element is skipped without failing the document. Only a broken document
                // shape empties the whole table.
                if (!item.IsObject()) {
                    continue;
                }
                const json::Value* key = item.Find("key");
                const json::Value* content = item.Find("content");
                if (key == nullptr || !key->IsString() || content == nullptr ||
                    !content->IsString()) {
                    continue;
                }
                // The content is normalized to LF here, so a stored CRLF text yields the same
                // hashes as the live exercise text.
                forms.push_back({key->AsString16(),
                                 LessonExercise::NormalizeLineBreaks(content->AsString16())});
            }
            // Assignment rather than insertion: a later member with the same name replaces the
            // earlier list.
            table[Utf8ToUtf16(name)] = std::move(forms);
        });
    // Members parsed before the failing one are dropped, so a failure never yields a partial
    // table.
    return read ? table : Table{};
}

std::u16string ToText(const LessonContentHistory::Form& form) {
    return u"Form { Key = " + form.Key + u", Content = " + form.Content + u" }";
}

}  // namespace varlune::lessons
