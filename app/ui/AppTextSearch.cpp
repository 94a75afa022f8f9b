// Texts of the character search, the typing gestures and the English dead-key names.
#include "app/ui/AppText.h"
#include "app/ui/AppTextFragments.h"

namespace varlune::ui {

using namespace text_fragments;

std::u16string AppText::SearchCopied(std::u16string_view text) {
    // French typography needs no-break spaces inside the guillemets and a narrow no-break space
    // before the exclamation mark.
    return En() ? Cat({u"“", text, u"” copied!"})
                : Cat({u"«\u00A0", text, u"\u00A0» copié\u202F!"});
}

std::u16string AppText::SearchResultAnnouncement(int i, int n, std::u16string_view character,
                                                 std::u16string_view name,
                                                 std::u16string_view method) {
    // The parts come in this order: position, character, name, then method. method is appended
    // after ". " with no closing punctuation added.
    return En() ? Cat({u"Result ", Num(i), u" of ", Num(n), u": ", character, u", ", name, u". ",
                       method})
                : Cat({u"Résultat ", Num(i), u" sur ", Num(n), u"\u00A0: ", character, u", ", name,
                       u". ", method});
}

std::u16string AppText::SearchResultsShownSuffix(int total) {
    // The suffix follows a shown count, and the word order differs per language. A shown count of
    // 20 with total 143 reads "20 of 143 results shown" or "20 résultats affichés sur 143".
    return En() ? Cat({u" of ", Num(total), u" results shown"})
                : Cat({u" résultats affichés sur ", Num(total)});
}

std::u16string AppText::SearchEnterInserts(std::u16string_view text) {
    return En() ? Cat({u"Enter inserts “", text, u"”"})
                : Cat({u"Entrée insère «\u00A0", text, u"\u00A0»"});
}

std::u16string AppText::LayerGesture(std::u16string_view layer, std::u16string_view key) {
    // layer is matched exactly, case-sensitively, against a fixed set of names. Any other value,
    // including an empty or base layer, returns the key alone. For example, "Shift+AltGr" with key
    // "E" gives "Alt Gr + Shift + E" in English.
    const bool en = En();
    const std::u16string_view caps = en ? u"Caps Lock" : u"Verr. Maj.";
    const std::u16string_view shift = en ? u"Shift" : u"Maj";
    const std::u16string_view altgr = u"Alt\u00A0Gr";
    const std::u16string_view sep = u" + ";
    // Modifiers are always written Caps Lock, Alt Gr, Shift, whatever the name's order.
    if (layer == u"Caps") {
        return Cat({caps, sep, key});
    }
    if (layer == u"Shift") {
        return Cat({shift, sep, key});
    }
    if (layer == u"AltGr") {
        // This literal is the same text as altgr followed by sep.
        return Cat({u"Alt\u00A0Gr + ", key});
    }
    if (layer == u"Caps+AltGr") {
        return Cat({caps, sep, altgr, sep, key});
    }
    if (layer == u"Caps+Shift") {
        return Cat({caps, sep, shift, sep, key});
    }
    if (layer == u"AltGr+Shift" || layer == u"Shift+AltGr") {
        return Cat({altgr, sep, shift, sep, key});
    }
    if (layer == u"Caps+AltGr+Shift" || layer == u"Caps+Shift+AltGr") {
        return Cat({caps, sep, altgr, sep, shift, sep, key});
    }
    return std::u16string(key);
}

std::u16string AppText::ThenLayerGesture(std::u16string_view layer, std::u16string_view key) {
    // The language word comes first, then the full gesture from LayerGesture.
    return Cat({En() ? u"then" : u"puis", u" ", LayerGesture(layer, key)});
}

const std::map<std::u16string, std::u16string, std::less<>>& AppText::DeadKeyEnglishNames() {
    // The function-local static is built once, on the first call; C++ makes that initialization
    // thread-safe. std::less<> lets find take a string_view without building a string, and the
    // returned reference stays valid for the rest of the program.
    static const std::map<std::u16string, std::u16string, std::less<>> names{
        {u"dk_circumflex", u"Circumflex accent"},
        {u"dk_diaeresis", u"Diaeresis"},
        {u"dk_acute", u"Acute accent"},
        {u"dk_grave", u"Grave accent"},
        {u"dk_tilde", u"Tilde"},
        {u"dk_dot_above", u"Dot above"},
        {u"dk_dot_below", u"Dot below"},
        {u"dk_double_acute", u"Double acute"},
        {u"dk_double_grave", u"Double grave"},
        {u"dk_horn", u"Horn"},
        {u"dk_hook", u"Hook above"},
        {u"dk_caron", u"Caron"},
        {u"dk_ogonek", u"Ogonek"},
        {u"dk_breve", u"Breve"},
        {u"dk_inverted_breve", u"Inverted breve"},
        {u"dk_stroke", u"Stroke"},
        {u"dk_horizontal_stroke", u"Horizontal stroke"},
        {u"dk_macron", u"Macron"},
        {u"dk_extended_latin", u"Extended Latin"},
        {u"dk_cedilla", u"Cedilla"},
        {u"dk_comma", u"Comma below"},
        {u"dk_phonetic", u"Phonetic alphabet"},
        {u"dk_ring_above", u"Ring above"},
        {u"dk_greek", u"Greek alphabet"},
        {u"dk_cyrillic", u"Cyrillic alphabet"},
        {u"dk_cyrillic_ext", u"Extended Cyrillic"},
        {u"dk_misc_symbols", u"Miscellaneous symbols"},
        {u"dk_scientific", u"Scientific symbols"},
        {u"dk_currencies", u"Currency symbols"},
        {u"dk_punctuation", u"Punctuation symbols"},
    };
    return names;
}

std::optional<std::u16string> AppText::DeadKeyEnglishName(std::u16string_view id) {
    const auto& names = DeadKeyEnglishNames();
    // The lookup is exact and case-sensitive and does not check the current language. A known id
    // yields a copy of its English name, and an unknown id yields nullopt.
    const auto found = names.find(id);
    return found != names.end() ? std::optional<std::u16string>(found->second) : std::nullopt;
}

}  // namespace varlune::ui
