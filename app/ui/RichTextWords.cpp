/*
 * Turns runs of text into wrap tokens in two passes: WordsBySpace cuts at breaking spaces across
 * run boundaries, SplitAtHyphens then cuts each word after qualifying hyphens, and Words chains
 * the two. The hyphen rule counts letters and digits on both sides with small UTF-16 walkers that
 * read a valid surrogate pair as one character and a lone surrogate as a non-letter.
 */
#include "app/ui/RichTextWords.h"

#include <cstddef>

#include "engine/core/UnicodeCharacters.h"
#include "engine/core/Utf.h"

namespace varlune::ui {

namespace {

// Both sides of a hyphen need this many letters or digits for a cut, so a short prefix as in
// "e-mail" stays whole.
constexpr int kLettersAroundHyphen = 3;

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
// Standard UTF-16 pair decoding: high 0xD800 with low 0xDC00 gives 0x10000.
char32_t Combine(char16_t high, char16_t low) {
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
           (static_cast<char32_t>(low) - 0xDC00);
}

// Letters or digits right before `end`, counted up to `limit`; a lone surrogate counts as
// neither.
int LettersBefore(std::u16string_view text, std::size_t end, int limit) {
    int count = 0;
    while (end > 0 && count < limit) {
        char32_t c = text[end - 1];
        std::size_t width = 1;
        // A low unit joins a pair only when a high unit stands right before it; otherwise it is
        // read alone and fails the letter test.
        if (IsLow(text[end - 1]) && end >= 2 && IsHigh(text[end - 2])) {
            c = Combine(text[end - 2], text[end - 1]);
            width = 2;
        }
        if (!IsLetterOrDigit(c)) {
            break;
        }
        ++count;
        end -= width;
    }
    return count;
}

// Mirrors LettersBefore reading forward from start; a high unit pairs only with a low unit right
// after it.
int LettersAfter(std::u16string_view text, std::size_t start, int limit) {
    int count = 0;
    while (start < text.size() && count < limit) {
        char32_t c = text[start];
        std::size_t width = 1;
        if (IsHigh(text[start]) && start + 1 < text.size() && IsLow(text[start + 1])) {
            c = Combine(text[start], text[start + 1]);
            width = 2;
        }
        if (!IsLetterOrDigit(c)) {
            break;
        }
        ++count;
        start += width;
    }
    return count;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const WordToken& token) {
    return os << "WordToken { Text = " << Utf16ToUtf8(token.Text) << ", Strong = " << token.Strong
              << ", SpaceBefore = " << token.SpaceBefore << ", BreakBefore = " << token.BreakBefore
              << " }";
}

bool IsBreakingSpace(char32_t c) {
    // Leaving out the no-break spaces keeps, for instance, a number and its unit joined by one in
    // a single word.
    return c != U'\u00A0' && c != U'\u202F' && c != U'\u2007' && unicode::IsWhiteSpace(c);
}

bool IsLetterOrDigit(char32_t c) {
    using unicode::GeneralCategory;
    switch (unicode::GetGeneralCategory(c)) {
        case GeneralCategory::Lu:
        case GeneralCategory::Ll:
        case GeneralCategory::Lt:
        case GeneralCategory::Lm:
        case GeneralCategory::Lo:
        case GeneralCategory::Nd:
            return true;
        default:
            return false;
    }
}

std::vector<WordToken> WordsBySpace(std::span<const TextRun> runs) {
    std::vector<WordToken> words;
    bool spaceSeen = false;
    for (const TextRun& run : runs) {
        const std::u16string_view text = run.Text;
        std::size_t i = 0;
        while (i < text.size()) {
            // White space lies in the BMP: a unit is enough, and a surrogate is never one.
            if (IsBreakingSpace(text[i])) {
                spaceSeen = true;
                ++i;
                continue;
            }
            // A word runs to the next breaking space or the end of this run, never across runs, so
            // touching runs give separate tokens glued only by SpaceBefore being false.
            std::size_t end = i;
            while (end < text.size() && !IsBreakingSpace(text[end])) {
                ++end;
            }
            words.push_back(
                {std::u16string(text.substr(i, end - i)), run.Strong, spaceSeen, false});
            // Reset after each word, so only space right before a word marks it; leading space
            // marks the very first word too.
            spaceSeen = false;
            i = end;
        }
    }
    return words;
}

std::vector<WordToken> SplitAtHyphens(const WordToken& word) {
    const std::u16string_view text = word.Text;
    std::vector<WordToken> parts;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: in "state-of-the-art" the first hyphen has two letters after it and the second
        // two before it, so only the third cuts, giving "state-of-the-" and "art".
        if (text[i] != u'-' ||
            LettersBefore(text, i, kLettersAroundHyphen) < kLettersAroundHyphen ||
            LettersAfter(text, i + 1, kLettersAroundHyphen) < kLettersAroundHyphen) {
            continue;
        }
        const bool first = parts.empty();
        // The hyphen stays at the end of its part; the first part keeps the word's space flag and
        // later parts get BreakBefore without a space, so a line may break only right after the
        // hyphen.
        parts.push_back({std::u16string(text.substr(cut, i + 1 - cut)), word.Strong,
                         first && word.SpaceBefore, !first});
        cut = i + 1;
    }
    if (parts.empty()) {
        // Without a qualifying hyphen the word comes back unchanged except that BreakBefore is
        // cleared.
        return {WordToken{word.Text, word.Strong, word.SpaceBefore, false}};
    }
    // The remainder is never empty, since a cut needs three letters or digits after the hyphen.
    parts.push_back({std::u16string(text.substr(cut)), word.Strong, false, true});
    return parts;
}

std::vector<WordToken> Words(std::span<const TextRun> runs) {
    std::vector<WordToken> tokens;
    for (const WordToken& word : WordsBySpace(runs)) {
        for (WordToken& part : SplitAtHyphens(word)) {
            tokens.push_back(std::move(part));
        }
    }
    return tokens;
}

}  // namespace varlune::ui
