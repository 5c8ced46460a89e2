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
