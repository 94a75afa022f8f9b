#include <gtest/gtest.h>

#include <set>

#include "app/ui/AppText.h"
#include "engine/core/Utf.h"
#include "tests/app/ui/AppTextSamples.h"

namespace varlune::ui {
namespace {

constexpr char16_t kNbsp = u'\u00A0';
constexpr char16_t kNarrow = u'\u202F';

// What is wrong with the French typography of text, or empty. The only exception the texts
// make: Quote puts narrow no-break spaces inside « » (the plain spaces before "mots/min", "s"
// and "ms." in the share texts and delay notes are outside these rules).
std::string TypographyFault(std::u16string_view text, bool narrowQuotes) {
    const char16_t inQuotes = narrowQuotes ? kNarrow : kNbsp;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        const char16_t before = k > 0 ? text[k - 1] : u'\0';
        const char16_t after = k + 1 < text.size() ? text[k + 1] : u'\0';
        if ((c == u':' || c == u'%') && before != kNbsp) {
            return "no no-break space before ':' or '%' at " + std::to_string(k);
        }
        if ((c == u';' || c == u'!' || c == u'?') && before != kNarrow) {
            return "no narrow no-break space before ';', '!' or '?' at " + std::to_string(k);
        }
        if (c == u'«' && after != inQuotes) {
            return "wrong space after « at " + std::to_string(k);
        }
        if (c == u'»' && before != inQuotes) {
            return "wrong space before » at " + std::to_string(k);
        }
        if ((c == kNbsp || c == kNarrow) && k + 1 == text.size()) {
            return "trailing no-break space";
        }
    }
    return {};
}

class AppTextTypographyTest : public ::testing::Test {
  protected:
    void TearDown() override { AppText::SetLanguage(u"fr"); }
};

TEST_F(AppTextTypographyTest, EveryFrenchTextFollowsFrenchTypography) {
    // The checker itself catches the usual slips.
    for (const auto* bad :
         {u"a : b", u"a:b", u"5 %", u"quoi ?", u"oui\u00A0!", u"« a »", u"«\u202Fa\u202F»"}) {
        EXPECT_NE(TypographyFault(bad, false), "") << Utf16ToUtf8(bad);
    }
    AppText::SetLanguage(u"fr");
    for (const auto& sample : testing::AllTextSamples()) {
        EXPECT_EQ(TypographyFault(sample.text, sample.name == "Quote"), "")
            << sample.name << ": " << Utf16ToUtf8(sample.text);
    }
}

TEST_F(AppTextTypographyTest, EnglishTextsUseNoFrenchMarks) {
    AppText::SetLanguage(u"en");
    for (const auto& sample : testing::AllTextSamples()) {
        const auto& t = sample.text;
        // The explanation of the no-break spaces names the French quotation marks.
        const bool namesQuotes =
            sample.name == "Explain.Why U+00A0" || sample.name == "Explain.Why U+202F";
        EXPECT_EQ(t.find_first_of(namesQuotes ? u"\u202F" : u"«»\u202F"), std::u16string::npos)
            << sample.name << ": " << Utf16ToUtf8(t);
        EXPECT_EQ(t.find(u"\u00A0:"), std::u16string::npos) << sample.name;
        EXPECT_EQ(t.find(u" :"), std::u16string::npos) << sample.name;
    }
}

TEST_F(AppTextTypographyTest, EveryFunctionHasTwoForms) {
    // A text equal in both languages is a forgotten translation, except where the table gives
    // one text for both.
    const std::set<std::string> shared{
        "DistributionChannelName", "LessonsBonusTag",        "LessonsPlusCount",
        "SettingsVersion",         "LessonsAnalysisRowText", "LessonsKeyTooltipRow",
        "LocalizeKeyCaption",      "LayerGesture",           "FormatShortcut",
        "FormatShortcutCompact",   "PauseDurationLabel",     "LessonsLayerName",
        "ChallengeShareSeconds",   "NumberedSteps"};
    AppText::SetLanguage(u"fr");
    const auto french = testing::AllTextSamples();
    AppText::SetLanguage(u"en");
    const auto english = testing::AllTextSamples();
    ASSERT_EQ(french.size(), english.size());
    std::set<std::string> differing;
    for (std::size_t i = 0; i < french.size(); ++i) {
        if (french[i].text != english[i].text) {
            differing.insert(french[i].name);
        }
    }
    for (const auto& sample : french) {
        if (!shared.contains(sample.name)) {
            EXPECT_TRUE(differing.contains(sample.name)) << sample.name;
        }
    }
}

}  // namespace
}  // namespace varlune::ui
