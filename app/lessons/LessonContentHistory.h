#pragma once
// The earlier (history id, content) forms of each exercise, read once from the embedded
// "lesson-content-history.json", so that results earned on an earlier text still count.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varlune::lessons {

class LessonContentHistory {
  public:
    struct Form {
        std::u16string Key;      // the history id it was filed under, such as "m/l/2"
        std::u16string Content;  // LF line breaks
        friend bool operator==(const Form&, const Form&) = default;
    };
    using Table = std::unordered_map<std::u16string, std::vector<Form>>;

    static constexpr std::string_view ResourceName = "lesson-content-history.json";
    static constexpr std::string_view LogTag = "LessonContentHistory.Load";

    // The forms filed under that id (exact match), empty when none; loads the table once.
    static std::span<const Form> FormsFor(std::u16string_view historyId);

    // Reads a document. Malformed JSON, a root that is not an object or a value that is not
    // an array gives an empty table and one log line; elements of the wrong shape are skipped.
    static Table Parse(std::span<const std::uint8_t> utf8Json);
};

// "Form { Key = …, Content = … }", for test messages and the log.
std::u16string ToText(const LessonContentHistory::Form& form);

}  // namespace varlune::lessons
