/*
 * Turns gesture steps into tablature columns and spells columns and states out as text. FromSteps
 * gives one column per step, with a "then" separator column before every step but the first, and
 * every column gets the same given state. ToString and operator<< write a column field by field,
 * and the stream form is converted to UTF-8.
 */
#include "app/keyboard/TablatureColumn.h"

#include "app/keyboard/Gesture.h"
#include "engine/core/Utf.h"

namespace varlune::keyboard {

std::vector<TabColumn> TabColumn::FromSteps(const GestureSteps& steps, TabState state) {
    std::vector<TabColumn> columns;
    if (!steps.empty()) {
        // The guard matters because steps.size() is unsigned: with no steps, 2 * 0 - 1 would wrap
        // to a huge reservation.
        columns.reserve(2 * steps.size() - 1);
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& step = steps[i];
        if (i > 0) {
            columns.push_back(TabColumn{std::nullopt, false, false, std::nullopt, state, true});
        }
        columns.push_back(TabColumn{std::nullopt, step.Shift, step.AltGr,
                                    Gesture::ShortKeyName(step.KeyCode, step.KeyLabel), state,
                                    false});
    }
    return columns;
}

std::u16string ToString(TabState state) {
    switch (state) {
        case TabState::Done:
            return u"Done";
        case TabState::Current:
            return u"Current";
        case TabState::Upcoming:
            return u"Upcoming";
        case TabState::Chosen:
            return u"Chosen";
    }
    // Reached only for a value outside the four named states; a state cast from 7 prints as "7".
    return Utf8ToUtf16(std::to_string(static_cast<std::int32_t>(state)));
}

std::u16string ToString(const TabColumn& column) {
    const auto flag = [](bool value) -> std::u16string_view { return value ? u"True" : u"False"; };
    std::u16string text = u"TabColumn { Glyph = ";
    text += column.Glyph.value_or(u"");
    text += u", Shift = ";
    text += flag(column.Shift);
    text += u", AltGr = ";
    text += flag(column.AltGr);
    text += u", Key = ";
    text += column.Key.value_or(u"");
    text += u", State = ";
    text += ToString(column.State);
    text += u", IsThen = ";
    text += flag(column.IsThen);
    text += u" }";
    return text;
}

std::ostream& operator<<(std::ostream& os, const TabColumn& column) {
    return os << Utf16ToUtf8(ToString(column));
}

}  // namespace varlune::keyboard
