/*
 * Maps dead-key identifiers to what the interface shows for them: a display symbol from a sorted
 * constant table, a name in the interface language, and the sign a given layout makes the key type
 * alone. English names come through AppText and every other interface language uses the French
 * map, which is built on first use. DeadKeySymbol binary-searches the table, and SignOfDeadKey
 * prefers the layout's own standalone character before falling back to it. DeadKeyName and
 * DeadKeyDisplayName share LocalName and differ only in casing. A failed lookup ends on the
 * identifier itself or on a dotted circle.
 */
#include "app/keyboard/DeadKeyNames.h"

#include <algorithm>
#include <array>

#include "app/keyboard/CharacterNameDisplay.h"
#include "app/ui/AppText.h"
#include "app/ui/CombiningDisplay.h"
#include "engine/core/InvariantCase.h"
#include "engine/core/UnicodeCharacters.h"

namespace varlune::keyboard {

namespace {

// One row of the symbol table; both views point at string literals, so entries stay valid for the
// whole program.
struct DeadKeyEntry {
    std::u16string_view id;
    std::u16string_view symbol;
};

// Sorted by identifier (ordinal), for the binary search.
constexpr std::array kDeadKeySymbols{
    DeadKeyEntry{u"dk_acute", u"\u00B4"},
    DeadKeyEntry{u"dk_breve", u"\u02D8"},
    DeadKeyEntry{u"dk_caron", u"\u02C7"},
    DeadKeyEntry{u"dk_cedilla", u"\u00B8"},
    DeadKeyEntry{u"dk_circumflex", u"^"},
    DeadKeyEntry{u"dk_comma", u","},
    DeadKeyEntry{u"dk_currencies", u"\u00A4"},
    DeadKeyEntry{u"dk_cyrillic", u"\u044F"},
    DeadKeyEntry{u"dk_cyrillic_ext", u"\u04E9"},
    DeadKeyEntry{u"dk_diaeresis", u"\u00A8"},
    DeadKeyEntry{u"dk_dot_above", u"\u02D9"},
    DeadKeyEntry{u"dk_dot_below", u"."},
    DeadKeyEntry{u"dk_double_acute", u"\u02DD"},
    DeadKeyEntry{u"dk_double_grave", u"\u030F"},
    DeadKeyEntry{u"dk_extended_latin", u"\u0259"},
    DeadKeyEntry{u"dk_grave", u"`"},
    DeadKeyEntry{u"dk_greek", u"\u00B5"},
    DeadKeyEntry{u"dk_hook", u"\u0309"},
    DeadKeyEntry{u"dk_horizontal_stroke", u"\u2212"},
    DeadKeyEntry{u"dk_horn", u"\u031B"},
    DeadKeyEntry{u"dk_inverted_breve", u"\u0311"},
    DeadKeyEntry{u"dk_macron", u"\u00AF"},
    DeadKeyEntry{u"dk_misc_symbols", u"\u2192"},
    DeadKeyEntry{u"dk_ogonek", u"\u02DB"},
    DeadKeyEntry{u"dk_phonetic", u"\u0281"},
    DeadKeyEntry{u"dk_punctuation", u"\u00A7"},
    DeadKeyEntry{u"dk_ring_above", u"\u02DA"},
    DeadKeyEntry{u"dk_scientific", u"\u00B1"},
    DeadKeyEntry{u"dk_stroke", u"/"},
    DeadKeyEntry{u"dk_tilde", u"~"},
};

// The name in the interface language, none when that language has no name for it.
std::optional<std::u16string> LocalName(std::u16string_view deadKey) {
    // The English lookup's result is passed straight through; any interface language that is not
    // English uses the French table.
    if (ui::AppText::IsEnglish()) {
        return ui::AppText::DeadKeyEnglishName(deadKey);
    }
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // u16string key.
    const auto& names = FrenchDeadKeyNames();
    const auto found = names.find(deadKey);
    if (found == names.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace

// Built once on the first call as a function-local static, whose initialisation C++ makes
// thread-safe, then returned by reference. The order of the initialiser does not matter because
// std::map sorts by key. It holds the same 30 identifiers as the symbol table.
const std::map<std::u16string, std::u16string, std::less<>>& FrenchDeadKeyNames() {
    static const std::map<std::u16string, std::u16string, std::less<>> names{
        {u"dk_circumflex", u"Accent circonflexe"},
        {u"dk_inverted_breve", u"Br\u00E8ve invers\u00E9e"},
        {u"dk_diaeresis", u"Tr\u00E9ma"},
        {u"dk_stroke", u"Barre oblique"},
        {u"dk_acute", u"Accent aigu"},
        {u"dk_horizontal_stroke", u"Barre horizontale"},
        {u"dk_grave", u"Accent grave"},
        {u"dk_macron", u"Macron"},
        {u"dk_tilde", u"Tilde"},
        {u"dk_extended_latin", u"Latin \u00E9tendu"},
        {u"dk_dot_above", u"Point en chef"},
        {u"dk_cedilla", u"C\u00E9dille"},
        {u"dk_dot_below", u"Point souscrit"},
        {u"dk_comma", u"Virgule souscrite"},
        {u"dk_double_acute", u"Double accent aigu"},
        {u"dk_phonetic", u"Alphabet phon\u00E9tique"},
        {u"dk_double_grave", u"Double accent grave"},
        {u"dk_ring_above", u"Rond en chef"},
        {u"dk_horn", u"Cornu"},
        {u"dk_greek", u"Alphabet grec"},
        {u"dk_hook", u"Crochet en chef"},
        {u"dk_cyrillic", u"Alphabet cyrillique"},
        {u"dk_caron", u"Caron"},
        {u"dk_cyrillic_ext", u"Cyrillique \u00E9tendu"},
        {u"dk_ogonek", u"Ogonek"},
        {u"dk_misc_symbols", u"Symboles divers"},
        {u"dk_breve", u"Br\u00E8ve"},
        {u"dk_scientific", u"Symboles scientifiques"},
        {u"dk_currencies", u"Symboles mon\u00E9taires"},
        {u"dk_punctuation", u"Symboles de ponctuation"},
    };
    return names;
}

// lower_bound with a heterogeneous comparator finds the first entry not less than the identifier
// in ordinal order. It only counts as found when that entry's id equals the key exactly, so
// "dk_dot" lands on "dk_dot_above" and still falls through. A table entry out of order would make
// lookups miss without any error.
std::u16string DeadKeySymbol(std::optional<std::u16string_view> deadKey) {
    if (deadKey) {
        const auto* found = std::lower_bound(
            kDeadKeySymbols.begin(), kDeadKeySymbols.end(), *deadKey,
            [](const DeadKeyEntry& entry, std::u16string_view id) { return entry.id < id; });
        if (found != kDeadKeySymbols.end() && found->id == *deadKey) {
            // ForDisplay is what sets a combining symbol, such as dk_hook's or dk_horn's, on the
            // dotted circle so it shows as a visible sign.
            return ui::CombiningDisplay::ForDisplay(found->symbol);
        }
    }
    // Reached both for nullopt and for an identifier missing from the table; the result is a
    // one-unit string holding the dotted circle.
    return std::u16string(1, ui::CombiningDisplay::kDottedCircle);
}

std::u16string DeadKeyName(std::u16string_view deadKey) {
    const auto name = LocalName(deadKey);
    // An identifier with no name is returned exactly as given, not upper-cased: "dk_foo" stays
    // "dk_foo".
    return name ? ToUpperInvariant(*name) : std::u16string(deadKey);
}

std::u16string DeadKeyDisplayName(std::u16string_view deadKey) {
    const auto name = LocalName(deadKey);
    // Only the first letter changes: "Accent circonflexe" becomes "accent circonflexe".
    return name ? LowerFirst(*name) : std::u16string(deadKey);
}

std::u16string SignOfDeadKey(const Layout* layout, std::u16string_view deadKey) {
    // A null layout and a layout without this dead key both end up with a null definition and take
    // the fallback at the end.
    const DeadKeyDefinition* definition = layout ? layout->FindDeadKey(deadKey) : nullptr;
    const std::u16string* alone = definition ? definition->StandaloneCharacter() : nullptr;
    // A standalone character that is empty or only white space would draw nothing on a key cap, so
    // the table symbol is used instead.
    if (alone && !unicode::TrimWhiteSpace(*alone).empty()) {
        return ui::CombiningDisplay::ForDisplay(*alone);
    }
    // The identifier converts to the optional overload, so an unknown one ends on the dotted
    // circle.
    return DeadKeySymbol(deadKey);
}

}  // namespace varlune::keyboard
