// Row texts of stored SYNOP reports: formats, code-table texts in both languages, the units
// chosen at decoding time, and the speed unit each report's iw gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/SynopRowWriter.h"
#include "decoder/records/SynopRecord.h"
#include "support/SynopHarness.h"

namespace {

// Builds a land bulletin: header line, AAXX, then YYGGiw with day 17, hour 12 and the given iw, so
// Land("15108 …") yields "… AAXX 17121 15108 …=". The default iw '1' makes speeds anemometer m/s
// unless a case passes another figure.
std::string Land(const std::string& report, char iw = '1')
{
    return "SMRO01 YRBK 171200 AAXX 1712" + std::string(1, iw) + " " + report + "=";
}

// Wraps a BBXX report; unlike Land, the report itself must carry its call sign and YYGGiw group,
// as the ship strings below do with "14124" (iw 4, knots measured).
std::string Sea(const std::string& report)
{
    return "SNXX01 EGRR 141200 BBXX " + report + "=";
}

using TextField = std::string SynopRecord::*;

// One check: the message to decode, a pointer to the string member of SynopRecord to read from the
// last row, and the text it must hold.
struct TextCase {
    std::string message;
    TextField field;
    std::string expected;
};

// All cases run through one harness in order. Because ASSERT_FALSE returns from this helper, the
// first message that DecodeLine does not accept ends the remaining cases of that list, while the
// calling test goes on.
void ExpectTexts(SynopHarness& h, const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.message + " -> " + c.expected);
        ASSERT_FALSE(h.DecodeLine(c.message));
        EXPECT_EQ(h.LastRow().*c.field, c.expected);
    }
}

// The cases show leading zeros removed from the first number only, a lone "0" kept when a unit
// follows, an all-zero text becoming empty, a trailing blank dropped ("00050 m " gives "50 m"),
// and text without a leading zero left as it is.
TEST(SynopRows, RemoveLeadingZeros)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {{"00300 m", "300 m"},
                                     {"01500 to 2000 m", "1500 to 2000 m"},
                                     {"000", ""},
                                     {"0 kt", "0 kt"},
                                     {"Under 50 m", "Under 50 m"},
                                     {"00050 m ", "50 m"},
                                     {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        RemoveLeadingZeros(text);
        EXPECT_EQ(text, c.expected);
    }
}

// Times, directions and snow depths are laid into their patterns straight from their figures;
// the text is the one the general number format gives.
TEST(SynopRows, WholeNumbersInPatternsAsTheNumberFormat)
{
    // The values run from 0 through 32-bit maximum to a 15-digit number, all below 2^53 so the
    // cast to double is exact.
    const std::vector<const char*> patterns = {"00/00:00Z", "00:00Z", "000", "00"};
    const std::vector<uint64_t> values = {0,      1,       5,         9,          10,
                                          99,     100,     630,       999,        1000,
                                          2359,   9999,    10000,     99999,      141200,
                                          311259, 999999,  1000000,   1234567,    4294967295u,
                                          999999999999999u};
    for (const char* pattern : patterns) {
        for (const uint64_t value : values) {
            SCOPED_TRACE(std::string(pattern) + " " + std::to_string(value));
            // Both texts start with "x" so the check also proves that the functions append rather
            // than overwrite.
            std::string expected = "x";
            // '#' in front takes the general way of the number format.
            expected += runtime::FormatNumber(static_cast<double>(value), std::string("#") + pattern);
            std::string text = "x";
            runtime::AppendNumber(text, static_cast<double>(value), pattern);
            EXPECT_EQ(text, expected);
            // The figures as a report gives them, leading zeros and all.
            const std::string plain = std::to_string(value);
            for (const std::string& figures :
                 {plain, std::string(1, '0') + plain, std::string(8, '0') + plain}) {
                std::string fromFigures = "x";
                AppendDigitsInPattern(fromFigures, figures, pattern);
                EXPECT_EQ(fromFigures, expected) << figures;
            }
        }
        // Empty figures must format like the value zero.
        SCOPED_TRACE(pattern);
        std::string zero;
        AppendDigitsInPattern(zero, "", pattern);
        EXPECT_EQ(zero, runtime::FormatNumber(0, std::string("#") + pattern));
    }
}

TEST(SynopRows, SectionOneTexts)
{
    SynopHarness h;
    const TextUtility& texts = TextUtility::Instance();
    // In the Nddff group "72512" N is 7, dd 25 and ff 12; dd is shown in tens of degrees, so 05
    // gives "050 deg". The "1" group's sign figure 1 makes 11206 read as -20.6, while 11000 stays
    // unsigned "00.0 °C". Pressure 39876 is 987.6 hPa, written with four integer figures. In
    // 5appp, a 2 gives "+", a 7 gives "-". For 45820, a3 5 is the 500 hPa level and hhh 820
    // becomes "05820 m". A "725//" wind is read from the 00fff group that follows, so 00105 shows
    // 105 knots.
    ExpectTexts(h, {
        {Land("15108 41598 02002 10081 7025/"), &SynopRecord::WeatherSymb, "Q"},
        {Land("15108 41598 72002 10081 76100"), &SynopRecord::WeatherSymb,
         texts.PresentWeatherSymb(61)},
        {Land("15108 41598 92002 10081"), &SynopRecord::WeatherSymb, ""},
        {Land("15108 41598 40002 10081"), &SynopRecord::WeatherSymb, "B"},
        {Land("15108 41598 10002 10081"), &SynopRecord::WeatherSymb, "R"},
        {Land("15108 41598 70002 10081"), &SynopRecord::WindDirection, "000 deg"},
        {Land("15108 41598 70502 10081"), &SynopRecord::WindDirection, "050 deg"},
        // dd 99: variable, all directions.
        {Land("15108 41598 79912 10081"), &SynopRecord::WindDirection, "Variable"},
        {Land("15108 41598 72512 10081"), &SynopRecord::WindSpeed, "12.0 mps (Anem.)"},
        {Land("15108 41598 72512 10081", '0'), &SynopRecord::WindSpeed, "12.0 mps (Estim.)"},
        {Land("15108 41598 72512 10081", '3'), &SynopRecord::WindSpeed, "12.0 KTS (Estim.)"},
        {Land("15108 41598 72512 10081", '4'), &SynopRecord::WindSpeed, "12.0 KTS (Anem.)"},
        // iw 2 names no unit: no speed text.
        {Land("15108 41598 72512 10081", '2'), &SynopRecord::WindSpeed, ""},
        {Land("15108 41598 725// 00105 10081", '4'), &SynopRecord::WindSpeed, "105.0 KTS (Anem.)"},
        {Land("15108 41598 72512 11206"), &SynopRecord::Temperature, "-20.6 °C"},
        {Land("15108 41598 72512 11000"), &SynopRecord::Temperature, "00.0 °C"},
        {Land("15108 41598 72512 10081 29085"), &SynopRecord::Humidity, "85 %"},
        // A second group 2 is not read: the dew point stays, and no humidity is shown.
        {Land("15108 41598 72512 10081 20012 29085"), &SynopRecord::Humidity, ""},
        {Land("15108 41598 72512 10081 39876"), &SynopRecord::StatPressure, "0987.6 hpa"},
        {Land("15108 41598 72512 10081 54000"), &SynopRecord::PressTendencyVal, "0.0 hpa"},
        {Land("15108 41598 72512 10081 52012"), &SynopRecord::PressTendencyVal, "+1.2 hpa"},
        {Land("15108 41598 72512 10081 57012"), &SynopRecord::PressTendencyVal, "-1.2 hpa"},
        // Without a (or with a figure outside its table) the change has no sign.
        {Land("15108 41598 72512 10081 5/015"), &SynopRecord::PressTendencyVal, "1.5 hpa"},
        {Land("15108 41598 72512 10081 5/015"), &SynopRecord::PressTendency, ""},
        {Land("15108 41598 72512 10081 59015"), &SynopRecord::PressTendencyVal, "1.5 hpa"},
        {Land("15108 41598 72512 10081 45820"), &SynopRecord::GeopotHeight, "05820 m"},
        {Land("15108 41598 72512 10081 45820"), &SynopRecord::GeopotPressure, "0500.0 hpa"},
        {Land("15108 41598 72512 10081 90630"), &SynopRecord::TimeOfObservation, "06:30Z"},
        // iw "/": the speed's unit is unknown, the number is shown without one
        {Land("15108 41598 72512 10081", '/'), &SynopRecord::WindSpeed, "12"},
        {Land("15108 41598 72512 10081 60011"), &SynopRecord::PrecipitAmount1,
         texts.PrecipitAmount(1)},
        {Land("15108 41598 72512 10081 60011"), &SynopRecord::PrecipitDuration1,
         texts.PrecipitDuration(1)},
        {Land("15108 41598 72512 10081 83571"), &SynopRecord::CloudAmount, texts.CloudCover(3)},
        {Land("15108 41598 72512 10081 83571"), &SynopRecord::HighCloudType,
         texts.HighCloudType(1)},
    });

    // A group 2 with sn 9 carries humidity: no dew point text, and bit 13 of Flags is set; with sn
    // 1 (21012) the dew point -1.2 is shown and the bit is clear.
    ASSERT_FALSE(h.DecodeLine(Land("15108 41598 72512 10081 29085")));
    EXPECT_TRUE(h.LastRow().DewPoint.empty());
    EXPECT_EQ(h.LastRow().Flags >> 13 & 1, 1);
    ASSERT_FALSE(h.DecodeLine(Land("15108 41598 72512 10081 21012")));
    EXPECT_EQ(h.LastRow().DewPoint, "-01.2 °C");
    EXPECT_EQ(h.LastRow().Flags >> 13 & 1, 0);
}

// Indicators, wind and temperature only: those fields and their codes, nothing else.
TEST(SynopRows, ShortReportLeavesTheRestEmpty)
{
    SynopHarness h;
    // TextUtility is a single shared instance whose unit choices outlive each test, so the height
    // unit is set here to make LowestCloud independent of the tests run before.
    TextUtility::Instance().SetUnit(UnitKind::Height, " m");
    // In "14465" iR is 1, ix 4, h 4 and VV 65; these give the indicator, station type,
    // lowest-cloud and visibility checks below.
    ASSERT_FALSE(h.DecodeLine(Land("15108 14465 72512 10081")));
    const SynopRecord& row = h.LastRow();
    const TextUtility& texts = TextUtility::Instance();
    EXPECT_EQ(row.PrecipInd, texts.PrecipInd(1));
    EXPECT_EQ(row.StationTypeText, texts.StationType(4));
    EXPECT_EQ(row.StationTypeCode, 4);
    EXPECT_EQ(row.LowestCloud, "300 to 600 m");
    EXPECT_EQ(row.LowestCloudCode, 4);
    EXPECT_EQ(row.VisibilityCode, 65);
    EXPECT_FALSE(row.Visibility.empty());
    EXPECT_EQ(row.CloudCover, texts.CloudCover(7));
    EXPECT_EQ(row.WeatherSymb, "S");
    EXPECT_EQ(row.Temperature, "08.1 °C");
    // Every text field that no group of this report feeds must stay empty.
    for (TextField field :
         {&SynopRecord::TimeOfObservation, &SynopRecord::DewPoint, &SynopRecord::Humidity,
          &SynopRecord::StatPressure, &SynopRecord::SeaLevPressure, &SynopRecord::GeopotHeight,
          &SynopRecord::PressTendency, &SynopRecord::PressTendencyVal,
          &SynopRecord::PrecipitAmount1, &SynopRecord::PresentWeather, &SynopRecord::PastWeather1,
          &SynopRecord::CloudAmount, &SynopRecord::LowCloudType, &SynopRecord::MaxTemperature,
          &SynopRecord::RegionalData1, &SynopRecord::SnowState, &SynopRecord::SnowDepth,
          &SynopRecord::OtherInfo, &SynopRecord::PrecipitDuration2, &SynopRecord::SupplInfo,
          &SynopRecord::MaxWindSpeedTime, &SynopRecord::ShipDirection, &SynopRecord::ShipAvSpeed,
          &SynopRecord::SeaTemperature, &SynopRecord::WaveHeight, &SynopRecord::ThicknessOfIce,
          &SynopRecord::WetTemperature, &SynopRecord::IceSituation})
        EXPECT_TRUE((row.*field).empty()) << row.*field;
    // Code fields of absent groups stay at zero, and the first slots of the per-layer and
    // per-group arrays stay empty.
    EXPECT_EQ(row.PresentWeatherCode, 0);
    EXPECT_EQ(row.ShipDirectionCode, 0);
    EXPECT_EQ(row.SnowStateCode, 0);
    EXPECT_TRUE(row.HeighOfCloud[0].empty());
    EXPECT_TRUE(row.CountinuousWindDir[0].empty());
}

TEST(SynopRows, SectionTwoThreeAndFiveTexts)
{
    SynopHarness h;
    TextUtility::Instance().SetUnit(UnitKind::Height, " m");
    const TextUtility& texts = TextUtility::Instance();
    // Call sign, YYGGiw with iw 4, 99LaLaLa, QcLoLoLoLo, iRixhVV, Nddff and the temperature group;
    // each case appends its own section 222 or later groups. In "22273" Ds is 7 and vs 3.
    const std::string ship = "DBBH 14124 99545 70065 41598 82712 10081 ";
    // Wave heights differ by group: 20805 gives period 8 and height 05 half-metres, 2.5 m; 70125
    // gives 125 tenths, 12.5 m. In 31316 the two swell directions 13 and 16 become 130 and 160
    // degrees. In 333, 48005 has state 8 and depth 005, "05 cm"; 6//// maps to entry 10 of the
    // duration table; 81030 is a cloud layer, so no minimum temperature comes of it.
    ExpectTexts(h, {
        {Sea(ship + "22273 00085"), &SynopRecord::ShipDirection, texts.ShipDirection(7)},
        {Sea(ship + "22273 00085"), &SynopRecord::SeaTemperature, "08.5 °C"},
        {Sea(ship + "22273 00085"), &SynopRecord::SeaTemperType, texts.SeaTemperType(0)},
        // No sea temperature: no type text either.
        {Sea(ship + "22273 00///"), &SynopRecord::SeaTemperType, ""},
        {Sea(ship + "22200 20805"), &SynopRecord::WavePeriod, "8 sec"},
        {Sea(ship + "22200 20805"), &SynopRecord::WaveHeight, "2.5 m"},
        {Sea(ship + "22200 70125"), &SynopRecord::WaveHeight, "12.5 m"},
        {Sea(ship + "22200 1////"), &SynopRecord::WavePeriod, ""},
        {Sea(ship + "22200 1////"), &SynopRecord::WaveHeight, ""},
        {Sea(ship + "22200 70///"), &SynopRecord::WaveHeight, ""},
        {Sea(ship + "22200 31316"), &SynopRecord::WaveDirPredom, "130 deg"},
        {Sea(ship + "22200 31316"), &SynopRecord::WaveDirSecond, "160 deg"},
        // EsEs of 6IsEsEsRs is in centimetres.
        {Sea(ship + "22200 61102"), &SynopRecord::ThicknessOfIce, "10 cm"},
        {Sea(ship + "22200 61102"), &SynopRecord::ShipIceAccretion, texts.ShipIceAccretion(1)},
        {Sea(ship + "22200 61102"), &SynopRecord::RateIceAccretion, texts.RateIceAccretion(2)},
        {Sea(ship + "22200 81056"), &SynopRecord::WetTemperature, "-05.6 °C"},
        {Sea(ship + "22200 ICE 12345"), &SynopRecord::IceSituation, texts.IceSituation(5)},
        {Land("15108 41598 72512 10081 333 48005"), &SynopRecord::SnowDepth, "05 cm"},
        {Land("15108 41598 72512 10081 333 4/120"), &SynopRecord::SnowDepth, "120 cm"},
        {Land("15108 41598 72512 10081 333 4/120"), &SynopRecord::SnowState, ""},
        {Land("15108 41598 72512 10081 333 48005"), &SynopRecord::SnowState, texts.SnowState(8)},
        {Land("15108 41598 72512 10081 333 00123"), &SynopRecord::RegionalData1, "123"},
        {Land("15108 41598 72512 10081 333 70125"), &SynopRecord::PastPrecipitAmount,
         "12.5 mm"},
        {Land("15108 41598 72512 10081 333 6////"), &SynopRecord::PrecipitDuration2,
         texts.PrecipitDuration(10)},
        {Land("15108 41598 72512 10081 333 81030"), &SynopRecord::MinTemperature, ""},
        {Land("15108 41598 72512 10081 333 21034"), &SynopRecord::MinTemperature, "-03.4 °C"},
        {Land("15108 41598 72512 10081 333 31///"), &SynopRecord::RegionalData2, ""},
        // Radiation after the sunshine group is no minimum temperature; 6RRRtR still counts.
        {Land("15108 01598 72512 10081 333 55300 20270"), &SynopRecord::MinTemperature, ""},
        {Land("15108 01598 72512 10081 333 55300 20270 60007"), &SynopRecord::PrecipitAmount2,
         texts.PrecipitAmount(0)},
    });

    // Layers 81030 and 82640 fill slots 0 and 1: cover 1 in the first, cloud type 6 in the second;
    // the height text loses its leading zeros, so its first figure is never '0'.
    ASSERT_FALSE(h.DecodeLine(Land("15108 41598 72512 10081 333 81030 82640")));
    const SynopRecord& layers = h.LastRow();
    EXPECT_EQ(layers.CloudCovLayer[0], texts.CloudCover(1));
    EXPECT_EQ(layers.TypeOfCloud[1], texts.TypeOfCloud(6));
    EXPECT_FALSE(layers.HeighOfCloud[0].empty());
    EXPECT_NE(layers.HeighOfCloud[0][0], '0');

    // In section 555 a direction with missing speed and a missing direction with speed 052 land in
    // separate slots; 052 is read in tenths and labelled in knots from iw 4.
    ASSERT_FALSE(h.DecodeLine(Sea(ship + "555 270/// ///052")));
    const SynopRecord& winds = h.LastRow();
    EXPECT_EQ(winds.CountinuousWindDir[0], "270 deg");
    EXPECT_EQ(winds.CountinuousWindSpeed[0], "");
    EXPECT_EQ(winds.CountinuousWindDir[1], "");
    EXPECT_EQ(winds.CountinuousWindSpeed[1], "05.2 KTS");
}

// Every speed of a report is labelled in the unit of its own iw: m/s for 0 and 1, knots for
// 3 and 4; a report without iw ("/") claims no unit and never takes that of the report before.
TEST(SynopRows, SpeedsFollowEachReportsWindIndicator)
{
    SynopHarness h;
    // Three ship reports with iw 4, '/' and 1 share one bulletin header; lines end in CR LF. The
    // middle report must not inherit the knots of the first.
    h.DecodeText("winds.txt",
                 "SMVX21 EGRR 141200\r\nBBXX\r\n"
                 "DBBH 14124 99545 70065 41598 82712 10081 333 91025 "
                 "555 10120 41518 31230 61150 270052=\r\n"
                 "DBBH 1412/ 99545 70065 41598 82712 10081 333 91025=\r\n"
                 "DBBH 14121 99545 70065 41598 82712 10081 333 91025 555 10120 270052=\r\n");
    // The BBXX line opens the section and gives no row, so three reports give three rows.
    ASSERT_EQ(h.Count(), 3);
    const SynopRecord& knots = h.Row(0);
    EXPECT_EQ(knots.WindSpeed, "12.0 KTS (Anem.)");
    EXPECT_EQ(knots.SupplInfo, "25.0 KTS");
    EXPECT_EQ(knots.WindAt10mt, "12.0 KTS");
    EXPECT_EQ(knots.MaxWindSpeed, "18.0 KTS");
    EXPECT_EQ(knots.MaxWindDir, "150 deg");
    EXPECT_EQ(knots.MaxWindSpeedTime, "12:30Z");
    EXPECT_EQ(knots.ContinueWindTime, "11:50Z");
    EXPECT_EQ(knots.CountinuousWindDir[0], "270 deg");
    EXPECT_EQ(knots.CountinuousWindSpeed[0], "05.2 KTS");
    const SynopRecord& unknown = h.Row(1);
    EXPECT_EQ(unknown.WindSpeed, "12");
    EXPECT_EQ(unknown.SupplInfo, "25");
    const SynopRecord& metres = h.Row(2);
    EXPECT_EQ(metres.WindSpeed, "12.0 mps (Anem.)");
    EXPECT_EQ(metres.SupplInfo, "25.0 mps");
    EXPECT_EQ(metres.WindAt10mt, "12.0 mps");
    EXPECT_EQ(metres.CountinuousWindSpeed[0], "05.2 mps");
}

TEST(SynopRows, ChosenUnitsAreAppliedAtDecodingTime)
{
    // Units are set on the shared instance before decoding and converted into the stored texts.
    // 48456 is the 850 hPa level with 1456 m, about 4777 ft; 8.1 °C is 46.58 °F, shown as 46.6;
    // 1012.3 hPa is about 29.89 inHg; 12 knots from iw 4 is about 6.17 m/s, shown 06.2; 25 knots
    // is about 12.86 m/s, shown 12.9.
    SynopHarness h;
    TextUtility& texts = TextUtility::Instance();
    texts.SetUnit(UnitKind::Height, " ft");
    texts.SetUnit(UnitKind::Speed, " mps");
    texts.SetUnit(UnitKind::Pressure, " inHg");
    texts.SetUnit(UnitKind::Temperature, " °F");
    ASSERT_FALSE(h.DecodeLine(Sea("DBBH 14124 99545 70065 41598 82712 10081 48456 333 91025")));
    EXPECT_EQ(h.LastRow().GeopotHeight, "04777 ft");
    ASSERT_FALSE(h.DecodeLine(Sea("DBBH 14124 99545 70065 41598 82712 10081 40123 333 91025")));
    const SynopRecord& row = h.LastRow();
    EXPECT_EQ(row.Temperature, "46.6 °F");
    EXPECT_EQ(row.SeaLevPressure, "29.89 inHg");
    EXPECT_EQ(row.WindSpeed, "06.2 mps (Anem.)");
    EXPECT_EQ(row.SupplInfo, "12.9 mps");

    // A stored row keeps its units when the choice changes afterwards.
    texts.SetUnit(UnitKind::Temperature, "");
    EXPECT_EQ(h.LastRow().Temperature, "46.6 °F");
}

// A code-table text takes the unit in force for each report, also when the same text comes
// again after the choice changed.
TEST(SynopRows, CodeTableTextsFollowTheUnitOfEachReport)
{
    SynopHarness h;
    TextUtility& texts = TextUtility::Instance();
    // Code 4 of h spans 300 to 600 m; in feet 300 m is about 984.25, shown as 984, and 600 m about
    // 1968.50394, shown as 1968.5039. An empty unit keeps the metre text. Repeating " m" and " ft"
    // checks that a text made under one unit is not reused under the other.
    const struct {
        const char* unit;
        const char* lowestCloud;
    } cases[] = {
        {" m", "300 to 600 m"},
        {" ft", "984 to 1968.5039 ft"},
        {" m", "300 to 600 m"},
        {"", "300 to 600 m"},
        {" ft", "984 to 1968.5039 ft"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("unit '") + c.unit + "'");
        texts.SetUnit(UnitKind::Height, c.unit);
        ASSERT_FALSE(h.DecodeLine(Land("15108 14465 72512 10081")));
        EXPECT_EQ(h.LastRow().LowestCloud, c.lowestCloud);
    }
    // Puts the height unit back to metres for the tests that follow.
    texts.SetUnit(UnitKind::Height, " m");
}

TEST(SynopRows, TextsInTheLanguageOfTheDecoding)
{
    SynopHarness h;
    TextUtility& texts = TextUtility::Instance();
    const std::string message = Land("15108 41598 72512 10081 52012 76100 83571");
    // Texts for language 1 are taken first; language 0 is then in force while decoding, as
    // "Variabile" for dd 99 shows.
    texts.SetLanguage(1);
    const std::string english = texts.PresentWeather(61);
    const std::string englishTendency = texts.PressTendency(2);
    texts.SetLanguage(0);
    const std::string italian = texts.PresentWeather(61);
    ASSERT_NE(english, italian);
    ASSERT_FALSE(h.DecodeLine(message));
    EXPECT_EQ(h.LastRow().PresentWeather, italian);
    EXPECT_EQ(h.LastRow().PressTendency, texts.PressTendency(2));
    ASSERT_FALSE(h.DecodeLine(Land("15108 41598 79912 10081")));
    EXPECT_EQ(h.LastRow().WindDirection, "Variabile");
    ASSERT_FALSE(h.DecodeLine(message));
    EXPECT_EQ(h.LastRow().LowCloudType, texts.LowCloudType(5));
    // Switching back does not touch the stored row; only the next decoding gives the language-1
    // texts.
    texts.SetLanguage(1);
    EXPECT_EQ(h.LastRow().PresentWeather, italian);
    ASSERT_FALSE(h.DecodeLine(message));
    EXPECT_EQ(h.LastRow().PresentWeather, english);
    EXPECT_EQ(h.LastRow().PressTendency, englishTendency);
}

// Ships and buoys written from FM 13: sections 222 and 555, ICE, a "///" position, a call sign
// that no range places, a "NIL" report.
TEST(SynopRows, ShipAndBuoyBulletin)
{
    SynopHarness h;
    // The fixture has five reports; the NIL one is rejected, so four rows remain and the reject
    // text holds it.
    h.DecodeFile(std::string(NIMBRIX_FIXTURES_DIR) + "/synop_ships.txt");
    ASSERT_EQ(h.Count(), 4);
    EXPECT_EQ(h.Decoder().Stats().Rejected, 1);
    EXPECT_NE(h.RejectText().find("BBXX NIL="), std::string::npos);
    const TextUtility& texts = TextUtility::Instance();

    // The country comes from the call sign. The row's average speed has its leading zeros removed,
    // so the table text is treated the same way before comparing.
    const SynopRecord& german = h.Row(0);
    EXPECT_EQ(german.Station.Station, "DBBH");
    EXPECT_EQ(german.Station.Country, "Germany");
    std::string speed = texts.ShipAvSpeed(3);
    RemoveLeadingZeros(speed);
    EXPECT_EQ(german.ShipAvSpeed, speed);
    EXPECT_EQ(german.SeaIceConcentration, texts.SeaIceConcentration(1));
    EXPECT_EQ(german.SeaIceBearingEdge, texts.SeaIceBearingEdge(4));
    EXPECT_EQ(german.SeaIceBearingEdgeCode, 4);
    EXPECT_EQ(german.WetTemperature, "-07.2 °C");
    EXPECT_EQ(german.WaveHeight, "2.5 m");
    EXPECT_EQ(german.ContinueWindTime, "11:50Z");
    EXPECT_EQ(german.CountinuousWindSpeed[1], "06.0 KTS");

    // The call sign "SHIP" gives the country text "Unknow", spelled as the decoder stores it.
    const SynopRecord& anonymous = h.Row(1);
    EXPECT_EQ(anonymous.Station.Station, "SHIP");
    EXPECT_EQ(anonymous.Station.Country, "Unknow");
    EXPECT_EQ(anonymous.WindSpeed, "15");  // iw "/": no unit claimed
    EXPECT_EQ(anonymous.ThicknessOfIce, "10 cm");
    EXPECT_EQ(anonymous.SeaTemperType, texts.SeaTemperType(4));

    // A "///" position leaves both coordinate texts empty, and the row has bit 1 of Flags set.
    const SynopRecord& buoy = h.Row(2);
    EXPECT_EQ(buoy.Station.Station, "62001");
    EXPECT_EQ(buoy.Station.StationKind, 3);
    EXPECT_EQ(buoy.Station.LatPosition.Text(), "");
    EXPECT_EQ(buoy.Station.LongPosition.Text(), "");
    EXPECT_EQ(buoy.Flags >> 1 & 1, 1);
    EXPECT_EQ(buoy.SeaTemperature, "12.0 °C");

    // The latitude is still decoded though no range places the call sign; this row has bit 10 of
    // Flags set, an empty ship direction with code 0, and a whole wave height shown without a
    // decimal.
    const SynopRecord& unplaced = h.Row(3);
    EXPECT_EQ(unplaced.Station.Country, "Unknow");
    EXPECT_EQ(unplaced.Station.LatPosition.Text(), "40.12S");
    EXPECT_EQ(unplaced.WindSpeed, "14.0 KTS (Estim.)");
    EXPECT_EQ(unplaced.ShipDirection, "");
    EXPECT_EQ(unplaced.ShipDirectionCode, 0);
    EXPECT_EQ(unplaced.Flags >> 10 & 1, 1);
    EXPECT_EQ(unplaced.WaveHeight, "12 m");
}

}  // namespace
