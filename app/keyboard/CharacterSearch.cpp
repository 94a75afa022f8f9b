/*
 * Ranks index characters against a search text. Rank builds a SearchQuery, builds the CharEntry
 * records from the index and language table on its first call and keeps them, then scores each
 * entry. The score is the tier of the best kind of match plus bonuses; entries scoring 0 are
 * dropped. An entry a special query names is copied with that method and raised by 50, and a
 * stable sort orders the rest by score. Search keeps the first MaxResults of them and the total
 * count, and resets the selection state.
 */
#include "app/keyboard/CharacterSearch.h"

#include <algorithm>

#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::keyboard {

namespace {

// One row: a normalised query, the character it applies to, and the exact method to show, which
// Type, DeadKey, Key and Layer must all match.
struct SpecialQuery {
    std::u16string_view Query;
    std::u16string_view Character;
    std::u16string_view Type;
    std::u16string_view DeadKey;
    std::u16string_view Key;
    std::u16string_view Layer;
};

// Queries that name the spacing accent rather than the key that types it directly.
constexpr SpecialQuery kSpecialQueries[] = {
    {u"backtick", u"`", u"direct", u"", u"KeyL", u"AltGr"},
    {u"circumflex", u"^", u"direct", u"", u"KeyI", u"AltGr"},
    {u"circonflexe", u"^", u"direct", u"", u"KeyI", u"AltGr"},
    {u"accent grave", u"`", u"deadkey", u"dk_grave", u"Space", u"Base"},
    {u"grave accent", u"`", u"deadkey", u"dk_grave", u"Space", u"Base"},
    {u"circumflex accent", u"^", u"deadkey", u"dk_circumflex", u"Space", u"Base"},
    {u"accent circonflexe", u"^", u"deadkey", u"dk_circumflex", u"Space", u"Base"},
};

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

char16_t UpperUnit(char16_t c) {
    if (IsSurrogate(c)) {
        // Surrogates stay unchanged, and so does a unit whose upper case lies beyond 0xFFFF, so
        // such units compare only exactly.
        return c;
    }
    const char32_t upper = ToUpperInvariant(static_cast<char32_t>(c));
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

// Ordinal, ignoring case by the simple mapping of each code unit.
bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return x == y || UpperUnit(x) == UpperUnit(y);
           });
}

bool Contains(const WordList& words, std::u16string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// -1 marks a character that is not a hexadecimal digit.
int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

// "U+" and a hexadecimal number from 0x20 to 0x7F.
bool IsPrintableAsciiCodePoint(std::u16string_view codePoint) {
    if (!codePoint.starts_with(u"U+")) {
        return false;
    }
    // Example: "U+0041" gives 0x41, which is true. "U+00E9" fails as soon as the value reaches
    // 0xE9, and "U+001F" fails the lower bound. The early exit also keeps long digit strings from
    // overflowing value.
    const std::u16string_view digits = TrimWhiteSpace(codePoint.substr(2));
    if (digits.empty()) {
        return false;
    }
    unsigned value = 0;
    for (char16_t c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0x7F) {
            return false;
        }
    }
    return value >= 0x20;
}

bool IsLowercaseLetterUnit(std::u16string_view character) {
    // A single BMP code unit of category Ll; a surrogate pair never counts.
    return character.size() == 1 && !IsSurrogate(character[0]) &&
           unicode::GetGeneralCategory(character[0]) == unicode::GeneralCategory::Ll;
}

std::vector<WordList> NormalizedWordLists(const std::vector<std::u16string>& texts) {
    std::vector<WordList> lists;
    lists.reserve(texts.size());
    for (const auto& text : texts) {
        // One word list per text, so an alias's words stay grouped and can be matched within that
        // alias alone.
        lists.push_back(CharacterSearch::SplitWords(CharacterSearch::Normalize(text)));
    }
    return lists;
}

// The first test that passes sets the tier. The code-point test comes last but gives 90, so it
// only applies when no character, alias or name test matched first.
int Tier(const CharEntry& entry, const SearchQuery& query) {
    const auto& words = query.Words;
    if (entry.Character == query.Trimmed) {
        return 100;
    }
    // Example: the query "É" gives "é" 90 rather than 100.
    if (EqualsIgnoreCase(entry.Character, query.Trimmed)) {
        return 90;
    }
    const auto allWords = [&](const WordList& candidates) {
        return CharacterSearch::MatchesAllWords(words, query.CaseHints, candidates);
    };
    // Every query word must match within one single alias, French or English.
    if (!words.empty() &&
        (std::any_of(entry.FrenchAliasWords.begin(), entry.FrenchAliasWords.end(), allWords) ||
         std::any_of(entry.EnglishAliasWords.begin(), entry.EnglishAliasWords.end(), allWords))) {
        return 80;
    }
    // With no extra lists, every query word must occur in one sign alias, and a prefix must be at
    // least 3 units long.
    if (CharacterSearch::MatchesAlias(entry.SignAliasWords, words)) {
        return 80;
    }
    if (!entry.NameFrWords.empty() && !words.empty() && allWords(entry.NameFrWords)) {
        return 70;
    }
    if (!entry.NameEnWords.empty() && !words.empty() && allWords(entry.NameEnWords)) {
        return 50;
    }
    if (CharacterSearch::MatchesAlias(entry.LanguageAliasWords, words)) {
        return 45;
    }
    // With two or more words, at least one must be in a language alias, and the others may match a
    // French or English name word instead.
    if (words.size() >= 2 && CharacterSearch::MatchesAlias(entry.LanguageAliasWords, words,
                                                           entry.NameFrWords, entry.NameEnWords)) {
        return 40;
    }
    // Example: "u+00e9" matches "U+00E9", ignoring case. The number is compared as written, so
    // "U+E9" does not match.
    if (query.LowerCase.size() >= 2 && query.LowerCase.starts_with(u"u+") &&
        EqualsIgnoreCase(entry.CodePoint, query.Trimmed)) {
        return 90;
    }
    return 0;
}

}  // namespace

CharacterSearch::CharacterSearch()
    : CharacterSearch(CharacterIndex::Instance(), LanguageSearchTable::Instance()) {}

CharacterSearch::CharacterSearch(const CharacterIndex& index, const LanguageSearchTable& languages)
    : index_(&index), languages_(&languages) {}

CharEntry CharacterSearch::MakeEntry(const CharacterIndex::Entry& source, const Aliases* aliases) {
    CharEntry entry;
    entry.Character = source.Character;
    entry.CodePoint = source.CodePoint;
    entry.NameFr = source.UnicodeNameFr;
    entry.NameEn = source.UnicodeName;
    if (const MethodData* primary = source.PrimaryMethod()) {
        entry.Method = *primary;
    }
    entry.Methods = source.Methods;
    entry.NormalizedNameFr = Normalize(entry.NameFr);
    entry.NormalizedNameEn = Normalize(entry.NameEn);
    entry.FrenchAliasWords = NormalizedWordLists(source.FrenchAliases);
    entry.EnglishAliasWords = NormalizedWordLists(source.EnglishAliases);
    entry.NameFrWords = SplitWords(entry.NormalizedNameFr);
    entry.NameEnWords = SplitWords(entry.NormalizedNameEn);
    entry.NormalizedCharacter = Normalize(entry.Character);
    if (aliases) {
        entry.LanguageAliasWords = NormalizedWordLists(aliases->Languages);
        entry.SignAliasWords = NormalizedWordLists(aliases->Signs);
    }
    // Follows only an explicit recommendation: when Method comes from the first method by
    // fallback, IsDirect is false even if that method is direct.
    entry.IsDirect = source.Recommended && source.Recommended->Type == u"direct";
    return entry;
}

std::vector<std::shared_ptr<const CharEntry>> CharacterSearch::BuildEntries(
    const CharacterIndex& index, const LanguageSearchTable& languages) {
    std::vector<std::shared_ptr<const CharEntry>> entries;
    entries.reserve(index.Entries().size());
    for (const auto& source : index.Entries()) {
        entries.push_back(std::make_shared<const CharEntry>(
            MakeEntry(source, languages.ByCharacter().Find(source.Character))));
    }
    return entries;
}

int CharacterSearch::Score(const CharEntry& entry, const SearchQuery& query) {
    int score = Tier(entry, query);
    if (score == 0) {
        return 0;
    }
    const std::u16string lowerCharacter = ToLowerInvariant(entry.Character);
    // Example: for "e acute", the raw words do not hold "é", but its normalised form "e" is among
    // the words, so it gets 10.
    if (Contains(query.RawWords, entry.Character) || Contains(query.RawWords, lowerCharacter)) {
        score += 50;
    } else if (Contains(query.Words, entry.NormalizedCharacter)) {
        score += 10;
    }
    // Only a query that is just one code unit gets this, on top of the 50 above. "é" scores "é"
    // 100 + 50 + 100, then the smaller bonuses.
    if (query.RawWords.size() == 1 && query.RawWords[0].size() == 1 &&
        (query.RawWords[0] == entry.Character ||
         ToLowerInvariant(query.RawWords[0]) == lowerCharacter)) {
        score += 100;
    }
    if (IsPrintableAsciiCodePoint(entry.CodePoint)) {
        score += 15;
    }
    if (IsLowercaseLetterUnit(entry.Character)) {
        score += 5;
    }
    if (entry.IsDirect) {
        score += 10;
    }
    // The whole normalised query, separators included, must begin the French name.
    if (!entry.NormalizedNameFr.empty() && entry.NormalizedNameFr.starts_with(query.Normalized)) {
        score += 15;
    }
    return score;
}

std::shared_ptr<const CharEntry> CharacterSearch::PreferMethodForQuery(
    const CharEntry& entry, std::u16string_view normalized) {
    for (const auto& special : kSpecialQueries) {
        // The first row matching both the query and the character decides; if the entry lacks that
        // exact method, the result is null and no later row is tried.
        if (special.Query != normalized || special.Character != entry.Character) {
            continue;
        }
        for (const auto& method : entry.Methods) {
            if (method.Type == special.Type && method.DeadKey == special.DeadKey &&
                method.Key == special.Key && method.Layer == special.Layer) {
                // A separate copy: the shared entry in entries_ keeps its own method for other
                // queries.
                auto preferred = std::make_shared<CharEntry>(entry);
                preferred->Method = method;
                preferred->IsDirect = method.Type == u"direct";
                return preferred;
            }
        }
        return nullptr;
    }
    return nullptr;
}

std::vector<ScoredEntry> CharacterSearch::Rank(std::u16string_view text) {
    const SearchQuery query = SearchQuery::From(text);
    if (!entries_) {
        // Built once and reused. Only pointers to the index and the language table are kept, so
        // both must outlive this object.
        entries_ = BuildEntries(*index_, *languages_);
    }
    std::vector<ScoredEntry> ranked;
    for (const auto& entry : *entries_) {
        const int score = Score(*entry, query);
        if (score < 1) {
            continue;
        }
        if (auto preferred = PreferMethodForQuery(*entry, query.Normalized)) {
            // The extra 50 puts the form the query names, such as the dead-key "^" for "accent
            // circonflexe", above plainer matches.
            ranked.push_back({std::move(preferred), score + 50});
        } else {
            ranked.push_back({entry, score});
        }
    }
    // Stable, so that equal scores keep the index order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const ScoredEntry& a, const ScoredEntry& b) { return a.Score > b.Score; });
    return ranked;
}

void CharacterSearch::Search(std::optional<std::u16string_view> query) {
    results_.clear();
    total_ = 0;
    // A missing or blank query leaves no results and a total of 0, and does not build the entries.
    if (query && !TrimWhiteSpace(*query).empty()) {
        std::vector<ScoredEntry> ranked = Rank(*query);
        // The total counts every ranked entry, even those past the MaxResults shown.
        total_ = ranked.size();
        const std::size_t shown = std::min(ranked.size(), MaxResults);
        results_.reserve(shown);
        for (std::size_t i = 0; i < shown; ++i) {
            results_.push_back(std::move(ranked[i].Entry));
        }
    }
    // The selection and scroll position are reset after every search, whether or not anything was
    // found.
    selectedIndex_ = 0;
    firstVisibleRow_ = 0;
    nothingToInsert_ = false;
}

}  // namespace varlune::keyboard
