// The typing instructions of a gesture: "Hold Alt Gr, press é: nothing appears yet. Then
// press A."
#include <cstddef>
#include <string_view>
#include <vector>

#include "app/keyboard/Gesture.h"
#include "app/ui/AppText.h"

namespace varlune::keyboard {

namespace {

// The no-break space keeps "Alt Gr" from splitting across lines.
constexpr std::u16string_view kAltGr = u"Alt\u00A0Gr";

}  // namespace

// Each step becomes an imperative sentence, with key and modifier names as strong runs and the key
// named by its spoken label. Without modifiers a step reads "Press X"; with them it reads "Hold
// Shift and Alt Gr, press X". Steps after the first begin with " Then " and a lower-case verb.
std::vector<ui::TextRun> Gesture::Describe(const GestureSteps& steps) {
    const bool en = ui::AppText::IsEnglish();
    std::vector<ui::TextRun> runs;
    const auto plain = [&](std::u16string_view text) {
        runs.push_back({std::u16string(text), false});
    };
    const auto strong = [&](std::u16string_view text) {
        runs.push_back({std::u16string(text), true});
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GestureStep& step = steps[i];
        const bool first = i == 0;
        if (!first) {
            plain(en ? u" Then " : u" Puis ");
        }
        std::vector<std::u16string_view> modifiers;
        if (step.Shift) {
            modifiers.push_back(en ? u"Shift" : u"Maj");
        }
        if (step.AltGr) {
            modifiers.push_back(kAltGr);
        }
        if (modifiers.empty()) {
            plain(en ? (first ? u"Press " : u"press ") : (first ? u"Frappez " : u"frappez "));
        } else {
            plain(en ? (first ? u"Hold " : u"hold ") : (first ? u"Tenez " : u"tenez "));
            for (std::size_t m = 0; m < modifiers.size(); ++m) {
                if (m > 0) {
                    plain(en ? u" and " : u" et ");
                }
                strong(modifiers[m]);
            }
            plain(en ? u", press " : u", frappez ");
        }
        const std::u16string spoken = step.SpokenLabel();
        strong(spoken);
        // A step before the last that is not Caps Lock arms a dead key.
        const bool armsDeadKey =
            steps.size() > 1 && i + 1 < steps.size() && step.KeyCode != u"CapsLock";
        if (armsDeadKey) {
            // The French text puts a no-break space before the colon, as French typography asks.
            plain(en ? u": nothing appears yet." : u"\u00A0: rien ne s\u2019affiche encore.");
        } else {
            // No second full stop when the spoken name already ends with one, as "Verr. Maj."
            // does.
            plain(spoken.ends_with(u'.') ? u"" : u".");
        }
    }
    return runs;
}

// The same sentences without emphasis, built by concatenating the run texts.
std::u16string Gesture::DescribeText(const GestureSteps& steps) {
    std::u16string text;
    for (const ui::TextRun& run : Describe(steps)) {
        text += run.Text;
    }
    return text;
}

}  // namespace varlune::keyboard
