/*
 * Converts usage-stats.json text to and from StatsFile. ParseStatsFile parses strictly, requires
 * an object root and routes each member by name to a typed field through the lenient readers
 * DateMember, Count64 and Count32. Members with unrecognised names are kept whole in
 * UnknownFields. SerializeStatsFile writes the known fields in a fixed order, followed by the kept
 * members, so reading and then writing keeps unknown data. ToString renders the whole value as one
 * readable line.
 */
#include "app/shell/store/StatsFile.h"

#include <limits>

#include "app/shell/store/ConfigDocument.h"
#include "app/shell/store/FileQuarantine.h"
#include "app/shell/store/StoreErrors.h"
#include "app/shell/store/UsageStatsTexts.h"
#include "engine/core/Utf.h"

namespace varlune::shell {

namespace {

namespace t = stats_texts;

// A value that is not a string, such as a number or null, reads as absent instead of failing the
// parse; the text is not checked as a date.
std::optional<std::u16string> DateMember(const json::Value& value) {
    return value.IsString() ? std::optional(value.AsString16()) : std::nullopt;
}

// Non-numbers, and numbers that AsInt64 cannot give, both read as 0.
std::int64_t Count64(const json::Value& value) {
    return value.IsNumber() ? value.AsInt64().value_or(0) : 0;
}

// An out-of-range value is not clamped: 3000000000 reads as 0 rather than the int32 maximum, and
// so does -3000000000.
std::int32_t Count32(const json::Value& value) {
    const auto wide = value.IsNumber() ? value.AsInt64() : std::nullopt;
    if (!wide || *wide < std::numeric_limits<std::int32_t>::min() ||
        *wide > std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return static_cast<std::int32_t>(*wide);
}

// An absent date renders as empty text, so ToString shows it as "Name = " with nothing after it.
std::string DateText(const std::optional<std::u16string>& date) {
    return date ? Utf16ToUtf8(*date) : std::string();
}

}  // namespace

// If the parsed root holds a name twice, each later occurrence overwrites the field, so the last
// one wins; repeated unknown names are all kept.
StatsFile ParseStatsFile(std::string_view utf8) {
    const json::Value root = FileQuarantine::ParseStrict(utf8);
    if (!root.IsObject()) {
        // A root that parses but is not an object, such as an array or a number, is treated as
        // corrupt rather than as empty stats.
        throw CorruptDataError(std::string(t::kRootNotObjectMessage));
    }
    StatsFile stats;
    for (const auto& member : root.Members()) {
        const std::string_view name = member.name;
        const json::Value& value = member.value;
        if (name == t::kFirstRemapDate) {
            stats.FirstRemapDate = DateMember(value);
        } else if (name == t::kLastActiveDate) {
            stats.LastActiveDate = DateMember(value);
        } else if (name == t::kActiveDaysCount) {
            stats.ActiveDaysCount = Count32(value);
        } else if (name == t::kCurrentStreak) {
            stats.CurrentStreak = Count32(value);
        } else if (name == t::kBestStreak) {
            stats.BestStreak = Count32(value);
        } else if (name == t::kTotalActiveMinutes) {
            stats.TotalActiveMinutes = Count64(value);
        } else if (name == t::kAccentedUppercaseCount) {
            stats.AccentedUppercaseCount = Count64(value);
        } else if (name == t::kFrenchTypographyCount) {
            stats.FrenchTypographyCount = Count64(value);
        } else if (name == t::kInternationalCount) {
            stats.InternationalCount = Count64(value);
        } else if (name == t::kSymbolsCount) {
            stats.SymbolsCount = Count64(value);
        } else if (name == t::kSearchOpenCount) {
            stats.SearchOpenCount = Count64(value);
        } else if (name == t::kVirtualKeyboardOpenCount) {
            stats.VirtualKeyboardOpenCount = Count64(value);
        } else if (name == t::kChallengesCompletedCount) {
            stats.ChallengesCompletedCount = Count64(value);
        } else if (name == t::kLastSpecialCharDate) {
            stats.LastSpecialCharDate = DateMember(value);
        } else {
            // The member is kept unchanged and in read order, so SerializeStatsFile can write it
            // back after the known members.
            stats.UnknownFields.push_back(member);
        }
    }
    return stats;
}

std::string SerializeStatsFile(const StatsFile& s) {
    json::Value root = json::Value::Object();
    auto& members = root.Members();
    // date leaves out an absent date instead of writing null, so an absent date stays absent after
    // a round trip; count always writes, so a zero count appears as 0.
    const auto date = [&members](std::string_view name, const std::optional<std::u16string>& d) {
        if (d) {
            members.push_back(json::Member{std::string(name), json::Value::String(*d)});
        }
    };
    const auto count = [&members](std::string_view name, std::int64_t n) {
        members.push_back(json::Member{std::string(name), json::Value::Number(n)});
    };
    date(t::kFirstRemapDate, s.FirstRemapDate);
    date(t::kLastActiveDate, s.LastActiveDate);
    count(t::kActiveDaysCount, s.ActiveDaysCount);
    count(t::kCurrentStreak, s.CurrentStreak);
    count(t::kBestStreak, s.BestStreak);
    count(t::kTotalActiveMinutes, s.TotalActiveMinutes);
    count(t::kAccentedUppercaseCount, s.AccentedUppercaseCount);
    count(t::kFrenchTypographyCount, s.FrenchTypographyCount);
    count(t::kInternationalCount, s.InternationalCount);
    count(t::kSymbolsCount, s.SymbolsCount);
    count(t::kSearchOpenCount, s.SearchOpenCount);
    count(t::kVirtualKeyboardOpenCount, s.VirtualKeyboardOpenCount);
    count(t::kChallengesCompletedCount, s.ChallengesCompletedCount);
    date(t::kLastSpecialCharDate, s.LastSpecialCharDate);
    // After ParseStatsFile no kept member carries a known name, so no name is written twice.
    for (const auto& member : s.UnknownFields) {
        members.push_back(member);
    }
    return SerializeStoreJson(root);
}

std::string StatsFile::ToString() const {
    std::string kept;
    if (!UnknownFields.empty()) {
        // Only kept members go through json::Write; with none, nothing follows "UnknownFields = "
        // rather than "{}".
        kept = json::Write(json::Value::Object(UnknownFields), json::WriteOptions{-1});
    }
    std::string text(t::kStatsFileName);
    text += t::kRecordOpen;
    text += "FirstRemapDate = " + DateText(FirstRemapDate);
    text += ", LastActiveDate = " + DateText(LastActiveDate);
    text += ", ActiveDaysCount = " + std::to_string(ActiveDaysCount);
    text += ", CurrentStreak = " + std::to_string(CurrentStreak);
    text += ", BestStreak = " + std::to_string(BestStreak);
    text += ", TotalActiveMinutes = " + std::to_string(TotalActiveMinutes);
    text += ", AccentedUppercaseCount = " + std::to_string(AccentedUppercaseCount);
    text += ", FrenchTypographyCount = " + std::to_string(FrenchTypographyCount);
    text += ", InternationalCount = " + std::to_string(InternationalCount);
    text += ", SymbolsCount = " + std::to_string(SymbolsCount);
    text += ", SearchOpenCount = " + std::to_string(SearchOpenCount);
    text += ", VirtualKeyboardOpenCount = " + std::to_string(VirtualKeyboardOpenCount);
    text += ", ChallengesCompletedCount = " + std::to_string(ChallengesCompletedCount);
    text += ", LastSpecialCharDate = " + DateText(LastSpecialCharDate);
    text += ", UnknownFields = " + kept;
    text += " }";
    return text;
}

}  // namespace varlune::shell
