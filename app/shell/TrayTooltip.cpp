#include "app/shell/TrayTooltip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/ui/AppText.h"
#include "app/ui/CombiningDisplay.h"

namespace varlune::shell {

namespace {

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

}  // namespace

void TooltipPublisher::Publish(std::u16string_view text, const Setter& set) {
    if (published_ && text == last_) {
        return;
    }
    if (set(text)) {
        last_ = std::u16string(text);
        published_ = true;
    }
}

std::u16string DeadKeySymbol(std::optional<std::u16string_view> deadKey) {
    if (deadKey) {
        const auto* found = std::lower_bound(
            kDeadKeySymbols.begin(), kDeadKeySymbols.end(), *deadKey,
            [](const DeadKeyEntry& entry, std::u16string_view id) { return entry.id < id; });
        if (found != kDeadKeySymbols.end() && found->id == *deadKey) {
            return ui::CombiningDisplay::ForDisplay(found->symbol);
        }
    }
    return std::u16string(1, ui::CombiningDisplay::kDottedCircle);
}

std::u16string LockableLayerName(std::u16string_view deadKey) {
    const bool english = ui::AppText::IsEnglish();
    if (deadKey == u"dk_greek") {
        return english ? u"Greek" : u"Grec";
    }
    if (deadKey == u"dk_cyrillic") {
        return english ? u"Cyrillic" : u"Cyrillique";
    }
    if (deadKey == u"dk_scientific") {
        return english ? u"Scientific" : u"Scientifique";
    }
    return u"";
}

}  // namespace varlune::shell
