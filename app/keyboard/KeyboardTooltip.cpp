// The key tooltips of the drawn keyboards.
#include <array>
#include <string>

#include "app/keyboard/CharacterIndex.h"
#include "app/keyboard/DeadKeyNames.h"
#include "app/keyboard/KeyboardRenderer.h"
#include "app/ui/AppText.h"
#include "engine/core/InvariantCase.h"

namespace varlune::keyboard {

namespace {

// Outputs with this prefix are dead keys, not characters. Legends, tooltip lines and pending
// compositions all branch on it.
constexpr std::u16string_view kDeadKeyPrefix = u"dk_";
// Placed before a lone combining mark or a dotted-circle dead key's sign, so the mark has a base
// to sit on.
constexpr char16_t kDottedCircle = u'\u25CC';

bool IsDeadKey(std::u16string_view output) {
    return output.starts_with(kDeadKeyPrefix);
}

struct SpecialKey {
    std::u16string_view Label;
    std::u16string_view English;
    std::u16string_view French;
};

// Used only when the layout has no key for the scan code. The visual key's label must match
// exactly, and the first match wins.
constexpr std::array<SpecialKey, 10> kSpecialKeys{{
    {u"Verr. Maj.", u"Caps Lock", u"Verrouillage majuscule (Verr. Maj.)"},
    {u"Entr\u00E9e", u"Enter", u"Entr\u00E9e"},
    {u"AltGr", u"Right Alt (Alt\u00A0Gr)", u"Alt droite (Alt\u00A0Gr)"},
    {u"Maj \u21E7", u"Shift", u"Majuscule (Maj)"},
    {u"Ctrl", u"Control (Ctrl)", u"Contr\u00F4le (Ctrl)"},
    {u"Menu", u"Context menu", u"Menu contextuel"},
    {u"Alt", u"Alt", u"Alt"},
    {u"Tab", u"Tab", u"Tabulation"},
    {u"Win", u"Windows key", u"Touche Windows"},
    {u"\u232B", u"Backspace", u"Retour arri\u00E8re"},
}};

// During onboarding, Backspace gets its own text before the table is searched. Any label not in
// the table gives none, so that key shows no tooltip.
std::optional<std::u16string> SpecialKeyDescription(std::u16string_view label, bool onboarding) {
    const bool english = ui::AppText::IsEnglish();
    if (label == u"\u232B" && onboarding) {
        // Backspace does nothing while an exercise waits for the right character.
        return english ? std::u16string(
                             u"Disabled during exercises \u2014 type the correct "
                             u"character\nto continue")
                       : std::u16string(
                             u"D\u00E9sactiv\u00E9 pendant les exercices \u2014 tapez "
                             u"le bon caract\u00E8re\npour continuer");
    }
    for (const SpecialKey& key : kSpecialKeys) {
        if (key.Label == label) {
            return std::u16string(english ? key.English : key.French);
        }
    }
    return std::nullopt;
}

// The layout is used here only to look up dead keys for their standalone character, and only in
// onboarding.
struct TooltipContext {
    const Layout& Keys;
    bool ShowSpaceLabels = true;
    bool Onboarding = false;
};

// A character output goes through SpaceLabel. A dead key shows, in onboarding, the layout's
// non-empty standalone character, and otherwise DeadKeySymbol. A legend that is a single combining
// mark gains a leading dotted circle, making two characters.
std::u16string LegendText(const TooltipContext& context, std::u16string_view output) {
    std::u16string legend;
    if (!IsDeadKey(output)) {
        legend = KeyboardRenderer::SpaceLabel(output, context.ShowSpaceLabels);
    } else {
        const DeadKeyDefinition* deadKey =
            context.Onboarding ? context.Keys.FindDeadKey(output) : nullptr;
        const std::u16string* standalone = deadKey ? deadKey->StandaloneCharacter() : nullptr;
        legend = standalone && !standalone->empty() ? *standalone : DeadKeySymbol(output);
    }
    if ((legend.size() == 1 && KeyboardRenderer::IsCombiningMark(legend[0])) ||
        KeyboardRenderer::IsDottedCircleDeadKey(output)) {
        legend.insert(legend.begin(), kDottedCircle);
    }
    return legend;
}

// Looks up the raw output first and the shown legend second, and the first hit is used. The name
// in the current language falls back to the other language. When both are empty nothing is
// appended; otherwise the name is uppercased after an em dash.
std::u16string CharacterNames(std::u16string_view text, std::u16string_view legend) {
    const bool english = ui::AppText::IsEnglish();
    if (legend == u"\u2019") {
        return english ? u" \u2014 TYPOGRAPHIC APOSTROPHE" : u" \u2014 APOSTROPHE TYPOGRAPHIQUE";
    }
    const auto& names = CharacterIndex::Instance().NamesByCharacter();
    const CharacterIndex::CharacterNames* found = names.Find(text);
    if (!found) {
        found = names.Find(legend);
    }
    if (!found) {
        return {};
    }
    const std::u16string& preferred = english ? found->English : found->French;
    const std::u16string& other = english ? found->French : found->English;
    const std::u16string& name = preferred.empty() ? other : preferred;
    return name.empty() ? std::u16string() : u" \u2014 " + ToUpperInvariant(name);
}

// Missing or empty outputs add no line. While a dead key is pending, a line appears only for
// outputs it composes, and dead-key outputs are dropped. Each line ends in a newline, which
// BuildKeyTooltip trims.
void AppendLine(std::u16string& tooltip, const TooltipContext& context,
                const DeadKeyDefinition* pending, std::u16string_view layerName,
                const std::optional<std::u16string>& output) {
    if (!output || output->empty()) {
        return;
    }
    if (pending) {
        if (IsDeadKey(*output)) {
            return;
        }
        const std::u16string* composed = pending->TryCompose(*output);
        if (!composed) {
            return;
        }
        const std::u16string shown =
            KeyboardRenderer::SpaceLabel(*composed, context.ShowSpaceLabels);
        tooltip += layerName;
        tooltip += u" : ";
        tooltip += shown;
        tooltip += CharacterNames(*composed, shown);
    } else {
        std::u16string legend = LegendText(context, *output);
        // An empty legend falls back to the raw output, so the line never shows a blank after the
        // colon.
        if (legend.empty()) {
            legend = *output;
        }
        tooltip += layerName;
        tooltip += u" : ";
        tooltip += legend;
        if (IsDeadKey(*output)) {
            tooltip += ui::AppText::IsEnglish() ? u" \u2014 dead key " : u" \u2014 touche morte ";
            tooltip += DeadKeyName(*output);
        } else {
            tooltip += CharacterNames(*output, legend);
        }
    }
    tooltip += u'\n';
}

}  // namespace

std::optional<std::u16string> KeyboardRenderer::BuildKeyTooltip(const Layout& layout,
                                                                KeyboardRenderProfile profile,
                                                                const KeyboardRenderState& state,
                                                                std::int32_t scanCode,
                                                                std::u16string_view label) {
    const bool onboarding = profile == KeyboardRenderProfile::Onboarding;
    // A scan code of zero or below, or one the layout lacks, is treated as a special key described
    // by its label.
    const KeyDefinition* key =
        scanCode > 0 ? layout.FindKey(static_cast<std::uint32_t>(scanCode)) : nullptr;
    if (!key) {
        return SpecialKeyDescription(label, onboarding);
    }
    // A pending dead key the layout does not know leaves pending null, so plain per-layer lines
    // are shown.
    const DeadKeyDefinition* pending =
        state.PendingDeadKey ? layout.FindDeadKey(*state.PendingDeadKey) : nullptr;
    const TooltipContext context{layout, state.ShowSpaceLabels, onboarding};
    const bool english = ui::AppText::IsEnglish();

    std::u16string tooltip;
    // The layers come in a fixed order: Base, Shift, AltGr, then Shift with AltGr.
    AppendLine(tooltip, context, pending, u"Base", key->Base);
    AppendLine(tooltip, context, pending, english ? u"Shift" : u"Maj", key->Shift);
    AppendLine(tooltip, context, pending, u"Alt\u00A0Gr", key->AltGr);
    AppendLine(tooltip, context, pending, english ? u"Shift + Alt\u00A0Gr" : u"Maj + Alt\u00A0Gr",
               key->ShiftAltGr);
    // Removes the newline the last appended line leaves behind.
    while (!tooltip.empty() && tooltip.back() == u'\n') {
        tooltip.pop_back();
    }
    // When every layer is empty, or none composes with the pending dead key, there is no tooltip.
    if (tooltip.empty()) {
        return std::nullopt;
    }
    return tooltip;
}

}  // namespace varlune::keyboard
