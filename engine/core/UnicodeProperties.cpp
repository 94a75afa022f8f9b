/*
 * Looks up per-code-point properties in the generated tables through a two-stage index, and
 * answers decomposition, composition and simple case mapping. Hangul syllables are decomposed and
 * composed arithmetically from the constants below. Other pairs come from sorted tables found by
 * binary search.
 */
#include "engine/core/UnicodeProperties.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/core/UnicodeTables.h"

namespace varlune::unicode {

namespace {

constexpr char32_t kSBase = 0xAC00;
constexpr char32_t kLBase = 0x1100;
constexpr char32_t kVBase = 0x1161;
constexpr char32_t kTBase = 0x11A7;
constexpr char32_t kLCount = 19;
constexpr char32_t kVCount = 21;
constexpr char32_t kTCount = 28;
// That makes 588 syllables per leading consonant and 11172 syllables in all.
constexpr char32_t kNCount = kVCount * kTCount;
constexpr char32_t kSCount = kLCount * kNCount;

const tables::CharacterRecord& Record(char32_t c) {
    constexpr char32_t kUnassigned = 0x10FFFF;  // a noncharacter: Cn, no properties
    if (c > 0x10FFFF) {
        c = kUnassigned;
    }
    // The high bits of c pick a block and the low kBlockShift bits an offset inside it. The block
    // and offset index kBlockRecords, whose entry indexes kRecords.
    const std::size_t block = tables::kBlocks[c >> tables::kBlockShift];
    const std::size_t offset = c & ((1u << tables::kBlockShift) - 1);
    return tables::kRecords[tables::kBlockRecords[(block << tables::kBlockShift) + offset]];
}

template <std::size_t N>
char32_t MapCase(const std::array<tables::CaseRun, N>& runs, char32_t c) {
    // upper_bound finds the first run starting above c, so the run before it is the last one
    // starting at or below c.
    const auto it = std::upper_bound(runs.begin(), runs.end(), c,
                                     [](char32_t value, const auto& r) { return value < r.first; });
    if (it == runs.begin()) {
        return c;
    }
    const auto& run = *std::prev(it);
    // Within a run only every stride-th code point maps. With first 0x100, stride 2 and delta 1,
    // 0x100 gives 0x101 and 0x101 stays as it is.
    if (c > run.last || (c - run.first) % run.stride != 0) {
        return c;
    }
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run.delta);
}

}  // namespace

CharacterProperties GetCharacterProperties(char32_t c) {
    const auto& r = Record(c);
    const auto has = [&](std::uint8_t flag) { return (r.flags & flag) != 0; };
    // No wins over Maybe when both flags are set.
    return {
        .Category = r.category,
        .Break = static_cast<GraphemeBreak>(r.graphemeBreak),
        .CombiningClass = r.combiningClass,
        .WhiteSpace = has(tables::kWhiteSpace),
        .ExtendedPictographic = has(tables::kExtendedPictographic),
        .Decomposes = has(tables::kDecomposes),
        .CombinesBackward = has(tables::kCombinesBackward),
        .Nfc = has(tables::kNfcNo)      ? NfcQuickCheck::No
               : has(tables::kNfcMaybe) ? NfcQuickCheck::Maybe
                                        : NfcQuickCheck::Yes,
        .CompositionBoundary = has(tables::kCompositionBoundary),
    };
}

std::uint8_t GetCombiningClass(char32_t c) {
    return Record(c).combiningClass;
}

std::optional<std::pair<char32_t, char32_t>> GetCanonicalDecomposition(char32_t c) {
    if (c >= kSBase && c < kSBase + kSCount) {
        const char32_t index = c - kSBase;
        // A nonzero trailing index means an LVT syllable, split into its LV syllable and a
        // trailing consonant: 0xAC01 gives 0xAC00 and 0x11A8. An LV syllable splits into L and V:
        // 0xAC00 gives 0x1100 and 0x1161.
        if (index % kTCount != 0) {
            return std::pair{c - index % kTCount, kTBase + index % kTCount};
        }
        return std::pair{kLBase + index / kNCount, kVBase + (index % kNCount) / kTCount};
    }
    const auto& table = tables::kDecompositions;
    // lower_bound needs the table sorted by code.
    const auto it = std::lower_bound(table.begin(), table.end(), c,
                                     [](const auto& d, char32_t value) { return d.code < value; });
    if (it == table.end() || it->code != c) {
        return std::nullopt;
    }
    return std::pair{it->first, it->second};
}

std::optional<char32_t> GetPrimaryComposite(char32_t first, char32_t second) {
    if (first >= kLBase && first < kLBase + kLCount && second >= kVBase &&
        second < kVBase + kVCount) {
        // L plus V: 0x1100 and 0x1161 give 0xAC00.
        return kSBase + ((first - kLBase) * kVCount + (second - kVBase)) * kTCount;
    }
    if (first >= kSBase && first < kSBase + kSCount && (first - kSBase) % kTCount == 0 &&
        second > kTBase && second < kTBase + kTCount) {
        return first + (second - kTBase);
    }
    const auto& table = tables::kCompositions;
    // The compositions are ordered by first, then by second code point.
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair{first, second},
                                     [](const auto& c, const std::pair<char32_t, char32_t>& v) {
                                         return c.first < v.first ||
                                                (c.first == v.first && c.second < v.second);
                                     });
    if (it == table.end() || it->first != first || it->second != second) {
        return std::nullopt;
    }
    return it->composite;
}

char32_t GetSimpleLowercase(char32_t c) {
    return MapCase(tables::kLowerRuns, c);
}

char32_t GetSimpleUppercase(char32_t c) {
    return MapCase(tables::kUpperRuns, c);
}

}  // namespace varlune::unicode
