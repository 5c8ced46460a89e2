// Group decoders of SYNOP sections 1, 2, 3 and 5, read into the work record.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "decoder/ReportDate.h"
#include "decoder/SynopGroups.h"
#include "decoder/records/SynopWorkRecord.h"

namespace {

using synop::kMissingByte;
using synop::kMissingFloat;
using synop::kMissingInteger;

constexpr float kNone = kMissingFloat;

void ExpectFloat(float expected, float actual, const char* what)
{
    SCOPED_TRACE(what);
    if (expected == kNone)
        EXPECT_EQ(actual, kNone);
    else
        EXPECT_NEAR(actual, expected, 1e-4);
}

TEST(SynopGroups, IndicatorAndWindGroups)
{
    struct Case {
        const char* indicators;
        const char* cloudWind;
        int iR, ix, h, vv, n, dd, ff;
        int failures;
    };
    const std::vector<Case> cases = {
        {"41569", "72003", 4, 1, 5, 69, 7, 20, 3, 0},
        {"415//", "1////", 4, 1, 5, 255, 1, 255, 255, 0},
        {"01/92", "92514", 0, 1, 255, 92, 9, 25, 14, 0},
        // A letter where a digit belongs costs that field only.
        {"N1569", "/2008", 255, 1, 5, 69, 255, 20, 8, 1},
        {"4X5//", "7A003", 4, 255, 5, 255, 7, 255, 3, 2},
        // A letter among the figures of a value costs that value, never reads as a number.
        {"4154A", "7200B", 4, 1, 5, 255, 7, 20, 255, 2},
        {"415A/", "7A/03", 4, 1, 5, 255, 7, 255, 3, 2},
        // A "/" in one place of a two-figure value leaves the whole value missing.
        {"4151/", "71/0/", 4, 1, 5, 255, 7, 255, 255, 0},
        {"415/6", "7/120", 4, 1, 5, 255, 7, 255, 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.indicators) + " " + c.cloudWind);
        SynopWorkRecord work;
        const int failures = synop::DecodeIndicatorsGroup(c.indicators, work)
                             + synop::DecodeCloudWindGroup(c.cloudWind, work);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(work.PrecipInd, c.iR);
        EXPECT_EQ(work.StationTypeCode, c.ix);
        EXPECT_EQ(work.LowestCloudCode, c.h);
        EXPECT_EQ(work.VisibilityCode, c.vv);
        EXPECT_EQ(work.CloudCoverCode, c.n);
        EXPECT_EQ(work.WindDirection, c.dd);
        EXPECT_EQ(work.WindSpeed, c.ff);
    }
}

TEST(SynopGroups, SectionOneTemperaturesAndPressures)
{
    struct Case {
        const char* group;
        float temperature, dewPoint, humidity, station, seaLevel;
    };
    const std::vector<Case> cases = {
        {"11206", -20.6f, kNone, kNone, kNone, kNone},
        {"10125", 12.5f, kNone, kNone, kNone, kNone},
        {"1012/", 12.0f, kNone, kNone, kNone, kNone},
        {"1////", kNone, kNone, kNone, kNone, kNone},
        {"10///", kNone, kNone, kNone, kNone, kNone},
        {"21012", kNone, -1.2f, kNone, kNone, kNone},
        {"20036", kNone, 3.6f, kNone, kNone, kNone},
        {"29085", kNone, kNone, 85.0f, kNone, kNone},
        {"25012", kNone, kNone, kNone, kNone, kNone},
        {"30123", kNone, kNone, kNone, 1012.3f, kNone},
        {"39876", kNone, kNone, kNone, 987.6f, kNone},
        {"3012/", kNone, kNone, kNone, 1012.0f, kNone},
        {"3987/", kNone, kNone, kNone, 987.0f, kNone},
        {"3////", kNone, kNone, kNone, kNone, kNone},
        {"40150", kNone, kNone, kNone, kNone, 1015.0f},
        {"49976", kNone, kNone, kNone, kNone, 997.6f},
        {"4////", kNone, kNone, kNone, kNone, kNone},
        // "/" anywhere but in the tenths' place: no value.
        {"10/12", kNone, kNone, kNone, kNone, kNone},
        {"101/5", kNone, kNone, kNone, kNone, kNone},
        {"1/125", kNone, kNone, kNone, kNone, kNone},
        {"201/5", kNone, kNone, kNone, kNone, kNone},
        {"29/85", kNone, kNone, kNone, kNone, kNone},
        {"3/123", kNone, kNone, kNone, kNone, kNone},
        {"30/2/", kNone, kNone, kNone, kNone, kNone},
        {"4012/", kNone, kNone, kNone, kNone, 1012.0f},
        {"40/50", kNone, kNone, kNone, kNone, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord work;
        EXPECT_EQ(synop::DecodeSection1Group(c.group, work), 0);
        ExpectFloat(c.temperature, work.Temperature, "Temperature");
        ExpectFloat(c.dewPoint, work.DewPoint, "DewPoint");
        ExpectFloat(c.humidity, work.Humidity, "Humidity");
        ExpectFloat(c.station, work.StatPressure, "StatPressure");
        ExpectFloat(c.seaLevel, work.SeaLevPressure, "SeaLevPressure");
    }
}

// 4a3hhh after FM 12: the thousands digit is left out, 1000 hPa heights below sea level are
// 500 + |h|, 700 hPa heights of 2500 gpm and more are written 5xx to 9xx.
TEST(SynopGroups, GeopotentialOfEachStandardLevel)
{
    struct Case {
        const char* group;
        int height, pressure;
    };
    const std::vector<Case> cases = {
        {"41120", 120, 1000}, {"41520", -20, 1000}, {"41999", -499, 1000},
        {"42756", 756, 925},  {"42050", 1050, 925}, {"42299", 1299, 925},
        {"42300", 300, 925},  {"48456", 1456, 850}, {"48012", 1012, 850},
        {"47012", 3012, 700}, {"47960", 2960, 700}, {"45820", 5820, 500},
        {"45///", kMissingInteger, kMissingInteger},
        {"4582/", kMissingInteger, kMissingInteger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord work;
        EXPECT_EQ(synop::DecodeSection1Group(c.group, work), 0);
        EXPECT_EQ(work.GeopotHeight, c.height);
        EXPECT_EQ(work.GeopotPressure, c.pressure);
        EXPECT_EQ(work.SeaLevPressure, kNone);
    }
}

TEST(SynopGroups, SectionOneCodedGroups)
{
    struct Case {
        const char* group;
        int tendency;
        float change;
        int amount, duration, ww, w1, w2, nh, cl, cm, ch;
        const char* time;
    };
    const std::vector<Case> cases = {
        {"52015", 2, 1.5f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"57015", 7, -1.5f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        // Without a the sign of the change is unknown: the amount stays as given.
        {"5/015", 255, 1.5f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"58015", 8, -1.5f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"59015", 9, 1.5f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"520/5", 2, kNone, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"54000", 4, 0.0f, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"60011", 255, kNone, 1, 1, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"69941", 255, kNone, 994, 1, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"6////", 255, kNone, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"60/11", 255, kNone, 32767, 1, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"7025/", 255, kNone, 32767, 255, 2, 5, 255, 255, 255, 255, 255, "Unk"},
        {"70/52", 255, kNone, 32767, 255, 255, 5, 2, 255, 255, 255, 255, "Unk"},
        {"78082", 255, kNone, 32767, 255, 80, 8, 2, 255, 255, 255, 255, "Unk"},
        {"83571", 255, kNone, 32767, 255, 255, 255, 255, 3, 5, 7, 1, "Unk"},
        {"8597/", 255, kNone, 32767, 255, 255, 255, 255, 5, 9, 7, 255, "Unk"},
        {"90630", 255, kNone, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "630"},
        {"9////", 255, kNone, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
        {"906//", 255, kNone, 32767, 255, 255, 255, 255, 255, 255, 255, 255, "Unk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord work;
        EXPECT_EQ(synop::DecodeSection1Group(c.group, work), 0);
        EXPECT_EQ(work.PressTendencyCode, c.tendency);
        ExpectFloat(c.change, work.PressTendencyVal, "PressTendencyVal");
        EXPECT_EQ(work.PrecipitAmount1Code, c.amount);
        EXPECT_EQ(work.PrecipitDuration1Code, c.duration);
        EXPECT_EQ(work.PresentWeatherCode, c.ww);
        EXPECT_EQ(work.PastWeather1Code, c.w1);
        EXPECT_EQ(work.PastWeather2Code, c.w2);
        EXPECT_EQ(work.CloudAmountCode, c.nh);
        EXPECT_EQ(work.LowCloudTypeCode, c.cl);
        EXPECT_EQ(work.MiddleCloudTypeCode, c.cm);
        EXPECT_EQ(work.HighCloudTypeCode, c.ch);
        EXPECT_EQ(work.TimeOfObservation, c.time);
    }
}

// 9GGgg: an hour 00-23 and a minute 00-59; another time fails and leaves the time before it
// (that of a ship's YYGG). Slashes are a time not given.
TEST(SynopGroups, ExactTimeOfObservation)
{
    struct Case {
        const char* group;
        const char* time;
        int failures;
    };
    const std::vector<Case> cases = {
        {"92340", "2340", 0}, {"90000", "0", 0},    {"92359", "2359", 0}, {"92400", "1200", 1},
        {"92430", "1200", 1}, {"91160", "1200", 1}, {"99512", "1200", 1}, {"9063", "1200", 1},
        {"9A230", "1200", 1}, {"9////", "1200", 0}, {"906//", "1200", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord work;
        work.TimeOfObservation = "1200";
        EXPECT_EQ(synop::DecodeSection1Group(c.group, work), c.failures);
        EXPECT_EQ(work.TimeOfObservation, c.time);
    }
}

// The day of a ship's exact time: within twelve hours of its YYGG, and across the end of a
// month placed by today's date (the latest month up to today that holds the day).
TEST(SynopGroups, ExactTimeDay)
{
    struct ShiftCase {
        int hour, exactHour, exactMinute, shift;
    };
    for (const ShiftCase& c : std::vector<ShiftCase>{{0, 23, 40, -1},
                                                     {12, 12, 10, 0},
                                                     {12, 11, 50, 0},
                                                     {6, 5, 30, 0},
                                                     {0, 12, 0, 0},
                                                     {0, 12, 1, -1},
                                                     {23, 0, 10, 1},
                                                     {12, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.hour) + " " + std::to_string(c.exactHour) + ":" + std::to_string(c.exactMinute));
        EXPECT_EQ(synop::ExactTimeDayShift(c.hour, c.exactHour, c.exactMinute), c.shift);
    }
    using namespace std::chrono;
    struct DayCase {
        int day, shift;
        year_month_day today;
        int expected;
    };
    const std::vector<DayCase> days = {
        {14, -1, 2024y / March / 20d, 13},
        {1, -1, 2024y / March / 10d, 29},  // February of a leap year
        {1, -1, 2023y / March / 1d, 28},
        {1, -1, 2024y / January / 5d, 31},  // December of the year before
        {1, -1, 2024y / May / 1d, 30},
        {14, 1, 2024y / March / 20d, 15},
        {31, 1, 2024y / January / 31d, 1},
        {30, 1, 2024y / May / 31d, 31},
        {30, 1, 2024y / May / 2d, 1},  // later than today: April's
        {28, 1, 2023y / March / 1d, 1},
        {28, 1, 2024y / March / 1d, 29},
        // A day that the month before lacks belongs to an earlier month that has it.
        {30, 1, 2026y / March / 10d, 31},  // 30 January: February has no 30th
        {30, -1, 2026y / March / 10d, 29},
        {29, 1, 2026y / March / 5d, 30},  // 29 January of a common year
        {29, 1, 2028y / March / 5d, 1},   // 29 February of a leap year
        {29, -1, 2028y / March / 5d, 28},
        {29, 1, 2028y / February / 29d, 1},  // today
        {31, 1, 2026y / May / 1d, 1},        // 31 March: April has 30 days
        {31, -1, 2026y / May / 1d, 30},
        {31, 1, 2026y / July / 10d, 1},    // 31 May: June has 30 days
        {31, 1, 2026y / January / 5d, 1},  // 31 December of the year before
        {30, 1, 2026y / January / 5d, 31},
        {1, -1, 2026y / January / 1d, 31},
    };
    for (const DayCase& c : days) {
        SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.shift) + " " +
                     std::to_string(static_cast<int>(c.today.year())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.month())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.day())));
        EXPECT_EQ(synop::ShiftedDay(static_cast<uint8_t>(c.day), c.shift, c.today), c.expected);
    }
}

// The month of a report's day of the month: the latest one, up to today's, that has that day
// on or before today.
TEST(SynopGroups, MonthOfReportDay)
{
    using namespace std::chrono;
    struct Case {
        year_month_day today;
        unsigned day;
        year_month month;
    };
    const std::vector<Case> cases = {
        {2026y / March / 10d, 10, 2026y / March},
        {2026y / March / 10d, 9, 2026y / March},
        {2026y / March / 10d, 11, 2026y / February},
        {2026y / March / 10d, 28, 2026y / February},
        {2026y / March / 10d, 29, 2026y / January},
        {2026y / March / 10d, 30, 2026y / January},
        {2026y / March / 10d, 31, 2026y / January},
        {2028y / March / 10d, 29, 2028y / February},
        {2028y / March / 10d, 30, 2028y / January},
        {2028y / February / 29d, 29, 2028y / February},
        {2026y / May / 1d, 31, 2026y / March},
        {2026y / May / 1d, 30, 2026y / April},
        {2026y / July / 31d, 31, 2026y / July},
        {2026y / August / 1d, 31, 2026y / July},
        {2026y / October / 15d, 31, 2026y / August},
        {2026y / January / 5d, 31, 2025y / December},
        {2026y / January / 31d, 31, 2026y / January},
        {2026y / January / 1d, 2, 2025y / December},
        {2026y / March / 1d, 29, 2026y / January},
        {2025y / December / 31d, 31, 2025y / December},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.today.year())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.month())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.day())) + " day " +
                     std::to_string(c.day));
        EXPECT_EQ(reportdate::MonthOfDay(c.day, c.today), c.month);
    }
}

// 00fff fills a speed when ff was "//" or 99 (99 units or more); a speed beyond 255 fails and
// is logged.
TEST(SynopGroups, HighWindSpeedGroup)
{
    struct Case {
        const char* cloudWind;
        const char* group;
        int speed;
        int failures;
    };
    const std::vector<Case> cases = {
        {"120//", "00105", 105, 0},
        {"12099", "00105", 105, 0},
        {"12099", "00///", 99, 0},
        {"12098", "00105", 98, 0},
        {"12099", "00300", 99, 1},
        {"120//", "00300", 255, 1},
        {"120//", "00///", 255, 0},
        {"120//", "001/5", 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cloudWind) + " " + c.group);
        SynopWorkRecord work;
        synop::DecodeCloudWindGroup(c.cloudWind, work);
        EXPECT_EQ(synop::DecodeSection1Group(c.group, work), c.failures);
        EXPECT_EQ(work.WindSpeed, c.speed);
    }
}

TEST(SynopGroups, SectionIndicators)
{
    struct Case {
        const char* group;
        bool ends;
    };
    const std::vector<Case> cases = {{"222", true},    {"22200", true}, {"2220", false},
                                     {"333", true},    {"55555", true}, {"55300", false},
                                     {"444", true},    {"44400", true}, {"3330", false},
                                     {"222000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(synop::IsSectionIndicator(c.group), c.ends);
    }
    // Sections 2, 3 and 4 end at the three-figure indicators only: 33330 is a swell
    // group, 44420 a snow depth, 55507 a radiation group.
    for (const char* group : {"222", "333", "444", "555"})
        EXPECT_TRUE(synop::IsShortSectionIndicator(group)) << group;
    for (const char* group : {"22200", "33330", "44420", "55507", "55555", "3333", "5555="})
        EXPECT_FALSE(synop::IsShortSectionIndicator(group)) << group;

    // Indicators with a figure garbled, lost or doubled. 222Dsvs and the longer forms stand
    // only in section 1; elsewhere such groups are data (swell 33330, a 55064 doubled).
    using synop::SectionMarker;
    struct MarkerCase {
        const char* group;
        SectionMarker sectionOne;
        SectionMarker later;
    };
    constexpr SectionMarker kNoMarker = SectionMarker::None;
    constexpr SectionMarker kSound = SectionMarker::Sound;
    constexpr SectionMarker kGarbled = SectionMarker::Garbled;
    const std::vector<MarkerCase> markers = {
        {"333", kSound, kSound},
        {"22273", kSound, kNoMarker},
        {"555", kSound, kSound},
        {"3A3", kGarbled, kGarbled},
        {"/33", kGarbled, kGarbled},
        {"33/", kGarbled, kGarbled},
        {"335", kGarbled, kGarbled},
        {"33", kGarbled, kGarbled},
        {"3333", kGarbled, kGarbled},
        {"22X73", kGarbled, kNoMarker},
        {"A2273", kGarbled, kNoMarker},
        {"2/273", kGarbled, kNoMarker},
        {"22///", kGarbled, kNoMarker},
        {"2273", kGarbled, kNoMarker},
        {"2227", kGarbled, kNoMarker},
        {"222273", kGarbled, kNoMarker},
        {"33310105", kGarbled, kNoMarker},
        {"555064", kGarbled, kNoMarker},
        {"3331", kGarbled, kNoMarker},
        // Data of their sections, and groups that are no indicator at all.
        {"33330", kSound, kNoMarker},
        {"21012", kNoMarker, kNoMarker},
        {"2A012", kNoMarker, kNoMarker},
        {"12254", kNoMarker, kNoMarker},
        {"ICE", kNoMarker, kNoMarker},
        {"111", kNoMarker, kNoMarker},
        {"11", kNoMarker, kNoMarker},
        {"1111", kNoMarker, kNoMarker},
        {"3330", kGarbled, kNoMarker},
        {"200123", kNoMarker, kNoMarker},
        {"3", kNoMarker, kNoMarker},
        {"", kNoMarker, kNoMarker},
    };
    for (const MarkerCase& c : markers) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(synop::ReadSectionMarker(c.group, true), c.sectionOne);
        EXPECT_EQ(synop::ReadSectionMarker(c.group, false), c.later);
    }
    for (const char* word : {"IC", "CE", "IXE", "/CE", "IC/", "ICCE", "NIL"})
        EXPECT_TRUE(synop::IsGarbledIceWord(word)) << word;
    for (const char* word : {"ICE", "I", "ICEBERG", "2222", "22/"})
        EXPECT_FALSE(synop::IsGarbledIceWord(word)) << word;
}

TEST(SynopGroups, RepeatedStationIndex)
{
    struct Case {
        const char* station;
        const char* next;
        const char* afterNext;
        bool repeated;
    };
    const std::vector<Case> cases = {
        {"78370", "78370", "11540", true},
        // The repeat cannot be an iRixhVV: a repeat whatever follows.
        {"78370", "78370", "70000", true},
        {"78370", "78370", "", true},
        // An index that is also a possible iRixhVV: the group after it decides.
        {"11540", "11540", "70000", false},
        {"11540", "11540", "41598", true},
        {"78370", "11540", "70000", false},
        {"78370", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.station) + " " + c.next + " " + c.afterNext);
        EXPECT_EQ(synop::IsRepeatedIndex(c.station, c.next, c.afterNext), c.repeated);
    }
}

TEST(SynopGroups, ImpossibleIndicatorsGroup)
{
    struct Case {
        const char* group;
        bool impossible;
    };
    const std::vector<Case> cases = {
        {"41598", false}, {"01/92", false}, {"47598", false}, {"//598", false},
        {"N1569", false}, {"51598", true},  {"91598", true},  {"40598", true},
        {"48598", true},  {"78370", true},  {"/9598", true},  {"NIL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(synop::ImpossibleIndicatorsGroup(c.group), c.impossible);
    }
}

TEST(SynopGroups, SeaAndWetBulbTemperatures)
{
    struct Case {
        const char* group;
        float sea;
        int seaType;
        float wet;
        int wetType;
        int failures;
    };
    const std::vector<Case> cases = {
        {"00123", 12.3f, 0, kNone, 255, 0},
        {"01123", -12.3f, 1, kNone, 255, 0},
        {"04123", 12.3f, 4, kNone, 255, 0},
        {"0312/", -12.0f, 3, kNone, 255, 0},
        {"01///", kNone, 1, kNone, 255, 0},
        {"00/23", kNone, 0, kNone, 255, 0},
        {"001//", kNone, 0, kNone, 255, 0},
        // No indicator: the sign is unknown, so there is no temperature.
        {"0/123", kNone, 255, kNone, 255, 0},
        // An indicator that is not a figure: no sign, so no temperature; the one figure
        // fails once.
        {"0A123", kNone, 255, kNone, 255, 1},
        {"0A12B", kNone, 255, kNone, 255, 2},
        {"80A56", kNone, 255, kNone, 0, 1},
        // sw: 0 and 5 positive (measured, computed), 1 and 6 negative, 2 and 7 iced bulb.
        {"81056", kNone, 255, -5.6f, 1, 0},
        {"86056", kNone, 255, -5.6f, 6, 0},
        {"85056", kNone, 255, 5.6f, 5, 0},
        {"80056", kNone, 255, 5.6f, 0, 0},
        {"82012", kNone, 255, -1.2f, 2, 0},
        {"87012", kNone, 255, -1.2f, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord work;
        EXPECT_EQ(synop::DecodeSection2Group(c.group, work), c.failures);
        ExpectFloat(c.sea, work.SeaTemperature, "SeaTemperature");
        EXPECT_EQ(work.SeaTemperTypeCode, c.seaType);
        ExpectFloat(c.wet, work.WetTemperature, "WetTemperature");
        EXPECT_EQ(work.WetTemperTypeCode, c.wetType);
    }
}

TEST(SynopGroups, WavesAndShipIcing)
{
    SynopWorkRecord work;
    for (const char* group : {"20805", "31316", "41010", "50602"})
        EXPECT_EQ(synop::DecodeSection2Group(group, work), 0) << group;
    EXPECT_EQ(work.WavePeriod, 8);
    EXPECT_FLOAT_EQ(work.WaveHeight, 2.5f);
    EXPECT_EQ(work.WaveDirPredom, 13);
    EXPECT_EQ(work.WaveDirSecond, 16);
    EXPECT_EQ(work.WavePeriodPredom, 10);
    EXPECT_FLOAT_EQ(work.WaveHeightPredom, 5.0f);
    EXPECT_EQ(work.WavePeriodSecond, 6);
    EXPECT_FLOAT_EQ(work.WaveHeightSecond, 1.0f);

    // 70HwaHwaHwa: all three digits, tenths of a metre. A "/" is a missing value, not 0.
    struct Case {
        const char* group;
        int period;
        float height;
        int predomDirection, secondDirection;
    };
    const std::vector<Case> cases = {
        {"70015", 255, 1.5f, 255, 255}, {"70125", 255, 12.5f, 255, 255},
        {"70///", 255, kNone, 255, 255}, {"7012/", 255, kNone, 255, 255},
        {"1////", 255, kNone, 255, 255}, {"2////", 255, kNone, 255, 255},
        {"1051/", 5, kNone, 255, 255},   {"2/805", 255, 2.5f, 255, 255},
        {"31/16", 255, kNone, 255, 16},  {"3131/", 255, kNone, 13, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord waves;
        EXPECT_EQ(synop::DecodeSection2Group(c.group, waves), 0);
        EXPECT_EQ(waves.WavePeriod, c.period);
        ExpectFloat(c.height, waves.WaveHeight, "WaveHeight");
        EXPECT_EQ(waves.WaveDirPredom, c.predomDirection);
        EXPECT_EQ(waves.WaveDirSecond, c.secondDirection);
    }
    SynopWorkRecord swell;
    EXPECT_EQ(synop::DecodeSection2Group("4////", swell), 0);
    EXPECT_EQ(swell.WavePeriodPredom, kMissingByte);
    ExpectFloat(kNone, swell.WaveHeightPredom, "WaveHeightPredom");

    SynopWorkRecord icing;
    EXPECT_EQ(synop::DecodeSection2Group("61102", icing), 0);
    EXPECT_EQ(icing.ShipIceAccretionCode, 1);
    EXPECT_EQ(icing.ThicknessOfIce, 10);
    EXPECT_EQ(icing.RateIceAccretionCode, 2);
    SynopWorkRecord halfIcing;
    EXPECT_EQ(synop::DecodeSection2Group("611/2", halfIcing), 0);
    EXPECT_EQ(halfIcing.ThicknessOfIce, kMissingByte);

    SynopWorkRecord ship;
    EXPECT_EQ(synop::DecodeShipMovementGroup("22273", ship), 0);
    EXPECT_EQ(ship.ShipDirectionCode, 7);
    EXPECT_EQ(ship.ShipAvSpeedCode, 3);
    EXPECT_EQ(synop::DecodeShipMovementGroup("222//", ship), 0);
    EXPECT_EQ(ship.ShipDirectionCode, 7);

    SynopWorkRecord ice;
    EXPECT_EQ(synop::DecodeIceGroup("12345", ice), 0);
    EXPECT_EQ(ice.SeaIceConcentrationCode, 1);
    EXPECT_EQ(ice.SeaIceStageCode, 2);
    EXPECT_EQ(ice.IceOfLandOriginCode, 3);
    EXPECT_EQ(ice.SeaIceBearingEdgeCode, 4);
    EXPECT_EQ(ice.IceSituationCode, 5);
    SynopWorkRecord partial;
    EXPECT_EQ(synop::DecodeIceGroup("2/1/X", partial), 1);
    EXPECT_EQ(partial.SeaIceConcentrationCode, 2);
    EXPECT_EQ(partial.SeaIceStageCode, kMissingByte);
    EXPECT_EQ(partial.IceOfLandOriginCode, 1);
    EXPECT_EQ(partial.IceSituationCode, kMissingByte);
}

TEST(SynopGroups, SectionThreeTemperaturesPrecipitationAndRegionalGroups)
{
    struct Case {
        std::vector<const char*> groups;
        float max, min;
        int amount, duration, past;
        const char* regional1;
        const char* regional2;
        const char* other;
    };
    const std::vector<Case> cases = {
        // A group 1 sent again directly after itself keeps the first value, unless the first
        // gave none; a group 2 the later one.
        {{"10105", "10234"}, 10.5f, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"1A105", "10234"}, 23.4f, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"1012/"}, 12.0f, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"20012", "21034"}, kNone, -3.4f, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        // Out of their place they are not read.
        {{"20012", "10105"}, kNone, 1.2f, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"20012", "31012", "21034"}, kNone, 1.2f, 32767, 255, 32767, "Unk", "1012", "Unk"},
        {{"2012/"}, kNone, 12.0f, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"201//"}, kNone, 1.0f, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"60001"}, kNone, kNone, 0, 1, 32767, "Unk", "Unk", "Unk"},
        {{"6////"}, kNone, kNone, 32767, 10, 32767, "Unk", "Unk", "Unk"},
        // 24-hour precipitation in tenths of a millimetre; 9999 is a trace, 0000 none.
        {{"70125"}, kNone, kNone, 32767, 255, 125, "Unk", "Unk", "Unk"},
        {{"79999"}, kNone, kNone, 32767, 255, 9999, "Unk", "Unk", "Unk"},
        {{"70000"}, kNone, kNone, 32767, 255, 0, "Unk", "Unk", "Unk"},
        {{"7////"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"00256", "30542", "55300"}, kNone, kNone, 32767, 255, 32767, "256", "542", "5300"},
        {{"0////", "3////", "5////"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        // A value with a "/" in it has no four-digit number, and no temperature or amount.
        {{"01///", "31///", "53/00"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"10/12", "2/1/5"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"1/105", "2/012"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
        {{"60/07"}, kNone, kNone, 32767, 7, 32767, "Unk", "Unk", "Unk"},
        {{"701/5"}, kNone, kNone, 32767, 255, 32767, "Unk", "Unk", "Unk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups.front());
        SynopWorkRecord work;
        synop::Section3State state;
        for (const char* group : c.groups)
            EXPECT_EQ(synop::DecodeSection3Group(group, work, state), group[1] == 'A' ? 1 : 0);
        ExpectFloat(c.max, work.MaxTemperature, "MaxTemperature");
        ExpectFloat(c.min, work.MinTemperature, "MinTemperature");
        EXPECT_EQ(work.PrecipitAmount2, c.amount);
        EXPECT_EQ(work.PrecipitDuration2, c.duration);
        EXPECT_EQ(work.PastPrecipitAmount, c.past);
        EXPECT_EQ(work.RegionalData1, c.regional1);
        EXPECT_EQ(work.RegionalData2, c.regional2);
        EXPECT_EQ(work.OtherInfo, c.other);
    }
}

TEST(SynopGroups, SnowGustAndCloudLayers)
{
    SynopWorkRecord work;
    synop::Section3State layers;
    EXPECT_EQ(synop::DecodeSection3Group("48014", work, layers), 0);
    EXPECT_EQ(work.SnowStateCode, 8);
    EXPECT_EQ(work.SnowDepth, 14);

    // Layers, then gusts: the section's groups in their order.
    for (const char* group : {"81030", "82640", "83720", "84810"})
        EXPECT_EQ(synop::DecodeSection3Group(group, work, layers), 0) << group;
    EXPECT_EQ(layers.layerCount, 4);
    const uint8_t cover[] = {1, 2, 3, 4};
    const uint8_t type[] = {0, 6, 7, 8};
    const uint8_t height[] = {30, 40, 20, 10};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(work.CloudCovLayer[i], cover[i]);
        EXPECT_EQ(work.TypeOfCloud[i], type[i]);
        EXPECT_EQ(work.HeighOfCloud[i], height[i]);
    }
    // A fifth layer has no room: each of its three values fails, the four layers stay.
    EXPECT_EQ(synop::DecodeSection3Group("85555", work, layers), 3);
    EXPECT_EQ(work.CloudCovLayer[0], 1);
    EXPECT_EQ(work.HeighOfCloud[3], 10);

    // Only 910ff and 911ff are gusts; the highest counts.
    EXPECT_EQ(synop::DecodeSection3Group("91012", work, layers), 0);
    EXPECT_EQ(work.SupplInfo, 12);
    for (const char* group : {"90715", "91536", "92013", "96047", "91010"})
        EXPECT_EQ(synop::DecodeSection3Group(group, work, layers), 0) << group;
    EXPECT_EQ(work.SupplInfo, 12);
    EXPECT_EQ(synop::DecodeSection3Group("91115", work, layers), 0);
    EXPECT_EQ(work.SupplInfo, 15);
    // 91199 is 99 units or more: the 00fff after it holds the speed, and is no 0-group.
    EXPECT_EQ(synop::DecodeSection3Group("91199", work, layers), 0);
    EXPECT_EQ(work.SupplInfo, 99);
    EXPECT_EQ(synop::DecodeSection3Group("00104", work, layers), 0);
    EXPECT_EQ(work.SupplInfo, 104);
    EXPECT_EQ(work.RegionalData1, "Unk");
    EXPECT_EQ(layers.unread, synop::Unread::No);

    // A half-given height ("3/") is no height; neither is "1//" a snow depth.
    SynopWorkRecord partial;
    synop::Section3State one;
    EXPECT_EQ(synop::DecodeSection3Group("451//", partial, one), 0);
    EXPECT_EQ(partial.SnowStateCode, 5);
    EXPECT_EQ(partial.SnowDepth, kMissingInteger);
    EXPECT_EQ(synop::DecodeSection3Group("81/3/", partial, one), 0);
    EXPECT_EQ(partial.CloudCovLayer[0], 1);
    EXPECT_EQ(partial.TypeOfCloud[0], kMissingByte);
    EXPECT_EQ(partial.HeighOfCloud[0], kMissingByte);
    EXPECT_EQ(synop::DecodeSection3Group("9101/", partial, one), 0);
    EXPECT_EQ(partial.SupplInfo, kMissingByte);
}

// After a 55 group come its radiation groups j5FFFF, j5 rising from 0 to 6: they are not
// temperatures, regional groups or snow. "5" followed by 5 to 9 is the next 5j group, and
// "6" is 6RRRtR unless iR says that section 3 has no precipitation group.
TEST(SynopGroups, RadiationGroupsAfterSunshine)
{
    struct Case {
        std::vector<const char*> groups;
        int precipitationIndicator;
        float max, min;
        const char* regional2;
        const char* other;
        int snowState, amount, duration;
    };
    const std::vector<Case> cases = {
        {{"55300", "20270"}, 0, kNone, kNone, "Unk", "5300", 255, 32767, 255},
        {{"55304", "0////", "20643", "3////", "69977"}, 0, kNone, kNone, "Unk", "5304", 255, 997, 7},
        {{"55309", "00621", "21275", "30948", "60007"}, 2, kNone, kNone, "Unk", "5309", 255, 0, 7},
        // A radiation group sent as "/////" keeps the run going.
        {{"55303", "/////", "20758", "3////", "60007"}, 0, kNone, kNone, "Unk", "5303", 255, 0, 7},
        {{"55300", "0////", "/////", "/////", "40123"}, 0, kNone, kNone, "Unk", "5300", 255, 32767,
         255},
        {{"/////", "20758"}, 0, kNone, 75.8f, "Unk", "Unk", 255, 32767, 255},
        // With iR 1 section 3 holds no 6RRRtR: 6FFFF is short-wave radiation.
        {{"55300", "20270", "60007"}, 1, kNone, kNone, "Unk", "5300", 255, 32767, 255},
        {{"55300", "20270", "60007"}, 255, kNone, kNone, "Unk", "5300", 255, 0, 7},
        // 553SS of the hour, then 55SSS of the day with its own radiation groups.
        {{"55300", "10136", "20000", "30000", "55035", "20123"}, 0, kNone, kNone, "Unk", "5035",
         255, 32767, 255},
        // 55407: net short-wave radiation in 4FFFF, not a state of the ground.
        {{"55407", "41234"}, 0, kNone, kNone, "Unk", "5407", 255, 32767, 255},
        // j5 no longer rising: the run is over, and a group whose indicator comes before the
        // 55 group's is out of its place.
        {{"55300", "20270", "10105", "21034"}, 0, kNone, kNone, "Unk", "5300", 255, 32767, 255},
        {{"55300", "20270", "56999"}, 0, kNone, kNone, "Unk", "6999", 255, 32767, 255},
        {{"55300", "20270", "70125", "30100"}, 0, kNone, kNone, "Unk", "5300", 255, 32767, 255},
        // A radiation group sent twice or swapped in the run stays radiation: j5 0 to 4 after
        // a 55 group can be nothing else.
        {{"55300", "20270", "20270", "30377", "60007"}, 0, kNone, kNone, "Unk", "5300", 255, 0, 7},
        {{"55300", "20270", "00542", "30377", "60007"}, 0, kNone, kNone, "Unk", "5300", 255, 0, 7},
        {{"55300", "48014", "20270", "60007"}, 0, kNone, kNone, "Unk", "5300", 255, 0, 7},
        // Without a 55 group these are the section's own groups.
        {{"20270", "30100", "41005", "54416"}, 0, kNone, 27.0f, "100", "4416", 1, 32767, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.groups.front()) + " " + c.groups[1]);
        SynopWorkRecord work;
        work.PrecipInd = static_cast<uint8_t>(c.precipitationIndicator);
        synop::Section3State state;
        for (const char* group : c.groups)
            EXPECT_EQ(synop::DecodeSection3Group(group, work, state), 0) << group;
        ExpectFloat(c.max, work.MaxTemperature, "MaxTemperature");
        ExpectFloat(c.min, work.MinTemperature, "MinTemperature");
        EXPECT_EQ(work.RegionalData2, c.regional2);
        EXPECT_EQ(work.OtherInfo, c.other);
        EXPECT_EQ(work.SnowStateCode, c.snowState);
        EXPECT_EQ(work.PrecipitAmount2, c.amount);
        EXPECT_EQ(work.PrecipitDuration2, c.duration);
    }
}

// A 55 group with its 5 or its j1 garbled, lost or doubled may have been one: the radiation
// groups after it are not read either (20270 is no minimum of 27.0), and the section goes on
// once they end. A garbled radiation group, or a 55 group garbled in its SSS, leaves the run.
TEST(SynopGroups, GarbledSunshineGroupLeavesItsRadiationUnread)
{
    using synop::Unread;
    constexpr Unread kNo = Unread::No;
    constexpr Unread kRun = Unread::InUnreadRun;
    constexpr Unread kLength = Unread::WrongLength;
    struct Case {
        const char* sunshine;
        const char* radiation;  // in place of 0////
        std::vector<Unread> unread;
        std::vector<int> failures;
    };
    const std::vector<Case> cases = {
        {"55300", "0////", {kNo, kNo, kNo, kNo, kNo}, {0, 0, 0, 0, 0}},
        {"5A300", "0////", {kNo, kRun, kRun, kRun, kNo}, {1, 0, 0, 0, 0}},
        {"A5300", "0////", {kNo, kRun, kRun, kRun, kNo}, {1, 0, 0, 0, 0}},
        {"5/300", "0////", {kNo, kRun, kRun, kRun, kNo}, {1, 0, 0, 0, 0}},
        {"/5300", "0////", {kNo, kRun, kRun, kRun, kNo}, {1, 0, 0, 0, 0}},
        {"5530", "0////", {kLength, kRun, kRun, kRun, kNo}, {0, 0, 0, 0, 0}},
        {"553000", "0////", {kLength, kRun, kRun, kRun, kNo}, {0, 0, 0, 0, 0}},
        {"55A00", "0////", {kNo, kNo, kNo, kNo, kNo}, {1, 0, 0, 0, 0}},
        {"55/00", "0////", {kNo, kNo, kNo, kNo, kNo}, {0, 0, 0, 0, 0}},
        {"55300", "A////", {kNo, kNo, kNo, kNo, kNo}, {0, 1, 0, 0, 0}},
        {"55300", "/0000", {kNo, kNo, kNo, kNo, kNo}, {0, 1, 0, 0, 0}},
        {"55300", "00//", {kNo, kLength, kNo, kNo, kNo}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<const char*> groups = {c.sunshine, c.radiation, "20270", "3////",
                                                 "69947"};
        SCOPED_TRACE(std::string(c.sunshine) + " " + c.radiation);
        SynopWorkRecord work;
        work.PrecipInd = 0;
        synop::Section3State state;
        state.last = 4;
        for (size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(synop::DecodeSection3Group(groups[i], work, state), c.failures[i])
                << groups[i];
            EXPECT_EQ(state.unread, c.unread[i]) << groups[i];
        }
        ExpectFloat(kNone, work.MinTemperature, "MinTemperature");
        EXPECT_EQ(work.PrecipitAmount2, 994);
    }
}

TEST(SynopGroups, SectionFiveWinds)
{
    SynopWorkRecord work;
    int16_t winds = 0;
    for (const char* group : {"1x012", "2x034", "312030", "31230", "41215", "61300"})
        EXPECT_EQ(synop::DecodeSection5Group(group, work, winds), 0) << group;
    EXPECT_EQ(work.WindAt10mt, 12);
    EXPECT_EQ(work.WindAt20mt, 34);
    EXPECT_EQ(work.CountinuousWindGroup[0], "312030");
    EXPECT_EQ(work.MaxWindSpeedTime, "1230");
    EXPECT_EQ(work.MaxWindDir, 12);
    EXPECT_EQ(work.MaxWindSpeed, 15);
    EXPECT_EQ(work.ContinueWindTime, "1300");
    // A "/" among the figures is a missing value, not a wrong item.
    EXPECT_EQ(synop::DecodeSection5Group("1x0/2", work, winds), 0);
    EXPECT_EQ(work.WindAt10mt, 12);
    SynopWorkRecord half;
    EXPECT_EQ(synop::DecodeSection5Group("4/215", half, winds), 0);
    EXPECT_EQ(half.MaxWindDir, kMissingByte);
    EXPECT_EQ(half.MaxWindSpeed, 15);
    for (const char* group : {"270052", "280060", "290071", "300080", "310090"})
        EXPECT_EQ(synop::DecodeSection5Group(group, work, winds), 0) << group;
    EXPECT_EQ(winds, 6);
    // A seventh continuous-wind group finds no room.
    EXPECT_EQ(synop::DecodeSection5Group("320100", work, winds), 1);
    EXPECT_EQ(work.CountinuousWindGroup[5], "310090");

    // dddfff keeps a part only when its figures are digits: a letter fails the part, which
    // is then kept as not sent; a "/" is a figure not sent.
    struct Case {
        const char* group;
        int failures;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"270052", 0, "270052"}, {"27A052", 1, "///052"}, {"2700A2", 1, "270///"},
        {"A7005A", 2, "//////"}, {"27/052", 0, "27/052"}, {"//////", 0, "//////"},
        {"270-52", 1, "270///"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        SynopWorkRecord one;
        int16_t count = 0;
        EXPECT_EQ(synop::DecodeSection5Group(c.group, one, count), c.failures);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(one.CountinuousWindGroup[0], c.kept);
    }
}

// The indicator figures of a section rise; a kind sent again directly after itself is a
// repeat, anywhere else it falls below the last one read, as a lower figure does.
TEST(SynopGroups, OrderOfTheGroupsOfASection)
{
    using synop::Order;
    struct Case {
        char indicator;
        int8_t last;
        bool justRead;
        unsigned repeats;
        Order order;
        int8_t lastAfter;
    };
    const std::vector<Case> cases = {
        {'0', -1, false, 0, Order::Next, 0},
        {'2', 1, true, 0, Order::Next, 2},
        {'9', 1, false, 0, Order::Next, 9},
        {'1', 1, true, 0, Order::Repeat, 1},
        {'1', 1, false, 0, Order::Below, 1},
        {'1', 2, true, 0, Order::Below, 2},
        {'0', 8, true, 0, Order::Below, 8},
        // Section 3's 5j1j2j3j4, 8NsChshs and 9SpSpspsp come again anywhere after themselves.
        {'8', 8, false, synop::kSection3Repeats, Order::Next, 8},
        {'9', 9, true, synop::kSection3Repeats, Order::Next, 9},
        {'2', 2, true, synop::kSection3Repeats, Order::Repeat, 2},
        {'5', 8, false, synop::kSection3Repeats, Order::Below, 8},
        // A garbled indicator is not judged.
        {'A', 5, true, 0, Order::Next, 5},
        {'/', 5, false, 0, Order::Next, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.indicator) + " after " + std::to_string(c.last));
        int8_t last = c.last;
        EXPECT_EQ(synop::JudgeOrder(c.indicator, last, c.justRead, c.repeats), c.order);
        EXPECT_EQ(last, c.lastAfter);
        EXPECT_EQ(synop::Rises(c.indicator, c.last, c.repeats),
                  c.order == Order::Next && c.indicator >= '0' && c.indicator <= '9');
    }
}

// Groups of five figures take a shorter way through section 1: every one of them, after a
// fresh start or after an ff of 99, reads as the character-by-character reading does.
TEST(SynopGroups, SectionOneFiguresReadAsAnyGroup)
{
    for (const uint8_t windSpeed : {kMissingByte, uint8_t{99}, uint8_t{12}}) {
        for (int number = 0; number <= 99999; ++number) {
            char text[6];
            std::snprintf(text, sizeof text, "%05d", number);
            SynopWorkRecord shortWay;
            SynopWorkRecord anyGroup;
            shortWay.WindSpeed = windSpeed;
            anyGroup.WindSpeed = windSpeed;
            const int failures = synop::DecodeSection1Group(text, shortWay);
            const int expectedFailures = synop::ReadSection1Group(text, anyGroup);
            if (failures != expectedFailures || !(shortWay == anyGroup)) {
                ADD_FAILURE() << text << " after ff " << int{windSpeed};
                return;
            }
        }
    }
}

// The same for section 3, from the states the groups before can leave: a fresh section, four
// layers read, a maximum and a gust already given, a gust of 99 or a 55 group just read.
TEST(SynopGroups, SectionThreeFiguresReadAsAnyGroup)
{
    struct Start {
        const char* name;
        int16_t layers;
        int8_t radiation;
        bool gustFollows;
        float maximum;
        uint8_t gust;
        bool radiationUnread = false;
        int8_t last = -1;
    };
    const std::vector<Start> starts = {
        {"fresh", 0, synop::Section3State::kNoRadiation, false, kNone, kMissingByte},
        {"layers", 4, synop::Section3State::kNoRadiation, false, 12.5f, 40},
        {"gust of 99", 1, synop::Section3State::kNoRadiation, true, kNone, 99},
        {"after 55", 0, -1, false, kNone, kMissingByte},
        {"after a garbled 55", 0, -1, false, kNone, kMissingByte, true},
        {"after group 6", 0, synop::Section3State::kNoRadiation, false, kNone, kMissingByte,
         false, 6},
    };
    for (const Start& start : starts) {
        for (int number = 0; number <= 99999; ++number) {
            char text[6];
            std::snprintf(text, sizeof text, "%05d", number);
            SynopWorkRecord shortWay;
            shortWay.MaxTemperature = start.maximum;
            shortWay.SupplInfo = start.gust;
            shortWay.PrecipInd = 1;
            SynopWorkRecord anyGroup = shortWay;
            synop::Section3State shortState;
            shortState.layerCount = start.layers;
            shortState.radiation = start.radiation;
            shortState.gustFollows = start.gustFollows;
            shortState.radiationUnread = start.radiationUnread;
            shortState.last = start.last;
            synop::Section3State anyState = shortState;
            const int failures = synop::DecodeSection3Group(text, shortWay, shortState);
            const int expectedFailures = synop::ReadSection3Group(text, anyGroup, anyState);
            if (failures != expectedFailures || !(shortWay == anyGroup)
                || shortState.layerCount != anyState.layerCount
                || shortState.radiation != anyState.radiation
                || shortState.gustFollows != anyState.gustFollows
                || shortState.radiationUnread != anyState.radiationUnread
                || shortState.last != anyState.last || shortState.unread != anyState.unread) {
                ADD_FAILURE() << text << " from " << start.name;
                return;
            }
        }
    }
}

// A reset puts back every field a report can fill, keeping only the message text, the issue
// time and iw for the next report.
TEST(SynopWorkRecord, ResetLeavesOnlyTheKeptFields)
{
    SynopWorkRecord work;
    // Every number and code figure set to something that is not its marker.
    auto* values = reinterpret_cast<unsigned char*>(static_cast<SynopWorkValues*>(&work));
    std::fill_n(values, sizeof(SynopWorkValues), 0x11);
    work.MessageText = "AAXX 17121 16242 41569 72003=";
    work.IssueTime = "171200";
    work.WindIndicator = 4;
    work.Station.WMOIndex = 16242;
    work.Station.Station = "ROMA/URBE";
    work.Station.Country = "Italy with a name longer than short storage";
    work.Station.LatPosition.SetNumber(419.0);
    work.Station.Quadrant.SetText("1");
    work.Station.StationKind = 1;
    work.Station.AddedInfo = "RRA";
    for (std::string* text : {&work.TimeOfObservation, &work.RegionalData1, &work.RegionalData2,
                              &work.OtherInfo, &work.MaxWindSpeedTime, &work.ContinueWindTime})
        *text = "1234";
    for (std::string& group : work.CountinuousWindGroup)
        group = "270052";

    ResetSynopWorkRecord(work);

    SynopWorkRecord fresh;
    fresh.MessageText = "AAXX 17121 16242 41569 72003=";
    fresh.IssueTime = "171200";
    fresh.WindIndicator = 4;
    EXPECT_TRUE(work == fresh);
    EXPECT_TRUE(work.Station == StationRecord());
    EXPECT_EQ(work.TimeOfObservation, synop::kMissingText);
    EXPECT_FALSE(synop::Present(work.OtherInfo));
    EXPECT_EQ(work.Temperature, kNone);
}

}  // namespace
