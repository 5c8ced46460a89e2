// Reports with a letter where a figure belongs, and ships whose position or day cannot be:
// the group is a logged, counted wrong item, the values it held stay empty and every other
// member of the row is what the sound report gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/SynopRecord.h"
#include "support/ReasonCounts.h"
#include "support/SynopHarness.h"

namespace {

using Members = std::map<std::string, std::string>;

// The row as nimbrix-dump prints it, member by member, each value as written in the JSON;
// the station's own members as "Station.Name".
Members RowMembers(const SynopRecord& row)
{
    std::string json;
    AppendJson(json, row);
    Members members;
    std::string prefix;
    size_t at = 1;
    while (at < json.size()) {
        if (json[at] == ',') {
            ++at;
            continue;
        }
        if (json[at] == '}') {
            prefix.clear();
            ++at;
            continue;
        }
        const size_t keyEnd = json.find('"', at + 1);
        const std::string key = prefix + json.substr(at + 1, keyEnd - at - 1);
        at = keyEnd + 2;
        if (json[at] == '{') {
            prefix = key + ".";
            ++at;
            continue;
        }
        // A value ends at the first "," or "}" outside a text and outside brackets.
        const size_t start = at;
        bool inText = false;
        int depth = 0;
        for (; at < json.size(); ++at) {
            const char c = json[at];
            if (inText) {
                if (c == '\\')
                    ++at;
                else if (c == '"')
                    inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if ((c == ',' || c == '}') && depth == 0) {
                break;
            }
        }
        members[key] = json.substr(start, at - start);
    }
    return members;
}

bool EmptyValue(const std::string& value)
{
    if (value == "\"\"" || value == "0" || value == "null")
        return true;
    if (value.empty() || value.front() != '[')
        return false;
    for (const char c : value) {
        if (c != '[' && c != ']' && c != '"' && c != ',')
            return false;
    }
    return true;
}

// The members of a list, each with the value it must have: empty ("") unless given.
std::map<std::string, std::string> Split(const std::string& names)
{
    std::map<std::string, std::string> result;
    std::istringstream in(names);
    for (std::string name; in >> name;) {
        const size_t equals = name.find('=');
        std::string value;
        if (equals != std::string::npos) {
            value = name.substr(equals + 1);
            std::replace(value.begin(), value.end(), '_', ' ');
            name.resize(equals);
        }
        result[name] = value;
    }
    return result;
}

// One group of a report and what a letter in each of its five places costs the row: the
// members it leaves empty ("*": every member the group fills), "" for none (a figure no value
// needs), "-" for a place not garbled here (an indicator that opens a section). "Member=value"
// names a member that changes to that JSON value instead, "_" standing for a blank.
struct Group {
    const char* text;
    WrongItemReason reason;
    std::array<const char*, 5> lost;
};

constexpr WrongItemReason kIndicators = WrongItemReason::WrongIndicatorsGroup;
constexpr WrongItemReason kCloudWind = WrongItemReason::WrongCloudWindGroup;
constexpr WrongItemReason kSection1 = WrongItemReason::WrongSection1Group;
constexpr WrongItemReason kTime = WrongItemReason::WrongObservationTime;
constexpr WrongItemReason kMovement = WrongItemReason::WrongShipMovementGroup;
constexpr WrongItemReason kSection2 = WrongItemReason::WrongSection2Group;
constexpr WrongItemReason kIce = WrongItemReason::WrongIceGroup;
constexpr WrongItemReason kSection3 = WrongItemReason::WrongSection3Group;

// An indicator group: never garbled.
constexpr Group Fixed(const char* text)
{
    return {text, kSection1, {"-", "-", "-", "-", "-"}};
}

// Every value of the group in every place.
constexpr Group Whole(const char* text, WrongItemReason reason, const char* members)
{
    return {text, reason, {members, members, members, members, members}};
}

struct Report {
    const char* head;
    std::vector<Group> groups;
};

std::string Message(const Report& report, size_t garbled, size_t place)
{
    std::string text = report.head;
    for (size_t i = 0; i < report.groups.size(); ++i) {
        std::string group = report.groups[i].text;
        if (i == garbled)
            group[place] = 'A';
        text += " " + group;
    }
    return text + "=";
}

const std::vector<Report>& Reports()
{
    static const std::vector<Report> reports = {
        {"SMRO01 YRBK 171200 AAXX 17121 15108",
         {
             {"01598", kIndicators, {"PrecipInd", "StationTypeText StationTypeCode",
                                     "LowestCloud LowestCloudCode", "Visibility VisibilityCode",
                                     "Visibility VisibilityCode"}},
             {"82712", kCloudWind, {"CloudCover CloudCoverCode WeatherSymb", "WindDirection",
                                    "WindDirection", "WindSpeed", "WindSpeed"}},
             Whole("10081", kSection1, "Temperature"),
             Whole("21012", kSection1, "DewPoint"),
             Whole("30123", kSection1, "StatPressure"),
             Whole("40150", kSection1, "SeaLevPressure"),
             // Without a the amount has no sign.
             {"52010", kSection1, {"*", "PressTendency PressTendencyCode PressTendencyVal=\"1.0_hpa\"",
                                   "PressTendencyVal",
                                   "PressTendencyVal", "PressTendencyVal"}},
             // Bit 14 of the flags tells an amount of RRR 000 from none.
             {"60011", kSection1, {"*", "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitDuration1 PrecipitDuration1Code"}},
             {"70211", kSection1, {"*", "PresentWeather PresentWeatherCode",
                                   "PresentWeather PresentWeatherCode",
                                   "PastWeather1 PastWeather1Code", "PastWeather2 PastWeather2Code"}},
             {"83571", kSection1, {"*", "CloudAmount CloudAmountCode", "LowCloudType LowCloudTypeCode",
                                   "MiddleCloudType MiddleCloudTypeCode",
                                   "HighCloudType HighCloudTypeCode"}},
             Whole("91200", kTime, "TimeOfObservation"),
             Fixed("333"),
             Whole("01234", kSection3, "RegionalData1"),
             Whole("10105", kSection3, "MaxTemperature"),
             Whole("21034", kSection3, "MinTemperature"),
             Whole("31012", kSection3, "RegionalData2"),
             {"44012", kSection3, {"*", "SnowState SnowStateCode", "SnowDepth", "SnowDepth",
                                   "SnowDepth"}},
             Whole("50123", kSection3, "OtherInfo"),
             {"60107", kSection3, {"*", "PrecipitAmount2", "PrecipitAmount2", "PrecipitAmount2",
                                   "PrecipitDuration2"}},
             Whole("70125", kSection3, "PastPrecipitAmount"),
             {"81030", kSection3, {"*", "CloudCovLayer", "TypeOfCloud", "HeighOfCloud",
                                   "HeighOfCloud"}},
             Whole("91012", kSection3, "SupplInfo"),
         }},
        // The other forms of groups 2, 3 and 4 and of the section-3 temperatures; without the
        // dew point, the humidity sets bit 13 of the flags.
        {"SMRO01 YRBK 171200 AAXX 17121 15108",
         {
             Fixed("41598"),
             Fixed("82712"),
             Whole("29085", kSection1, "Humidity Flags=2706"),
             Whole("3012/", kSection1, "StatPressure"),
             Whole("48456", kSection1, "GeopotHeight GeopotPressure"),
             Fixed("333"),
             Whole("1012/", kSection3, "MaxTemperature"),
             Whole("201//", kSection3, "MinTemperature"),
         }},
        {"SNXX01 EGRR 141200 BBXX DBBH 14124 99453 70123 41598 72512 10081",
         {
             {"22273", kMovement, {"-", "-", "-", "ShipDirection ShipDirectionCode",
                                   "ShipAvSpeed ShipAvSpeedCode"}},
             Whole("01123", kSection2, "SeaTemperature SeaTemperType SeaTemperTypeCode"),
             {"20805", kSection2, {"*", "WavePeriod", "WavePeriod", "WaveHeight", "WaveHeight"}},
             {"31316", kSection2, {"*", "WaveDirPredom", "WaveDirPredom", "WaveDirSecond",
                                   "WaveDirSecond"}},
             {"41010", kSection2, {"*", "WavePeriodPredom", "WavePeriodPredom",
                                   "WaveHeightPredom", "WaveHeightPredom"}},
             {"51206", kSection2, {"*", "WavePeriodSecond", "WavePeriodSecond",
                                   "WaveHeightSecond", "WaveHeightSecond"}},
             {"61052", kSection2, {"*", "ShipIceAccretion ShipIceAccretionCode", "ThicknessOfIce",
                                   "ThicknessOfIce", "RateIceAccretion RateIceAccretionCode"}},
             Whole("81056", kSection2, "WetTemperature WetTemperType WetTemperTypeCode"),
             Fixed("ICE"),
             {"12345", kIce, {"SeaIceConcentration SeaIceConcentrationCode",
                              "SeaIceStage SeaIceStageCode", "IceOfLandOrigin IceOfLandOriginCode",
                              "SeaIceBearingEdge SeaIceBearingEdgeCode",
                              "IceSituation IceSituationCode"}},
         }},
        // 70HwaHwaHwa: its 0 is no part of the height.
        {"SNXX01 EGRR 141200 BBXX DBBH 14124 99453 70123 41598 72512 10081",
         {
             Fixed("22200"),
             {"70015", kSection2, {"WaveHeight", "", "WaveHeight", "WaveHeight", "WaveHeight"}},
         }},
    };
    return reports;
}

TEST(SynopGarbled, LetterInEachFigureCostsItsValuesOnly)
{
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h(true);
    for (const Report& report : Reports()) {
        const std::string sound = Message(report, report.groups.size(), 0);
        SCOPED_TRACE(sound);
        h.ClearLog();
        ASSERT_FALSE(h.DecodeLine(sound));
        ASSERT_TRUE(h.Log().empty()) << testing::PrintToString(h.Log());
        const Members clean = RowMembers(h.LastRow());
        for (size_t g = 0; g < report.groups.size(); ++g) {
            const Group& group = report.groups[g];
            // "*": every member of the group, empty where any place empties it.
            std::map<std::string, std::string> all;
            for (const char* lost : group.lost) {
                if (std::string(lost) == "-" || std::string(lost) == "*")
                    continue;
                for (const auto& [member, value] : Split(lost)) {
                    if (!all.contains(member) || value.empty())
                        all[member] = value;
                }
            }
            for (const auto& [member, value] : all)
                ASSERT_FALSE(EmptyValue(clean.at(member))) << member << " is empty in " << sound;
            for (size_t place = 0; place < 5; ++place) {
                const std::string lostText = group.lost[place];
                if (lostText == "-")
                    continue;
                const std::string message = Message(report, g, place);
                SCOPED_TRACE(message);
                h.ClearLog();
                ASSERT_FALSE(h.DecodeLine(message));
                std::string item = group.text;
                item[place] = 'A';
                const std::vector<std::string> log = h.Log();
                EXPECT_FALSE(log.empty());
                for (const std::string& line : log)
                    EXPECT_EQ(line, "Wrong item found. - Line: 1 - Item: " + item);
                // A letter in place of the 9 of 9GGgg leaves a group of no known kind.
                const WrongItemReason reason =
                    place == 0 && group.reason == kTime ? kSection1 : group.reason;
                EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()),
                          (WrongItemCounts{{reason, static_cast<int64_t>(log.size())}}));
                const std::map<std::string, std::string> lost = lostText == "*" ? all : Split(lostText);
                const Members garbled = RowMembers(h.LastRow());
                for (const auto& [member, value] : clean) {
                    const std::string now = garbled.at(member);
                    const auto change = lost.find(member);
                    if (change == lost.end()) {
                        EXPECT_TRUE(member == "MessageText" || now == value)
                            << member << ": " << now << " instead of " << value;
                    } else if (change->second.empty()) {
                        EXPECT_TRUE(EmptyValue(now)) << member << ": " << now;
                    } else {
                        EXPECT_EQ(now, change->second) << member;
                    }
                }
            }
        }
    }
}

// The speed in 00fff is read only after ff 99 or "//"; a letter in it is logged either way.
TEST(SynopGarbled, SpeedGroupAfterTheWind)
{
    struct Case {
        const char* report;
        const char* item;
        const char* speed;
    };
    const std::vector<Case> cases = {
        {"15108 41598 82799 00A05 10081", "00A05", "99.0 mps (Anem.)"},
        {"15108 41598 82799 0010A 10081", "0010A", "99.0 mps (Anem.)"},
        {"15108 41598 827// 00A05 10081", "00A05", ""},
        {"15108 41598 82712 001A5 10081", "001A5", "12.0 mps (Anem.)"},
    };
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        h.ClearLog();
        ASSERT_FALSE(h.DecodeLine("SMRO01 YRBK 171200 AAXX 17121 " + std::string(c.report) + "="));
        EXPECT_EQ(h.Log(), std::vector<std::string>{"Wrong item found. - Line: 1 - Item: "
                                                    + std::string(c.item)});
        EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()), (WrongItemCounts{{kSection1, 1}}));
        EXPECT_EQ(h.LastRow().WindSpeed, c.speed);
        EXPECT_EQ(h.LastRow().Temperature, "08.1 °C");
    }
}

// A ship whose LaLaLa is past 900 tenths (90 degrees) or whose LoLoLoLo is past 1800 (180
// degrees), or which has a letter among them, is kept without a position.
TEST(SynopGarbled, ShipPositionsNoMapCanPlace)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* lat;
        const char* lon;
        std::vector<const char*> wrong;
    };
    const std::vector<Case> cases = {
        {"99900", "11800", "90.00N", "180.00E", {}},
        {"99900", "51800", "90.00S", "180.00W", {}},
        {"99000", "70001", "00.00N", "000.06W", {}},
        {"99545", "70065", "54.30N", "006.30W", {}},
        {"99999", "19999", "", "", {"99999", "19999"}},
        {"99901", "11801", "", "", {"99901", "11801"}},
        {"99901", "11800", "", "", {"99901"}},
        {"99900", "31801", "", "", {"31801"}},
        {"99123", "79000", "", "", {"79000"}},
        {"99A45", "70065", "", "", {"99A45"}},
        {"99545", "7006A", "", "", {"7006A"}},
        {"995A/", "7////", "", "", {"995A/"}},
        // Missing figures are no fault.
        {"99///", "1////", "", "", {}},
        {"994//", "1012/", "", "", {}},
        {"99///", "11801", "", "", {"11801"}},
    };
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SynopHarness h;
        TextUtility::Instance().SetLanguage(language);
        for (const Case& c : cases) {
            const std::string message = "SNXX01 EGRR 141200 BBXX WLGQ 14124 " + std::string(c.latitude)
                                        + " " + c.longitude + " 41598 82712 10081 40150=";
            SCOPED_TRACE(message);
            h.ClearLog();
            ASSERT_FALSE(h.DecodeLine(message));
            const SynopRecord& row = h.LastRow();
            EXPECT_EQ(row.Station.LatPosition.Text(), c.lat);
            EXPECT_EQ(row.Station.LongPosition.Text(), c.lon);
            EXPECT_EQ(row.Temperature, "08.1 °C");
            EXPECT_EQ(row.SeaLevPressure, "1015.0 hpa");
            EXPECT_EQ(row.TimeOfObservation, "14/12:00Z");
            std::vector<std::string> expected;
            for (const char* item : c.wrong)
                expected.push_back((language == 0 ? "Posizione impossibile. - Linea: 1 - Item: "
                                                  : "Impossible position. - Line: 1 - Item: ")
                                   + std::string(item));
            EXPECT_EQ(h.Log(), expected);
            WrongItemCounts counts;
            if (!c.wrong.empty())
                counts[WrongItemReason::WrongShipPosition] = static_cast<int64_t>(c.wrong.size());
            EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()), counts);
        }
    }
}

// YYGGiw of a ship: a day that no month has, an hour past 23 or a letter leaves the row
// without the ship's day, so an exact time 9GGgg stands alone; iw is read all the same, and
// a letter there is a wrong iw.
TEST(SynopGarbled, ShipDaysThatCannotBe)
{
    struct Case {
        const char* time;
        const char* observation;  // without, then with the exact time 90010
        const char* exact;
        std::vector<WrongItemReason> wrong;
        const char* speed;
    };
    const std::vector<Case> cases = {
        {"14124", "14/12:00Z", "14/00:10Z", {}, "12.0 KTS (Anem.)"},
        {"31014", "31/01:00Z", "31/00:10Z", {}, "12.0 KTS (Anem.)"},
        {"00124", "", "00:10Z", {WrongItemReason::WrongShipTime}, "12.0 KTS (Anem.)"},
        {"32124", "", "00:10Z", {WrongItemReason::WrongShipTime}, "12.0 KTS (Anem.)"},
        {"14244", "", "00:10Z", {WrongItemReason::WrongShipTime}, "12.0 KTS (Anem.)"},
        {"1A124", "", "00:10Z", {WrongItemReason::WrongShipTime}, "12.0 KTS (Anem.)"},
        {"1412A", "14/12:00Z", "14/00:10Z", {WrongItemReason::WrongWindIndicator}, "12"},
        // A "/" is a figure not sent.
        {"//124", "", "00:10Z", {}, "12.0 KTS (Anem.)"},
    };
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h;
    for (const Case& c : cases) {
        for (const bool exact : {false, true}) {
            const std::string message = "SNXX01 EGRR 141200 BBXX WLGQ " + std::string(c.time)
                                        + " 99545 70065 41598 82712 10081" + (exact ? " 90010=" : "=");
            SCOPED_TRACE(message);
            h.ClearLog();
            ASSERT_FALSE(h.DecodeLine(message));
            const SynopRecord& row = h.LastRow();
            EXPECT_EQ(row.TimeOfObservation, exact ? c.exact : c.observation);
            EXPECT_EQ(row.WindSpeed, c.speed);
            EXPECT_EQ(row.Station.LatPosition.Text(), "54.30N");
            EXPECT_EQ(row.Temperature, "08.1 °C");
            WrongItemCounts counts;
            std::vector<std::string> log;
            for (const WrongItemReason reason : c.wrong) {
                ++counts[reason];
                log.push_back("Wrong item found. - Line: 1 - Item: " + std::string(c.time));
            }
            EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()), counts);
            EXPECT_EQ(h.Log(), log);
        }
    }
}

}  // namespace
