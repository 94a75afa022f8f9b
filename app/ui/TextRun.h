#pragma once
// One run of a short rich text: plain, or strong (drawn in the strong font and colour).
#include <ostream>
#include <string>

namespace varlune::ui {

struct TextRun {
    std::u16string Text;
    bool Strong = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// "TextRun { Text = Alt Gr, Strong = True }"
std::u16string ToString(const TextRun& run);
std::ostream& operator<<(std::ostream& os, const TextRun& run);

}  // namespace varlune::ui
