// Reports with a figure garbled (a letter or a "/" in its place, a figure doubled or lost), and
// ships whose position or day cannot be: the group is a logged, counted wrong item, the values
// it held stay empty and every other member of the row is what the sound report gives. A
// garbled section indicator or 55 group costs the groups that belong to it their place.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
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

// Adds `more` to `members`; a member that one list empties stays empty.
void Merge(std::map<std::string, std::string>& members,
           const std::map<std::string, std::string>& more)
{
    for (const auto& [member, value] : more) {
        if (!members.contains(member) || value.empty())
            members[member] = value;
    }
}

// How a group stands among the others of its report.
enum class Role : uint8_t {
    Values,     // a garble costs its own members
    Indicator,  // 222Dsvs, 333, ICE: garbled, it leaves every group after it, up to the next
                // three-figure indicator, out of place
    Sunshine,   // 55SSS: with its 5 or j1 garbled, lost or doubled, its radiation groups (the
                // Values groups of no member right after it) are out of place
};

// One group of a report and what a letter in each of its places costs the row: the members it
// leaves empty ("*": every member the group fills), "" for none (a figure no value needs), "-"
// for a figure of an indicator. "Member=value" names a member that changes to that JSON value
// instead, "_" standing for a blank. A "/" in place of a figure costs the same members; it is
// logged only at a place marked "x" in `kinds` (a figure telling the group's kind), elsewhere
// it is a figure not sent. A figure doubled or lost leaves a group of the wrong length, which
// costs every member of the group.
struct Group {
    const char* text;
    WrongItemReason reason;
    std::array<const char*, 5> lost;
    const char* kinds = "x";
    Role role = Role::Values;
    // An indicator's members beyond those of the groups after it (its section's flag).
    const char* garbled = "";
    // Places where a "/" costs other members than a letter: {place, members}.
    std::vector<std::pair<size_t, const char*>> slash = {};
};

constexpr WrongItemReason kIndicators = WrongItemReason::WrongIndicatorsGroup;
constexpr WrongItemReason kCloudWind = WrongItemReason::WrongCloudWindGroup;
constexpr WrongItemReason kSection1 = WrongItemReason::WrongSection1Group;
constexpr WrongItemReason kTime = WrongItemReason::WrongObservationTime;
constexpr WrongItemReason kMovement = WrongItemReason::WrongShipMovementGroup;
constexpr WrongItemReason kSection2 = WrongItemReason::WrongSection2Group;
constexpr WrongItemReason kIce = WrongItemReason::WrongIceGroup;
constexpr WrongItemReason kSection3 = WrongItemReason::WrongSection3Group;
constexpr WrongItemReason kLength = WrongItemReason::WrongGroupLength;
constexpr WrongItemReason kIndicator = WrongItemReason::WrongSectionIndicator;
constexpr WrongItemReason kOutOfPlace = WrongItemReason::GroupOutOfPlace;

// Every value of the group in every place.
Group Whole(const char* text, WrongItemReason reason, const char* members, const char* kinds = "x")
{
    return {text, reason, {members, members, members, members, members}, kinds};
}

// iRixhVV, Nddff and ciSibiDizi: each figure a value, read by the group's place.
Group Placed(const char* text, WrongItemReason reason, std::array<const char*, 5> lost)
{
    return {text, reason, lost, ""};
}

// A section indicator, and what the row loses besides its groups when it is garbled; 222Dsvs
// also holds values.
Group Indicator(const char* text, const char* garbled,
                std::array<const char*, 5> lost = {"-", "-", "-", "-", "-"},
                WrongItemReason reason = kSection1)
{
    return {text, reason, lost, "", Role::Indicator, garbled};
}

// A value whose tenths may be "/": whole units, `members` as they then read.
Group Tenths(Group group, const char* members, size_t place = 4)
{
    group.slash = {{place, members}};
    return group;
}

// A radiation group j5FFFF: no member of the row holds it.
Group Radiation(const char* text)
{
    return Whole(text, kSection3, "");
}

struct Report {
    const char* head;
    std::vector<Group> groups;
};

enum class Garble : uint8_t { Letter, Slash, Doubled, Lost };

std::string Garbled(std::string group, Garble garble, size_t place)
{
    switch (garble) {
    case Garble::Letter:
        group[place] = 'A';
        break;
    case Garble::Slash:
        group[place] = '/';
        break;
    case Garble::Doubled:
        group.insert(place, 1, group[place]);
        break;
    case Garble::Lost:
        group.erase(place, 1);
        break;
    }
    return group;
}

std::string Message(const Report& report, size_t garbled, const std::string& text)
{
    std::string message = report.head;
    for (size_t i = 0; i < report.groups.size(); ++i)
        message += " " + (i == garbled ? text : std::string(report.groups[i].text));
    return message + "=";
}

const std::vector<Report>& Reports()
{
    static const std::vector<Report> reports = {
        {"SMRO01 YRBK 171200 AAXX 17121 15108",
         {
             Placed("01598", kIndicators,
                    {"PrecipInd", "StationTypeText StationTypeCode", "LowestCloud LowestCloudCode",
                     "Visibility VisibilityCode", "Visibility VisibilityCode"}),
             Placed("82712", kCloudWind, {"CloudCover CloudCoverCode WeatherSymb", "WindDirection",
                                          "WindDirection", "WindSpeed", "WindSpeed"}),
             Tenths(Whole("10081", kSection1, "Temperature"), "Temperature=\"08.0_°C\""),
             Tenths(Whole("21012", kSection1, "DewPoint"), "DewPoint=\"-01.0_°C\""),
             Tenths(Whole("30123", kSection1, "StatPressure"), "StatPressure=\"1012.0_hpa\""),
             Tenths(Whole("40150", kSection1, "SeaLevPressure"), "SeaLevPressure=\"1015.0_hpa\""),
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
             Indicator("333", "Flags=17042"),
             Whole("01234", kSection3, "RegionalData1"),
             Tenths(Whole("10105", kSection3, "MaxTemperature"), "MaxTemperature=\"10.0_°C\""),
             Tenths(Whole("21034", kSection3, "MinTemperature"), "MinTemperature=\"-03.0_°C\""),
             Whole("31012", kSection3, "RegionalData2"),
             {"44012", kSection3, {"*", "SnowState SnowStateCode", "SnowDepth", "SnowDepth",
                                   "SnowDepth"}},
             // 5j1j2j3j4: j1 tells the kind of the group.
             Whole("50123", kSection3, "OtherInfo", "xx"),
             // A tR not sent is a period of its own, not a missing one.
             {"60107", kSection3, {"*", "PrecipitAmount2", "PrecipitAmount2", "PrecipitAmount2",
                                   "PrecipitDuration2"},
              "x", Role::Values, "", {{4, "PrecipitDuration2=\"24_hours\""}}},
             Whole("70125", kSection3, "PastPrecipitAmount"),
             {"81030", kSection3, {"*", "CloudCovLayer", "TypeOfCloud", "HeighOfCloud",
                                   "HeighOfCloud"}},
             // 9SpSpspsp: SpSp tells the kind.
             Whole("91012", kSection3, "SupplInfo", "xxx"),
         }},
        // The other forms of groups 2, 3 and 4 and of the section-3 temperatures; without the
        // dew point, the humidity sets bit 13 of the flags. ff 99 is followed by 00fff, whose
        // 00 tells its kind.
        {"SMRO01 YRBK 171200 AAXX 17121 15108",
         {
             Placed("41598", kIndicators,
                    {"PrecipInd", "StationTypeText StationTypeCode", "LowestCloud LowestCloudCode",
                     "Visibility VisibilityCode", "Visibility VisibilityCode"}),
             // ff garbled, 00fff gives the speed all the same.
             Placed("82799", kCloudWind, {"CloudCover CloudCoverCode WeatherSymb", "WindDirection",
                                          "WindDirection", "", ""}),
             Whole("00105", kSection1, "WindSpeed=\"99.0_mps_(Anem.)\"", "xx"),
             Whole("29085", kSection1, "Humidity Flags=2706"),
             Whole("3012/", kSection1, "StatPressure"),
             Whole("48456", kSection1, "GeopotHeight GeopotPressure"),
             Indicator("333", "Flags=8850"),
             // T// in section 3: whole degrees of one figure.
             Tenths(Whole("1012/", kSection3, "MaxTemperature"), "MaxTemperature=\"01.0_°C\"", 3),
             Whole("201//", kSection3, "MinTemperature"),
         }},
        {"SNXX01 EGRR 141200 BBXX DBBH 14124 99453 70123 41598 72512 10081",
         {
             Indicator("22273", "Flags=833",
                       {"-", "-", "-", "ShipDirection ShipDirectionCode",
                        "ShipAvSpeed ShipAvSpeedCode"},
                       kMovement),
             Tenths(Whole("01123", kSection2, "SeaTemperature SeaTemperType SeaTemperTypeCode"),
                    "SeaTemperature=\"-12.0_°C\""),
             {"20805", kSection2, {"*", "WavePeriod", "WavePeriod", "WaveHeight", "WaveHeight"}},
             {"31316", kSection2, {"*", "WaveDirPredom", "WaveDirPredom", "WaveDirSecond",
                                   "WaveDirSecond"}},
             {"41010", kSection2, {"*", "WavePeriodPredom", "WavePeriodPredom",
                                   "WaveHeightPredom", "WaveHeightPredom"}},
             {"51206", kSection2, {"*", "WavePeriodSecond", "WavePeriodSecond",
                                   "WaveHeightSecond", "WaveHeightSecond"}},
             {"61052", kSection2, {"*", "ShipIceAccretion ShipIceAccretionCode", "ThicknessOfIce",
                                   "ThicknessOfIce", "RateIceAccretion RateIceAccretionCode"}},
             Tenths(Whole("81056", kSection2, "WetTemperature WetTemperType WetTemperTypeCode"),
                    "WetTemperature=\"-05.0_°C\""),
             Indicator("ICE", ""),
             Placed("12345", kIce,
                    {"SeaIceConcentration SeaIceConcentrationCode", "SeaIceStage SeaIceStageCode",
                     "IceOfLandOrigin IceOfLandOriginCode",
                     "SeaIceBearingEdge SeaIceBearingEdgeCode", "IceSituation IceSituationCode"}),
         }},
        // 70HwaHwaHwa: its 0 is no part of the height, but tells the kind.
        {"SNXX01 EGRR 141200 BBXX DBBH 14124 99453 70123 41598 72512 10081",
         {
             Indicator("22200", "Flags=833", {"-", "-", "-", "ShipDirection", "ShipAvSpeed"},
                       kMovement),
             {"70015", kSection2,
              {"WaveHeight", "", "WaveHeight", "WaveHeight", "WaveHeight"}, "xx"},
         }},
        // A 55SSS group with its radiation groups 0FFFF, 2FFFF and 3FFFF; iR 0 sends 6RRRtR
        // in section 3 too. 9SpSpspsp may come again: the higher gust counts.
        {"SMRO01 YRBK 171200 AAXX 17121 15108",
         {
             Placed("01497", kIndicators,
                    {"PrecipInd", "StationTypeText StationTypeCode", "LowestCloud LowestCloudCode",
                     "Visibility VisibilityCode", "Visibility VisibilityCode"}),
             // The present weather gives the symbol, not the cloud cover.
             Placed("83104", kCloudWind, {"CloudCover CloudCoverCode", "WindDirection",
                                          "WindDirection", "WindSpeed", "WindSpeed"}),
             Tenths(Whole("11032", kSection1, "Temperature"), "Temperature=\"-03.0_°C\""),
             Tenths(Whole("21061", kSection1, "DewPoint"), "DewPoint=\"-06.0_°C\""),
             Tenths(Whole("38012", kSection1, "StatPressure"), "StatPressure=\"0801.0_hpa\""),
             Tenths(Whole("40272", kSection1, "SeaLevPressure"), "SeaLevPressure=\"1027.0_hpa\""),
             {"58015", kSection1,
              {"*", "PressTendency PressTendencyCode PressTendencyVal=\"1.5_hpa\"",
               "PressTendencyVal", "PressTendencyVal", "PressTendencyVal"}},
             {"60071", kSection1, {"*", "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitAmount1 PrecipitAmount1Code Flags=2706",
                                   "PrecipitDuration1 PrecipitDuration1Code"}},
             {"71022", kSection1,
              {"*", "PresentWeather PresentWeatherCode WeatherSymb=\"S\"",
               "PresentWeather PresentWeatherCode WeatherSymb=\"S\"",
               "PastWeather1 PastWeather1Code", "PastWeather2 PastWeather2Code"}},
             {"84273", kSection1,
              {"*", "CloudAmount CloudAmountCode", "LowCloudType LowCloudTypeCode",
               "MiddleCloudType MiddleCloudTypeCode", "HighCloudType HighCloudTypeCode"}},
             Indicator("333", "Flags=17042"),
             Tenths(Whole("10021", kSection3, "MaxTemperature"), "MaxTemperature=\"02.0_°C\""),
             Tenths(Whole("21078", kSection3, "MinTemperature"), "MinTemperature=\"-07.0_°C\""),
             {"49010", kSection3, {"*", "SnowState SnowStateCode", "SnowDepth", "SnowDepth",
                                   "SnowDepth"}},
             {"55064", kSection3, {"OtherInfo", "OtherInfo", "OtherInfo", "OtherInfo", "OtherInfo"},
              "xx", Role::Sunshine},
             Radiation("00542"),
             Radiation("20861"),
             Radiation("30377"),
             {"60127", kSection3, {"*", "PrecipitAmount2", "PrecipitAmount2", "PrecipitAmount2",
                                   "PrecipitDuration2"},
              "x", Role::Values, "", {{4, "PrecipitDuration2=\"24_hours\""}}},
             Whole("91008", kSection3, "", "xxx"),
             Whole("91112", kSection3, "SupplInfo=\"08.0_mps\"", "xxx"),
         }},
    };
    return reports;
}

// The lines of the log, each with its reason, that a garbled group gives.
using Lines = std::vector<std::pair<std::string, WrongItemReason>>;

// The log of the message just decoded holds these items' lines, and the counts their reasons.
void ExpectLogged(SynopHarness& h, const Lines& expected)
{
    std::vector<std::string> lines;
    WrongItemCounts counts;
    for (const auto& [item, reason] : expected) {
        lines.push_back("Wrong item found. - Line: 1 - Item: " + item);
        ++counts[reason];
    }
    EXPECT_EQ(h.Log(), lines);
    EXPECT_EQ(WrongItemReasons(h.Decoder().Stats()), counts);
}

struct Expected {
    Lines lines;
    std::map<std::string, std::string> members;
};

// Every member a group fills, with the value it then has where one is given.
std::map<std::string, std::string> MembersOf(const Group& group)
{
    std::map<std::string, std::string> members;
    for (const char* lost : group.lost) {
        if (std::string(lost) != "-" && std::string(lost) != "*")
            Merge(members, Split(lost));
    }
    return members;
}

// What the row and the log show when group `g` of `report` reads `text` (`garble` at `place`).
Expected Expect(const Report& report, size_t g, Garble garble, size_t place,
                const std::string& text)
{
    const Group& group = report.groups[g];
    const std::map<std::string, std::string> all = MembersOf(group);
    const bool figure = garble == Garble::Letter || garble == Garble::Slash;
    const bool kind = place < std::string(group.kinds).size() && group.kinds[place] == 'x';
    // A letter in place of the 9 of 9GGgg leaves a group of no known kind.
    const WrongItemReason reason = place == 0 && group.reason == kTime ? kSection1 : group.reason;
    Expected expected;
    if (group.role == Role::Indicator && (!figure || std::string(group.lost[place]) == "-")) {
        expected.lines.emplace_back(text, kIndicator);
        expected.members = all;
        Merge(expected.members, Split(group.garbled));
        for (size_t i = g + 1; i < report.groups.size(); ++i) {
            const Group& after = report.groups[i];
            const std::string afterText = after.text;
            if (afterText.size() == 3 && afterText != "ICE")
                break;
            expected.lines.emplace_back(afterText, kOutOfPlace);
            // Not read, each member the group fills is empty.
            for (const auto& [member, value] : MembersOf(after))
                expected.members[member] = "";
        }
        return expected;
    }
    if (!figure) {
        expected.lines.emplace_back(text, kLength);
        expected.members = all;
    } else {
        const std::string lost = group.lost[place];
        expected.members = lost == "*" ? all : Split(lost);
        if (garble == Garble::Slash) {
            for (const auto& [at, members] : group.slash) {
                if (at == place)
                    expected.members = Split(members);
            }
        }
        if (garble == Garble::Letter || kind)
            expected.lines.emplace_back(text, reason);
    }
    // A 55 group whose 5 or j1 is garbled, lost or doubled: its radiation groups after it.
    if (group.role == Role::Sunshine && (!figure || kind)) {
        for (size_t i = g + 1; i < report.groups.size() && MembersOf(report.groups[i]).empty(); ++i)
            expected.lines.emplace_back(report.groups[i].text, kOutOfPlace);
    }
    return expected;
}

TEST(SynopGarbled, EachGarbledFigureCostsItsValuesOnly)
{
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h(true);
    for (const Report& report : Reports()) {
        const std::string sound = Message(report, report.groups.size(), "");
        SCOPED_TRACE(sound);
        h.ClearLog();
        ASSERT_FALSE(h.DecodeLine(sound));
        ASSERT_TRUE(h.Log().empty()) << testing::PrintToString(h.Log());
        const Members clean = RowMembers(h.LastRow());
        for (size_t g = 0; g < report.groups.size(); ++g) {
            const Group& group = report.groups[g];
            for (const char* lost : group.lost) {
                if (std::string(lost) == "-" || std::string(lost) == "*")
                    continue;
                for (const auto& [member, value] : Split(lost))
                    ASSERT_TRUE(value.empty() || !EmptyValue(clean.at(member)))
                        << member << " is empty in " << sound;
            }
            for (const Garble garble :
                 {Garble::Letter, Garble::Slash, Garble::Doubled, Garble::Lost}) {
                for (size_t place = 0; place < std::string(group.text).size(); ++place) {
                    const std::string text = Garbled(group.text, garble, place);
                    if (text == group.text)
                        continue;
                    const std::string message = Message(report, g, text);
                    SCOPED_TRACE(message);
                    const Expected expected = Expect(report, g, garble, place, text);
                    h.ClearLog();
                    ASSERT_FALSE(h.DecodeLine(message));
                    ExpectLogged(h, expected.lines);
                    const Members garbled = RowMembers(h.LastRow());
                    for (const auto& [member, value] : clean) {
                        const std::string now = garbled.at(member);
                        const auto change = expected.members.find(member);
                        if (change == expected.members.end()) {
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
}


// A report damaged beyond one figure: a group sent twice, two neighbours swapped, a space put
// inside a group (split) or lost between two (joined).
enum class Damage : uint8_t { Repeated, Swapped, Split, Joined };

const char* DamageName(Damage damage)
{
    switch (damage) {
    case Damage::Repeated: return "sent twice";
    case Damage::Swapped: return "swapped";
    case Damage::Split: return "split";
    case Damage::Joined: return "joined";
    }
    return "";
}

// A group of a section's loop, whose indicator tells its kind. iRixhVV, Nddff and ciSibiDizi
// are read by their place.
bool LoopGroup(const Group& group)
{
    return group.role != Role::Indicator && *group.kinds != '\0';
}

bool FixedPlace(const Group& group)
{
    return group.role != Role::Indicator && *group.kinds == '\0';
}

struct Damaged {
    Damage damage;
    std::vector<std::string> texts;  // the items as sent
    std::vector<size_t> damaged;     // the groups damaged, which may lose their values
    // Groups at a fixed place right after a damaged one, whose place is then unknown: they
    // may lose their values too, never show a false one.
    std::vector<size_t> unplaced;
    std::vector<std::string> pieces;  // the damaged items as sent
};

std::vector<Damaged> Damages(const Report& report)
{
    const std::vector<Group>& groups = report.groups;
    std::vector<std::string> sound;
    for (const Group& group : groups)
        sound.emplace_back(group.text);
    const auto fixedAfter = [&](size_t g) {
        return g < groups.size() && FixedPlace(groups[g]) ? std::vector<size_t>{g} : std::vector<size_t>{};
    };
    std::vector<Damaged> damages;
    for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].role == Role::Indicator)
            continue;
        const std::string text = groups[g].text;
        const bool next = g + 1 < groups.size() && groups[g + 1].role != Role::Indicator;
        // A cloud layer sent twice is two layers, as the code form lets 8NsChshs repeat.
        const bool layer = groups[g].reason == kSection3 && text.starts_with('8');
        if (LoopGroup(groups[g]) && !layer) {
            Damaged repeated{Damage::Repeated, sound, {g}, {}, {text}};
            repeated.texts.insert(repeated.texts.begin() + static_cast<std::ptrdiff_t>(g) + 1, text);
            damages.push_back(repeated);
        }
        if (LoopGroup(groups[g]) && next && LoopGroup(groups[g + 1])) {
            Damaged swapped{Damage::Swapped, sound, {g, g + 1}, {}, {text, groups[g + 1].text}};
            std::swap(swapped.texts[g], swapped.texts[g + 1]);
            damages.push_back(swapped);
        }
        for (size_t place = 1; place < text.size(); ++place) {
            Damaged split{Damage::Split, sound, {g}, fixedAfter(g + 1),
                          {text.substr(0, place), text.substr(place)}};
            split.texts[g] = split.pieces[0] + " " + split.pieces[1];
            damages.push_back(split);
        }
        if (next) {
            Damaged joined{Damage::Joined, sound, {g, g + 1}, fixedAfter(g + 2), {text + groups[g + 1].text}};
            joined.texts[g] = joined.pieces[0];
            joined.texts.erase(joined.texts.begin() + static_cast<std::ptrdiff_t>(g) + 1);
            damages.push_back(joined);
        }
    }
    return damages;
}

std::string MessageOf(const Report& report, const std::vector<std::string>& texts)
{
    std::string message = report.head;
    for (const std::string& text : texts)
        message += " " + text;
    return message + "=";
}

bool Contains(const std::vector<size_t>& groups, size_t g)
{
    return std::find(groups.begin(), groups.end(), g) != groups.end();
}

// Members of the other groups that lost their value, and members that show a false one.
struct Tally {
    int lost = 0;
    int wrong = 0;
};

// What the damaged report shows against the sound one: every member that changed other than
// to the value its damaged group leaves, and every line that names another group with values.
std::vector<std::string> DamageFaults(const Report& report, const Damaged& d, const Members& clean,
                                      const Members& now, const std::vector<std::string>& log, Tally& tally)
{
    std::vector<std::string> faults;
    std::set<size_t> losing;
    for (const auto& [member, value] : clean) {
        const std::string& shown = now.at(member);
        if (member == "MessageText" || shown == value)
            continue;
        bool allowed = false;
        std::vector<size_t> owners;
        for (size_t g = 0; g < report.groups.size(); ++g) {
            if (!Contains(d.damaged, g) && !Contains(d.unplaced, g))
                continue;
            const std::map<std::string, std::string> members = MembersOf(report.groups[g]);
            const auto found = members.find(member);
            if (found == members.end())
                continue;
            // A member several groups fill may be empty when the one that gives it is lost.
            if (EmptyValue(shown) || shown == found->second) {
                allowed = true;
                if (Contains(d.damaged, g))
                    owners.push_back(g);
            }
        }
        if (owners.size() == 1)
            losing.insert(owners.front());
        if (!allowed) {
            faults.push_back(member + ": " + shown + " instead of " + value);
            // The value another group leaves when it is lost ("S" of the cloud cover for a lost
            // present weather) is a value lost, not a false one.
            bool lostValue = EmptyValue(shown);
            for (const Group& group : report.groups) {
                const std::map<std::string, std::string> members = MembersOf(group);
                const auto found = members.find(member);
                lostValue = lostValue || (found != members.end() && found->second == shown);
            }
            ++(lostValue ? tally.lost : tally.wrong);
        }
    }
    if (d.damage == Damage::Swapped && losing.size() > 1)
        faults.emplace_back("both swapped groups lost values");
    const std::string itemHead = " - Item: ";
    for (const std::string& line : log) {
        const size_t at = line.rfind(itemHead);
        const std::string item = at == std::string::npos ? line : line.substr(at + itemHead.size());
        if (std::find(d.pieces.begin(), d.pieces.end(), item) != d.pieces.end())
            continue;
        // A radiation group after a damaged 55 group has no place, and no value to lose.
        for (size_t g = 0; g < report.groups.size(); ++g) {
            if (!Contains(d.damaged, g) && item == report.groups[g].text && !MembersOf(report.groups[g]).empty())
                faults.push_back("line for a sound group: " + line);
        }
    }
    return faults;
}

// The groups of the tables above, and a section 3 that opens with a snow depth and a
// sunshine group followed by its radiation groups.
std::vector<Report> DamageReports()
{
    std::vector<Report> reports = Reports();
    // iRixhVV, Nddff, 1snTTT and 2snTdTdTd of the first report.
    const std::vector<Group>& land = reports.front().groups;
    reports.push_back(
        {reports.front().head,
         {
             land[0], land[1], land[2], land[3],
             Indicator("333", "Flags=17042"),
             {"48014", kSection3, {"*", "SnowState SnowStateCode", "SnowDepth", "SnowDepth", "SnowDepth"}},
             {"55300", kSection3, {"OtherInfo", "OtherInfo", "OtherInfo", "OtherInfo", "OtherInfo"},
              "xx", Role::Sunshine},
             Radiation("0////"),
             Radiation("20270"),
             Radiation("3////"),
             {"60107", kSection3, {"*", "PrecipitAmount2", "PrecipitAmount2", "PrecipitAmount2",
                                   "PrecipitDuration2"}},
             Whole("91020", kSection3, "SupplInfo", "xxx"),
         }});
    return reports;
}

// A group sent twice costs no value; of two neighbours swapped, only the one out of its place
// may lose its values. A group split by a space, or two joined, may lose their own values,
// never show a false one, and leave every other group its kind and its values; only a fixed
// place right after them may be lost with them.
TEST(SynopGarbled, GroupsRepeatedSwappedSplitOrJoinedCostNoOtherValue)
{
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h(true);
    std::map<std::string, Tally> tallies;
    for (const Report& report : DamageReports()) {
        std::vector<std::string> sound;
        for (const Group& group : report.groups)
            sound.emplace_back(group.text);
        h.ClearLog();
        ASSERT_FALSE(h.DecodeLine(MessageOf(report, sound)));
        ASSERT_TRUE(h.Log().empty()) << testing::PrintToString(h.Log());
        const Members clean = RowMembers(h.LastRow());
        for (const Damaged& d : Damages(report)) {
            const std::string message = MessageOf(report, d.texts);
            h.ClearLog();
            if (h.DecodeLine(message)) {
                ADD_FAILURE() << DamageName(d.damage) << ", not stored: " << message;
                continue;
            }
            const std::vector<std::string> faults =
                DamageFaults(report, d, clean, RowMembers(h.LastRow()), h.Log(), tallies[DamageName(d.damage)]);
            if (faults.empty())
                continue;
            std::string text;
            for (const std::string& fault : faults)
                text += "\n  " + fault;
            ADD_FAILURE() << DamageName(d.damage) << ": " << message << text;
        }
    }
    for (const auto& [damage, tally] : tallies) {
        EXPECT_EQ(tally.wrong, 0) << "false values, groups " << damage;
        EXPECT_EQ(tally.lost, 0) << "values of other groups lost, groups " << damage;
    }
}

// A value comes only from a group of five characters read in its place. A group of another
// length, one whose indicator does not follow the one before it, a garbled indicator and the
// groups after it are logged and fill nothing: no false value. A group of the kind just read,
// sent again, follows its kind's rule.
TEST(SynopGarbled, GroupsOutOfTheirPlaceOrLength)
{
    struct Case {
        std::string message;
        // Members and their texts; "" for an empty member.
        std::vector<std::pair<const char*, const char*>> members;
        Lines lines;
    };
    const std::string land = "SMRO01 YRBK 171200 AAXX 17121 15108 ";
    const std::string ship = "SNXX01 EGRR 141200 BBXX WLGQ 14124 99361 70749 ";
    const std::string romania = land + "01/92 92514 11028 21028 37901 48315 50001 69941 77174 333 ";
    const std::vector<Case> cases = {
        // A garbled 222Dsvs: the sea temperature and waves are none of section 1's values.
        {ship + "41998 72312 10184 20142 40146 52010 70262 85200 22X54 00181 20704 31012 40807",
         {{"DewPoint", "14.2 °C"}, {"StatPressure", ""}, {"SeaLevPressure", "1014.6 hpa"},
          {"SeaTemperature", ""}, {"WavePeriod", ""}},
         {{"22X54", kIndicator}, {"00181", kOutOfPlace}, {"20704", kOutOfPlace},
          {"31012", kOutOfPlace}, {"40807", kOutOfPlace}}},
        {ship + "41998 72312 10184 20142 40146 52010 70262 85200 22/// 00181 20704 31012 40807",
         {{"DewPoint", "14.2 °C"}, {"StatPressure", ""}, {"SeaLevPressure", "1014.6 hpa"}},
         {{"22///", kIndicator}, {"00181", kOutOfPlace}, {"20704", kOutOfPlace},
          {"31012", kOutOfPlace}, {"40807", kOutOfPlace}}},
        // Section 1 so short that the order alone would let 20704 in.
        {ship + "41998 72312 10184 2254 00181 20704",
         {{"Temperature", "18.4 °C"}, {"DewPoint", ""}},
         {{"2254", kIndicator}, {"00181", kOutOfPlace}, {"20704", kOutOfPlace}}},
        // A garbled 55 group: its radiation group 20270 is no minimum of 27.0.
        {romania + "48014 55A00 0//// 20270 3//// 69947 91020",
         {{"MinTemperature", ""}, {"OtherInfo", ""}, {"SnowDepth", "14 cm"},
          {"SupplInfo", "20.0 mps"}},
         {{"55A00", kSection3}}},
        {romania + "48014 55300 A//// 20270 3//// 69947 91020",
         {{"MinTemperature", ""}, {"OtherInfo", "5300"}, {"SupplInfo", "20.0 mps"}},
         {{"A////", kSection3}}},
        {romania + "48014 55300 ///// 20270 3//// 69947 91020", {{"MinTemperature", ""}}, {}},
        {romania + "5A300 0//// 20270 3//// 69947 91020",
         {{"MinTemperature", ""}, {"OtherInfo", ""}, {"PrecipitAmount2", "0.4 mm"}},
         {{"5A300", kSection3}, {"0////", kOutOfPlace}, {"20270", kOutOfPlace},
          {"3////", kOutOfPlace}}},
        {romania + "/5300 0//// 20270 3//// 69947 91020",
         {{"MinTemperature", ""}, {"PrecipitAmount2", "0.4 mm"}},
         {{"/5300", kSection3}, {"0////", kOutOfPlace}, {"20270", kOutOfPlace},
          {"3////", kOutOfPlace}}},
        {romania + "553000 0//// 20270 3//// 69947 91020",
         {{"MinTemperature", ""}, {"PrecipitAmount2", "0.4 mm"}},
         {{"553000", kLength}, {"0////", kOutOfPlace}, {"20270", kOutOfPlace},
          {"3////", kOutOfPlace}}},
        // Groups of four and of six to ten figures: a figure lost or doubled, a space lost.
        {land + "41598 82712 1020 4013 110203 440132 21012",
         {{"Temperature", ""}, {"SeaLevPressure", ""}, {"DewPoint", "-01.2 °C"}},
         {{"1020", kLength}, {"4013", kLength}, {"110203", kLength}, {"440132", kLength}}},
        {land + "41598 882712 10081",
         {{"WindDirection", ""}, {"WindSpeed", ""}, {"Temperature", "08.1 °C"}},
         {{"882712", kLength}}},
        // iRixhVV and Nddff without their blank make two groups, read as such with a line.
        {land + "4159882712 10081 1008133 20012",
         {{"VisibilityCode", "98"}, {"WindSpeed", "12.0 mps (Anem.)"}, {"Temperature", "08.1 °C"},
          {"DewPoint", "01.2 °C"}},
         {{"4159882712", WrongItemReason::JoinedGroups}, {"1008133", kLength}}},
        {ship + "41998 72312 10184 22200 0012 200123 31316",
         {{"SeaTemperature", ""}, {"WavePeriod", ""}, {"WaveDirPredom", "130 deg"}},
         {{"0012", kLength}, {"200123", kLength}}},
        {land + "41598 82712 10081 333 210344 70125 444 1234 55555",
         {{"MinTemperature", ""}, {"PastPrecipitAmount", "12.5 mm"}},
         {{"210344", kLength}, {"1234", kLength}}},
        // A report closed with "==": its last group is one of five.
        {land + "41598 82712 10081 40807=", {{"SeaLevPressure", "1080.7 hpa"}}, {}},
        // Section 3 without its "333": its maximum, minimum and gust are no temperature, dew
        // point or time, also where section 1 has none of its own.
        {land + "41598 82712 10081 21012 83571 10105 21034 91012",
         {{"Temperature", "08.1 °C"}, {"DewPoint", "-01.2 °C"}, {"TimeOfObservation", ""},
          {"MaxTemperature", ""}},
         {{"10105", kOutOfPlace}, {"21034", kOutOfPlace}, {"91012", kOutOfPlace}}},
        {land + "41598 82712 40150 83571 10105 21034 91012",
         {{"Temperature", ""}, {"DewPoint", ""}, {"TimeOfObservation", ""}},
         {{"10105", kOutOfPlace}, {"21034", kOutOfPlace}, {"91012", kOutOfPlace}}},
        // A second group of one kind right after the first: the later temperature and minimum
        // are kept, the group whose value is not kept gets the line, and no group after it is
        // lost.
        {land + "41598 82712 10081 10125 20012", {{"Temperature", "12.5 °C"}, {"DewPoint", "01.2 °C"}},
         {{"10081", WrongItemReason::RepeatedGroup}}},
        {land + "41598 82712 10081 333 20012 21034", {{"MinTemperature", "-03.4 °C"}},
         {{"20012", WrongItemReason::RepeatedGroup}}},
        // Section 2 without "333" after it: 31012 is no swell direction.
        {ship + "41998 72312 10184 22200 00123 20805 10105 21034 31012",
         {{"SeaTemperature", "12.3 °C"}, {"WavePeriod", "8 sec"}, {"WaveDirPredom", ""}},
         {{"10105", kOutOfPlace}, {"21034", kOutOfPlace}, {"31012", kOutOfPlace}}},
        // ICE closes section 2.
        {ship + "41998 72312 10184 22200 00123 ICE 12345 20805",
         {{"SeaIceConcentrationCode", "1"}, {"WavePeriod", ""}}, {{"20805", kOutOfPlace}}},
        {ship + "41998 72312 10184 22200 00123 IC 12345 333 91015",
         {{"SeaIceConcentrationCode", "0"}, {"SupplInfo", "15.0 KTS"}},
         {{"IC", kIndicator}, {"12345", kOutOfPlace}}},
        // Section 5 of a ship without "555": neither gust nor maximum wind.
        {ship + "41998 72312 10184 333 91015 11012 41215",
         {{"SupplInfo", "15.0 KTS"}, {"WindAt10mt", ""}, {"MaxWindDir", ""}},
         {{"11012", kOutOfPlace}, {"41215", kOutOfPlace}}},
        {ship + "41998 72312 10184 333 91015 5/5 11012 41215",
         {{"SupplInfo", "15.0 KTS"}, {"WindAt10mt", ""}, {"Flags", "2881"}},
         {{"5/5", kIndicator}, {"11012", kOutOfPlace}, {"41215", kOutOfPlace}}},
        {ship + "41998 72312 10184 555 11012 12 270052",
         {{"WindAt10mt", "01.2 KTS"}}, {{"12", kLength}}},
        // 444 garbled: 55555 is no indicator, so the rest has no place.
        {land + "41598 82712 10081 4A4 12345 55555 10012", {}, {{"4A4", kIndicator},
         {"12345", kOutOfPlace}, {"55555", kOutOfPlace}, {"10012", kOutOfPlace}}},
        // Groups the code forms let repeat, and those set apart: no line.
        {land + "41598 82712 10081 333 56999 57982 82818 87359 91118 91536 91099 00120",
         {{"OtherInfo", "7982"}, {"SupplInfo", "120.0 mps"}}, {}},
        // One garbled figure of a sea temperature costs one line.
        {ship + "41998 72312 10184 22200 0A125 8A056",
         {{"SeaTemperature", ""}, {"WetTemperature", ""}},
         {{"0A125", kSection2}, {"8A056", kSection2}}},
        // A "/" where a figure tells the group's kind.
        {land + "41598 82799 0/105 10081",
         {{"WindSpeed", "99.0 mps (Anem.)"}, {"Temperature", "08.1 °C"}},
         {{"0/105", kSection1}}},
        {land + "41598 82712 /0081 ///// 21012", {{"Temperature", ""}, {"DewPoint", "-01.2 °C"}},
         {{"/0081", kSection1}}},
    };
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h(true);
    for (const Case& c : cases) {
        const std::string message = c.message + "=";
        SCOPED_TRACE(message);
        h.ClearLog();
        ASSERT_FALSE(h.DecodeLine(message));
        ExpectLogged(h, c.lines);
        const Members row = RowMembers(h.LastRow());
        for (const auto& [member, text] : c.members) {
            const std::string value = row.at(member);
            if (std::string(text).empty())
                EXPECT_TRUE(EmptyValue(value)) << member << ": " << value;
            else if (value.front() == '"')
                EXPECT_EQ(value, "\"" + std::string(text) + "\"") << member;
            else
                EXPECT_EQ(value, text) << member;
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
// degrees), or which has a letter among them, or whose groups cannot be position groups, is
// kept without a position; one whose Qc is no quadrant (1, 3, 5, 7) without a quadrant too.
// Each such group is one logged line; half a position is none, without a line.
TEST(SynopGarbled, ShipPositionsNoMapCanPlace)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* lat;
        const char* lon;
        int quadrant;  // Qc, 0 for none
        std::vector<const char*> wrong;
    };
    const std::vector<Case> cases = {
        {"99900", "11800", "90.00N", "180.00E", 1, {}},
        {"99900", "51800", "90.00S", "180.00W", 5, {}},
        {"99000", "70001", "00.00N", "000.06W", 7, {}},
        {"99545", "70065", "54.30N", "006.30W", 7, {}},
        {"99545", "30065", "54.30S", "006.30E", 3, {}},
        {"99999", "19999", "", "", 1, {"99999", "19999"}},
        {"99901", "11801", "", "", 1, {"99901", "11801"}},
        {"99901", "11800", "", "", 1, {"99901"}},
        {"99900", "31801", "", "", 3, {"31801"}},
        {"99123", "79000", "", "", 7, {"79000"}},
        {"99A45", "70065", "", "", 7, {"99A45"}},
        {"99545", "7006A", "", "", 7, {"7006A"}},
        {"995A/", "7////", "", "", 7, {"995A/"}},
        // Missing figures are no fault, but half a position is none.
        {"99///", "1////", "", "", 1, {}},
        {"994//", "1012/", "", "", 1, {}},
        {"99///", "11801", "", "", 1, {"11801"}},
        {"9945/", "71234", "", "", 7, {}},
        {"99453", "7123/", "", "", 7, {}},
        {"99///", "11800", "", "", 1, {}},
        // Groups that cannot be position groups: no "99", four or six figures.
        {"98123", "71234", "", "", 7, {"98123"}},
        {"89123", "71234", "", "", 7, {"89123"}},
        {"9945", "70065", "", "", 7, {"9945"}},
        {"994530", "70065", "", "", 7, {"994530"}},
        {"99545", "7006", "", "", 0, {"7006"}},
        {"99545", "700650", "", "", 0, {"700650"}},
        // No quadrant.
        {"99545", "A0065", "", "", 0, {"A0065"}},
        {"99545", "A006B", "", "", 0, {"A006B"}},
        {"99545", "/0065", "", "", 0, {"/0065"}},
        {"99545", "00065", "", "", 0, {"00065"}},
        {"99545", "20065", "", "", 0, {"20065"}},
        {"99545", "40065", "", "", 0, {"40065"}},
        {"99545", "60065", "", "", 0, {"60065"}},
        {"99545", "80065", "", "", 0, {"80065"}},
        {"99545", "90065", "", "", 0, {"90065"}},
        {"99///", "/////", "", "", 0, {"/////"}},
        {"/////", "/////", "", "", 0, {"/////"}},
        {"99A45", "A0065", "", "", 0, {"99A45", "A0065"}},
        // Both groups left out: section 1 stands in their place.
        {"", "", "", "", 0, {"41598"}},
    };
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SynopHarness h;
        TextUtility::Instance().SetLanguage(language);
        for (const Case& c : cases) {
            const std::string position = *c.latitude == '\0'
                                             ? std::string()
                                             : std::string(c.latitude) + " " + c.longitude + " ";
            const std::string message =
                "SNXX01 EGRR 141200 BBXX WLGQ 14124 " + position + "41598 82712 10081 40150=";
            SCOPED_TRACE(message);
            h.ClearLog();
            if (h.DecodeLine(message)) {
                ADD_FAILURE() << "not stored";
                continue;
            }
            const SynopRecord& row = h.LastRow();
            EXPECT_EQ(row.Station.LatPosition.Text(), c.lat);
            EXPECT_EQ(row.Station.LongPosition.Text(), c.lon);
            EXPECT_EQ(row.Station.Quadrant.Text(),
                      c.quadrant == 0 ? "" : TextUtility::Instance().Quadrant(c.quadrant));
            // Flag bits 0 to 3: Qc 7, 1, 5, 3.
            const int bit = c.quadrant == 7   ? 1
                            : c.quadrant == 1 ? 2
                            : c.quadrant == 5 ? 4
                            : c.quadrant == 3 ? 8
                                              : 0;
            EXPECT_EQ(row.Flags & 15, bit);
            EXPECT_EQ(row.Temperature, "08.1 °C");
            EXPECT_EQ(row.SeaLevPressure, "1015.0 hpa");
            EXPECT_EQ(row.TimeOfObservation, "14/12:00Z");
            EXPECT_EQ(row.VisibilityCode, 98);
            EXPECT_EQ(row.WindSpeed, "12.0 KTS (Anem.)");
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

// A file run keeps a ship that its report does not place while the quadrant filter keeps
// every quadrant; with any quadrant left out it leaves the ship out too, its line logged.
TEST(SynopGarbled, ShipsWithoutQuadrantUnderTheQuadrantFilter)
{
    const std::string bulletin = "SNXX01 EGRR 141200\r\nBBXX\r\n"
                                 "WLGQ 14124 99545 70065 41598 82712 10081=\r\n"
                                 "WLGR 14124 99545 A0065 41598 82712 10081=\r\n"
                                 "WLGS 14124 99/// ///// 41598 82712 10081=\r\n";
    struct Case {
        uint8_t quadrants;
        std::vector<std::string> stored;
        int64_t filtered;
    };
    const std::vector<Case> cases = {
        {15, {"WLGQ", "WLGR", "WLGS"}, 0},
        {8, {"WLGQ"}, 2},
        {7, {}, 3},
        {0, {}, 3},
    };
    TextUtility::Instance().SetLanguage(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.quadrants));
        SynopHarness h;
        h.Filters().quadrants = c.quadrants;
        h.DecodeText("ships.txt", bulletin);
        std::vector<std::string> stored;
        for (int i = 0; i < h.Count(); ++i)
            stored.push_back(h.Row(i).Station.Station);
        EXPECT_EQ(stored, c.stored);
        const RejectCounts filtered =
            c.filtered == 0 ? RejectCounts{}
                            : RejectCounts{{RejectReason::FilteredByQuadrant, c.filtered}};
        EXPECT_EQ(RejectReasons(h.Decoder().Stats()), filtered);
        EXPECT_EQ(h.RejectText(), "");
        const std::vector<std::string> log = h.Log();
        for (const char* line : {"Impossible position. - Line: 4 - Item: A0065",
                                 "Impossible position. - Line: 5 - Item: /////"})
            EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
        EXPECT_EQ(h.Decoder().Stats().Count(WrongItemReason::WrongShipPosition), 2);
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
