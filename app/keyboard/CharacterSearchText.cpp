// Text forms and word matching of the character search.
#include <algorithm>

#include "app/keyboard/CharacterSearch.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"
#include "engine/core/UnicodeNormalization.h"

namespace varlune::keyboard {

namespace {

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

bool IsSeparator(char16_t c) {
    return std::find(CharacterSearch::Separators.begin(), CharacterSearch::Separators.end(), c) !=
           CharacterSearch::Separators.end();
}

WordList SplitAt(std::u16string_view text, bool (*isSeparator)(char16_t)) {
    WordList words;
    std::size_t start = 0;
    // i runs up to size inclusive, so the last word is flushed. Runs of separators add no empty
    // words: "l'ete" gives "l" and "ete".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i])) {
            if (i > start) {
                words.emplace_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return words;
}

// Equal to a one-character word; begins with a word of at least minPrefix characters.
bool WordMatches(std::u16string_view queryWord, std::u16string_view candidate,
                 std::size_t minPrefix) {
    // One-unit query words must match exactly, so "e" does not match "eacute". Longer words match
    // as a prefix once they reach minPrefix: "ac" matches "acute".
    if (queryWord.size() == 1) {
        return candidate == queryWord;
    }
    if (queryWord.size() >= minPrefix) {
        return candidate.starts_with(queryWord);
    }
    return candidate == queryWord;
}

bool OccursInAlias(std::u16string_view queryWord, const WordList& alias) {
    return std::any_of(alias.begin(), alias.end(), [&](const std::u16string& word) {
        // A prefix here needs 3 units, which is stricter than the 2 that WordMatches uses.
        return word == queryWord || (queryWord.size() >= 3 && word.starts_with(queryWord));
    });
}

}  // namespace

std::u16string CharacterSearch::Normalize(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    // Decomposition splits "é" into "e" and a combining mark; the mark is Mn and is dropped below.
    const std::u16string decomposed = unicode::ToNfd(text);
    std::u16string result;
    result.reserve(decomposed.size());
    for (char16_t c : decomposed) {
        // Code unit by code unit: a surrogate is neither a mark nor cased.
        if (IsSurrogate(c)) {
            result.push_back(c);
            continue;
        }
        if (unicode::GetGeneralCategory(c) == unicode::GeneralCategory::Mn) {
            continue;
        }
        const char32_t lower = ToLowerInvariant(static_cast<char32_t>(c));
        // A lower case beyond 0xFFFF cannot fit in one unit, so the original unit is kept.
        result.push_back(lower <= 0xFFFF ? static_cast<char16_t>(lower) : c);
    }
    return result;
}

WordList CharacterSearch::SplitWords(std::u16string_view text) {
    return SplitAt(text, IsSeparator);
}

std::u16string_view CharacterSearch::CaseHint(std::u16string_view word) {
    // A single "u" or "l" gives no hint. "up", "upp" and "uppercase" give "capital", and "lo" or
    // "low" give "small".
    if (word.size() < 2) {
        return {};
    }
    if (std::u16string_view(u"uppercase").starts_with(word)) {
        return u"capital";
    }
    if (std::u16string_view(u"lowercase").starts_with(word)) {
        return u"small";
    }
    return {};
}

bool CharacterSearch::MatchesAllWords(std::span<const std::u16string> queryWords,
                                      std::span<const std::u16string_view> caseHints,
                                      std::span<const std::u16string> candidates) {
    for (std::size_t i = 0; i < queryWords.size(); ++i) {
        const std::u16string_view word = queryWords[i];
        const std::u16string_view hint = i < caseHints.size() ? caseHints[i] : u"";
        const bool found =
            std::any_of(candidates.begin(), candidates.end(), [&](const std::u16string& candidate) {
                return WordMatches(word, candidate, 2) ||
                       (!hint.empty() && candidate.starts_with(hint));
            });
        if (!found) {
            return false;
        }
    }
    return true;
}

bool CharacterSearch::MatchesAnyWord(std::u16string_view word,
                                     std::span<const std::u16string> list) {
    return std::any_of(list.begin(), list.end(), [&](const std::u16string& candidate) {
        return WordMatches(word, candidate, 2);
    });
}

bool CharacterSearch::MatchesAlias(std::span<const WordList> aliases,
                                   std::span<const std::u16string> queryWords,
                                   std::span<const std::u16string> extraA,
                                   std::span<const std::u16string> extraB) {
    // An empty query matches no alias.
    if (queryWords.empty()) {
        return false;
    }
    return std::any_of(aliases.begin(), aliases.end(), [&](const WordList& alias) {
        bool anyInAlias = false;
        for (const auto& word : queryWords) {
            if (OccursInAlias(word, alias)) {
                anyInAlias = true;
            } else if (!MatchesAnyWord(word, extraA) && !MatchesAnyWord(word, extraB)) {
                return false;
            }
        }
        // At least one word must come from the alias itself. Words matched only through the names
        // would not be enough.
        return anyInAlias;
    });
}

SearchQuery SearchQuery::From(std::u16string_view text) {
    SearchQuery query;
    query.Trimmed = std::u16string(TrimWhiteSpace(text));
    query.LowerCase = ToLowerInvariant(query.Trimmed);
    query.Normalized = CharacterSearch::Normalize(query.Trimmed);
    // Raw words are cut only at spaces and keep accents and apostrophes. Words are cut from the
    // normalised text at every separator, so "l'été" gives the raw word "l'été" but the words "l"
    // and "ete".
    query.RawWords = SplitAt(query.LowerCase, [](char16_t c) { return c == u' '; });
    query.Words = CharacterSearch::SplitWords(query.Normalized);
    query.CaseHints.reserve(query.Words.size());
    // One hint per normalised word, at the same index, as MatchesAllWords expects.
    for (const auto& word : query.Words) {
        query.CaseHints.push_back(CharacterSearch::CaseHint(word));
    }
    return query;
}

}  // namespace varlune::keyboard
