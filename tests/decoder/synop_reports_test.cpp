// Whole reports, real ones of Cuba and Romania and ones written from the code forms, decoded
// to their rows: one table of cases per section. Each case names the row members it checks,
// read from the row as nimbrix-dump prints it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ReportDate.h"
#include "decoder/ResultRows.h"
#include "decoder/records/SynopRecord.h"
#include "support/ReasonCounts.h"
#include "support/SynopHarness.h"

namespace {

std::string Land(const std::string& report, char iw = '1')
{
    return "SMRO01 YRBK 171200 AAXX 1712" + std::string(1, iw) + " " + report + "=";
}

std::string Sea(const std::string& report)
{
    return "SNXX01 EGRR 141200 BBXX " + report + "=";
}

// The value of a top-level member of the row's JSON: a text without its quotes, a number, or
// an array as written. "HasPrecipitAmount1" answers the presence test of the result rows.
std::string Member(const SynopRecord& row, const std::string& key)
{
    if (key == "HasPrecipitAmount1")
        return results::HasPrecipitAmount1(row) ? "yes" : "no";
    std::string json;
    AppendJson(json, row);
    // Members of the station object come before "Flags"; the row's own come after it.
    const size_t own = json.find("\"Flags\":");
    const std::string needle = "\"" + key + "\":";
    size_t at = key == "Flags" ? own : json.find("," + needle, own);
    if (at == std::string::npos)
        return "<no member " + key + ">";
    at = json.find(needle, at) + needle.size();
    if (json[at] == '[')
        return json.substr(at, json.find(']', at) + 1 - at);
    if (json[at] != '"')
        return json.substr(at, json.find_first_of(",}", at) - at);
    std::string text;
    for (size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] == '\\')
            ++i;
        text += json[i];
    }
    return text;
}

struct ReportCase {
    std::string message;
    // Members and their expected values; a report that is not stored checks none.
    std::vector<std::pair<std::string, std::string>> members;
    // A wrong item of a stored report, or the reason the report is not stored; nothing for a
    // clean report, which logs nothing.
    std::variant<std::monostate, WrongItemReason, RejectReason> outcome = {};
};

void ExpectReports(const std::vector<ReportCase>& cases)
{
    SynopHarness h(true);
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.message);
        h.ClearLog();
        const bool stored = !std::holds_alternative<RejectReason>(c.outcome);
        EXPECT_EQ(!h.DecodeLine(c.message), stored);
        const DecodeStats& stats = h.Decoder().Stats();
        if (const auto* reason = std::get_if<RejectReason>(&c.outcome)) {
            EXPECT_EQ(RejectReasons(stats), (RejectCounts{{*reason, 1}}));
        } else if (const auto* item = std::get_if<WrongItemReason>(&c.outcome)) {
            EXPECT_EQ(WrongItemReasons(stats), (WrongItemCounts{{*item, 1}}));
        } else {
            for (const std::string& line : h.Log())
                ADD_FAILURE() << "logged: " << line;
        }
        if (!stored)
            continue;
        ASSERT_GT(h.Count(), 0);
        ASSERT_EQ(h.LastRow().MessageText, c.message);
        for (const auto& [key, expected] : c.members)
            EXPECT_EQ(Member(h.LastRow(), key), expected) << key;
    }
}

TEST(SynopReports, SectionsZeroAndOne)
{
    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(1);
    ExpectReports({
        // The index sent twice: without the repeat dropped, section 1 is read one group late
        // (wind 40 m/s from 11540, cloud cover 1/8).
        {"SMCU40 MUHV 310000 AAXX 31001 78370 78370 11540 70000 10272 20246 30100 40124 51017 "
         "60001 70522 82270 333 02300 10290 20226 31/// 59002 70036 82820 87460 555 11301=",
         {{"LowestCloudCode", "5"},
          {"LowestCloud", texts.LowestCloud(5)},
          {"VisibilityCode", "40"},
          {"Visibility", "04.0 km"},
          {"CloudCoverCode", "7"},
          {"WindDirection", "Calm"},
          {"WindSpeed", "00.0 mps (Anem.)"},
          {"Temperature", "27.2 °C"},
          {"PastPrecipitAmount", "3.6 mm"}},
         WrongItemReason::RepeatedIndex},
        // iR above 4, ix 0 or above 7: not an iRixhVV, the report is not stored.
        {Land("15108 91598 72512 10081"), {}, RejectReason::ImpossibleIrIxhVV},
        {Land("15108 40598 72512 10081"), {}, RejectReason::ImpossibleIrIxhVV},
        {Land("15108 48598 72512 10081"), {}, RejectReason::ImpossibleIrIxhVV},
        // A missing iR or ix is no fault.
        {Land("15108 //598 72512 10081"), {{"VisibilityCode", "98"}}},
        // ff 99 stands for 99 units or more; 00fff holds the speed.
        {Land("15108 41598 73699 00105 10081"), {{"WindSpeed", "105.0 mps (Anem.)"}}},
        {Land("15108 41598 73699 00120 10081", '4'), {{"WindSpeed", "120.0 KTS (Anem.)"}}},
        {Land("15108 41598 73699 10081", '4'), {{"WindSpeed", "99.0 KTS (Anem.)"}}},
        {Land("15108 41598 73650 00105 10081"), {{"WindSpeed", "50.0 mps (Anem.)"}}},
        // Calm is dd 00 with ff 00 only.
        {Land("15108 41598 70005 10081"), {{"WindDirection", "000 deg"}}},
        // 925 hPa heights run from about 300 to 1200 gpm.
        {Land("15108 41598 72512 10081 42050"),
         {{"GeopotHeight", "01050 m"}, {"GeopotPressure", "0925.0 hpa"}}},
        {Land("15108 41598 72512 10081 42780"), {{"GeopotHeight", "00780 m"}}},
        // ix 7: present and past weather of an automatic station (4680, 4531).
        {Land("15108 47598 72512 10081 76163"),
         {{"StationTypeCode", "7"},
          {"PresentWeatherCode", "61"},
          {"PresentWeather", "Rain, not freezing, slight"},
          {"PastWeather1", "Rain"},
          {"PastWeather2", "Fog"},
          {"WeatherSymb", "A"}}},
        // wawa 12, distant lightning, is no shallow fog (ww 12); wawa 00 keeps the sky cover.
        {Land("15108 47598 72512 10081 71200"),
         {{"PresentWeather", "Distant lightning"},
          {"PastWeather1", "No significant weather observed"},
          {"WeatherSymb", "H"}}},
        {Land("15108 47598 72512 10081 70000"), {{"WeatherSymb", "S"}}},
        {Land("15108 41598 72512 10081 76163"),
         {{"PresentWeather", texts.PresentWeather(61)}, {"PastWeather1", texts.PastWeather(6)}}},
        // RRR 000 has no text, but the row tells it from a report without the group.
        {Land("15108 11598 72512 10081 60001"),
         {{"PrecipitAmount1", ""}, {"PrecipitAmount1Code", "0"}, {"HasPrecipitAmount1", "yes"}}},
        {Land("15108 31598 72512 10081"),
         {{"PrecipitAmount1Code", "0"}, {"HasPrecipitAmount1", "no"}}},
        {Land("15108 11598 72512 10081 60101"),
         {{"PrecipitAmount1", "010 mm"}, {"HasPrecipitAmount1", "yes"}}},
        // The bulletin's time is the issue time; a ship's own YYGG is its time of observation,
        // whose hour and minute a 9GGgg gives; a YYGG that is no time gives none.
        {Sea("DBBH 13234 99453 70123 41598 72512 10081"),
         {{"IssueTime", "14/12:00Z"}, {"TimeOfObservation", "13/23:00Z"}}},
        {Sea("DBBH 13234 99453 70123 41598 72512 10081 92350"),
         {{"IssueTime", "14/12:00Z"}, {"TimeOfObservation", "13/23:50Z"}}},
        {Sea("DBBH 05064 99453 70123 41598 72512 10081"), {{"TimeOfObservation", "05/06:00Z"}}},
        {Sea("DBBH 13//4 99453 70123 41598 72512 10081"), {{"IssueTime", "14/12:00Z"}, {"TimeOfObservation", ""}}},
        {Sea("DBBH 32214 99453 70123 41598 72512 10081"), {{"IssueTime", "14/12:00Z"}, {"TimeOfObservation", ""}},
         WrongItemReason::WrongShipTime},
        {"BBXX DBBH 13064 99453 70123 41598 72512 10081=", {{"IssueTime", ""}, {"TimeOfObservation", "13/06:00Z"}}},
        // GG is the whole hour nearest the observation: a 9GGgg more than twelve hours later
        // than it is of the day before, one more than twelve hours earlier of the day after.
        {"SNXX01 EGRR 140000 BBXX DBBH 14004 99453 70123 41598 72512 10081 92340=",
         {{"IssueTime", "14/00:00Z"}, {"TimeOfObservation", "13/23:40Z"}}},
        {Sea("DBBH 14124 99453 70123 41598 72512 10081 91210"), {{"TimeOfObservation", "14/12:10Z"}}},
        {Sea("DBBH 14064 99453 70123 41598 72512 10081 90530"), {{"TimeOfObservation", "14/05:30Z"}}},
        {Sea("DBBH 13234 99453 70123 41598 72512 10081 90010"), {{"TimeOfObservation", "14/00:10Z"}}},
        // An hour or a minute out of range is logged, and the time of the YYGG stays.
        {Sea("DBBH 14114 99453 70123 41598 72512 10081 91160"), {{"TimeOfObservation", "14/11:00Z"}},
         WrongItemReason::WrongObservationTime},
        {Sea("DBBH 14124 99453 70123 41598 72512 10081 92430"), {{"TimeOfObservation", "14/12:00Z"}},
         WrongItemReason::WrongObservationTime},
        {Land("15108 41598 72512 10081 91160"), {{"TimeOfObservation", ""}}, WrongItemReason::WrongObservationTime},
        // A figure lost: no time, whatever the figures left.
        {Land("15108 41598 72512 10081 9063"), {{"TimeOfObservation", ""}},
         WrongItemReason::WrongGroupLength},
    });
}

// A ship's day is placed in the latest month, up to the clock's date, that has it: the day
// after 30 January is the 31st, not the 1st of a month that February's end would make.
TEST(SynopReports, ShipDayAcrossAMonthEndFollowsTheClock)
{
    using namespace std::chrono;
    struct ClockCase {
        year_month_day today;
        ReportCase report;
    };
    const std::vector<ClockCase> cases = {
        {2026y / March / 10d,
         {"SMVD01 KWBC 301200 BBXX WLGQ 30234 99453 71234 41598 82712 10203 20105 40132 52015 "
          "90010=",
          {{"IssueTime", "30/12:00Z"}, {"TimeOfObservation", "31/00:10Z"}}}},
        {2026y / March / 10d,
         {Sea("DBBH 30004 99453 70123 41598 72512 10081 92340"),
          {{"TimeOfObservation", "29/23:40Z"}}}},
        {2026y / March / 10d,
         {Sea("DBBH 31234 99453 70123 41598 72512 10081 90010"),
          {{"TimeOfObservation", "01/00:10Z"}}}},
        {2026y / March / 5d,
         {Sea("DBBH 29234 99453 70123 41598 72512 10081 90010"),
          {{"TimeOfObservation", "30/00:10Z"}}}},
        {2028y / March / 5d,
         {Sea("DBBH 29234 99453 70123 41598 72512 10081 90010"),
          {{"TimeOfObservation", "01/00:10Z"}}}},
        {2026y / May / 1d,
         {Sea("DBBH 31234 99453 70123 41598 72512 10081 90010"),
          {{"TimeOfObservation", "01/00:10Z"}}}},
        {2026y / January / 5d,
         {Sea("DBBH 30234 99453 70123 41598 72512 10081 90010"),
          {{"TimeOfObservation", "31/00:10Z"}}}},
        {2026y / January / 5d,
         {Sea("DBBH 01004 99453 70123 41598 72512 10081 92340"),
          {{"TimeOfObservation", "31/23:40Z"}}}},
    };
    struct ClockReset {
        ~ClockReset() { reportdate::SetToday(std::nullopt); }
    } reset;
    TextUtility::Instance().SetLanguage(1);
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.today.year())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.month())) + "-" +
                     std::to_string(static_cast<unsigned>(c.today.day())));
        reportdate::SetToday(c.today);
        ExpectReports({c.report});
    }
}

TEST(SynopReports, SectionThree)
{
    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(1);
    const std::string trace = "Trace";
    ASSERT_EQ(texts.PrecipitAmount(990).substr(0, trace.size()), trace);
    ExpectReports({
        // 24-hour precipitation in tenths; 91118 is the gust, 91536 a direction, 92013 the
        // state of the sea.
        {"SMCU20 MUHV 310000 AAXX 31001 78310 01470 70303 10250 20214 30094 40104 56004 60111 "
         "70398 8597/ 333 10320 20240 31/// 54416 56999 57982 59015 60117 70114 82818 87359 "
         "849// 90425 91118 91536 92013=",
         {{"PastPrecipitAmount", "11.4 mm"},
          {"PrecipitAmount2", texts.PrecipitAmount(11)},
          {"SupplInfo", "18.0 mps"},
          {"MaxTemperature", "32.0 °C"},
          {"MinTemperature", "24.0 °C"},
          {"OtherInfo", "9015"}}},
        // 911// has no speed; 92727, 92913 and 96047 carry none.
        {"SMRO01 YRBK 171200 AAXX 17121 15108 01/92 92514 11028 21028 37901 48315 50001 69941 "
         "77174 333 48014 55300 0//// 20270 3//// 69947 91020 911// 92727 92913 96047=",
         {{"SupplInfo", "20.0 mps"},
          {"SnowDepth", "14 cm"},
          {"SnowStateCode", "8"},
          {"MinTemperature", ""}}},
        // A missing radiation group keeps the run: 20758 is radiation, not 75.8 °C.
        {"SMRO01 YRBK 171200 AAXX 17121 15360 02997 61910 10098 20077 30030 40046 57009 60001 "
         "86070 222// 06070 20503 333 55303 ///// 20758 3//// 60007 91011 91112 92447=",
         {{"MinTemperature", ""},
          {"SupplInfo", "12.0 mps"},
          {"PrecipitDuration2", texts.PrecipitDuration(7)},
          {"OtherInfo", "5303"}}},
        {Land("15108 41598 72512 10081 333 70001"), {{"PastPrecipitAmount", "0.1 mm"}}},
        {Land("15108 41598 72512 10081 333 70000"), {{"PastPrecipitAmount", "0.0 mm"}}},
        {Land("15108 41598 72512 10081 333 79999"), {{"PastPrecipitAmount", trace}}},
        {Land("15108 41598 72512 10081 333 7////"), {{"PastPrecipitAmount", ""}}},
        // The higher of 910ff and 911ff; ff 99 is followed by 00fff.
        {Land("15108 41598 72512 10081 333 91025 91118"), {{"SupplInfo", "25.0 mps"}}},
        {Land("15108 41598 72512 10081 333 91099 00120 91180", '4'), {{"SupplInfo", "120.0 KTS"}}},
        {Land("15108 41598 72512 10081 333 91199 00///", '4'), {{"SupplInfo", "99.0 KTS"}}},
        {Land("15108 41598 72512 10081 333 91512 92013 96047"), {{"SupplInfo", ""}}},
        // Five-figure groups that begin with 444 or 555 are data: the section goes on.
        {Land("15108 41598 72512 10081 333 10105 44420 70125"),
         {{"SnowDepth", "420 cm"}, {"PastPrecipitAmount", "12.5 mm"}}},
        {Land("15108 41598 72512 10081 333 55507 41234 70036 91015"),
         {{"OtherInfo", "5507"},
          {"SnowDepth", ""},
          {"PastPrecipitAmount", "3.6 mm"},
          {"SupplInfo", "15.0 mps"}}},
        {Land("15108 41598 72512 10081 333 10105 555 70125"),
         {{"MaxTemperature", "10.5 °C"}, {"PastPrecipitAmount", ""}}},
        // Snow depths that are not depths.
        {Land("15108 41598 72512 10081 333 41997"), {{"SnowDepth", "Less than 0.5 cm"}}},
        {Land("15108 41598 72512 10081 333 41998"), {{"SnowDepth", "Snow cover not continuous"}}},
        {Land("15108 41598 72512 10081 333 41999"),
         {{"SnowDepth", "Measurement impossible or inaccurate"}}},
        {Land("15108 41598 72512 10081 333 41996"), {{"SnowDepth", "996 cm"}}},
    });
}

TEST(SynopReports, ShipSectionsTwoAndFive)
{
    const std::string ship = "DBBH 14124 99453 70123 41598 72512 10081 ";
    ExpectReports({
        // 33330: swells from 330 and 300 degrees, not the start of section 3.
        {Sea(ship + "22200 04123 20805 33330 41010 333 91015 555 11012"),
         {{"WaveDirPredom", "330 deg"},
          {"WaveDirSecond", "300 deg"},
          {"WavePeriodPredom", "10 sec"},
          {"SnowDepth", ""},
          {"SupplInfo", "15.0 KTS"},
          {"WindAt10mt", "01.2 KTS"}}},
        // 44420 and 55508 are swell groups of section 2 (periods 44 and 55 s written as sent).
        {Sea(ship + "22200 44420 55508 333 70125"),
         {{"WavePeriodPredom", "44 sec"},
          {"WaveHeightSecond", "4 m"},
          {"PastPrecipitAmount", "12.5 mm"}}},
        {Sea(ship + "22200 04123 555 11012 301230"),
         {{"SeaTemperature", "12.3 °C"}, {"WindAt10mt", "01.2 KTS"}}},
    });
}

// A report whose log names items, each with its reason, in this order.
struct LoggedCase {
    std::string message;
    std::vector<std::pair<std::string, std::string>> members = {};
    std::vector<std::pair<std::string, WrongItemReason>> lines = {};
    // The station the row is stored under; or the reason the report is not stored.
    std::variant<std::string, RejectReason> station = std::string();
};

void ExpectLogged(const std::vector<LoggedCase>& cases)
{
    SynopHarness h(true);
    for (const LoggedCase& c : cases) {
        SCOPED_TRACE(c.message);
        h.ClearLog();
        const auto* reason = std::get_if<RejectReason>(&c.station);
        EXPECT_EQ(h.DecodeLine(c.message), reason != nullptr);
        std::vector<std::string> lines;
        WrongItemCounts counts;
        for (const auto& [item, why] : c.lines) {
            lines.push_back("Wrong item found. - Line: 1 - Item: " + item);
            ++counts[why];
        }
        // A typed message that is not stored ends with its own line.
        if (reason != nullptr)
            lines.push_back("Wrong Message.");
        EXPECT_EQ(h.Log(), lines);
        EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()), counts);
        if (reason != nullptr) {
            EXPECT_EQ(RejectReasons(h.Decoder().Stats()), (RejectCounts{{*reason, 1}}));
            continue;
        }
        ASSERT_GT(h.Count(), 0);
        const SynopRecord& row = h.LastRow();
        ASSERT_EQ(row.MessageText, c.message);
        if (const std::string& station = std::get<std::string>(c.station); !station.empty()) {
            EXPECT_EQ(row.Station.Station, station);
        }
        for (const auto& [key, expected] : c.members)
            EXPECT_EQ(Member(row, key), expected) << key;
    }
}

constexpr WrongItemReason kRepeated = WrongItemReason::RepeatedGroup;
constexpr WrongItemReason kOutOfPlace = WrongItemReason::GroupOutOfPlace;
constexpr WrongItemReason kLength = WrongItemReason::WrongGroupLength;
constexpr WrongItemReason kSplit = WrongItemReason::SplitGroup;
constexpr WrongItemReason kJoined = WrongItemReason::JoinedGroups;

// iRixhVV and Nddff are read in their places whatever their figures: 2 or 3 oktas with a wind
// from 220 or 330 degrees, and iR, ix and h alike, begin as a section indicator does.
TEST(SynopReports, FixedPlacesHoldNoIndicator)
{
    const std::string ship = "DBBH 14124 99453 70123 ";
    std::vector<LoggedCase> cases = {
        {Land("15015 11598 22215 10203 20105 30123 40132 52015"),
         {{"CloudCoverCode", "2"},
          {"WindDirection", "220 deg"},
          {"WindSpeed", "15.0 mps (Anem.)"},
          {"Temperature", "20.3 °C"},
          {"DewPoint", "10.5 °C"},
          {"StatPressure", "1012.3 hpa"},
          {"SeaLevPressure", "1013.2 hpa"},
          {"PressTendencyVal", "+1.5 hpa"},
          {"MaxTemperature", ""},
          {"MinTemperature", ""},
          {"SnowDepth", ""},
          {"ShipDirection", ""},
          {"WavePeriod", ""}},
         {},
         "Ocna Sugatag"},
        {Land("15015 11598 33315 10203 20105 30123 40132 52015"),
         {{"CloudCoverCode", "3"},
          {"WindDirection", "330 deg"},
          {"Temperature", "20.3 °C"},
          {"MaxTemperature", ""},
          {"SnowDepth", ""},
          {"PressTendencyVal", "+1.5 hpa"}}},
        {Land("15015 22260 72512 10081"),
         {{"StationTypeCode", "2"}, {"LowestCloudCode", "2"},
          {"VisibilityCode", "60"}, {"WindDirection", "250 deg"}, {"Temperature", "08.1 °C"}}},
        {Land("15015 33337 72512 10081"),
         {{"StationTypeCode", "3"}, {"VisibilityCode", "37"}, {"Temperature", "08.1 °C"}}},
        {Land("15015 44470 72512 10081 333 10105"),
         {{"StationTypeCode", "4"}, {"VisibilityCode", "70"}, {"MaxTemperature", "10.5 °C"}}},
        // A ship's Nddff, then its section 2.
        {Sea(ship + "41598 22215 10081 22200 00123"),
         {{"CloudCoverCode", "2"}, {"WindDirection", "220 deg"}, {"WindSpeed", "15.0 KTS (Anem.)"},
          {"Temperature", "08.1 °C"}, {"SeaTemperature", "12.3 °C"}}},
        {Sea(ship + "41598 22235 10081"),
         {{"WindSpeed", "35.0 KTS (Anem.)"}, {"Temperature", "08.1 °C"}, {"ShipDirection", ""}}},
        // In the group loop the same group ends section 1.
        {Sea(ship + "41598 72512 10081 22215 00123"),
         {{"ShipDirectionCode", "1"}, {"ShipAvSpeedCode", "5"}, {"SeaTemperature", "12.3 °C"}}},
    };
    // Every cloud cover with both winds.
    for (const char n : std::string("0123456789/")) {
        for (const char* direction : {"22", "33"}) {
            const std::string wind = std::string(1, n) + direction + "15";
            cases.push_back({Land("15015 11598 " + wind + " 10203 20105 40132"),
                             {{"CloudCoverCode", n == '/' ? "0" : std::string(1, n)},
                              {"WindDirection", std::string(direction) + "0 deg"},
                              {"Temperature", "20.3 °C"},
                              {"SeaLevPressure", "1013.2 hpa"}}});
        }
    }
    TextUtility::Instance().SetLanguage(1);
    ExpectLogged(cases);
}

// A group sent again directly after itself follows the rule of its kind and costs no group
// after it: the later one counts in section 1, 2 and for 2snTnTnTn, the first for
// 1snTxTxTx and for 00fff; one line names the group whose value is not kept. A group whose
// indicator falls below the last one read is out of place: it stood alone when the group
// after it rises again, else the order starts again and the section is not read on.
TEST(SynopReports, GroupsSentTwiceOrSwapped)
{
    const std::string ship = "DBBH 14124 99453 70123 41598 72512 10081 ";
    TextUtility::Instance().SetLanguage(1);
    ExpectLogged({
        {Land("15108 41598 82712 10012 10034 21045 30012 40211 52010 71022 8453/"),
         {{"Temperature", "03.4 °C"},
          {"DewPoint", "-04.5 °C"},
          {"StatPressure", "1001.2 hpa"},
          {"SeaLevPressure", "1021.1 hpa"},
          {"PressTendencyVal", "+1.0 hpa"},
          {"PresentWeatherCode", "10"},
          {"CloudAmountCode", "4"},
          {"MiddleCloudTypeCode", "3"}},
         {{"10012", kRepeated}}},
        // The same values twice, or a repeat without a value: nothing is lost.
        {Land("15108 41598 82712 10081 10081 21012"),
         {{"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"}}},
        {Land("15108 41598 82712 10081 1//// 21012"),
         {{"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"}}},
        {Land("15108 41598 82712 1012/ 10120 21012"), {{"Temperature", "12.0 °C"}}},
        // Dew point and humidity share their indicator: both are kept.
        {Land("15108 41598 82712 10081 21012 29085 30123"),
         {{"DewPoint", "-01.2 °C"}, {"StatPressure", "1012.3 hpa"}}},
        {Land("15108 41598 82712 10081 52010 5/015 60011"),
         {{"PressTendencyVal", "+1.5 hpa"}, {"PrecipitAmount1Code", "1"}},
         {{"52010", kRepeated}}},
        {Land("15108 41598 82712 10081 90630 90645"), {{"TimeOfObservation", "06:45Z"}},
         {{"90630", kRepeated}}},
        {Land("15108 41598 827// 00105 00106 10081"),
         {{"WindSpeed", "105.0 mps (Anem.)"}, {"Temperature", "08.1 °C"}},
         {{"00106", kRepeated}}},
        // Section 3: the first maximum, the later minimum.
        {Land("15108 41598 82712 10081 333 10105 10234 91015"),
         {{"MaxTemperature", "10.5 °C"}, {"SupplInfo", "15.0 mps"}}, {{"10234", kRepeated}}},
        {Land("15108 41598 82712 10081 333 20012 21034 91015"),
         {{"MinTemperature", "-03.4 °C"}, {"SupplInfo", "15.0 mps"}}, {{"20012", kRepeated}}},
        {Land("15108 41598 82712 10081 333 10105 10105 21034"),
         {{"MaxTemperature", "10.5 °C"}, {"MinTemperature", "-03.4 °C"}}},
        {Land("15108 41598 82712 10081 333 1A105 10234 21034"),
         {{"MaxTemperature", "23.4 °C"}, {"MinTemperature", "-03.4 °C"}},
         {{"1A105", WrongItemReason::WrongSection3Group}}},
        {Land("15108 41598 82712 10081 333 44012 44015 70125"),
         {{"SnowDepth", "15 cm"}, {"PastPrecipitAmount", "12.5 mm"}}, {{"44012", kRepeated}}},
        // Section 2, and its ice group.
        {Sea(ship + "22200 00123 00145 20805"),
         {{"SeaTemperature", "14.5 °C"}, {"WavePeriod", "8 sec"}}, {{"00123", kRepeated}}},
        {Sea(ship + "22200 00123 ICE 12345 12345"), {{"SeaIceConcentrationCode", "1"}}},
        {Sea(ship + "22200 00123 ICE 12345 ICE 22345"), {{"SeaIceConcentrationCode", "2"}},
         {{"12345", kRepeated}}},
        // iRixhVV or Nddff sent again: the groups after keep their order only without it.
        {Land("15108 41598 41598 82712 10081 21012"),
         {{"VisibilityCode", "98"}, {"CloudCoverCode", "8"}, {"WindDirection", "270 deg"},
          {"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"}, {"CloudAmountCode", "0"}}},
        {Land("15108 41598 82712 82712 10081 21012"),
         {{"CloudCoverCode", "8"}, {"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"},
          {"CloudAmountCode", "0"}}},
        // The same figures in both places of a sound report are read in both.
        {Land("15108 12510 12510 10081 21012"),
         {{"VisibilityCode", "10"}, {"WindDirection", "250 deg"}, {"Temperature", "08.1 °C"}}},
        {Land("15108 41598 82712 82712 83571"),
         {{"CloudCoverCode", "8"}, {"CloudAmountCode", "3"}, {"LowCloudTypeCode", "5"}},
         {{"82712", kRepeated}}},
        {Sea("DBBH 14124 99453 70123 41598 41598 72512 10081 20012"),
         {{"WindDirection", "250 deg"}, {"Temperature", "08.1 °C"}, {"DewPoint", "01.2 °C"}}},
        // Two neighbours swapped cost the one out of place.
        {Land("15108 41598 82712 10081 30123 21012 40150 52010"),
         {{"DewPoint", ""},
          {"StatPressure", "1012.3 hpa"},
          {"SeaLevPressure", "1015.0 hpa"},
          {"PressTendencyVal", "+1.0 hpa"}},
         {{"21012", kOutOfPlace}}},
        {Land("15108 41598 82712 10081 83571 70211 333 10105"),
         {{"CloudAmountCode", "3"}, {"PresentWeather", ""}, {"MaxTemperature", "10.5 °C"}},
         {{"70211", kOutOfPlace}}},
        {Land("15108 41598 82712 10081 333 20012 10105 31012 91015"),
         {{"MaxTemperature", ""},
          {"MinTemperature", "01.2 °C"},
          {"RegionalData2", "1012"},
          {"SupplInfo", "15.0 mps"}},
         {{"10105", kOutOfPlace}}},
        {Sea(ship + "22200 20805 00123 31316"),
         {{"SeaTemperature", ""}, {"WavePeriod", "8 sec"}, {"WaveDirPredom", "130 deg"}},
         {{"00123", kOutOfPlace}}},
        // Radiation groups after a 55 group rise by their own figure: one sent twice or
        // swapped stays in the run.
        {Land("15108 01598 82712 10081 333 10021 55064 00542 00542 20861 60127 91112"),
         {{"OtherInfo", "5064"}, {"PrecipitAmount2", "012 mm"}, {"SupplInfo", "12.0 mps"}}},
        {Land("15108 01598 82712 10081 333 10021 55064 20861 00542 30377 60127 91112"),
         {{"PrecipitAmount2", "012 mm"}, {"SupplInfo", "12.0 mps"}}, {{"00542", kOutOfPlace}}},
        {Land("15108 01598 82712 10081 333 55064 49010 00542 20861 60127 91112"),
         {{"SnowDepth", ""}, {"PrecipitAmount2", "012 mm"}, {"SupplInfo", "12.0 mps"}},
         {{"00542", kOutOfPlace}, {"20861", kOutOfPlace}}},
        // The order starts again below: section 3's groups whose "333" was lost.
        {Land("15108 41598 82712 10081 83571 10105 21034 91012"),
         {{"Temperature", "08.1 °C"}, {"DewPoint", ""}, {"TimeOfObservation", ""}},
         {{"10105", kOutOfPlace}, {"21034", kOutOfPlace}, {"91012", kOutOfPlace}}},
    });
}

// Section 0 and the fixed places of section 1 take one group of five characters each. Pieces
// that make one group (a blank put in) or an item of two groups (a blank lost) are read as
// such, with a line; any other item of the wrong length is a wrong item that keeps its place.
TEST(SynopReports, GroupsOfTheWrongLengthKeepTheirPlaces)
{
    const std::string land = "SMRO01 YRBK 171200 AAXX ";
    const std::string ships = "SNXX01 EGRR 141200 BBXX DBBH ";
    const std::string toaca = "Ceahlau Toaca";
    TextUtility::Instance().SetLanguage(1);
    ExpectLogged({
        {land + "1 7121 15108 41598 82712 10081=", {{"WindSpeed", "12.0 mps (Anem.)"}},
         {{"1 7121", kSplit}}, toaca},
        {land + "17 121 15108 41598 82712 10081=", {{"WindSpeed", "12.0 mps (Anem.)"}},
         {{"17 121", kSplit}}, toaca},
        {land + "1712 4 15108 41598 82712 10081=", {{"WindSpeed", "12.0 KTS (Anem.)"}},
         {{"1712 4", kSplit}}, toaca},
        {land + "1712115108 41598 82712 10081 20012=",
         {{"WindSpeed", "12.0 mps (Anem.)"}, {"DewPoint", "01.2 °C"}},
         {{"1712115108", kJoined}}, toaca},
        {land + "17121 15 108 41598 82712 10081=", {{"VisibilityCode", "98"}},
         {{"15 108", kSplit}}, toaca},
        {land + "17121 1510841598 82712 10081 20012=", {{"VisibilityCode", "98"}},
         {{"1510841598", kJoined}}, toaca},
        // No iw: the speed has no unit.
        {land + "1712 15108 41598 82712 10081=",
         {{"WindSpeed", "12"}, {"WindDirection", "270 deg"}, {"Temperature", "08.1 °C"}},
         {{"1712", kLength}}, toaca},
        {land + "171211 15108 41598 82712 10081=", {{"WindSpeed", "12"}}, {{"171211", kLength}},
         toaca},
        // No station index: the report cannot be placed.
        {land + "17121 5108 41598 82712 10081=", {}, {{"5108", kLength}},
         RejectReason::WrongStationIndex},
        {land + "17 12 15108 41598 82712 10081=", {}, {{"17", kLength}, {"12", kLength}},
         RejectReason::WrongStationIndex},
        {land + "17121 151080 41598 82712 10081=", {}, {{"151080", kLength}},
         RejectReason::WrongStationIndex},
        // A ship's YYGGiw, 99LaLaLa and QcLoLoLoLo.
        {ships + "141121 99453 70123 41598 72512 10081=",
         {{"TimeOfObservation", ""}, {"WindSpeed", "12"}, {"Temperature", "08.1 °C"}},
         {{"141121", kLength}}},
        {ships + "1121 99453 70123 41598 72512 10081=",
         {{"TimeOfObservation", ""}, {"WindSpeed", "12"}}, {{"1121", kLength}}},
        {ships + "1412 99453 70123 41598 72512 10081=",
         {{"TimeOfObservation", ""}, {"WindSpeed", "12"}}, {{"1412", kLength}}},
        {ships + "14 124 99453 70123 41598 72512 10081=",
         {{"TimeOfObservation", "14/12:00Z"}, {"WindSpeed", "12.0 KTS (Anem.)"}},
         {{"14 124", kSplit}}},
        {ships + "14124 99 453 70123 41598 72512 10081=",
         {{"WindSpeed", "12.0 KTS (Anem.)"}, {"Temperature", "08.1 °C"}}, {{"99 453", kSplit}}},
        {ships + "14124 9945370123 41598 72512 10081 20012=",
         {{"WindSpeed", "12.0 KTS (Anem.)"}, {"DewPoint", "01.2 °C"}},
         {{"9945370123", kJoined}}},
        // iRixhVV split: 20402 is its Nddff, no dew point.
        {land + "17121 15108 0 2698 20402 11039=",
         {{"VisibilityCode", "98"},
          {"CloudCoverCode", "2"},
          {"WindDirection", "040 deg"},
          {"WindSpeed", "02.0 mps (Anem.)"},
          {"Temperature", "-03.9 °C"},
          {"DewPoint", ""}},
         {{"0 2698", kSplit}}},
        {land + "17121 15108 41598 8 2712 10081=",
         {{"WindDirection", "270 deg"}, {"Temperature", "08.1 °C"}}, {{"8 2712", kSplit}}},
        {land + "17121 15108 4159882712 10081 20012=",
         {{"VisibilityCode", "98"}, {"WindSpeed", "12.0 mps (Anem.)"}, {"DewPoint", "01.2 °C"}},
         {{"4159882712", kJoined}}},
        // In the group loops.
        {land + "17121 15108 41598 82712 10081 2 1012 30123=",
         {{"DewPoint", "-01.2 °C"}, {"StatPressure", "1012.3 hpa"}}, {{"2 1012", kSplit}}},
        {land + "17121 15108 41598 82712 1008121012 30123=",
         {{"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"}}, {{"1008121012", kJoined}}},
        {land + "17121 15108 41598 82712 10081 2101 30123=",
         {{"DewPoint", ""}, {"StatPressure", "1012.3 hpa"}}, {{"2101", kLength}}},
        {land + "17121 15108 41598 82712 10081 333 4801455300 0//// 20270 3//// 69947 91020=",
         {{"MinTemperature", ""}, {"SnowDepth", "14 cm"}, {"OtherInfo", "5300"},
          {"SupplInfo", "20.0 mps"}},
         {{"4801455300", kJoined}}},
        {ships + "14124 99453 70123 41598 72512 10081 2220000123=",
         {{"ShipAvSpeedCode", "0"}, {"SeaTemperature", "12.3 °C"}}, {{"2220000123", kJoined}}},
        // Three-figure indicators and ICE are no pieces of a group, but are mended themselves.
        {land + "17121 15108 41598 82712 10081 333 10 333=", {{"MaxTemperature", ""}},
         {{"10", kLength}}},
        {land + "17121 15108 41598 82712 10081 3 33 10105 21034=",
         {{"MaxTemperature", "10.5 °C"}, {"MinTemperature", "-03.4 °C"}}, {{"3 33", kSplit}}},
        {land + "17121 15108 41598 82712 10081 83571333 10105 21034=",
         {{"CloudAmountCode", "3"}, {"MaxTemperature", "10.5 °C"}, {"MinTemperature", "-03.4 °C"}},
         {{"83571333", kJoined}}},
        {land + "17121 15108 41598 82712 10081 33310105 21034=",
         {{"Temperature", "08.1 °C"}, {"MaxTemperature", "10.5 °C"}, {"MinTemperature", "-03.4 °C"}},
         {{"33310105", kJoined}}},
        {ships + "14124 99453 70123 41598 72512 10081 22200 00123 IC E 12345=",
         {{"SeaTemperature", "12.3 °C"}, {"SeaIceConcentrationCode", "1"}}, {{"IC E", kSplit}}},
        {ships + "14124 99453 70123 41598 72512 10081 22200 00123ICE 12345=",
         {{"SeaTemperature", "12.3 °C"}, {"SeaIceConcentrationCode", "1"}},
         {{"00123ICE", kJoined}}},
    });
}

// A ship's continuous winds of section 5 keep a direction or speed only from figures.
TEST(SynopReports, ContinuousWindFigures)
{
    TextUtility::Instance().SetLanguage(1);
    ExpectLogged({
        {Sea("DBBH 14124 99453 70123 41598 72512 10081 555 27A052 2700A2 280061"),
         {{"CountinuousWindDir", "[\"\",\"270 deg\",\"280 deg\",\"\",\"\",\"\"]"},
          {"CountinuousWindSpeed", "[\"05.2 KTS\",\"\",\"06.1 KTS\",\"\",\"\",\"\"]"}},
         {{"27A052", WrongItemReason::WrongSection5Group},
          {"2700A2", WrongItemReason::WrongSection5Group}}},
    });
}

// Texts that are new to the rows, in Italian.
TEST(SynopReports, ItalianTexts)
{
    SynopHarness h(true);
    TextUtility::Instance().SetLanguage(0);
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cases = {
        {Land("15108 41598 70000 10081"), {"WindDirection", "Calma"}},
        {Land("15108 47598 72512 10081 76163"), {"PresentWeather", "Pioggia non congelantesi, debole"}},
        {Land("15108 47598 72512 10081 76163"), {"PastWeather2", "Nebbia"}},
        {Land("15108 41598 72512 10081 333 41997"), {"SnowDepth", "Meno di 0.5 cm"}},
        {Land("15108 41598 72512 10081 333 41998"), {"SnowDepth", "Copertura nevosa non continua"}},
        {Land("15108 41598 72512 10081 333 41999"), {"SnowDepth", "Misura impossibile o imprecisa"}},
    };
    for (const auto& [message, member] : cases) {
        SCOPED_TRACE(message);
        ASSERT_FALSE(h.DecodeLine(message));
        EXPECT_EQ(Member(h.LastRow(), member.first), member.second) << member.first;
    }
    TextUtility::Instance().SetLanguage(1);
}

}  // namespace
