/*
 * Tests UsageStats' user-facing text in English and French. FormatMinutes turns a count of minutes
 * into a duration, and BuildShareSummary turns a stats file into a sentence. Each case writes the
 * file with PutStats from the UsageStatsTest fixture, loads it with MakeStats, then switches
 * AppText's language before each expectation. A last test checks UsageStats::Instance: it returns
 * nullptr before and after a block holding a ProcessLogCapture, and one shared store inside that
 * block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/store/ProcessStore.h"
#include "app/shell/store/UsageStatsTexts.h"
#include "app/ui/AppText.h"
#include "tests/app/shell/store/ProcessLogCapture.h"
#include "tests/app/shell/store/UsageStatsFixture.h"

namespace varlune::shell {
namespace {

using testing::kStatsPath;
using ui::AppText;

class UsageStatsSummaryTest : public testing::UsageStatsTest {
  protected:
    // The cases switch AppText's static language back and forth, so French is restored after every
    // test in this fixture.
    void TearDown() override { AppText::SetLanguage(u"fr"); }
};

// Below 60 minutes only minutes are shown. From 60 to 5999, hours are shown with two-digit
// minutes. From 6000 on, only hours are shown, so 60061 gives 1001 hours, since 1001 × 60 = 60060
// and the 1 left over is dropped.
TEST_F(UsageStatsSummaryTest, FormatMinutes) {
    struct Case {
        std::int64_t minutes;
        std::u16string english, french;
    };
    const std::vector<Case> cases = {
        {0, u"0 min", u"0 min"},
        {59, u"59 min", u"59 min"},
        {60, u"1 hr 00 min", u"1 h 00"},
        {61, u"1 hr 01 min", u"1 h 01"},
        {5999, u"99 hr 59 min", u"99 h 59"},
        {6000, u"100 hr", u"100 h"},
        {60'061, u"1001 hr", u"1001 h"},
    };
    for (const auto& c : cases) {
        AppText::SetLanguage(u"en");
        EXPECT_EQ(UsageStats::FormatMinutes(c.minutes), c.english) << c.minutes;
        AppText::SetLanguage(u"fr");
        EXPECT_EQ(UsageStats::FormatMinutes(c.minutes), c.french) << c.minutes;
    }
}

TEST_F(UsageStatsSummaryTest, ShareSummary) {
    struct Case {
        const char* file;
        std::u16string english, french;
    };
    // An empty file, or zero active days, gives the "just started" text. In the fourth case, 200
    // minutes over 3 days gives "3 hr 20" of typing and an average of 66 minutes a day, shown as
    // "1 hr 06". The special-character total of 3 is the 2 accented capitals plus the 1 typography
    // character. In the last case, 99 minutes over 20 days is under 5 a day, so no average
    // appears.
    const std::vector<Case> cases = {
        {"{}", std::u16string(stats_texts::kJustStartedEn),
         std::u16string(stats_texts::kJustStartedFr)},
        {"{\"firstRemapDate\": \"2025-03-01\", \"activeDaysCount\": 0}",
         std::u16string(stats_texts::kJustStartedEn), std::u16string(stats_texts::kJustStartedFr)},
        {"{\"firstRemapDate\": \"2025-03-01\", \"activeDaysCount\": 1, \"totalActiveMinutes\": 59}",
         u"I\u2019ve been using Varlune since March 1, 2025 \u2014 1 day of use.",
         u"J\u2019utilise Varlune depuis le 1 mars 2025 \u2014 1 jour d\u2019utilisation."},
        {"{\"firstRemapDate\": \"2025-03-01\", \"activeDaysCount\": 3, \"totalActiveMinutes\": 200,"
         " \"accentedUppercaseCount\": 2, \"frenchTypographyCount\": 1}",
         u"I\u2019ve been using Varlune since March 1, 2025 \u2014 3 days of use (3 hr 20 min of "
         u"active typing, averaging 1 hr 06 min per active day), 3 special characters typed "
         u"directly thanks to this improved AZERTY (including 2 accented capitals and 1 French "
         u"typography characters).",
         u"J\u2019utilise Varlune depuis le 1 mars 2025 \u2014 3 jours d\u2019utilisation (3 h 20 "
         u"de frappe active, en moyenne 1 h 06 par jour actif), 3 caract\u00E8res sp\u00E9ciaux "
         u"tap\u00E9s directement gr\u00E2ce \u00E0 cet AZERTY am\u00E9lior\u00E9 (dont 2 "
         u"majuscules accentu\u00E9es et 1 caract\u00E8res de typographie fran\u00E7aise)."},
        // Under 5 minutes a day, or a single day, no average.
        {"{\"firstRemapDate\": \"2025-03-01\", \"activeDaysCount\": 20, \"totalActiveMinutes\": 99,"
         " \"symbolsCount\": 1}",
         u"I\u2019ve been using Varlune since March 1, 2025 \u2014 20 days of use (1 hr 39 min of "
         u"active typing), 1 special character typed directly thanks to this improved AZERTY "
         u"(including 1 symbols).",
         u"J\u2019utilise Varlune depuis le 1 mars 2025 \u2014 20 jours d\u2019utilisation (1 h 39 "
         u"de frappe active), 1 caract\u00E8re sp\u00E9cial tap\u00E9 directement gr\u00E2ce "
         u"\u00E0 cet AZERTY am\u00E9lior\u00E9 (dont 1 symboles)."},
    };
    for (const auto& c : cases) {
        PutStats(c.file);
        auto stats = MakeStats();
        AppText::SetLanguage(u"en");
        EXPECT_EQ(stats->BuildShareSummary(), c.english) << c.file;
        AppText::SetLanguage(u"fr");
        EXPECT_EQ(stats->BuildShareSummary(), c.french) << c.file;
    }
}

// The process-wide store lives in the settings' data folder; an unpackaged program without a
// policy keeps no file.
TEST(UsageStatsInstance, CreatedOnFirstUseInTheDataFolder) {
    // Outside the block that holds the ProcessLogCapture, Instance returns nullptr.
    EXPECT_EQ(UsageStats::Instance(), nullptr);
    {
        testing::ProcessLogCapture capture;
        auto* stats = UsageStats::Instance();
        ASSERT_NE(stats, nullptr);
        // A second call returns the same object, so the store is made once and then shared.
        EXPECT_EQ(stats, UsageStats::Instance());
        EXPECT_EQ(stats->FilePath(), kStatsPath);
        // Recording still counts while IsEnabled is false: the É is tallied as an accented capital
        // right away.
        EXPECT_FALSE(stats->IsEnabled());
        stats->RecordEmittedText(u"\u00C9");
        stats->FlushInBackground();
        EXPECT_EQ(stats->AccentedUppercaseCount(), 1);
    }
    EXPECT_EQ(UsageStats::Instance(), nullptr);
}

}  // namespace
}  // namespace varlune::shell
