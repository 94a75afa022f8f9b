#pragma once
// The character search model: finds characters of the index by the character itself, its
// names, aliases, languages, signs or code point, and ranks them.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/keyboard/CharEntry.h"
#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/LanguageSearchTable.h"

namespace varlune::keyboard {

// The forms a query is compared in.
struct SearchQuery {
    std::u16string Trimmed;
    std::u16string LowerCase;
    std::u16string Normalized;
    WordList RawWords;  // the lower-case query cut at spaces
    WordList Words;     // the normalised query cut at the separators
    // Per query word: "capital", "small" or "" (none).
    std::vector<std::u16string_view> CaseHints;

    static SearchQuery From(std::u16string_view text);
};

struct ScoredEntry {
    std::shared_ptr<const CharEntry> Entry;
    int Score = 0;
};

class CharacterSearch {
  public:
    static constexpr std::size_t MaxResults = 20;
    static constexpr std::array<char16_t, 6> Separators = {u' ',      u'-', u'\'',
                                                           u'\u2019', u'(', u')'};

    // Over the process-wide index and language table.
    CharacterSearch();
    CharacterSearch(const CharacterIndex& index, const LanguageSearchTable& languages);

    // Canonical decomposition without non-spacing marks, each code unit in invariant lower
    // case, not recomposed: "Élève" gives "eleve".
    static std::u16string Normalize(std::u16string_view text);
    // Cut at the separators, empty pieces dropped.
    static WordList SplitWords(std::u16string_view text);
    // "capital" for "up"..."uppercase", "small" for "lo"..."lowercase", else "".
    static std::u16string_view CaseHint(std::u16string_view word);

    static bool MatchesAllWords(std::span<const std::u16string> queryWords,
                                std::span<const std::u16string_view> caseHints,
                                std::span<const std::u16string> candidates);
    static bool MatchesAlias(std::span<const WordList> aliases,
                             std::span<const std::u16string> queryWords,
                             std::span<const std::u16string> extraA = {},
                             std::span<const std::u16string> extraB = {});
    static bool MatchesAnyWord(std::u16string_view word, std::span<const std::u16string> list);

    static std::vector<std::shared_ptr<const CharEntry>> BuildEntries(
        const CharacterIndex& index, const LanguageSearchTable& languages);
    static CharEntry MakeEntry(const CharacterIndex::Entry& entry, const Aliases* aliases);
    // 0 for no match.
    static int Score(const CharEntry& entry, const SearchQuery& query);
    // A copy of the entry showing the method the query names, or null when the query is not
    // a special one for this entry.
    static std::shared_ptr<const CharEntry> PreferMethodForQuery(const CharEntry& entry,
                                                                 std::u16string_view normalized);

    // Entries with a score of at least 1, best first.
    std::vector<ScoredEntry> Rank(std::u16string_view query);
    // The window's entry point: fills the results, the total and resets the selection.
    void Search(std::optional<std::u16string_view> query);

    const std::vector<std::shared_ptr<const CharEntry>>& Results() const { return results_; }
    std::size_t Total() const { return total_; }
    std::size_t SelectedIndex() const { return selectedIndex_; }
    std::size_t FirstVisibleRow() const { return firstVisibleRow_; }
    bool NothingToInsert() const { return nothingToInsert_; }

  private:
    const CharacterIndex* index_;
    const LanguageSearchTable* languages_;
    std::optional<std::vector<std::shared_ptr<const CharEntry>>> entries_;

    std::vector<std::shared_ptr<const CharEntry>> results_;
    std::size_t total_ = 0;
    std::size_t selectedIndex_ = 0;
    std::size_t firstVisibleRow_ = 0;
    bool nothingToInsert_ = false;
};

}  // namespace varlune::keyboard
