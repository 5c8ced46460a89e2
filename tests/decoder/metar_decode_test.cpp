// METAR, SPECI and TAF reports decoded end to end (typed messages and small bulletin files)
// into result rows: tables of real reports with the texts their rows must hold.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"
#include "support/SynopHarness.h"
#include "support/ReasonCounts.h"

namespace {

using Getter = std::function<std::string(const MetarRecord&)>;

// One field of a row and the text it must hold.
struct Expect {
    // Name of the field, shown when the check fails.
    const char* field;
    // Reads the field from a row as text.
    Getter get;
    std::string text;
};

struct Case {
    std::string message;
    std::vector<Expect> expects;
};

// Each macro expands to two initializers: the field's name as a string and a getter lambda. So
// {ROW(Temperature), "12.3 °C"} fills all three members of Expect. ROW copies a text field of the
// row.
#define ROW(name) #name, [](const MetarRecord& r) { return std::string(r.name); }
// PART reads from Trend[i], the i-th part of the row, where 0 is the report's own part. The name
// shows as "i.name".
#define PART(i, name) #i "." #name, [](const MetarRecord& r) { return std::string(r.Trend[i].name); }
// NUMBER turns a numeric field into decimal text, so a count of 3 is checked as "3" and a set flag
// as "-1".
#define NUMBER(name) #name, [](const MetarRecord& r) { return std::to_string(r.name); }
// FLAG gives "1" or "0" for one bit of Flags. For Flags 0x80000 and bit 19 it shifts right by 19
// and masks with 1, giving "1".
#define FLAG(bit) "Flags bit " #bit, [](const MetarRecord& r) { return std::to_string((r.Flags >> (bit)) & 1); }

class MetarDecodeTest : public ::testing::Test {
protected:
    // TextUtility is one object for the whole program, so a test that changes its language or
    // units would leave them changed. SetUp puts back English and empty units before every test.
    void SetUp() override
    {
        TextUtility::Instance().SetLanguage(1);
        for (UnitKind unit : kUnitKinds)
            TextUtility::Instance().SetUnit(unit, "");
    }

    // A typed message that must be stored; its row.
    const MetarRecord& Decode(const std::string& message)
    {
        // A false answer from DecodeLine means the message was stored.
        EXPECT_FALSE(harness.DecodeLine(message)) << "not stored: " << message;
        EXPECT_EQ(MetarCount, 1);
        return MetarTable.at(0);
    }

    void Check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            const MetarRecord& row = Decode(c.message);
            for (const Expect& e : c.expects)
                EXPECT_EQ(e.get(row), e.text) << e.field;
        }
    }

    // Searches every log line for the text as a substring, so a prefix such as "Item errato. -
    // Linea: " matches whatever line and item follow it.
    bool LogHas(const std::string& text) const
    {
        for (const std::string& line : harness.Log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    SynopHarness harness;
};

TEST_F(MetarDecodeTest, ReportGroups)
{
    // Cover codes give eighths (FEW 1/8, SCT 3/8, BKN 6/8), and heights are hundreds of feet, so
    // 080 is "08000 ft". M before a temperature means minus. A2992 is 29.92 inHg and Q1013 is
    // 1013.0 hpa. 9999 after a direction range reads "10000 m", while right after the wind it
    // stays "09999 m". In "P1500N" the P gives "> " and the trailing N is dropped. "1 1/2SM",
    // written as two groups, reads as one visibility, "01.5 SM".
    Check({
        {"METAR LIRF 121150Z 27015G25KT 240V300 9999 FEW020 SCT035TCU BKN080 OVC100 M02/M04 Q1013=",
         {{ROW(TimeOfObservation), "12/11:50Z"},
          {PART(0, WindDirection), "270 deg"},
          {PART(0, WindSpeed), "15.0 KTS"},
          {PART(0, Gust), "25.0 KTS"},
          {PART(0, WindDirRange), "240-300 deg"},
          {PART(0, OrizVisibility), "10000 m"},
          {PART(0, CloudCoverShort[0]), "1/8"},
          {PART(0, CloudCoverShort[1]), "3/8"},
          {PART(0, TypeOfCloudShort[1]), "TCU"},
          // of four layers the lowest, the towering cumulus and the ceiling stay
          {PART(0, CloudCover[2]), "6/8"},
          {PART(0, HeighOfCloud[2]), "08000 ft"},
          {NUMBER(Trend[0].CloudLayerCount), "3"},
          {ROW(Temperature), "-02.0 °C"},
          {ROW(Dewpoint), "-04.0 °C"},
          {PART(0, AltimeterPressure), "1013.0 hpa"}}},
        // a visibility right after the wind is kept as written
        {"METAR LIRF 121150Z 27015KT 9999 12/M00 A2992=",
         {{PART(0, OrizVisibility), "09999 m"},
          {ROW(Dewpoint), "00.0 °C"},
          {PART(0, AltimeterPressure), "29.92 inHg"}}},
        {"METAR LIRF 121150Z VRB03KT 3000NE VV003=",
         {{PART(0, WindDirection), "Variable"},
          {PART(0, WindSpeed), "03.0 KTS"},
          {PART(0, OrizVisibility), "03000 m"},
          {PART(0, OrizVisibilityDir), "NE"},
          {ROW(VerticalVisibility), "00300 ft"},
          {ROW(VerticalVisibilityShort), "00300 ft"}}},
        {"METAR LIRF 121150Z 00000KT 10KM CLR=",
         {{PART(0, WindSpeed), "Calm"},
          {PART(0, WindDirection), ""},
          {PART(0, OrizVisibility), "10000 m"},
          {ROW(VerticalVisibility), "No Clouds under 12000 ft"},
          {ROW(VerticalVisibilityShort), "CLR"}}},
        {"METAR LIRF 121150Z 15006MPS 6000 R24/P1500N FEW///CB=",
         {{PART(0, WindSpeed), "06.0 mps"},
          {ROW(RVRRunway), "24"},
          {ROW(RVRVisibility), "> 01500 m"},
          // a base that could not be measured is no base at 0 ft
          {PART(0, HeighOfCloud[0]), ""},
          {PART(0, TypeOfCloudShort[0]), "CB"}}},
        {"METAR KORD 121151Z 27015KT 1 1/2SM R24L/0600V1000FT BKN030 10/08 A2992=",
         {{PART(0, OrizVisibility), "01.5 SM"},
          {ROW(RVRRunway), "24L"},
          {ROW(RVRVisibility), "00600 ft"},
          {ROW(RVRVisibilitymax), "01000 ft"}}},
        // a runway visual range without letters is no dew point
        {"METAR LIRF 121150Z 27005KT 0800 R24/1200 R06/M0050 FG 08/08 Q1020=",
         {{ROW(Dewpoint), "08.0 °C"},
          {ROW(RVRRunway), "06"},
          {ROW(RVRVisibility), "< 00050 m"},
          {PART(0, OrizVisibility), "00800 m"}}},
        {"METAR KORD 121151Z 27015KT P6SM SKC 10/08 A2992=",
         {{PART(0, OrizVisibility), "> 06.0 SM"},
          {PART(0, CloudCover[0]), "Sky Clear"},
          {PART(0, CloudCoverShort[0]), "0/8"}}},
        // wind shear in the body is never the main wind
        {"METAR LIRF 121150Z 24010KT 9999 WS020/27050KT 15/10 Q1015=",
         {{PART(0, WindSpeed), "10.0 KTS"},
          {PART(0, WindDirection), "240 deg"},
          {ROW(WindShearLevel), "02000 ft"},
          {ROW(WindShearDir), "270 deg"},
          {ROW(WindShearSpeed), "50.0 KTS"},
          {ROW(Other), ""}}},
        {"METAR LIRF 121150Z 24010KT 9999 15/10 Q1015 WS ALL RWY=",
         {{PART(0, WindDirection), "240 deg"}, {ROW(Other), "Wind-Shear Condition"}}},
        {"METAR LIRF 121150Z 24010KT CAVOK 15/10 Q1015 NOSIG=",
         {{PART(0, Weather[0]), "Ceiling and Visibility OK"},
          {PART(0, Weather[1]), ""}}},
        {"METAR LIRF 121150Z 24010KT 9999 -SHRA BR NSC 15/10 Q1015 NOSIG=",
         {{PART(0, Weather[0]), "Shower Rain (Light)"},
          {PART(0, Weather[1]), "Mist"},
          {PART(0, Weather[2]), ""},
          {NUMBER(Trend[0].WeatherCount), "2"},
          {PART(0, CloudCover[0]), "No Significant Clouds"}}},
        {"METAR KORD 121151Z 09012KT 2SM VC SHRA +TSRAGR -FZRAPL BKN010 01/M01 A2992=",
         {{PART(0, Weather[0]), "Shower Rain in Vicinity"},
          {PART(0, Weather[1]), "Thunderstorm Rain Hail (Heavy)"},
          {PART(0, Weather[2]), "Freezing Rain Ice Pellets (Light)"}}},
    });
}

TEST_F(MetarDecodeTest, ChangeGroups)
{
    // The first TAF's six-figure validity 121212 reads as day 12, 12:00 to 12:00. PROB40 TEMPO
    // makes one part, of kind 6, so the main part, TEMPO, BECMG, PROB40 TEMPO and FM give
    // TrendCount 5. FM0800 has a start and no end, and TM02 is minus 2. In the last TAF, PROB30
    // alone makes a part of kind 5, and the final BECMG with nothing after it adds none, so
    // TrendCount is 3.
    Check({
        {"TAF LIRF 121100Z 121212 24010KT 9999 SCT030 TEMPO 1218 4000 BR BECMG 1820 VRB05KT CAVOK "
         "PROB40 TEMPO 0306 0800 FG FM0800 30015KT T15/12Z TM02/06Z=",
         {{ROW(TimeOfObservation), "12/11:00Z"},
          {ROW(ValidityTime), "12/12:00Z - 12:00Z"},
          {NUMBER(TrendCount), "5"},
          {PART(1, SectionIndication), "Occasional"},
          {PART(1, ValidityStartHour), "12:00Z"},
          {PART(1, ValidityEndHour), "18:00Z"},
          {PART(1, OrizVisibility), "04000 m"},
          {PART(1, Weather[0]), "Mist"},
          {PART(2, SectionIndication), "Gradul change"},
          {PART(2, WindDirection), "Variable"},
          {PART(2, Weather[0]), "Ceiling and Visibility OK"},
          {PART(0, WindDirection), "240 deg"},
          {PART(0, Weather[0]), ""},
          {NUMBER(Trend[3].Kind), "6"},
          {PART(3, ValidityStartHour), "03:00Z"},
          {PART(3, ValidityEndHour), "06:00Z"},
          {PART(3, OrizVisibility), "00800 m"},
          {PART(4, SectionIndication), "Change"},
          {PART(4, ValidityStartHour), "08:00Z"},
          {PART(4, ValidityEndHour), ""},
          {ROW(ForecastTemperature[0]), "15.0 °C"},
          {ROW(ForecastTime[0]), "12:00Z"},
          {ROW(ForecastTemperature[1]), "-02.0 °C"},
          {ROW(ForecastTime[1]), "06:00Z"}}},
        // the forms of today's TAF: day-hour periods, FMddhhmm, TX/TN with day and hour
        {"TAF EGXC 180140Z 1803/1821 08020G30KT 9999 BKN025 TEMPO 1803/1812 3000 -SHSN BKN012 "
         "BECMG 1812/1815 NSC FM181530 27010KT 9999 SKC TX05/1814Z TNM03/1806Z=",
         {{ROW(ValidityTime), "18/03:00Z - 18/21:00Z"},
          {ROW(Temperature), ""},
          {ROW(Dewpoint), ""},
          {PART(1, ValidityStartHour), "03:00Z"},
          {PART(1, ValidityEndHour), "12:00Z"},
          {PART(1, OrizVisibility), "03000 m"},
          {PART(2, CloudCover[0]), "No Significant Clouds"},
          {PART(0, CloudCover[0]), "6/8"},
          {PART(3, ValidityStartHour), "15:30Z"},
          {PART(3, CloudCover[0]), "Sky Clear"},
          {ROW(ForecastTemperature[0]), "05.0 °C"},
          {ROW(ForecastTime[0]), "14:00Z"},
          {ROW(ForecastTemperature[1]), "-03.0 °C"},
          {ROW(ForecastTime[1]), "06:00Z"}}},
        // a METAR trend has no bare period: the four digits are a visibility
        {"METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 TEMPO 3000 BR BECMG 1214 NSW=",
         {{PART(1, OrizVisibility), "03000 m"},
          {PART(1, ValidityStartHour), ""},
          {PART(2, OrizVisibility), "01214 m"},
          {PART(2, Weather[0]), "No Significant Weather"},
          {PART(0, Weather[0]), ""},
          {PART(0, OrizVisibility), "09999 m"}}},
        // a trend of a METAR gives hours and minutes, also where they read as day and hour
        {"METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 INTER 1000/1200 3000 SHRA TEMPO 1230/1300 BR=",
         {{PART(1, ValidityStartHour), "10:00Z"},
          {PART(1, ValidityEndHour), "12:00Z"},
          {PART(1, OrizVisibility), "03000 m"},
          {PART(2, ValidityStartHour), "12:30Z"},
          {PART(2, ValidityEndHour), "13:00Z"}}},
        {"TAF LIRF 121100Z 1212 24010KT 9999 BECMG 1214 4000 PROB30 SHRA BECMG=",
         {{ROW(ValidityTime), "12:00Z - 12:00Z"},
          {PART(1, ValidityStartHour), "12:00Z"},
          {PART(1, ValidityEndHour), "14:00Z"},
          {PART(1, OrizVisibility), "04000 m"},
          {NUMBER(Trend[2].Kind), "5"},
          {PART(2, Weather[0]), "Shower Rain"},
          {NUMBER(TrendCount), "3"}}},
    });
}

// Values that real reports showed wrong: each group is read for what it is, where it stands.
TEST_F(MetarDecodeTest, GroupsReadForWhatTheyAre)
{
    // A few traces. In the TAF whose TEMPO holds VV002, part 1 gets a layer with cover VV, "Sky
    // obscured", at 00200 ft, while the row's own vertical visibility stays empty.
    // R08/M0050VP1500N gives "< 00050 m" and "> 01500 m", each mark kept with its own value.
    // M1/4SM is 0.25 mile, rounded half away to "< 00.3 SM". In the cases with RMK, part 1 is the
    // remarks part, where SLP132 shows as 1013.2 hpa.
    Check({
        // NOSIG is no change in the trend: its flag, no weather text
        {"METAR LIRF 092100Z 23007KT 9999 FEW038 11/08 Q1019 NOSIG=",
         {{PART(0, Weather[0]), ""}, {NUMBER(Trend[0].WeatherCount), "0"}, {FLAG(19), "1"}}},
        // a change group's vertical visibility is a layer of its own part, not the report's
        {"TAF LIRF 111702Z 1118/1218 VRB01MPS 3000 BR BKN010 TEMPO 1122/1206 0400 FG VV002 BECMG 1206/1208 "
         "9999 NSW SCT030=",
         {{ROW(VerticalVisibility), ""},
          {ROW(VerticalVisibilityShort), ""},
          {PART(1, OrizVisibility), "00400 m"},
          {PART(1, CloudCoverShort[0]), "VV"},
          {PART(1, CloudCover[0]), "Sky obscured"},
          {PART(1, HeighOfCloud[0]), "00200 ft"},
          {NUMBER(Trend[1].CloudLayerCount), "1"},
          {PART(2, Weather[0]), "No Significant Weather"},
          {PART(2, CloudCoverShort[0]), "3/8"}}},
        {"TAF LIRF 111702Z 1118/1218 24010KT 0800 FG TEMPO 1122/1206 VV///=",
         {{ROW(VerticalVisibility), ""}, {PART(1, CloudCoverShort[0]), "VV"}, {PART(1, HeighOfCloud[0]), ""}}},
        // a change group's wind shear is its part's, never the report's
        {"TAF KORD 121130Z 1212/1312 24010KT P6SM SKC WS015/08035KT FM121800 27015KT P6SM BKN040 "
         "WS020/12050KT=",
         {{ROW(WindShearLevel), "01500 ft"},
          {ROW(WindShearDir), "080 deg"},
          {ROW(WindShearSpeed), "35.0 KTS"},
          {PART(0, WindShearLevel), ""},
          {PART(1, WindShearLevel), "02000 ft"},
          {PART(1, WindShearDir), "120 deg"},
          {PART(1, WindShearSpeed), "50.0 KTS"}}},
        {"TAF KORD 121130Z 1212/1312 24010KT P6SM SKC FM121800 27015KT P6SM BKN040 WS020/12050KT=",
         {{ROW(WindShearLevel), ""}, {ROW(WindShearSpeed), ""}, {PART(1, WindShearSpeed), "50.0 KTS"}}},
        {"TAF AMD KHPN 200931Z 2010/2106 16005KT 6SM BR VCSH SCT008 OVC010 FM201030 13005KT 2SM BR VCSH OVC004 "
         "WS020/23030KT TEMPO 2011/2012 1/2SM FG VV002 FM201600 21007KT P6SM SCT015 BKN100 WS020/24040KT=",
         {{ROW(WindShearLevel), ""},
          {PART(1, WindShearLevel), "02000 ft"},
          {PART(1, WindShearDir), "230 deg"},
          {PART(1, WindShearSpeed), "30.0 KTS"},
          {PART(2, WindShearLevel), ""},
          {PART(3, WindShearDir), "240 deg"},
          {PART(3, WindShearSpeed), "40.0 KTS"}}},
        // each runway group on its own: marks never carry over, P/M belong to their value
        {"METAR LIRF 121150Z 27005KT 0800 R04/P2000N R22/1500N FG 08/08 Q1020=",
         {{ROW(RVRRunway), "22"}, {ROW(RVRVisibility), "01500 m"}, {ROW(RVRVisibilitymax), ""}}},
        {"METAR LIRF 121150Z 27005KT 0800 R04/0600V1200FT R22/1500N FG 08/08 Q1020=",
         {{ROW(RVRVisibility), "01500 m"}, {ROW(RVRVisibilitymax), ""}}},
        {"METAR LIRF 121150Z 27005KT 0800 R08/1400VP1500 FG 08/08 Q1020=",
         {{ROW(RVRVisibility), "01400 m"}, {ROW(RVRVisibilitymax), "> 01500 m"}}},
        {"METAR LIRF 121150Z 27005KT 0800 R08/M0050VP1500N FG 08/08 Q1020=",
         {{ROW(RVRVisibility), "< 00050 m"}, {ROW(RVRVisibilitymax), "> 01500 m"}}},
        // RVR needs four digits and a runway
        {"METAR KORD 121151Z 27015KT 10SM R26/70D FEW250 10/08 A2992 RMK AO2 RH/39=",
         {{ROW(RVRRunway), ""}, {ROW(RVRVisibility), ""}, {ROW(Dewpoint), "08.0 °C"}, {ROW(Remark), "RH/39"}}},
        // NCD like NSC, with its own text
        {"METAR LIRF 121150Z AUTO 24010KT 9999 NCD 15/10 Q1015=",
         {{PART(0, CloudCover[0]), "No Cloud Detected"}, {FLAG(28), "1"}}},
        {"METAR LIRF 121150Z AUTO 24010KT 9999 NCD 15/10 Q1015 BECMG NSC=",
         {{PART(0, CloudCover[0]), "No Cloud Detected"}, {PART(1, CloudCover[0]), "No Significant Clouds"}}},
        // unknown precipitation, with its intensity
        {"METAR KORD 121151Z AUTO 27015KT 5SM -UP BR OVC010 01/M01 A2992=",
         {{PART(0, Weather[0]), "Unknown Precipitation (Light)"}, {PART(0, Weather[1]), "Mist"}}},
        {"METAR KORD 121151Z AUTO 27015KT 5SM UP OVC010 01/M01 A2992=",
         {{PART(0, Weather[0]), "Unknown Precipitation"}}},
        // below and above a visibility in miles
        {"METAR KORD 121151Z 27015KT M1/4SM FG VV002 01/01 A2992=",
         {{PART(0, OrizVisibility), "< 00.3 SM"}, {ROW(VerticalVisibility), "00200 ft"}}},
        {"METAR KORD 121151Z 27015KT 1/4SM FG 01/01 A2992=", {{PART(0, OrizVisibility), "00.3 SM"}}},
        // a note word before the wind ends no visibility place
        {"METAR KTPA 102242Z COR 08004KT 10SM TS OVC026CB 28/22 A2998=",
         {{PART(0, OrizVisibility), "10.0 SM"}, {NUMBER(COR), "-1"}}},
        // the prevailing visibility is the first
        {"METAR LIRF 121150Z 27005KT 050V110 9000 2300 BR FEW010 08/08 Q1020=",
         {{PART(0, OrizVisibility), "09000 m"}, {PART(0, OrizVisibilityDir), ""}}},
        {"METAR LIRF 121150Z 27005KT 9999 4000NE BR FEW010 08/08 Q1020=",
         {{PART(0, OrizVisibility), "09999 m"}, {PART(0, OrizVisibilityDir), ""}}},
        {"METAR LIRF 121150Z /////KT 4000 2300 BR FEW010 08/08 Q1020=",
         {{PART(0, OrizVisibility), "04000 m"}}},
        // a genus alone is no cloud group: no layer, no type; after NOSIG plain text
        {"METAR DRRT 131600Z 12018KT 3000 SA FEW040 FEW050 CB 36/18 Q1009=",
         {{NUMBER(Trend[0].CloudLayerCount), "2"}, {PART(0, TypeOfCloudShort[2]), ""}, {ROW(Temperature), "36.0 °C"}}},
        {"METAR VNKT 152150Z 12003KT 6000 FEW010 FEW025CB SCT030 BKN100 20/19 Q1014 NOSIG CB TO SE S AND SW=",
         {{PART(0, TypeOfCloudShort[1]), "CB"},
          {PART(0, CloudCoverShort[2]), "6/8"},
          {PART(0, TypeOfCloudShort[2]), ""},
          {ROW(Remark), "CB TO SE S AND SW"}}},
        // the words after NOSIG are the report's own, never groups; RMK still opens the remarks
        {"METAR VNKT 152150Z 12003KT 6000 FEW025CB 20/19 Q1014 NOSIG TS 3000 TO SE RMK SLP132=",
         {{PART(0, Weather[0]), ""},
          {PART(0, OrizVisibility), "06000 m"},
          {ROW(Remark), "TS 3000 TO SE"},
          {PART(1, SeaPressureLevel), "1013.2 hpa"}}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 TEMPO 1214/1218 TSRA BKN020 TCU=",
         {{NUMBER(Trend[1].CloudLayerCount), "1"}, {PART(1, TypeOfCloudShort[0]), ""}}},
        // an automatic station's layer of unknown amount keeps its genus and its base
        {"METAR EGPF 092050Z AUTO 22017KT 7000 -RA FEW028/// BKN033/// //////TCU 12/09 Q1010=",
         {{NUMBER(Trend[0].CloudLayerCount), "3"},
          {PART(0, CloudCover[2]), ""},
          {PART(0, HeighOfCloud[2]), ""},
          {PART(0, TypeOfCloudShort[2]), "TCU"},
          {PART(0, HeighOfCloud[1]), "03300 ft"}}},
        {"METAR UIBB 092100Z AUTO 02002MPS 330V070 9999 // ///074/// 12/09 Q1006 RMK QFE712/0949=",
         {{NUMBER(Trend[0].CloudLayerCount), "1"}, {PART(0, CloudCover[0]), ""}, {PART(0, HeighOfCloud[0]), "07400 ft"}}},
        {"METAR LIRF 121150Z AUTO 24010KT 9999 //////CB ////// 15/10 Q1015=",
         {{NUMBER(Trend[0].CloudLayerCount), "1"}, {PART(0, TypeOfCloudShort[0]), "CB"}, {ROW(Temperature), "15.0 °C"}}},
        // a prevailing visibility after the weather, before the clouds
        {"METAR KNKT 142158Z 13030G40KT +RA 2 1/2SM FEW003 OVC005 24/24 A2967=",
         {{PART(0, OrizVisibility), "02.5 SM"}, {PART(0, Weather[0]), "Rain (Heavy)"}}},
        {"METAR LIRF 121150Z 27005KT BR 4000 FEW010 08/08 Q1020=",
         {{PART(0, OrizVisibility), "04000 m"}, {PART(0, Weather[0]), "Mist"}}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 TEMPO 1214/1218 SHRA 3000 BKN020=",
         {{PART(1, OrizVisibility), "03000 m"}}},
        // after the clouds a number is no visibility
        {"METAR LIRF 121150Z 27005KT BR FEW010 4000 08/08 Q1020=", {{PART(0, OrizVisibility), ""}}},
        // a report that ends in "==" keeps its last group
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 SLP132==",
         {{PART(1, SeaPressureLevel), "1013.2 hpa"}}},
    });
}

// Numbers and words that are not groups of a part: no visibility, no temperature, no part.
TEST_F(MetarDecodeTest, NumbersAndWordsThatAreNoGroups)
{
    // Traces. After TEMPO, FM2200 and TL2215 give the part a start of 22:00Z and an end of 22:15Z,
    // so that METAR has two parts. In the KORD remarks the word TEMPO adds no part: TrendCount 2
    // is the main part plus the remarks part, where SLP003 shows 1000.3 hpa. INTER 1130/1300 gives
    // 11:30Z to 13:00Z rather than days and hours, and neither number becomes a temperature.
    Check({
        // turbulence and icing groups of a TAF
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 BKN020 510005 620304=",
         {{PART(1, OrizVisibility), ""}, {PART(1, CloudCoverShort[0]), "6/8"}}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 27015KT 510005 620304=",
         {{PART(1, OrizVisibility), ""}, {PART(1, WindSpeed), "15.0 KTS"}}},
        // times of plain-language endings
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 TEMPO 1214/1218 SHRA AMD 1515=",
         {{PART(1, OrizVisibility), ""}, {PART(1, Weather[0]), "Shower Rain"}}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 BKN020 NEXT 1709=",
         {{PART(1, OrizVisibility), ""}}},
        {"TAF CYBN 121100Z 1212/1312 24010KT P6SM SCT030 FM121800 27015KT P6SM BKN040 RMK NXT FCST BY 18Z=",
         {{PART(2, OrizVisibility), ""}, {PART(1, OrizVisibility), "> 06.0 SM"}}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 BKN020 LAST NO AMDTS AFT 2103=",
         {{PART(1, OrizVisibility), ""}, {ROW(Other), "After 21:03"}}},
        // the FM, TL and AT after a trend indicator are its times
        {"METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 TEMPO FM2200 TL2215 3000 +RA=",
         {{NUMBER(TrendCount), "2"},
          {PART(1, SectionIndication), "Occasional"},
          {PART(1, ValidityStartHour), "22:00Z"},
          {PART(1, ValidityEndHour), "22:15Z"},
          {PART(1, OrizVisibility), "03000 m"},
          {PART(1, Weather[0]), "Rain (Heavy)"}}},
        {"METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 BECMG AT1230 4000 BR=",
         {{NUMBER(TrendCount), "2"}, {PART(1, ValidityStartHour), "12:30Z"}, {PART(1, OrizVisibility), "04000 m"}}},
        // change words inside the remarks are remark text
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 TEMPO UNAVBL SLP003=",
         {{NUMBER(TrendCount), "2"},
          {PART(1, SeaPressureLevel), "1000.3 hpa"},
          {ROW(Remark), "TEMPO UNAVBL"}}},
        // periods of hours and minutes are no temperatures
        {"TAF YSSY 121100Z 1212/1318 24010KT 9999 SCT030 INTER 1130/1300 3000 SHRA TEMPO 1300/1430 4000 TSRA=",
         {{ROW(Temperature), ""},
          {ROW(Dewpoint), ""},
          {PART(1, ValidityStartHour), "11:30Z"},
          {PART(1, ValidityEndHour), "13:00Z"},
          {PART(1, OrizVisibility), "03000 m"},
          {PART(2, ValidityStartHour), "13:00Z"},
          {PART(2, ValidityEndHour), "14:30Z"}}},
        {"TAF KORD 121130Z 1212/1312 24010KT P6SM SKC FM1130 27015KT P6SM BKN040=",
         {{ROW(Temperature), ""}, {PART(1, ValidityStartHour), "11:30Z"}, {PART(1, SectionIndication), "Change"}}},
    });
}

TEST_F(MetarDecodeTest, SixteenChangeGroupsKeepTheFirstFourteen)
{
    std::string message = "TAF LIRF 121100Z 1212/1318 24010KT 9999";
    // Step i builds "BECMG (10+i)06/(10+i)08" followed by a visibility of 1000 + 100·i. So i = 0
    // gives "BECMG 1006/1008 1000", and i = 13 gives "BECMG 2306/2308 2300".
    for (int i = 0; i < 16; ++i)
        message += " BECMG " + std::to_string(10 + i) + "06/" + std::to_string(10 + i) + "08 " +
                   std::to_string(1000 + 100 * i);
    message += " TEMPO 1301/1302 0300=";
    const MetarRecord& row = Decode(message);
    // The main part and the first fourteen BECMG groups fill the fifteen parts. i = 14 and 15
    // (BECMG 2406/2408 and 2506/2508) and the closing TEMPO are logged instead.
    EXPECT_EQ(row.TrendCount, 15);
    // Part 14 holds the BECMG of i = 13 (kind 3, start 06:00Z, 2300 m), and part 13 holds i = 12
    // with 2200 m.
    EXPECT_EQ(row.Trend[14].Kind, 3);
    EXPECT_EQ(row.Trend[14].ValidityStartHour, "06:00Z");
    EXPECT_EQ(row.Trend[14].OrizVisibility, "02300 m");
    EXPECT_EQ(row.Trend[13].OrizVisibility, "02200 m");
    // Here and in FindTrendIndexOverRows, FindTrendIndex answers the highest index among parts of
    // the kind asked for. When no part has that kind, it answers the default given; no part is of
    // kind 2, so -1.
    EXPECT_EQ(FindTrendIndex(3, row, -1), 14);
    EXPECT_EQ(FindTrendIndex(2, row, -1), -1);
    // Each dropped change group is named by its indicator and period, without the groups that
    // follow it.
    EXPECT_EQ(harness.Log(), (std::vector<std::string>{
                                 "Part not kept (fifteen per report). - Line: 1 - Item: BECMG 2406/2408",
                                 "Part not kept (fifteen per report). - Line: 1 - Item: BECMG 2506/2508",
                                 "Part not kept (fifteen per report). - Line: 1 - Item: TEMPO 1301/1302",
                             }));
}

// In the second case, SLP982 shows 0998.2 hpa. 11021 is -02.1 °C, the 1 in front of 021 marking
// minus. 57008 gives a falling -0.8 hpa. Words read as no group, such as FIRST OBS, stay in
// Remark.
TEST_F(MetarDecodeTest, Remarks)
{
    // T01230045 gives 12.3 and 04.5 °C in place of the body's 10/08. 401001015 gives 10.0 and
    // -01.5, where the 1 before 015 marks minus. 52015 is tendency 2 with +1.5 hpa. Precipitation
    // in hundredths of an inch becomes whole millimetres with the fraction dropped: 60125 is 1.25
    // in, or 31.75 mm, shown as "31 mm". 70250 is 63.5 mm, shown as "63 mm". 4/012 is 12 in of
    // snow, or 304.8 mm, shown as "304 mm".
    Check({
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 SLP132 T01230045 10142 20012 "
         "401001015 52015 P0005 60125 70250 8/578 4/012 98096 933021=",
         {{NUMBER(AO2), "-1"},
          {NUMBER(AO1), "0"},
          {PART(1, SectionIndication), "Remarks"},
          {PART(1, SeaPressureLevel), "1013.2 hpa"},
          {ROW(Temperature), "12.3 °C"},
          {ROW(Dewpoint), "04.5 °C"},
          {ROW(SixHourMaxTemperature), "14.2 °C"},
          {ROW(SixHourMinTemperature), "01.2 °C"},
          {ROW(MaxTemperature), "10.0 °C"},
          {ROW(MinTemperature), "-01.5 °C"},
          {ROW(PressTendency), "Increasing steadily; resultant pressure higher"},
          {ROW(PressTendencyVal), "+1.5 hpa"},
          {ROW(LastHourPrecipitation), "1 mm"},
          {ROW(SixHourPrecipitation), "31 mm"},
          {ROW(TotalPrecipitation), "63 mm"},
          {ROW(LowCloudType), "Stratocumulus (not Cu)"},
          {ROW(SnowDepth), "304 mm"},
          {ROW(SunshineTime), "96 min"},
          {ROW(LiquidWaterEquivalent), "21 mm"},
          {ROW(Remark), ""}}},
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO1 SLP982 11021 57008 FIRST OBS=",
         {{NUMBER(AO1), "-1"},
          {ROW(PressTendency), "Decreasing steadily; resultant pressure lower"},
          {ROW(PressTendencyVal), "-0.8 hpa"},
          {PART(1, SeaPressureLevel), "0998.2 hpa"},
          {ROW(SixHourMaxTemperature), "-02.1 °C"},
          {ROW(Remark), "FIRST OBS"}}},
        // missing values of an automatic station are no zero values
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 PK WND 28045/1215 SLPNO P//// 6//// "
         "WSHFT 1130=",
         {{PART(1, SeaPressureLevel), ""},
          {ROW(LastHourPrecipitation), ""},
          {ROW(SixHourPrecipitation), ""},
          {ROW(Other), "Wind 28045/1215"},
          {ROW(Remark), "PK WSHFT 1130"}}},
        // a distance to a cloud is remark text, never the remarks' visibility
        {"METAR RJFF 021531Z AUTO 16025G35KT 9999 FEW027 SCT034 BKN040 //////TCU 27/22 Q1005 RMK A2969 TCU 35KM "
         "SW MOV NE=",
         {{PART(1, OrizVisibility), ""}, {ROW(Remark), "TCU 35KM SW MOV NE"}}},
        {"SPECI RJAA 261945Z 36020KT 4000 -SHRA BR FEW003 SCT004 BKN006 FEW020TCU 15/15 Q1014 RMK 1ST003 "
         "A2995 CB 10KM N-NE MOV NE=",
         {{PART(1, OrizVisibility), ""}, {ROW(Remark), "1ST003 CB 10KM N-NE MOV NE"}}},
        // "MISG" is missing, no weather; the word before it stays
        {"METAR CYHD 032000Z AUTO 24008KT 9SM BKN009 OVC100 00/M01 A2941 RMK RVR MISG SLP988=",
         {{ROW(Remark), "RVR MISG"}, {NUMBER(Trend[1].WeatherCount), "0"}, {PART(1, SeaPressureLevel), "0998.8 hpa"}}},
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 WX MISG CLD MISG WND MISG=",
         {{ROW(Remark), "WX MISG CLD MISG WND MISG"}, {NUMBER(Trend[1].WeatherCount), "0"}, {ROW(Other), ""}}},
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK SLP013 TSB38 AFT 1200Z=",
         {{PART(1, SeaPressureLevel), "1001.3 hpa"}, {ROW(Other), "After 12:00"}, {ROW(Remark), "TSB38"}}},
    });
}

TEST_F(MetarDecodeTest, WrongItemsCostOneField)
{
    // 1/0SM, a fraction over zero, and 8/6X/, a cloud-type group with a letter, are each counted
    // once, and only their own fields stay empty. The low-cloud figure 6 is still read as "Stratus
    // (fair)", and the groups around them are read normally.
    const MetarRecord& row = Decode("METAR KORD 121151Z 27015KT 1/0SM 10/08 A2992 RMK 8/6X/ T01230045=");
    EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()),
              (WrongItemCounts{{WrongItemReason::WrongVisibility, 1}, {WrongItemReason::WrongCloudTypes, 1}}));
    EXPECT_EQ(row.Trend[0].OrizVisibility, "");
    EXPECT_EQ(row.LowCloudType, "Stratus (fair)");
    EXPECT_EQ(row.MiddleCloudType, "");
    EXPECT_EQ(row.Temperature, "12.3 °C");
    EXPECT_EQ(row.Trend[0].AltimeterPressure, "29.92 inHg");

    // The row shows three weather groups of a part: each later one is logged, also past the
    // ten the work record holds.
    const MetarRecord& weather =
        Decode("METAR KORD 121151Z 27015KT 5SM RA SN DZ BR FG HZ FU DU SA VA PO 10/08 A2992=");
    // RA SN DZ BR FG HZ FU DU SA VA PO are eleven weather groups. The first three fill Weather[0]
    // to [2], and the eight after them are counted and logged, PO last.
    EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()), (WrongItemCounts{{WrongItemReason::TooManyWeatherGroups, 8}}));
    EXPECT_EQ(weather.Trend[0].Weather[2], "Drizzle");
    EXPECT_EQ(weather.Temperature, "10.0 °C");
    EXPECT_EQ(harness.Log().back(), "Group not kept. - Line: 1 - Item: PO");

    // A genus alone in the body is a wrong item, and so is a word the body has no place for;
    // after NOSIG they are plain text.
    Decode("METAR MHPL 111900Z 00000KT 9999 BKN030TCU 33/26 Q1012 TCU ALL HZ=");
    EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()),
              (WrongItemCounts{{WrongItemReason::CloudTypeWithoutLayer, 1},
                               {WrongItemReason::UnreadGroup, 1}}));
    // After NOSIG the same kinds of words are plain remark text, so nothing is counted.
    Decode("METAR VNKT 152150Z 12003KT 6000 FEW025CB 20/19 Q1014 NOSIG CB TO SE=");
    EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()), WrongItemCounts{});
}

// Every group of the coded part that the row does not keep is logged and counted: a group out
// of its place or of no known form as a wrong item, a sound one that has no field (a minimum
// visibility, a layer past three) as not kept. Plain-language endings are no groups.
TEST_F(MetarDecodeTest, GroupsNotKeptAreLogged)
{
    struct LogCase {
        std::string message;
        WrongItemCounts counts;
        std::string english;
        std::string italian;
    };
    // Fifteen change groups, the last BECMG 1614/1615.
    auto twoDigits = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    std::string fifteenParts = "TAF LIRF 151100Z 1512/1618 18010KT 9999 SCT030";
    // Hours 0 to 14 give fifteen BECMG groups, 1600/1601 to 1614/1615. With the main part that
    // makes sixteen, one more than a row holds, so the last is dropped.
    for (int hour = 0; hour < 15; ++hour)
        fifteenParts += " BECMG 16" + twoDigits(hour) + "/16" + twoDigits(hour + 1) + " 4000";
    const std::vector<LogCase> cases = {
        {"METAR LIRF 151150Z 24010KT 3000 RA 2000 FEW030 15/10 Q1015=",
         {{WrongItemReason::UnreadGroup, 1}},
         "Wrong item found. - Line: 1 - Item: 2000",
         "Item errato. - Linea: 1 - Item: 2000"},
        {"METAR ETHC 251620Z 18006KT 9999 R01/70D BKN260 05/02 Q1017=",
         {{WrongItemReason::UnreadGroup, 1}},
         "Wrong item found. - Line: 1 - Item: R01/70D",
         "Item errato. - Linea: 1 - Item: R01/70D"},
        {"METAR LIRF 151150Z 24010KT 9999 4000NE FEW030 15/10 Q1015=",
         {{WrongItemReason::MinimumVisibilityNotKept, 1}},
         "Minimum visibility not kept. - Line: 1 - Item: 4000NE",
         "Visibilita minima non memorizzata. - Linea: 1 - Item: 4000NE"},
        {"METAR LIRF 151150Z 24010KT 6000 1200 BR FEW030 15/10 Q1015=",
         {{WrongItemReason::MinimumVisibilityNotKept, 1}},
         "Minimum visibility not kept. - Line: 1 - Item: 1200",
         "Visibilita minima non memorizzata. - Linea: 1 - Item: 1200"},
        {"METAR CYHI 171900Z 34019KT 10SM -SN FEW011 BKN030 BKN040 BKN060 M05/M09 A2994=",
         {{WrongItemReason::TooManyCloudLayers, 1}},
         "Cloud layer not kept (three per part). - Line: 1 - Item: BKN060",
         "Strato di nubi non memorizzato (tre per parte). - Linea: 1 - Item: BKN060"},
        {"METAR EDDF 151150Z 24010KT 9999 FEW030 15/10 Q1015 RESHRA=",
         {{WrongItemReason::GroupNotKept, 1}},
         "Group not kept. - Line: 1 - Item: RESHRA",
         "Gruppo non memorizzato. - Linea: 1 - Item: RESHRA"},
        {"METAR UUEE 151150Z 24010KT 9999 FEW030 15/10 Q1015 R28R/492034=",
         {{WrongItemReason::GroupNotKept, 1}},
         "Group not kept. - Line: 1 - Item: R28R/492034",
         "Gruppo non memorizzato. - Linea: 1 - Item: R28R/492034"},
        {"METAR LGAV 151150Z 24010KT 9999 FEW030 15/10 Q1015 W10/S4=",
         {{WrongItemReason::GroupNotKept, 1}},
         "Group not kept. - Line: 1 - Item: W10/S4",
         "Gruppo non memorizzato. - Linea: 1 - Item: W10/S4"},
        {"METAR ETHC 251620Z 18006KT 9999 BKN260 05/02 Q1017 BLU+BLU+=",
         {{WrongItemReason::GroupNotKept, 1}},
         "Group not kept. - Line: 1 - Item: BLU+BLU+",
         "Gruppo non memorizzato. - Linea: 1 - Item: BLU+BLU+"},
        {fifteenParts + "=",
         {{WrongItemReason::TooManyParts, 1}},
         "Part not kept (fifteen per report). - Line: 1 - Item: BECMG 1614/1615",
         "Parte non memorizzata (quindici per messaggio). - Linea: 1 - Item: BECMG 1614/1615"},
        {"TAF VHHH 091700Z 0918/1024 08010KT 9000 FEW020 TX32/1006Z TN26/0922Z TN27/1022Z=",
         {{WrongItemReason::GroupNotKept, 1}},
         "Group not kept. - Line: 1 - Item: TN27/1022Z",
         "Gruppo non memorizzato. - Linea: 1 - Item: TN27/1022Z"},
        // Groups whose values are all missing hold nothing to keep.
        {"METAR YBAS 090030Z AUTO 08013KT 9999 // NCD 21/M03 Q//// R22/////=", {}, "", ""},
        {"METAR LGRP 232250Z 13011G25KT 9999 FEW010 15/12 Q1003 WS ALL RWY NOSIG=", {}, "", ""},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 TEMPO 1214/1218 SHRA AMD 1515=",
         {},
         "",
         ""},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 BKN020 LAST NO AMDTS AFT "
         "2103=",
         {},
         "",
         ""},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 15/10 Q1015 NOSIG BLU+ AMB=", {}, "", ""},
    };
    // Every case runs in English (1) and in Italian (0); the expected counts are the same in both,
    // and only the log text differs.
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        TextUtility::Instance().SetLanguage(language);
        for (const LogCase& c : cases) {
            SCOPED_TRACE(c.message);
            // Clearing the log leaves only this decode's lines for the comparison below.
            harness.ClearLog();
            Decode(c.message);
            EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()), c.counts);
            const std::string& text = language == 1 ? c.english : c.italian;
            // An empty expected text means the case must log nothing, and each line found is
            // reported as a failure of its own.
            if (text.empty()) {
                for (const std::string& line : harness.Log())
                    ADD_FAILURE() << "logged: " << line;
            } else {
                EXPECT_EQ(harness.Log(), std::vector<std::string>{text});
            }
        }
    }
    // English again, since the last pass left Italian set, so the check below runs with the same
    // texts as the rest of the file.
    TextUtility::Instance().SetLanguage(1);
    // The visibility that was in its place stays.
    EXPECT_EQ(Decode(cases[0].message).Trend[0].OrizVisibility, "03000 m");
}

// Each sound group reaches a field of the row or exactly one log line, which names the group
// as the report wrote it; a group whose values are all missing gives none. The row keeps one
// runway visual range, the observed part's last; a part keeps its first wind, and after a second
// wind group, up to the next part, a group of a kind the part already held changes nothing while
// the others fill their fields. A row holds fifteen parts: a change group past them is logged
// with its indicator and period and leaves the last part as it was.
TEST_F(MetarDecodeTest, EveryGroupReachesAFieldOrOneLogLine)
{
    struct GroupCase {
        std::string message;
        std::vector<std::string> lines;
        WrongItemCounts counts;
        std::vector<Expect> expects;
    };
    // Text around the runway groups: a METAR of LIRF with 600 m visibility, then fog, a 200 ft
    // vertical visibility, temperatures and pressure.
    const std::string rome = "METAR LIRF 151150Z 24010KT 0600 ";
    const std::string tail = " FG VV002 10/09 Q1010";
    // A TAF of fourteen change groups, as many as a row has parts after its main part: the last
    // is BECMG 1613/1614 2300.
    auto twoDigits = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    // Fourteen BECMG groups, hours 0 to 13, each with a visibility of 1000 + 100·hour. With the
    // main part they fill all fifteen parts, the last holding BECMG 1613/1614 with 1000 + 1300 =
    // 2300 m.
    std::string fullTaf = "TAF LIRF 151100Z 1512/1618 18010KT 9999 SCT030";
    for (int hour = 0; hour < 14; ++hour)
        fullTaf += " BECMG 16" + twoDigits(hour) + "/16" + twoDigits(hour + 1) + " " + std::to_string(1000 + 100 * hour);
    // In the RMK case the remarks need a part of their own, one more than the main part and
    // fourteen BECMG groups leave room for. So BECMG 1613/1614 is dropped, part 13 keeps 1612/1613
    // with 2200 m, and part 14 becomes the remarks part. In the first case R16/0800U gives way to
    // the later R25/M0050 and is counted as a repeated group.
    const std::vector<GroupCase> cases = {
        {rome + "R16/0800U R25/M0050" + tail + "=",
         {"Group not kept. - Line: 1 - Item: R16/0800U"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{ROW(RVRRunway), "25"}, {ROW(RVRVisibility), "< 00050 m"}}},
        {rome + "R16/0800U R34L/P1500N R25/M0050" + tail + "=",
         {"Group not kept. - Line: 1 - Item: R16/0800U", "Group not kept. - Line: 1 - Item: R34L/P1500N"},
         {{WrongItemReason::RepeatedGroup, 2}},
         {{ROW(RVRRunway), "25"}, {ROW(RVRVisibility), "< 00050 m"}}},
        // a change group's runway range never replaces the observed one
        {rome + "R16/0800" + tail + " TEMPO R16/0400=",
         {"Group not kept. - Line: 1 - Item: R16/0400"},
         {{WrongItemReason::GroupNotKept, 1}},
         {{ROW(RVRRunway), "16"}, {ROW(RVRVisibility), "00800 m"}, {PART(1, SectionIndication), "Occasional"}}},
        {rome + "FG VV002 10/09 Q1010 BECMG R16/1500 R25/1200=",
         {"Group not kept. - Line: 1 - Item: R16/1500", "Group not kept. - Line: 1 - Item: R25/1200"},
         {{WrongItemReason::GroupNotKept, 2}},
         {{ROW(RVRRunway), ""}, {ROW(RVRVisibility), ""}}},
        {"METAR EKCH 151150Z 24010KT 9999 FEW010 10/09 Q1010 27020KT 3000 BKN005 TEMPO 4000 BR=",
         {"Group not kept. - Line: 1 - Item: 27020KT", "Group not kept. - Line: 1 - Item: 3000",
          "Group not kept. - Line: 1 - Item: BKN005"},
         {{WrongItemReason::RepeatedGroup, 3}},
         {{PART(0, WindDirection), "240 deg"},
          {PART(0, WindSpeed), "10.0 KTS"},
          {PART(0, OrizVisibility), "09999 m"},
          {NUMBER(Trend[0].CloudLayerCount), "1"},
          {PART(0, CloudCoverShort[0]), "1/8"},
          {PART(1, OrizVisibility), "04000 m"},
          {PART(1, Weather[0]), "Mist"}}},
        // after a second wind a group of a kind its part held is logged; any other fills its field
        {"METAR EKCH 151150Z 24010KT 24012KT 9999 FEW010 10/09 Q1010 NOSIG=",
         {"Group not kept. - Line: 1 - Item: 24012KT"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{PART(0, WindSpeed), "10.0 KTS"},
          {PART(0, OrizVisibility), "10000 m"},
          {PART(0, CloudCoverShort[0]), "1/8"},
          {ROW(Temperature), "10.0 °C"},
          {ROW(Dewpoint), "09.0 °C"},
          {PART(0, AltimeterPressure), "1010.0 hpa"}}},
        {"TAF LIRF 151100Z 1512/1618 18010KT 27020KT 9999 SCT030 TEMPO 1514/1516 4000 BR=",
         {"Group not kept. - Line: 1 - Item: 27020KT"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{PART(0, WindDirection), "180 deg"},
          {PART(0, OrizVisibility), "10000 m"},
          {PART(0, CloudCoverShort[0]), "3/8"},
          {PART(1, OrizVisibility), "04000 m"}}},
        {"METAR EKCH 151150Z 24010KT FEW010 24012KT 9999 BKN005 10/09 Q1010=",
         {"Group not kept. - Line: 1 - Item: 24012KT", "Group not kept. - Line: 1 - Item: BKN005"},
         {{WrongItemReason::RepeatedGroup, 2}},
         {{PART(0, OrizVisibility), "10000 m"}, {NUMBER(Trend[0].CloudLayerCount), "1"}, {ROW(Temperature), "10.0 °C"}}},
        {"METAR EKCH 151150Z 24010KT 24012KT 220V260 4000 -RA BR BKN010 10/09 Q1010=",
         {"Group not kept. - Line: 1 - Item: 24012KT", "Group not kept. - Line: 1 - Item: 220V260"},
         {{WrongItemReason::RepeatedGroup, 2}},
         {{PART(0, WindDirRange), ""},
          {PART(0, OrizVisibility), "04000 m"},
          {PART(0, Weather[1]), "Mist"},
          {NUMBER(Trend[0].WeatherCount), "2"}}},
        {"METAR EKCH 151150Z 24010KT CAVOK 24012KT 9999 FEW010 10/09 Q1010=",
         {"Group not kept. - Line: 1 - Item: 24012KT", "Group not kept. - Line: 1 - Item: 9999",
          "Group not kept. - Line: 1 - Item: FEW010"},
         {{WrongItemReason::RepeatedGroup, 3}},
         {{PART(0, OrizVisibility), ""}, {NUMBER(Trend[0].CloudLayerCount), "0"}, {ROW(Temperature), "10.0 °C"}}},
        {"METAR KJFK 151151Z 24010KT 3SM BR 24012KT 2 1/2SM FEW010 10/09 A2992=",
         {"Group not kept. - Line: 1 - Item: 24012KT", "Group not kept. - Line: 1 - Item: 2 1/2SM"},
         {{WrongItemReason::RepeatedGroup, 2}},
         {{PART(0, OrizVisibility), "03.0 SM"}, {PART(0, CloudCoverShort[0]), "1/8"}}},
        {rome + "R16/0800U 24012KT R25/M0050" + tail + "=",
         {"Group not kept. - Line: 1 - Item: 24012KT", "Group not kept. - Line: 1 - Item: R25/M0050"},
         {{WrongItemReason::RepeatedGroup, 2}},
         {{ROW(RVRRunway), "16"}, {PART(0, Weather[0]), "Fog"}, {ROW(VerticalVisibility), "00200 ft"}}},
        {"METAR EHGR 151150Z 25006KT 9999 BKN370 20/15 Q1020 BLU 25008KT 9999 SCT050=",
         {"Group not kept. - Line: 1 - Item: BLU", "Group not kept. - Line: 1 - Item: 25008KT",
          "Group not kept. - Line: 1 - Item: 9999", "Group not kept. - Line: 1 - Item: SCT050"},
         {{WrongItemReason::GroupNotKept, 1}, {WrongItemReason::RepeatedGroup, 3}},
         {{PART(0, WindSpeed), "06.0 KTS"}, {NUMBER(Trend[0].CloudLayerCount), "1"}, {ROW(Temperature), "20.0 °C"}}},
        // a second pressure or temperature of the same part keeps the first one
        {"METAR LIRF 151150Z 24010KT 9999 FEW010 10/09 Q1010 Q1012=",
         {"Group not kept. - Line: 1 - Item: Q1012"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{PART(0, AltimeterPressure), "1010.0 hpa"}}},
        {"METAR KJFK 151151Z 24010KT 10SM FEW010 10/09 A2992 A2995=",
         {"Group not kept. - Line: 1 - Item: A2995"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{PART(0, AltimeterPressure), "29.92 inHg"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW010 10/09 12/08 Q1010=",
         {"Group not kept. - Line: 1 - Item: 12/08"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{ROW(Temperature), "10.0 °C"}, {ROW(Dewpoint), "09.0 °C"}}},
        {"TAF LIRF 151100Z 1512/1618 18010KT 9999 SCT030 620304 510005 TEMPO 1518/1522 4000 TSRA BKN015CB "
         "530104=",
         {"Group not kept. - Line: 1 - Item: 620304", "Group not kept. - Line: 1 - Item: 510005",
          "Group not kept. - Line: 1 - Item: 530104"},
         {{WrongItemReason::GroupNotKept, 3}},
         {{PART(0, OrizVisibility), "09999 m"}, {PART(1, OrizVisibility), "04000 m"}, {PART(1, TypeOfCloudShort[0]), "CB"}}},
        // "/" for figures not given: a sound group with a figure is named, one of "/" alone is not
        {"TAF KNKT 151100Z 1512/1618 30010KT 9999 SCT030 50//// BECMG 1514/1516 6/////=",
         {"Group not kept. - Line: 1 - Item: 50////"},
         {{WrongItemReason::GroupNotKept, 1}},
         {{PART(0, OrizVisibility), "09999 m"}}},
        {"METAR LIRF 151150Z 24010KT 9999NDV -SN DRSN VCSH VCFG BR FEW010 10/09 Q1010=",
         {"Group not kept. - Line: 1 - Item: VCFG", "Group not kept. - Line: 1 - Item: BR"},
         {{WrongItemReason::TooManyWeatherGroups, 2}},
         {{PART(0, Weather[2]), "Shower in Vicinity"}, {NUMBER(Trend[0].WeatherCount), "3"}}},
        // a wind that gives part of its figures keeps those it gives
        {"METAR EKCH 151150Z 24010G//KT 9999 FEW010 10/09 Q1010=",
         {},
         {},
         {{PART(0, WindDirection), "240 deg"}, {PART(0, WindSpeed), "10.0 KTS"}, {PART(0, Gust), ""}}},
        {"METAR EKCH 151150Z VRB03G//KT 9999 FEW010 10/09 Q1010=",
         {},
         {},
         {{PART(0, WindDirection), "Variable"}, {PART(0, WindSpeed), "03.0 KTS"}, {PART(0, Gust), ""}}},
        {"METAR UUEE 151200Z 24005G//MPS 9999 FEW010 10/09 Q1010=",
         {},
         {},
         {{PART(0, WindDirection), "240 deg"}, {PART(0, WindSpeed), "05.0 mps"}, {PART(0, Gust), ""}}},
        {"METAR EKCH 151150Z 240//KT 9999 FEW010 10/09 Q1010=",
         {},
         {},
         {{PART(0, WindDirection), "240 deg"}, {PART(0, WindSpeed), ""}, {PART(0, OrizVisibility), "09999 m"}}},
        {"METAR EKCH 151150Z ///10KT 9999 FEW010 10/09 Q1010=",
         {},
         {},
         {{PART(0, WindDirection), ""}, {PART(0, WindSpeed), "10.0 KTS"}, {PART(0, OrizVisibility), "09999 m"}}},
        // a wind that gives all its figures is kept over one that does not
        {"TAF LIRF 151100Z 1512/1618 ///10G20KT 9999 SCT030 TEMPO 1514/1516 240//KT 27020G35KT 4000=",
         {"Group not kept. - Line: 1 - Item: 240//KT"},
         {{WrongItemReason::RepeatedGroup, 1}},
         {{PART(0, WindSpeed), "10.0 KTS"},
          {PART(0, Gust), "20.0 KTS"},
          {PART(1, WindDirection), "270 deg"},
          {PART(1, WindSpeed), "20.0 KTS"},
          {PART(1, Gust), "35.0 KTS"},
          {PART(1, OrizVisibility), "04000 m"}}},
        // each visibility in the unit it was given in, statute miles beside metres
        {"TAF KJFK 151100Z 1512/1618 18010KT P6SM SCT030 TEMPO 1514/1516 4000 BR=",
         {},
         {},
         {{PART(0, OrizVisibility), "> 06.0 SM"}, {PART(1, OrizVisibility), "04000 m"}}},
        {"TAF KJFK 151100Z 1512/1618 18010KT 9999 SCT030 TEMPO 1514/1516 3SM BR BECMG 1517/1518 2 1/2SM FM161800 "
         "M1/4SM FG=",
         {},
         {},
         {{PART(0, OrizVisibility), "09999 m"},
          {PART(1, OrizVisibility), "03.0 SM"},
          {PART(2, OrizVisibility), "02.5 SM"},
          {PART(3, OrizVisibility), "< 00.3 SM"}}},
        // a runway a wind-shear notice names has no field; "ALL RWY" is the notice's own
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 10/09 Q1010 WS R35=",
         {"Group not kept. - Line: 1 - Item: R35"},
         {{WrongItemReason::GroupNotKept, 1}},
         {{ROW(Other), "Wind-Shear Condition"}}},
        {"METAR LRTR 151150Z 24010KT 9999 FEW030 10/09 Q1010 WS RWY11=",
         {"Group not kept. - Line: 1 - Item: RWY11"},
         {{WrongItemReason::GroupNotKept, 1}},
         {{ROW(Other), "Wind-Shear Condition"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 10/09 Q1010 WS TKOF RWY16 R34=",
         {"Group not kept. - Line: 1 - Item: RWY16", "Group not kept. - Line: 1 - Item: R34"},
         {{WrongItemReason::GroupNotKept, 2}},
         {{ROW(Other), "Wind-Shear Condition"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 10/09 Q1010 WSR27L=",
         {"Group not kept. - Line: 1 - Item: WSR27L"},
         {{WrongItemReason::GroupNotKept, 1}},
         {{ROW(Other), "Wind-Shear Condition"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 10/09 Q1010 WS ALL RWY=", {}, {}, {{ROW(Other), "Wind-Shear Condition"}}},
        // fourteen change groups fill the row; one more is logged and leaves the last part as it was
        {fullTaf + "=",
         {},
         {},
         {{NUMBER(TrendCount), "15"}, {PART(14, ValidityStartHour), "13:00Z"}, {PART(14, OrizVisibility), "02300 m"}}},
        {fullTaf + " BECMG 1614/1615 0800=",
         {"Part not kept (fifteen per report). - Line: 1 - Item: BECMG 1614/1615"},
         {{WrongItemReason::TooManyParts, 1}},
         {{PART(14, SectionIndication), "Gradul change"},
          {PART(14, ValidityStartHour), "13:00Z"},
          {PART(14, ValidityEndHour), "14:00Z"},
          {PART(14, OrizVisibility), "02300 m"}}},
        {fullTaf + " FM161500 27015KT 4000 TEMPO 1616/1618 TSRA PROB30 TEMPO 1617/1618 0500 FG TX20/1614Z=",
         {"Part not kept (fifteen per report). - Line: 1 - Item: FM161500",
          "Part not kept (fifteen per report). - Line: 1 - Item: TEMPO 1616/1618",
          "Part not kept (fifteen per report). - Line: 1 - Item: PROB30 TEMPO 1617/1618"},
         {{WrongItemReason::TooManyParts, 3}},
         {{PART(14, SectionIndication), "Gradul change"},
          {PART(14, ValidityStartHour), "13:00Z"},
          {PART(14, WindSpeed), ""},
          {PART(14, OrizVisibility), "02300 m"},
          {PART(14, Weather[0]), ""},
          {ROW(ForecastTemperature[0]), "20.0 °C"}}},
        // the remarks are no change group: the last change group gives up its part for them
        {fullTaf + " RMK NXT FCST BY 18Z=",
         {"Part not kept (fifteen per report). - Line: 1 - Item: BECMG 1613/1614"},
         {{WrongItemReason::TooManyParts, 1}},
         {{PART(13, SectionIndication), "Gradul change"},
          {PART(13, OrizVisibility), "02200 m"},
          {PART(14, SectionIndication), "Remarks"},
          {PART(14, OrizVisibility), ""},
          {ROW(Remark), "NXT FCST BY 18Z"}}},
        // a cloud type not seen is missing, not wrong
        {"METAR MMLM 151145Z 24010KT 10SM FEW250 10/08 A2992 RMK 8/52/=",
         {},
         {},
         {{ROW(LowCloudType), "Stratocumulus (not Cu)"}, {ROW(MiddleCloudType), "Altostratus (thick)"}, {ROW(HighCloudType), ""}}},
        {"METAR LIMH 151150Z /////KT 9999 FEW030 10/09 Q1010 RE// W///S/ W///H///=",
         {},
         {},
         {{PART(0, WindSpeed), ""}, {PART(0, OrizVisibility), "10000 m"}}},
        // a wrong item is named as written, not as decoded again
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 CB/TS/PCPN 12/11 Q1009=",
         {"Wrong item found. - Line: 1 - Item: CB/TS/PCPN"},
         {{WrongItemReason::UnreadGroup, 1}},
         {{ROW(Temperature), "12.0 °C"}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.message);
        harness.ClearLog();
        const MetarRecord& row = Decode(c.message);
        EXPECT_EQ(harness.Log(), c.lines);
        // The counts compared are those of this decode alone, as each case lists only its own
        // reasons.
        EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()), c.counts);
        for (const Expect& e : c.expects)
            EXPECT_EQ(e.get(row), e.text) << e.field;
    }
}

// The words after NOSIG and the text of the RMK section are two parts of the remark: "; "
// stands between them, as blanks stand between the words of each.
TEST_F(MetarDecodeTest, RemarkPartsAreSeparated)
{
    Check({
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 15/10 Q1015 NOSIG BLU BLU RMK FIRST OBS=",
         {{ROW(Remark), "BLU BLU; FIRST OBS"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 15/10 Q1015 NOSIG RMK FIRST OBS=",
         {{ROW(Remark), "FIRST OBS"}}},
        {"METAR LIRF 151150Z 24010KT 9999 FEW030 15/10 Q1015 NOSIG BLU=", {{ROW(Remark), "BLU"}}},
        {"METAR KORD 121151Z 27015KT 10SM FEW250 10/08 A2992 RMK AO2 RVR MISG SLP003 FIRST OBS=",
         {{ROW(Remark), "RVR MISG FIRST OBS"}}},
    });
}

// A part holds three cloud layers. Of more it keeps the lowest, the ceiling (lowest broken,
// overcast or obscured layer) and a cumulonimbus (else a towering cumulus), then the lowest
// others; a base not given counts as the highest. The kept layers stand from the lowest up,
// and each other one is logged as written.
TEST_F(MetarDecodeTest, LayersBeyondThreeKeepTheCeiling)
{
    struct LayerCase {
        std::string message;
        // Index of the part whose layers are checked: 0 for the main part, 1 for the first change
        // group.
        int part;
        std::array<const char*, 3> covers;
        std::array<const char*, 3> heights;
        std::array<const char*, 3> types;
        // Layers that must be logged as dropped, each named as written.
        std::vector<std::string> dropped;
    };
    // Traces. In RJAA, FEW006 is the lowest layer and BKN020 the ceiling, //////CB is kept as the
    // cumulonimbus with no cover or base, and SCT010 is dropped. In CYHI there is no CB or TCU:
    // FEW011, the ceiling BKN030 and the lowest other layer BKN040 stay. In the out-of-order case,
    // BKN008 is both lowest and ceiling, FEW020CB is kept and SCT012 is the lowest other, giving
    // 800, 1200 and 2000 ft. BKN/// sorts last because its base is not given.
    const std::vector<LayerCase> cases = {
        {"METAR RJAA 120300Z 18012KT 9999 FEW006 SCT010 BKN020 //////CB 25/20 Q1010=", 0,
         {"1/8", "6/8", ""}, {"00600 ft", "02000 ft", ""}, {"", "", "CB"}, {"SCT010"}},
        {"SPECI RJAA 261945Z 36020KT 4000 -SHRA BR FEW003 SCT004 BKN006 FEW020TCU 15/15 Q1014 RMK A2995=", 0,
         {"1/8", "6/8", "1/8"}, {"00300 ft", "00600 ft", "02000 ft"}, {"", "", "TCU"}, {"SCT004"}},
        // no convective layer: the lowest others fill the places
        {"METAR CYHI 171900Z 34019KT 10SM -SN FEW011 BKN030 BKN040 BKN060 BKN150 M05/M09 A2994=", 0,
         {"1/8", "6/8", "6/8"}, {"01100 ft", "03000 ft", "04000 ft"}, {"", "", ""}, {"BKN060", "BKN150"}},
        {"METAR KABQ 092052Z 23004KT 10SM FEW080 FEW120 FEW180 SCT300 29/07 A3005=", 0,
         {"1/8", "1/8", "1/8"}, {"08000 ft", "12000 ft", "18000 ft"}, {"", "", ""}, {"SCT300"}},
        // layers written out of order stand from the lowest up
        {"METAR LIRF 121150Z 27005KT 9999 FEW020CB BKN008 SCT012 OVC030 15/10 Q1015=", 0,
         {"6/8", "3/8", "1/8"}, {"00800 ft", "01200 ft", "02000 ft"}, {"", "", "CB"}, {"OVC030"}},
        // a cumulonimbus before a towering cumulus; a genus written in front is logged as written
        {"METAR LIRF 121150Z 27005KT 9999 FEW010 SCT020 TCUSCT025 BKN030 FEW040CB 15/10 Q1015=", 0,
         {"1/8", "6/8", "1/8"}, {"01000 ft", "03000 ft", "04000 ft"}, {"", "", "CB"}, {"SCT020", "TCUSCT025"}},
        {"METAR LIRF 121150Z 27005KT 9999 FEW015 SCT020 BKN030 SCT045TCU 15/10 Q1015=", 0,
         {"1/8", "6/8", "3/8"}, {"01500 ft", "03000 ft", "04500 ft"}, {"", "", "TCU"}, {"SCT020"}},
        // a ceiling whose base is not given is still the ceiling, and stands last
        {"METAR LIRF 121150Z AUTO 27005KT 9999 BKN/// FEW010 SCT020 SCT030 15/10 Q1015=", 0,
         {"1/8", "3/8", "6/8"}, {"01000 ft", "02000 ft", ""}, {"", "", ""}, {"SCT030"}},
        // each part on its own: the main part of a TAF, a change group, a vertical visibility
        {"TAF PHHI 232300Z 2323/2505 24009KT 1600 RA BR BKN004 BKN015 BKN025 OVC035 TEMPO 2323/2405 9999 SCT005 "
         "OVC015=",
         0, {"6/8", "6/8", "6/8"}, {"00400 ft", "01500 ft", "02500 ft"}, {"", "", ""}, {"OVC035"}},
        {"TAF PHHI 232300Z 2323/2505 24009KT 1600 RA BR BKN004 BKN015 BKN025 OVC035 TEMPO 2323/2405 9999 SCT005 "
         "OVC015=",
         1, {"3/8", "8/8", ""}, {"00500 ft", "01500 ft", ""}, {"", "", ""}, {"OVC035"}},
        {"TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 TEMPO 1214/1218 0300 FG FEW005 SCT008 SCT010 VV003 "
         "BECMG 1218/1220 9999 NSW=",
         1, {"VV", "1/8", "3/8"}, {"00300 ft", "00500 ft", "00800 ft"}, {"", "", ""}, {"SCT010"}},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.message + " part " + std::to_string(c.part));
        // The part is taken from a fresh Decode and checked before any other decode replaces the
        // row.
        const TrendRecord& part = Decode(c.message).Trend[static_cast<size_t>(c.part)];
        for (size_t slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(part.CloudCoverShort[slot], c.covers[slot]) << slot;
            EXPECT_EQ(part.HeighOfCloud[slot], c.heights[slot]) << slot;
            EXPECT_EQ(part.TypeOfCloudShort[slot], c.types[slot]) << slot;
        }
        // Each dropped layer counts once as TooManyCloudLayers, and no other reason is counted.
        EXPECT_EQ(WrongItemReasons(harness.Decoder().Stats()),
                  (WrongItemCounts{{WrongItemReason::TooManyCloudLayers, static_cast<int64_t>(c.dropped.size())}}));
        for (const std::string& item : c.dropped)
            EXPECT_TRUE(LogHas("Item: " + item)) << item;
    }
}

// A report keeps one wind unit, that of its first wind group: a group in another unit is
// converted to it, so that every speed shows right in the unit chosen.
TEST_F(MetarDecodeTest, WindsInTwoUnits)
{
    struct WindCase {
        std::string message;
        const char* unit;
        std::vector<Expect> expects;
    };
    // This TAF's first wind is in MPS, and its wind shear and TEMPO wind are in KT, so the report
    // keeps metres per second.
    const std::string moscow =
        "TAF UUEE 240900Z 2409/2512 18010MPS 5000 BKN010 WS015/25040KT TEMPO 2410/2412 18015G25KT BECMG "
        "2418/2420 00000KT=";
    // Starts in KT and switches to MPS at the BECMG.
    const std::string rome = "TAF LIRF 121100Z 1212/1318 24010KT 9999 SCT030 BECMG 1214/1216 VRB03MPS=";
    // Starts in KMH, with a TEMPO wind in KT.
    const std::string kmhFirst = "METAR LIRF 121150Z 27036KMH 9999 FEW030 15/10 Q1015 TEMPO 27020G30KT=";
    // Traces. 10 mps is 36.0 kmh (× 3.6) and 19.4 KTS (÷ 0.5144). The TEMPO's 15 kt shows as 27.8
    // kmh, 07.7 mps, and again 15.0 KTS. In the LIRF TAF, 10 kt is 18.5 kmh and 05.1 mps, and
    // VRB03MPS shows 10.8 kmh. Flag bit 13 is set with the mps-first report and bit 11 with the
    // kt-first one.
    const std::vector<WindCase> cases = {
        {moscow, " kmh",
         {{PART(0, WindSpeed), "36.0 kmh"},
          {PART(1, WindSpeed), "27.8 kmh"},
          {PART(1, Gust), "46.3 kmh"},
          {PART(2, WindSpeed), "Calm"},
          {ROW(WindShearSpeed), "74.1 kmh"},
          {FLAG(13), "1"},
          {FLAG(11), "0"}}},
        {moscow, " KTS",
         {{PART(0, WindSpeed), "19.4 KTS"}, {PART(1, WindSpeed), "15.0 KTS"}, {PART(1, Gust), "25.0 KTS"}}},
        {moscow, " mps",
         {{PART(0, WindSpeed), "10.0 mps"}, {PART(1, WindSpeed), "07.7 mps"}, {PART(1, Gust), "12.9 mps"}}},
        {rome, " kmh",
         {{PART(0, WindSpeed), "18.5 kmh"},
          {PART(1, WindSpeed), "10.8 kmh"},
          {PART(1, WindDirection), "Variable"},
          {FLAG(11), "1"},
          {FLAG(13), "0"}}},
        {rome, " mps", {{PART(0, WindSpeed), "05.1 mps"}, {PART(1, WindSpeed), "03.0 mps"}}},
        {kmhFirst, " KTS",
         {{PART(0, WindSpeed), "19.4 KTS"}, {PART(1, WindSpeed), "20.0 KTS"}, {PART(1, Gust), "30.0 KTS"}}},
    };
    for (const WindCase& c : cases) {
        SCOPED_TRACE(c.message + " in" + c.unit);
        // Sets the display unit for speeds, written with its leading blank like the other unit
        // texts.
        TextUtility::Instance().SetUnit(UnitKind::Speed, c.unit);
        const MetarRecord& row = Decode(c.message);
        for (const Expect& e : c.expects)
            EXPECT_EQ(e.get(row), e.text) << e.field;
    }
}

TEST_F(MetarDecodeTest, FlagsAndFrame)
{
    struct FlagCase {
        const char* message;
        // Bits that must be set in Flags; other bits are not checked.
        int32_t setBits;
        int16_t manual, corrected, amended;
        const char* type;
    };
    const std::vector<FlagCase> cases = {
        {"METAR LIRF 121150Z AUTO 24010KT 9999 15/10 Q1015=", (1 << 5) | (1 << 9) | (1 << 11) | (1 << 15), 0, 0, 0,
         "METAR"},
        {"SPECI COR KORD 121151Z 27015KT 10SM CLR 10/08 A2992=", (1 << 4) | (1 << 18) | (1 << 17) | (1 << 14), -1,
         -1, 0, "SPECI"},
        {"TAF AMD LIRF 121130Z 1212/1318 24010MPS CAVOK=", (1 << 6) | (1 << 21) | (1 << 10) | (1 << 13), -1, 0, -1,
         "TAF"},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.message);
        const MetarRecord& row = Decode(c.message);
        EXPECT_EQ(row.Flags & c.setBits, c.setBits);
        EXPECT_EQ(row.Flags & 0xF, 0) << "a typed message sets no quadrant bit";
        EXPECT_EQ(row.Manual, c.manual);
        EXPECT_EQ(row.COR, c.corrected);
        EXPECT_EQ(row.AMD, c.amended);
        EXPECT_EQ(row.Station.Type, c.type);
        // a report typed without heading has no bulletin identifier and sender
        EXPECT_EQ(row.Station.MsgId, "");
        EXPECT_EQ(row.Station.Sender, "");
    }
    // An unknown station is kept in line mode under its indicator.
    EXPECT_EQ(Decode("METAR ZZZZ 121150Z 24010KT 9999 15/10 Q1015=").Station.Station, "ZZZZ");
}

TEST_F(MetarDecodeTest, RejectedReports)
{
    struct Rejected {
        std::string message;
        RejectReason reason;
    };
    // Every message here is rejected, each with exactly one counted reason.
    const std::vector<Rejected> cases = {
        {"METAR LIRF 24010KT 9999 15/10 Q1015=", RejectReason::TimeNotFound},
        // the time as the last item: no report follows the station
        {"METAR LIRF 121150Z=", RejectReason::HeaderNotFound},
        {"METAR LIRF 121150Z NIL=", RejectReason::NilReport},
        // a nil report without its time
        {"METAR CYSY NIL=", RejectReason::NilReport},
        {"TAF LIRF NIL =", RejectReason::NilReport},
    };
    for (const Rejected& c : cases) {
        SCOPED_TRACE(c.message);
        // A true answer from DecodeLine means the message was rejected.
        EXPECT_TRUE(harness.DecodeLine(c.message));
        EXPECT_EQ(RejectReasons(harness.Decoder().Stats()), (RejectCounts{{c.reason, 1}}));
    }
}

TEST_F(MetarDecodeTest, BulletinFileRun)
{
    // A three-bit quadrant mask; of the located reports, only Sydney's falls outside it.
    harness.Filters().quadrants = 1 | 4 | 8;
    // Report lines may lack the METAR word and are still read as reports of the bulletin. The
    // heading gives MsgId SAXX31, Sender LRBB and the added CCA, and 121200 gives the issue time
    // 12/12:00Z.
    harness.DecodeText("SAXX31.txt",
                       "SAXX31 LRBB 121200 CCA\r\n"
                       "METAR LRIA 121200Z 24010KT 9999 FEW030 15/10 Q1015=\r\n"
                       "SAEZ 121200Z 36005KT CAVOK 20/10 Q1012=\r\n"
                       "YSSY 121200Z 18010KT 9999 SCT020 18/12 Q1020=\r\n"
                       "ZZZZ 121200Z 18010KT 9999 SCT020 18/12 Q1020=\r\n"
                       "KLGA 121151Z 27015KT 10SM CLR 10/08 A2992=\r\n"
                       "KLGA 121151Z NIL=\r\n");
    // Three rows, for LRIA, SAEZ and KLGA; the NIL report, Sydney and ZZZZ give none.
    ASSERT_EQ(MetarCount, 3);
    const MetarRecord& first = MetarTable[0];
    EXPECT_EQ(first.Station.MsgId, "SAXX31");
    EXPECT_EQ(first.Station.Sender, "LRBB");
    EXPECT_EQ(first.Station.AddedInfo, "CCA");
    EXPECT_EQ(first.IssueTime, "12/12:00Z");
    EXPECT_EQ(first.Station.Station, "Iasi");
    // Each stored row gets exactly one quadrant bit in the low four bits of Flags.
    EXPECT_EQ(first.Flags & 0xF, 1 << 1);
    EXPECT_EQ(MetarTable[1].Flags & 0xF, 1 << 2);
    EXPECT_EQ(MetarTable[2].Station.Country, "United States [NY]");
    EXPECT_EQ(MetarTable[2].Flags & 0xF, 1 << 0);
    // Sydney (south-east) is outside the quadrant filter and ZZZZ unknown: both dropped
    // silently; the NIL report goes to the reject file.
    EXPECT_NE(harness.RejectText().find("KLGA 121151Z NIL=\r\n"), std::string::npos) << harness.RejectText();
    EXPECT_EQ(RejectReasons(harness.Decoder().Stats()), (RejectCounts{{RejectReason::NilReport, 1},
                                                                {RejectReason::FilteredByQuadrant, 1},
                                                                {RejectReason::StationNotFound, 1}}));
}

TEST_F(MetarDecodeTest, HeadingWithoutItsNumberKeepsTheFirstReport)
{
    struct HeadingCase {
        const char* heading;
        const char* msgId;
        const char* addedInfo;
    };
    // The identifier has four characters in two headings and six in the third; the first two
    // headings differ only in the added RRG.
    for (const HeadingCase& c : std::vector<HeadingCase>{{"SAEW KAWN 020100 RRG", "SAEW", "RRG"},
                                                          {"SAEW KAWN 020100", "SAEW", ""},
                                                          {"SAXX31 LRBB 020100 RRA", "SAXX31", "RRA"}}) {
        SCOPED_TRACE(c.heading);
        // The line holding only "METAR " is passed over. The KLGA report goes on to the next line,
        // and its RMK SLP132 still reaches the remarks part as 1013.2 hpa.
        harness.DecodeText("SAEW.txt", std::string(c.heading) +
                                           "\r\nMETAR \r\n"
                                           "METAR LRIA 020100Z AUTO 26009KT 220V280 9999 ///TCU 17/14 Q1013=\r\n"
                                           "METAR KLGA 020051Z 27015KT 10SM CLR 10/08 A2992\r\n"
                                           "      RMK AO2 SLP132=\r\n");
        ASSERT_EQ(MetarCount, 2);
        EXPECT_EQ(MetarTable[0].Station.Station, "Iasi");
        EXPECT_EQ(MetarTable[0].Station.MsgId, c.msgId);
        // msgId[4] is the fifth character: a letter for SAXX31, and the terminating zero for SAEW,
        // which selects KAWN.
        EXPECT_EQ(MetarTable[0].Station.Sender, c.msgId[4] ? "LRBB" : "KAWN");
        EXPECT_EQ(MetarTable[0].Station.AddedInfo, c.addedInfo);
        EXPECT_EQ(MetarTable[0].IssueTime, "02/01:00Z");
        EXPECT_EQ(MetarTable[1].Trend[1].SeaPressureLevel, "1013.2 hpa");
    }
}

TEST_F(MetarDecodeTest, RunEndsAtTheTableCapacity)
{
    // The table holds three rows.
    harness.Decoder().SetMaxMessages(3);
    std::string bulletin = "SAXX31 LRBB 121200\r\n";
    // Ten reports at minutes 10 to 19, so "1212" followed by the minute gives times 12:10 to
    // 12:19.
    for (int minute = 10; minute < 20; ++minute)
        bulletin += "METAR LRIA 1212" + std::to_string(minute) + "Z 24010KT 9999 FEW030 15/10 Q1015=\r\n";
    harness.DecodeText("SAXX31.txt", bulletin);
    EXPECT_EQ(MetarCount, 3);
    // Only the first three reports are kept, so the last row is minute 12.
    EXPECT_EQ(MetarTable[2].TimeOfObservation, "12/12:12Z");
    // The capacity message must be logged once, not once for every report past it.
    int reached = 0;
    for (const std::string& line : harness.Log())
        reached += line.find("3 Msg: Max Message number reached.") != std::string::npos;
    EXPECT_EQ(reached, 1);
}

// The progress window as the decoder fills it while a file runs.
class RecordingProgress : public DecodeProgress {
public:
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override {}
    // Keeps the last text given for each label.
    void SetLabel(DecodeLabel label, const std::string& text) override { labels[label] = text; }
    TextList& Countries() override { return countries; }
    TextList& Stations() override { return stations; }
    // Counts every report the decoder shows.
    void ShowReport() override { ++reports; }

    std::map<DecodeLabel, std::string> labels;
    TextList countries;
    TextList stations;
    int reports = 0;
};

TEST_F(MetarDecodeTest, ProgressOfAFileRun)
{
    RecordingProgress progress;
    harness.Decoder().SetProgress(&progress);
    harness.DecodeText("FTXX31.txt",
                       "FTXX31 LRBB 121100\r\n"
                       "TAF LRIA 121100Z 1212/1312 24010KT 9999 FEW030=\r\n"
                       "TAF SAEZ 121100Z 1212/1312 36005KT CAVOK=\r\n"
                       "TAF LRIA 121100Z 1212/1312 24010KT 9999 FEW030=\r\n"
                       "TAF KLGA 121100Z NIL=\r\n");
    // The decoder, held by the fixture, outlives this local, so its pointer is cleared before
    // progress is destroyed at the end of the test.
    harness.Decoder().SetProgress(nullptr);
    EXPECT_EQ(MetarCount, 3);
    // LRIA appears twice but Romania only once, and the NIL report's country stays in the list.
    EXPECT_EQ(progress.countries.Items(), (std::vector<std::string>{"Romania", "Argentina", "United States"}));
    // the NIL report's station leaves the list again
    EXPECT_EQ(progress.stations.Items(), (std::vector<std::string>{"Iasi", "Ezeiza Aero"}));
    // ShowReport ran once for each of the four reports, the NIL one included.
    EXPECT_EQ(progress.reports, 4);
    EXPECT_EQ(progress.labels[DecodeLabel::MsgId], "FTXX31");
    EXPECT_EQ(progress.labels[DecodeLabel::Sender], "LRBB");
    EXPECT_EQ(progress.labels[DecodeLabel::Type], "TAF");
    EXPECT_EQ(progress.labels[DecodeLabel::Day], "12");
    EXPECT_EQ(progress.labels[DecodeLabel::Time], "11:00");
    // Both counters read 3 after the four reports.
    EXPECT_EQ(progress.labels[DecodeLabel::CountryNum], "3");
    EXPECT_EQ(progress.labels[DecodeLabel::MsgNum], "3");
    // The label keeps the last station named, New York/La Guardia, even though it left the station
    // list.
    EXPECT_EQ(progress.labels[DecodeLabel::WMO], "New York/La Guardia");
}

TEST_F(MetarDecodeTest, ItalianTexts)
{
    // Language 0 gives the Italian texts; SetUp puts English back for the next test.
    TextUtility::Instance().SetLanguage(0);
    Check({{"TAF LIRF 121100Z 1212/1318 00000KT 9999 SKC TEMPO 1212/1218 VRB05KT CAVOK BECMG 1218/1220 NSC "
            "PROB30 1300/1306 4000 NSW=",
            {{PART(0, WindSpeed), "Calma"},
             {PART(0, CloudCover[0]), "Cielo Sereno"},
             {PART(1, SectionIndication), "Fenomeni Occasionali"},
             {PART(1, WindDirection), "Variabile"},
             {PART(1, Weather[0]), "Tempo e Visibilita' OK"},
             {PART(2, SectionIndication), "Cambiamento Graduale"},
             {PART(2, CloudCover[0]), "Nubi non significative"},
             {PART(3, SectionIndication), "Cambiamento con 30% di Probabilita'"},
             {PART(3, Weather[0]), "Fenomeni non significativi"}}},
           {"METAR KORD 121151Z AUTO 27015KT 5SM -UP NCD 10/08 A2992=",
            {{PART(0, Weather[0]), "Precipitazione non identificata  (Leggero/a)"},
             {PART(0, CloudCover[0]), "Nessuna nube rilevata"}}},
           {"METAR KORD 121151Z 27015KT 10SM CLR 10/08 A2992 WS R24=",
            {{ROW(VerticalVisibility), "Nessuna nube sotto 12000 ft"},
             {ROW(Other), "Conditione di Wind-Shear"}}}});
    // A report without a time is rejected, and the log line for it is in Italian too.
    EXPECT_TRUE(harness.DecodeLine("METAR LIRF 24010KT 9999="));
    EXPECT_TRUE(LogHas("Observ. Time o Valid Time non trovato. - Linea: "));
    Decode("METAR LIRF 121150Z 24010KT 1/0SM=");
    EXPECT_TRUE(LogHas("Item errato. - Linea: "));
}

TEST_F(MetarDecodeTest, ChosenUnits)
{
    TextUtility& texts = TextUtility::Instance();
    texts.SetUnit(UnitKind::Height, " m");
    texts.SetUnit(UnitKind::Speed, " mps");
    texts.SetUnit(UnitKind::Distance, " km");
    texts.SetUnit(UnitKind::Pressure, " hpa");
    texts.SetUnit(UnitKind::Temperature, " °F");
    // Traces. 10 kt is 5.14 mps, shown "05.1 mps". 10 statute miles is 16.09 km, "16.1 km". A2992
    // is 1013.2 hpa. -5 °C × 9/5 + 32 = 23 °F. The CLR limit, 12000 ft × 0.3048, is 3657.6 m,
    // shown with four decimals. In the second case, 1000 ft is 304.8 m, "00305 m", and VV005 (500
    // ft) is 152.4 m, "00152 m".
    Check({{"METAR KORD 121151Z 36010KT 10SM CLR M05/M07 A2992 RMK 52015=",
            {{PART(0, WindSpeed), "05.1 mps"},
             {PART(0, WindDirection), "360 deg"},
             {PART(0, OrizVisibility), "16.1 km"},
             {PART(0, AltimeterPressure), "1013.2 hpa"},
             {ROW(Temperature), "23.0 °F"},
             {ROW(VerticalVisibility), "No Clouds under 3657.6000 m"},
             {ROW(PressTendencyVal), "+1.5 hpa"}}},
           // one foot is 0.3048 m, rounded to whole metres: 25000 ft is 7620 m
           {"METAR LIRF 121150Z 24010KT 9999 BKN010 BKN250 VV005 15/10 Q1015=",
            {{PART(0, HeighOfCloud[0]), "00305 m"},
             {PART(0, HeighOfCloud[1]), "07620 m"},
             {ROW(VerticalVisibility), "00152 m"},
             {PART(0, OrizVisibility), "10.0 km"}}}});
}

TEST_F(MetarDecodeTest, WeatherFieldText)
{
    // A weather word holds one bit per code; this word is the one the expected text gives as light
    // shower rain.
    const int32_t word = (1 << 5) | (1 << 9) | (1 << 28);
    EXPECT_EQ(harness.Decoder().ComposeWeatherField(word), "Shower Rain (Light)");
    EXPECT_EQ(harness.Decoder().ComposeWeatherField(0), "");
    EXPECT_EQ(harness.Decoder().ComposeWeatherField(1 << 30 | 1 << 17), "Fog in Vicinity");
    // Every bit at once, a text far longer than a report gives: the codes, unknown
    // precipitation, then intensity and proximity.
    const TextUtility& texts = TextUtility::Instance();
    std::string all;
    for (int bit = 0; bit < 28; ++bit)
        all += texts.Weather(bit) + " ";
    all += texts.Weather(31) + " ";
    for (int bit = 28; bit <= 30; ++bit)
        all += texts.Weather(bit) + " ";
    all.pop_back();
    // -1 sets all 32 bits. The expected text lists the codes' texts for bits 0 to 27, then bit 31,
    // then bits 28 to 30, separated by single blanks with the final blank removed.
    EXPECT_EQ(harness.Decoder().ComposeWeatherField(-1), all);
}

// Numbers the row writer spells out itself: directions of three digits and more, tens of
// degrees rounded half to even, miles with one decimal (halves away from zero), sea-level
// pressures of the remarks, change times.
TEST_F(MetarDecodeTest, NumbersSpelledOut)
{
    // Directions round tens of degrees half to even. 005 is 0.5 tens and gives "000 deg". 015
    // gives 2 tens, "020", and so does 025. 355 gives "360", and 999, at 99.9 tens, gives "1000".
    // Miles round half away from zero: 1/4 = 0.25 gives "00.3", 3/4 gives "00.8", 1 1/4 gives
    // "01.3", 1/16 = 0.0625 gives "00.1", and 5/8 = 0.625 gives "00.6".
    Check({{"METAR KORD 121151Z 00510KT 1/4SM FEW010 10/08 A2992 RMK SLP982=",
            {{PART(0, WindDirection), "000 deg"},
             {PART(0, OrizVisibility), "00.3 SM"},
             {PART(1, SeaPressureLevel), "0998.2 hpa"}}},
           {"METAR KORD 121151Z 01510KT 3/4SM FEW010 10/08 A2992 RMK SLP013=",
            {{PART(0, WindDirection), "020 deg"},
             {PART(0, OrizVisibility), "00.8 SM"},
             {PART(1, SeaPressureLevel), "1001.3 hpa"}}},
           {"METAR KORD 121151Z 02510KT 1 1/4SM FEW010 10/08 Q0950 RMK SLP500 QNH2992INS=",
            {{PART(0, WindDirection), "020 deg"},
             {PART(0, OrizVisibility), "01.3 SM"},
             {PART(0, AltimeterPressure), "0950.0 hpa"},
             {PART(1, SeaPressureLevel), "1199.2 hpa"}}},
           {"METAR KORD 121151Z 99910KT 1/16SM FEW010 10/08 A2992 WS020/27050KT=",
            {{PART(0, WindDirection), "1000 deg"},
             {PART(0, OrizVisibility), "00.1 SM"},
             {ROW(WindShearDir), "270 deg"}}},
           {"METAR KORD 121151Z 35510KT 5/8SM FEW010 10/08 A2992=",
            {{PART(0, WindDirection), "360 deg"}, {PART(0, OrizVisibility), "00.6 SM"}}},
           {"METAR KORD 121151Z 35510KT 99999SM FEW010 10/08 A2992=",
            {{PART(0, OrizVisibility), "99999.0 SM"}}},
           {"TAF KORD 121120Z 1212/1318 24010KT P6SM BKN010 TEMPO 1214/1218 3SM BR FM121530 27015G25KT "
            "P6SM T15/12Z TM02/06Z=",
            {{ROW(TimeOfObservation), "12/11:20Z"},
             {ROW(ValidityTime), "12/12:00Z - 13/18:00Z"},
             {ROW(ForecastTime[0]), "12:00Z"},
             {ROW(ForecastTime[1]), "06:00Z"},
             {PART(1, ValidityStartHour), "14:00Z"},
             {PART(1, ValidityEndHour), "18:00Z"},
             {PART(2, ValidityStartHour), "15:30Z"},
             {PART(2, WindDirection), "270 deg"}}}});
}

TEST_F(MetarDecodeTest, FindTrendIndexOverRows)
{
    MetarRecord empty;
    // An empty record has no parts to search, so the default 7 comes back.
    EXPECT_EQ(FindTrendIndex(0, empty, 7), 7);
    const MetarRecord& row = Decode("TAF LIRF 121100Z 1212/1318 24010KT 9999 BECMG 1214/1216 4000 TEMPO "
                                    "1214/1218 BR BECMG 1220/1222 9999=");
    // Four parts: the main part (kind 0), BECMG, TEMPO and BECMG.
    EXPECT_EQ(row.TrendCount, 4);
    // Kind 3 is at parts 1 and 3, and the answer is 3.
    EXPECT_EQ(FindTrendIndex(3, row, -1), 3);
    EXPECT_EQ(FindTrendIndex(0, row, -1), 0);
    EXPECT_EQ(FindTrendIndex(4, row, -1), -1);
}

TEST_F(MetarDecodeTest, OddInputNeverStopsTheDecoder)
{
    // Messages built from groups the decoder might half recognise: repeated genus letters, empty
    // PROB and TEMPO groups, very large numbers, remark groups with letters in place of figures,
    // intensity marks alone, and bare digits.
    for (const char* message :
         {"METAR LIRF 121150Z CBCB TCUTCU CUCB CBCU=", "METAR LIRF 121150Z PROB30=",
          "METAR LIRF 121150Z PROB40 TEMPO=", "TAF LIRF 121100Z 1212/1318 TX999/1212Z TN/Z T/ R/ WS/KT=",
          "METAR LIRF 121150Z 99999KT 9999999SM R24/99999 VV99999 FEW999999 A99999 QNH99999 SLP999=",
          "METAR LIRF 121150Z RMK 1 2 4 5 8 9 P T 1AAAA 4AAAAAAAA TAAAAAAAA 8/A// 9=",
          "METAR LIRF 121150Z + - VC ++ -- VCVC WND AFT WND 1 RMK WND AFT=",
          "METAR LIRF 121150Z 1 2 3 4 5 6 7 8 9 0="}) {
        SCOPED_TRACE(message);
        harness.DecodeLine(message);
        // Each message still leaves one row in the table, whatever DecodeLine answers.
        EXPECT_EQ(MetarCount, 1);
    }
    // A change group's vertical visibility too large for its field is a wrong item, not a
    // height cut to a random number.
    harness.DecodeLine("TAF LIRF 121100Z 1212/1318 24010KT 9999 TEMPO 1212/1218 VV26000000000=");
    ASSERT_EQ(MetarCount, 1);
    // The first layer of part 1 is left without a height.
    EXPECT_EQ(results::MetarRow(0).Trend[1].HeighOfCloud[0], "");
}

}  // namespace
