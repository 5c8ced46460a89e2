// Valid METAR, SPECI and TAF reports decoded back field by field: reports made from random
// values with a fixed seed, and tables of the forms next to the faults they once had.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextUtility.h"
#include "decoder/records/ResultTables.h"
#include "support/MetarReportGenerator.h"
#include "support/SynopHarness.h"

namespace {

class MetarRoundTripTest : public ::testing::Test {
protected:
    // TextUtility is one shared instance, so each test starts from language 1 and an empty unit of
    // every kind; TearDown clears the distance unit again because the tests set it per case.
    void SetUp() override
    {
        TextUtility::Instance().SetLanguage(1);
        for (UnitKind unit : kUnitKinds)
            TextUtility::Instance().SetUnit(unit, "");
    }
    void TearDown() override { TextUtility::Instance().SetUnit(UnitKind::Distance, ""); }

    // A typed message that must be stored; its row.
    const MetarRecord& Decode(const std::string& message)
    {
        // The log is cleared first so that LogLinesWith sees only this message's lines; DecodeLine
        // returns false when the message was stored, and the row read back is the first of
        // MetarTable, where at() throws if none exists.
        harness.ClearLog();
        EXPECT_FALSE(harness.DecodeLine(message)) << "not stored: " << message;
        return MetarTable.at(0);
    }

    // Log lines that hold every one of the texts.
    std::string LogLinesWith(const std::vector<std::string>& texts) const
    {
        // Every log line holding all the texts is appended with a newline; the result is empty
        // when none matches, and an empty list of texts matches every line.
        std::string found;
        for (const std::string& line : harness.Log()) {
            bool all = true;
            for (const std::string& text : texts)
                all = all && line.find(text) != std::string::npos;
            if (all)
                found += line + "\n";
        }
        return found;
    }

    SynopHarness harness;
};

TEST_F(MetarRoundTripTest, GeneratedReportsDecodeBackWhole)
{
    // The fixed seed gives the same 3000 reports on each run; each comes with the row its drawn
    // values should decode to, and every field is read through the same accessor from both rows.
    testsupport::MetarReportGenerator generator(20261215);
    const auto& fields = testsupport::GeneratedMetarFields();
    for (int n = 0; n < 3000; ++n) {
        testsupport::GeneratedMetar report = generator.Next();
        // The unit changes the text of the visibility, so it is set before each decode.
        TextUtility::Instance().SetUnit(UnitKind::Distance, report.distanceUnit);
        const MetarRecord& row = Decode(report.text);
        std::string wrong;
        for (const testsupport::MetarRowField& field : fields) {
            // Fields held per part are compared in each of the TrendParts::kCount parts, the
            // others once.
            const size_t parts = field.perPart ? TrendParts::kCount : 1;
            for (size_t part = 0; part < parts; ++part) {
                for (size_t index = 0; index < field.count; ++index) {
                    const std::string got = field.get(row, part, index);
                    const std::string want = field.get(report.row, part, index);
                    if (got == want)
                        continue;
                    wrong += "  ";
                    if (field.perPart)
                        wrong.append("Trend[").append(std::to_string(part)).append("].");
                    wrong += field.name;
                    if (field.count > 1)
                        wrong.append("[").append(std::to_string(index)).append("]");
                    wrong.append(": \"").append(got).append("\", drawn \"").append(want).append("\"\n");
                }
            }
        }
        // Any "Wrong item" log line fails the report, even when every field matched.
        wrong += LogLinesWith({"Wrong item"});
        EXPECT_TRUE(wrong.empty()) << report.text << " (distance unit \"" << report.distanceUnit << "\")\n"
                                   << wrong;
    }
}

// A visibility in miles is converted from its exact fraction; in miles it keeps one decimal.
TEST_F(MetarRoundTripTest, MileFractionsConvertFromTheExactValue)
{
    // With the unit " m", 1/4SM is 0.25 × 1609.344 = 402.3 m, shown as "00402 m"; with an empty
    // unit the value stays in miles with one decimal, so 0.25 shows as "00.3 SM", and "1 1/4SM",
    // two items, is read as the single value 1.25.
    struct Case {
        const char* visibility;
        const char* unit;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"1/4SM", "", "00.3 SM"},       {"1/4SM", " km", "00.4 km"},      {"1/4SM", " m", "00402 m"},
        {"1/16SM", " m", "00101 m"},    {"1/16SM", "", "00.1 SM"},        {"3/16SM", " m", "00302 m"},
        {"5/16SM", " m", "00503 m"},    {"3/8SM", " km", "00.6 km"},      {"3/4SM", " m", "01207 m"},
        {"3/4SM", " km", "01.2 km"},    {"15/16SM", " m", "01509 m"},     {"1 1/4SM", " m", "02012 m"},
        {"1 1/4SM", "", "01.3 SM"},     {"2 1/2SM", " km", "04.0 km"},    {"1 7/8SM", " m", "03017 m"},
        {"M1/4SM", " m", "< 00402 m"},  {"M1/4SM", "", "< 00.3 SM"},      {"P6SM", " km", "> 09.7 km"},
        {"P6SM", " m", "> 09656 m"},    {"10SM", " km", "16.1 km"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.visibility) + " in \"" + c.unit + "\"");
        TextUtility::Instance().SetUnit(UnitKind::Distance, c.unit);
        const MetarRecord& row =
            Decode(std::string("METAR KORD 121151Z 27015KT ") + c.visibility + " BR OVC005 01/01 A2992=");
        EXPECT_EQ(row.Trend[0].OrizVisibility, c.text);
    }
}

// The runway of a wind-shear notice gets its line whatever words stand between.
TEST_F(MetarRoundTripTest, WindShearNoticesNameTheirRunway)
{
    struct Case {
        const char* notice;
        const char* runway;  // the item the line names; nullptr for none
    };
    const std::vector<Case> cases = {
        {"WS LDG RWY09", "RWY09"}, {"WS LDG R09", "R09"},     {"WS TKOF RWY27L", "RWY27L"},
        {"WS TKOF LDG R09", "R09"}, {"WS R27L", "R27L"},      {"WS RWY16", "RWY16"},
        {"WS ALL RWY", nullptr},    {"WSR24", "WSR24"},
    };
    // "WS ALL RWY" names no runway, so no line may say "not kept" at all; "WSR24" is a single item
    // and is itself the one named.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        const MetarRecord& row = Decode(std::string("METAR EGLL 121150Z 27015KT 9999 FEW020 15/10 Q1013 ") +
                                        c.notice + " NOSIG=");
        EXPECT_EQ(row.Other, "Wind-Shear Condition");
        EXPECT_EQ(LogLinesWith({"Wrong item"}), "");
        if (c.runway)
            EXPECT_NE(LogLinesWith({"Group not kept", std::string("Item: ") + c.runway}), "");
        else
            EXPECT_EQ(LogLinesWith({"not kept"}), "");
    }
}

// The remarks keep a part of their own after any number of change groups.
TEST_F(MetarRoundTripTest, RemarksAfterAnyNumberOfChangeGroups)
{
    // A row has a main part, one part for each change group and one for the remarks, 15 at most:
    // 13 change groups fill it exactly, and from 14 on, the groups without a part are logged while
    // the remarks still take the last part.
    for (int groups = 0; groups <= 20; ++groups) {
        SCOPED_TRACE(std::to_string(groups) + " change groups");
        std::string message = "METAR KORD 121151Z 27015KT 10SM FEW020 15/10 A2992";
        for (int g = 0; g < groups; ++g)
            message += g % 2 == 0 ? " TEMPO 3000 BR" : " BECMG 25010KT";
        const MetarRecord& row = Decode(message + " RMK AO2 SLP132 T01500100=");
        const int parts = std::min(groups + 2, 15);
        ASSERT_EQ(row.TrendCount, parts);
        // The remarks part has kind 1; "SLP132" must give 1013.2 hpa and "T01500100" 15.0 °C.
        const TrendRecord& remarks = row.Trend[static_cast<size_t>(parts - 1)];
        EXPECT_EQ(remarks.Kind, 1);
        EXPECT_EQ(remarks.SeaPressureLevel, "1013.2 hpa");
        EXPECT_EQ(row.Temperature, "15.0 °C");
        EXPECT_EQ(row.AO2, -1);
        // The change groups the row has no part for are the ones logged.
        EXPECT_EQ(LogLinesWith({"Part not kept"}).empty(), groups < 14);
        EXPECT_EQ(LogLinesWith({"Part not kept", "RMK"}), "");
        // The change groups alternate, starting with TEMPO, so odd parts are expected to hold kind
        // 2 and even parts kind 3.
        for (int part = 1; part < parts - 1; ++part)
            EXPECT_EQ(row.Trend[static_cast<size_t>(part)].Kind, part % 2 == 1 ? 2 : 3) << "part " << part;
    }
}

// Precipitation amounts of the remarks keep all four figures: 10 inches and more.
TEST_F(MetarRoundTripTest, PrecipitationKeepsAllFourFigures)
{
    // Each amount is in hundredths of an inch: "71000" is 10.00 in, or 254 mm, and "P0125" is 1.25
    // in, or 31.75 mm, shown as "31 mm".
    const MetarRecord& row = Decode("METAR KORD 121151Z 27015KT 10SM FEW020 15/10 A2992 RMK AO2 P0125 30999 61234 71000=");
    EXPECT_EQ(row.LastHourPrecipitation, "31 mm");
    EXPECT_EQ(row.ThreeHourPrecipitation, "253 mm");
    EXPECT_EQ(row.SixHourPrecipitation, "313 mm");
    EXPECT_EQ(row.TotalPrecipitation, "254 mm");
}

// Of two winds in a part, the one that gives its direction and speed is kept.
TEST_F(MetarRoundTripTest, FullWindKeptOverOneWithoutFigures)
{
    // When both winds are full, the first is kept and the second ("25015KT") is logged; when
    // neither is, "240//KT ///10KT" keeps the direction of the first and leaves the speed empty.
    struct Case {
        const char* winds;
        const char* direction;
        const char* speed;
        const char* notKept;  // the group the line names
    };
    const std::vector<Case> cases = {
        {"240//KT 24010KT", "240 deg", "10.0 KTS", "240//KT"},
        {"///10KT 24010KT", "240 deg", "10.0 KTS", "///10KT"},
        {"VRB//KT 24010KT", "240 deg", "10.0 KTS", "VRB//KT"},
        {"240//KT VRB03KT", "Variable", "03.0 KTS", "240//KT"},
        {"240//MPS 24010KT", "240 deg", "10.0 KTS", "240//MPS"},
        {"24010KT 240//KT", "240 deg", "10.0 KTS", "240//KT"},
        {"24010KT ///10KT", "240 deg", "10.0 KTS", "///10KT"},
        {"24010KT 25015KT", "240 deg", "10.0 KTS", "25015KT"},
        {"240//KT ///10KT", "240 deg", "", "///10KT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winds);
        const MetarRecord& row = Decode(std::string("METAR LIRF 121150Z ") + c.winds + " 8000 FEW020 15/10 Q1013=");
        EXPECT_EQ(row.Trend[0].WindDirection, c.direction);
        EXPECT_EQ(row.Trend[0].WindSpeed, c.speed);
        // Visibility and cloud are checked so that the extra wind is seen to leave the groups
        // after it decoded.
        EXPECT_EQ(row.Trend[0].OrizVisibility, "08000 m");
        EXPECT_EQ(row.Trend[0].HeighOfCloud[0], "02000 ft");
        EXPECT_NE(LogLinesWith({"not kept", std::string("Item: ") + c.notKept}), "");
        EXPECT_EQ(LogLinesWith({"Wrong item"}), "");
    }
    // The same in a change group.
    const MetarRecord& row = Decode("TAF LIRF 121100Z 1212/1318 24010KT 9999 FEW020 TEMPO 1214/1218 250//KT 25020G35KT 3000 TSRA=");
    // The TEMPO group lands in part 1, where the full "25020G35KT" is kept over "250//KT".
    EXPECT_EQ(row.Trend[1].WindDirection, "250 deg");
    EXPECT_EQ(row.Trend[1].WindSpeed, "20.0 KTS");
    EXPECT_EQ(row.Trend[1].Gust, "35.0 KTS");
    EXPECT_EQ(row.Trend[1].OrizVisibility, "03000 m");
}

}  // namespace
