#pragma once
// The groups of a SYNOP report (FM 12 land, FM 13 ship, FM 18 buoy in its BBXX form), one
// small function per group. Each reads one blank-free group into the work record and returns
// how many of its fields could not be stored (a letter where a digit belongs, a value too
// large for its field); the caller logs one wrong-item line per failure. A "/" in any
// position of a value leaves its field at the missing value: "1/" is not a 1. Any other
// character that is not a digit fails the value it stands in ("1012A" has no temperature),
// and a group of five characters with one where no value takes it (its group figure, a
// figure left unread) fails once, so that every garbled group is logged.

#include <chrono>
#include <cstdint>
#include <string_view>

struct SynopWorkRecord;

namespace synop {

// Characters k to m of a group, counted from 1; shorter, or empty, when the group is shorter.
constexpr std::string_view Chars(std::string_view group, size_t k, size_t m)
{
    return k > group.size() ? std::string_view{} : group.substr(k - 1, m - k + 1);
}

// True when the characters are exactly `width` slashes ("/", "//", "///", "////").
constexpr bool Slashes(std::string_view part, size_t width)
{
    return part == std::string_view("////").substr(0, width);
}

// True when the characters hold a value: not empty, and no position of them is "/".
constexpr bool Given(std::string_view part)
{
    if (part.empty())
        return false;
    for (const char c : part) {
        if (c == '/')
            return false;
    }
    return true;
}

// The indicator groups that end section 1: "222", "333", "444", "555" alone, or a five-digit
// group beginning with one of them (222Dsvs; no group of section 1 begins so).
constexpr bool IsSectionIndicator(std::string_view group)
{
    if (group.size() != 3 && group.size() != 5)
        return false;
    const char c = group[0];
    return (c == '2' || c == '3' || c == '4' || c == '5') && group[1] == c && group[2] == c;
}

// The indicators that end sections 2, 3 and 4: the three-figure groups only. A data group may
// begin with them: swell directions 33330, snow depth 44420, radiation 55507.
constexpr bool IsShortSectionIndicator(std::string_view group)
{
    return group.size() == 3 && IsSectionIndicator(group);
}

// True when `next`, the group after a land station's IIiii, is that index sent again rather
// than its iRixhVV: it equals the index, and either it cannot be an iRixhVV or the group after
// it (`afterNext`) can. "78370 78370 11540" is a repeat; "11540 11540 70000" is not (70000
// cannot be an iRixhVV, so 11540 is one).
bool IsRepeatedIndex(std::string_view station, std::string_view next, std::string_view afterNext);

// iRixhVV that no station can send: iR above 4, or ix 0 or above 7. A "/" or a letter in
// these places is not judged here.
bool ImpossibleIndicatorsGroup(std::string_view group);

// Section 1. iRixhVV and Nddff come first, in that order; the others are chosen by their first
// character with DecodeSection1Group.
int DecodeIndicatorsGroup(std::string_view group, SynopWorkRecord& work);
int DecodeCloudWindGroup(std::string_view group, SynopWorkRecord& work);
int DecodeSection1Group(std::string_view group, SynopWorkRecord& work);
// The same, character by character, for any group; DecodeSection1Group takes a shorter way
// for groups of five figures.
int ReadSection1Group(std::string_view group, SynopWorkRecord& work);

// The day of a ship's exact time of observation 9GGgg next to the day YY and the hour GG of
// its YYGG: GG is the whole hour nearest the observation, so the exact time lies within twelve
// hours of YY GG:00. One more than twelve hours later in the day belongs to the day before
// ("14004 ... 92340" is the 13th at 23:40), one more than twelve hours earlier to the day after.
// Gives -1, 0 or 1.
int ExactTimeDayShift(int hour, int exactHour, int exactMinute);
// Day `day` of a month moved by `shift` days (-1 or 1). `today` (UTC) places the day in its
// month (reportdate::MonthOfDay), so that the day before the 1st is the last day of the month
// before and the day after the last day is the 1st.
uint8_t ShiftedDay(uint8_t day, int shift, std::chrono::year_month_day today);

// Section 2 (222): 222Dsvs first, then the groups by their first character. "ICE" is handled
// by the caller, which passes the following group to DecodeIceGroup.
int DecodeShipMovementGroup(std::string_view group, SynopWorkRecord& work);
int DecodeSection2Group(std::string_view group, SynopWorkRecord& work);
int DecodeIceGroup(std::string_view group, SynopWorkRecord& work);

// What the groups of section 3 read so far tell the next one.
struct Section3State {
    static constexpr int8_t kNoRadiation = 7;
    // Number of 8NsChshs groups read so far in the report.
    int16_t layerCount = 0;
    // After a 55 group (55SSS, 553SS, 55407, ...): j5 of the last radiation group j5FFFF,
    // -1 right after the 55 group; kNoRadiation when no radiation group can follow.
    int8_t radiation = kNoRadiation;
    // After a gust of 99 units or more (91099, 91199): 00fff with the speed comes next.
    bool gustFollows = false;
};

// Section 3 (333).
int DecodeSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state);
// The same, character by character, for any group; DecodeSection3Group takes a shorter way
// for groups of five figures.
int ReadSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state);

// Section 5 (555) of ships and buoys. `windCount` is the number of six-character
// continuous-wind groups read so far.
int DecodeSection5Group(std::string_view group, SynopWorkRecord& work, int16_t& windCount);

}  // namespace synop
