#pragma once
// Cutting rich text into the tokens that wrapping lays out: words between breaking spaces,
// carried across runs, and the parts of long compound words after a hyphen.
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/ui/TextRun.h"

namespace varlune::ui {

struct WordToken {
    std::u16string Text;
    bool Strong = false;
    // A breaking space separates it from the previous token.
    bool SpaceBefore = false;
    // A line may break before it although no space separates it.
    bool BreakBefore = false;
    friend bool operator==(const WordToken&, const WordToken&) = default;
};
std::ostream& operator<<(std::ostream& os, const WordToken& token);

// White space that may end a line: every Unicode white space but the no-break, narrow
// no-break and figure spaces.
bool IsBreakingSpace(char32_t c);
// General categories Lu, Ll, Lt, Lm, Lo and Nd.
bool IsLetterOrDigit(char32_t c);

// Maximal stretches without breaking spaces; the space-seen flag carries from run to run, so
// a run that starts right after the previous one's last character is glued to it.
std::vector<WordToken> WordsBySpace(std::span<const TextRun> runs);
// A word cut after each hyphen-minus with at least three letters or digits right before it
// and three right after it.
std::vector<WordToken> SplitAtHyphens(const WordToken& word);
// WordsBySpace, each word split at its hyphens.
std::vector<WordToken> Words(std::span<const TextRun> runs);

}  // namespace varlune::ui
