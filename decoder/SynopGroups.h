#pragma once
// The groups of a SYNOP report (FM 12 land, FM 13 ship, FM 18 buoy in its BBXX form), one
// small function per group. Each reads one blank-free group into the work record and returns
// how many of its fields could not be stored (a letter where a digit belongs, a value too
// large for its field); the caller logs one wrong-item line per failure. A "/" in any
// position of a value leaves its field at the missing value: "1/" is not a 1. Any other
// character that is not a digit fails the value it stands in ("1012A" has no temperature),
// and a group of five characters with one where no value takes it (a figure left unread)
// fails once, so that every garbled group is logged. A figure that tells the group's kind
// (its indicator, the 0 of 00fff) is no value: a "/" there fails the group like a letter,
// unless every figure after the indicator is "/" too (a group sent empty, "/////", "9////").
//
// Where a group stands is the section's: the decoder reads a value only from a group of five
// characters whose indicator follows the one before it, or repeats it directly (JudgeOrder).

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

// What a group is to the end of a section.
enum class SectionMarker : uint8_t {
    None,
    Sound,    // an indicator that ends the section: IsSectionIndicator in section 1, else
              // IsShortSectionIndicator
    Garbled,  // an indicator with a figure lost, doubled or garbled: what follows it has no
              // known place
};

// "333" is sound; "3A3", "/33", "335", "33" and "3333" are garbled. In section 1 (`sectionOne`)
// 222Dsvs too: "22273" is sound, "22X73", "2/273", "22///", "2273" and "222273" garbled, as is
// a group of four or of six characters or more that begins 333, 444 or 555 (no group of
// section 1 does). Elsewhere a longer group beginning so is data: 33330, 555064 (a 55064 with
// a figure doubled).
SectionMarker ReadAnySectionMarker(std::string_view group, bool sectionOne);
// The same, with a short way past the common group of five: outside section 1 none is an
// indicator; in it, only one beginning 2 or with its first three figures alike may be.
inline SectionMarker ReadSectionMarker(std::string_view group, bool sectionOne)
{
    if (group.size() == 5 && (!sectionOne || (group[0] != '2' && group[1] != '2' &&
                                              (group[0] != group[1] || group[1] != group[2]))))
        return SectionMarker::None;
    return ReadAnySectionMarker(group, sectionOne);
}

// A word of two to four characters with a letter, in section 2: ICE with a letter lost,
// doubled or garbled ("IC", "ICCE", "IXE", "/CE"). No other word belongs there.
bool IsGarbledIceWord(std::string_view group);

// Where a group stands in the order of its section.
enum class Order : uint8_t {
    Next,    // its indicator follows the one before it, or is no figure (not judged)
    Repeat,  // the kind of the group read just before it, sent again directly after it
    Below,   // its indicator falls below the last one read: out of its place
};

// The indicator figures of a section rise from group to group. `last` is the figure of the
// last group read in its place (-1 before the first), which a group that follows it or
// repeats it becomes; `justRead` tells that this group comes directly after that one. A kind
// whose bit is set in `repeats` may come again anywhere after itself (section 3's 5j1j2j3j4,
// 8NsChshs and 9SpSpspsp). A character that is no figure is not judged: its group is
// garbled and logged as such, and `last` stays.
constexpr Order JudgeOrder(char indicator, int8_t& last, bool justRead, unsigned repeats = 0)
{
    if (indicator < '0' || indicator > '9')
        return Order::Next;
    const auto figure = static_cast<int8_t>(indicator - '0');
    if (figure > last || (figure == last && (repeats >> static_cast<unsigned>(figure) & 1u) != 0)) {
        last = figure;
        return Order::Next;
    }
    return figure == last && justRead ? Order::Repeat : Order::Below;
}

// True when a group with the figure `indicator` would follow `last` in its place.
constexpr bool Rises(char indicator, int8_t last, unsigned repeats = 0)
{
    int8_t after = last;
    return indicator >= '0' && indicator <= '9'
           && JudgeOrder(indicator, after, false, repeats) == Order::Next;
}

// Kinds of section 3 that may come again: 5j1j2j3j4, 8NsChshs, 9SpSpspsp.
inline constexpr unsigned kSection3Repeats = 1u << 5 | 1u << 8 | 1u << 9;

// Why a group read nothing, whatever its figures.
enum class Unread : uint8_t {
    No,           // read in its place
    WrongLength,  // not five characters
    OutOfPlace,   // its indicator falls below the last one read (Order::Below)
    InUnreadRun,  // a radiation group of a 55 group that was not read
    RadiationOutOfOrder,  // a radiation group whose j5 does not rise: sent twice, or swapped
};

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
    // The radiation run belongs to a 55 group whose kind figures are garbled ("5A300",
    // "/5300", "5530"): none of its groups is read either.
    bool radiationUnread = false;
    // After a gust of 99 units or more (91099, 91199): 00fff with the speed comes next.
    bool gustFollows = false;
    // Indicator figure of the last group read in its place (JudgeOrder), and whether the
    // group given last was that one.
    int8_t last = -1;
    bool justRead = false;
    // The group given last is of the kind read directly before it: read, by its kind's rule.
    bool repeat = false;
    // Why the last group given read nothing.
    Unread unread = Unread::No;
};

// Section 3 (333), any group but an indicator: `state.unread` tells a group read for nothing,
// `state.repeat` one of the kind read directly before it.
int DecodeSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state);
// The values of a section-3 group of a kind that cannot repeat (0-4, 6, 7), wherever it
// stands: how a repeat would read on its own.
int ReadSection3Values(std::string_view group, SynopWorkRecord& work);
// The same, character by character; DecodeSection3Group takes a shorter way for groups of
// five figures.
int ReadSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state);

// Section 5 (555) of ships and buoys. `windCount` is the number of six-character
// continuous-wind groups read so far.
int DecodeSection5Group(std::string_view group, SynopWorkRecord& work, int16_t& windCount);

}  // namespace synop
