#pragma once
// The content of "usage-stats.json" as one value: read strictly, written in a fixed member
// order, members the program does not know carried along after the known ones.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace varlune::shell {

struct StatsFile {
    // Day texts are kept as read ("yyyy-MM-dd" when written by the program), not validated.
    std::optional<std::u16string> FirstRemapDate;
    std::optional<std::u16string> LastActiveDate;
    std::int32_t ActiveDaysCount = 0;
    std::int32_t CurrentStreak = 0;
    std::int32_t BestStreak = 0;
    std::int64_t TotalActiveMinutes = 0;
    std::int64_t AccentedUppercaseCount = 0;
    std::int64_t FrenchTypographyCount = 0;
    std::int64_t InternationalCount = 0;
    std::int64_t SymbolsCount = 0;
    std::int64_t SearchOpenCount = 0;
    std::int64_t VirtualKeyboardOpenCount = 0;
    std::int64_t ChallengesCompletedCount = 0;
    std::optional<std::u16string> LastSpecialCharDate;
    // The members of other names, in the order read; empty when there are none.
    std::vector<json::Member> UnknownFields;

    friend bool operator==(const StatsFile&, const StatsFile&) = default;

    // "StatsFile { FirstRemapDate = 2025-03-07, LastActiveDate = , ActiveDaysCount = 3, … }":
    // an absent member is empty, the kept members are one line of JSON.
    std::string ToString() const;
};

// How reading the file went.
enum class ReadOutcome {
    Absent = 0,      // no file (or its folder is missing)
    Read = 1,        // read and understood
    Unreadable = 2,  // an I/O failure: access denied, locked, a disk error
    Corrupt = 3,     // content that is not the expected JSON
};

// Strict JSON whose root is an object; anything else is a CorruptDataError. A date is taken
// only as a string and a count only as an integer that fits its width (else 0).
StatsFile ParseStatsFile(std::string_view utf8);
// The written form: the three dates only when known, every count, then the kept members.
std::string SerializeStatsFile(const StatsFile& stats);

}  // namespace varlune::shell
