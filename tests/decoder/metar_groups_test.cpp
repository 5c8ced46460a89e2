// The single-group recognisers of METAR/SPECI/TAF reports, each over a table of real groups
// and of tokens that look alike but are something else.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "decoder/MetarGroups.h"
#include "decoder/records/MetarWorkRecord.h"

using namespace metar;

namespace {

// Builds the expected weather word of a case by setting each listed bit position, so Bits({5, 9})
// is 32 + 512 = 544; an empty list gives 0, and a position listed twice sets its bit only once.
int32_t Bits(std::initializer_list<int> bits)
{
    int32_t word = 0;
    for (int bit : bits)
        word |= static_cast<int32_t>(uint32_t{1} << bit);
    return word;
}

}  // namespace

// Each item is either rejected or yields a wind whose figures are optional: a figure written as
// slashes becomes empty while the others are kept, but an item with neither a direction nor a
// speed is rejected even when it gives a gust, as "/////G25KT" shows.
TEST(MetarGroups, WindGroups)
{
    struct Case {
        const char* item;
        bool parsed;
        bool variable;
        std::optional<int> direction;
        std::optional<int> speed;
        std::optional<int> gust;
        // Compared with the unit bit of a parsed wind; the rejected rows carry 0, which is never
        // read.
        int unitBit;
    };
    // An empty figure under a short name, so each row of the table stays on one line.
    const std::optional<int> none;
    const std::vector<Case> cases = {
        {"27015G25KT", true, false, 270, 15, 25, kWindKnots},
        {"VRB03KT", true, true, none, 3, none, kWindKnots},
        {"00000KT", true, false, 0, 0, none, kWindKnots},
        {"15006MPS", true, false, 150, 6, none, kWindMps},
        {"15009G15MPS", true, false, 150, 9, 15, kWindMps},
        {"24020KMH", true, false, 240, 20, none, kWindKmh},
        // three-digit speeds of a hurricane forecast
        {"27080G100KT", true, false, 270, 80, 100, kWindKnots},
        // figures not given are "/": the others are kept
        {"24010G//KT", true, false, 240, 10, none, kWindKnots},
        {"VRB03G//KT", true, true, none, 3, none, kWindKnots},
        {"24005G//MPS", true, false, 240, 5, none, kWindMps},
        {"240//KT", true, false, 240, none, none, kWindKnots},
        {"240///KT", true, false, 240, none, none, kWindKnots},
        {"///10KT", true, false, none, 10, none, kWindKnots},
        {"///10G20KT", true, false, none, 10, 20, kWindKnots},
        {"24010G///KT", true, false, 240, 10, none, kWindKnots},
        {"VRB//KT", true, true, none, none, none, kWindKnots},
        {"/////KT", false, false, none, none, none, 0},
        {"/////G//MPS", false, false, none, none, none, 0},
        {"/////G25KT", false, false, none, none, none, 0},
        {"////KT", false, false, none, none, none, 0},
        {"240/10KT", false, false, none, none, none, 0},
        {"24010G/KT", false, false, none, none, none, 0},
        {"24010G2/KT", false, false, none, none, none, 0},
        {"27015G25", false, false, none, none, none, 0},
        {"2701KT", false, false, none, none, none, 0},
        {"27015X25KT", false, false, none, none, none, 0},
        {"KT", false, false, none, none, none, 0},
    };
    for (const Case& c : cases) {
        // Names the item in every failure raised below, so a failing row of the table can be
        // found.
        SCOPED_TRACE(c.item);
        const auto wind = ParseWind(c.item);
        // ASSERT_EQ returns from the whole test, so the first item whose parse outcome is wrong
        // stops the remaining rows from being checked.
        ASSERT_EQ(wind.has_value(), c.parsed);
        // Rejected rows carry placeholder fields that are not compared.
        if (!wind)
            continue;
        EXPECT_EQ(wind->variable, c.variable);
        EXPECT_EQ(wind->direction, c.direction);
        EXPECT_EQ(wind->speed, c.speed);
        EXPECT_EQ(wind->gust, c.gust);
        EXPECT_EQ(wind->unitBit, c.unitBit);
    }
}

// A visibility is four figures in metres with at most a direction suffix such as "NE", "S" or
// "NDV"; three figures, an unknown suffix, a trailing "Z" or letters in place of figures give no
// value.
TEST(MetarGroups, VisibilityGroups)
{
    struct Case {
        const char* item;
        std::optional<int> metres;
        // An empty text stands for an item with no suffix.
        const char* direction;
    };
    const std::vector<Case> cases = {
        {"4000", 4000, ""}, {"0800", 800, ""},   {"3000NE", 3000, "NE"}, {"6000S", 6000, "S"},
        {"0800NDV", 800, "NDV"}, {"3000X", std::nullopt, ""}, {"300", std::nullopt, ""},
        {"1200Z", std::nullopt, ""}, {"ABCD", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto visibility = ParseVisibility(c.item);
        // The expected metres double as the parse flag, so rejected rows need no separate field.
        ASSERT_EQ(visibility.has_value(), c.metres.has_value());
        if (visibility) {
            EXPECT_EQ(visibility->metres, *c.metres);
            EXPECT_EQ(visibility->direction, c.direction);
        }
    }
}

// Miles are held in ten-thousandths, so "1/16SM" is 10000 / 16 = 625 and "11/2SM" reads as 1 and
// 1/2, giving 15000; a "P" or "M" prefix sets above or below, and the value is that of the rest of
// the item.
TEST(MetarGroups, StatuteMiles)
{
    struct Case {
        const char* item;
        std::optional<int32_t> tenThousandths;
        // Defaulted to false, so rows without a prefix give only the item and the value.
        bool above = false;
        bool below = false;
    };
    const std::vector<Case> cases = {
        {"10SM", 100000},          {"1/2SM", 5000},          {"3/4SM", 7500},
        {"11/2SM", 15000},         {"1/16SM", 625},          {"M1/4SM", 2500, false, true},
        {"15/16SM", 9375},         {"3/16SM", 1875},         {"1/8SM", 1250},
        {"P6SM", 60000, true},     {"1/0SM", std::nullopt},  {"SM", std::nullopt},
        {"////SM", std::nullopt},  {"1/2/3SM", std::nullopt}, {"-1SM", std::nullopt},
        // whole miles up to what the field holds, decimals, leading zeros
        {"0SM", 0},                {"M1SM", 10000, false, true}, {"007SM", 70000},
        {"99999SM", 999990000},    {"214748SM", 2147480000}, {"214749SM", std::nullopt},
        {"3000000SM", std::nullopt},
        {"1.5SM", 15000},          {"P1.25SM", 12500, true},
    };
    // The overflow rows fix the upper limit: 214748 miles is 2147480000, still below the int32_t
    // maximum of 2147483647, while 214749 would be 2147490000 and is rejected, as are a zero
    // denominator, a second slash and a sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto miles = ParseStatuteMiles(c.item);
        ASSERT_EQ(miles.has_value(), c.tenThousandths.has_value());
        if (!miles)
            continue;
        EXPECT_EQ(miles->tenThousandths, *c.tenThousandths);
        EXPECT_EQ(miles->above, c.above);
        EXPECT_EQ(miles->below, c.below);
    }
}

// Value reads the number at the start of a text as a double and stops at the first character that
// cannot continue it: "12/34" gives 12, a text without a leading number gives 0, a leading space
// is skipped, and a sign or a leading point is read.
TEST(MetarGroups, LeadingNumbers)
{
    const std::vector<std::pair<const char*, double>> cases = {
        {"123", 123},       {"0123", 123},    {"012", 12},       {"999999999", 999999999},
        {"1234567890", 1234567890.0},         {"12.5", 12.5},    {"12.", 12},
        {"12A", 12},        {"12/34", 12},    {"A12", 0},        {"", 0},
        {" 12", 12},        {"-5", -5},       {"+7", 7},         {".5", 0.5},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        // Exact equality is enough, because each expected value is exactly what the leading
        // characters spell, and 12.5 and 0.5 are exact in binary.
        EXPECT_EQ(Value(text), value);
    }
}

// A range is R, two runway figures with at most one letter, a slash and four figures, optionally
// followed by V and a second four-figure value, FT and a closing N, U or /D, which no field
// checked here holds; values of other lengths, a runway of one figure or of letters, and worded
// states such as CLRD70 or SNOCLO are rejected.
TEST(MetarGroups, RunwayVisualRange)
{
    struct Case {
        const char* item;
        bool parsed;
        const char* runway;
        int value;
        std::optional<int> maximum;
        // above and below come only from a "P" or "M" standing before the first value.
        bool feet, above, below;
        // The prefixes of the value after V, kept apart, so "R08/P1400VM1500" sets above for 1400
        // and maximumBelow for 1500; defaulted false for rows without one.
        bool maximumAbove = false, maximumBelow = false;
    };
    const std::vector<Case> cases = {
        {"R24/P1500N", true, "24", 1500, std::nullopt, false, true, false},
        {"R24L/0600V1000FT", true, "24L", 600, 1000, true, false, false},
        {"R24/1200", true, "24", 1200, std::nullopt, false, false, false},
        {"R24/M0050", true, "24", 50, std::nullopt, false, false, true},
        {"R08/2000U", true, "08", 2000, std::nullopt, false, false, false},
        // "P" and "M" belong to the value they stand before
        {"R01L/M0600VP2000FT", true, "01L", 600, 2000, true, false, true, true, false},
        {"R08/1400VP1500", true, "08", 1400, 1500, false, false, false, true, false},
        {"R08/P1400VM1500", true, "08", 1400, 1500, false, true, false, false, true},
        {"R35/5500FT/D", true, "35", 5500, std::nullopt, true, false, false},
        {"R12/P6000FT/U", true, "12", 6000, std::nullopt, true, true, false},
        {"R24/CLRD70", false, "", 0, std::nullopt, false, false, false},
        {"R21/SNOCLO", false, "", 0, std::nullopt, false, false, false},
        {"RMK", false, "", 0, std::nullopt, false, false, false},
        {"R/1200", false, "", 0, std::nullopt, false, false, false},
        // values of four digits only; a runway of two digits
        {"R26/70D", false, "", 0, std::nullopt, false, false, false},
        {"RH/39", false, "", 0, std::nullopt, false, false, false},
        {"R24/120", false, "", 0, std::nullopt, false, false, false},
        {"R24/12000", false, "", 0, std::nullopt, false, false, false},
        {"R24/290050", false, "", 0, std::nullopt, false, false, false},
        {"R2/1200", false, "", 0, std::nullopt, false, false, false},
        {"R24X/1200", false, "", 0, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto range = ParseRunwayRange(c.item);
        ASSERT_EQ(range.has_value(), c.parsed);
        if (!range)
            continue;
        EXPECT_EQ(range->runway, c.runway);
        EXPECT_EQ(range->value, c.value);
        EXPECT_EQ(range->maximum, c.maximum);
        EXPECT_EQ(range->feet, c.feet);
        EXPECT_EQ(range->above, c.above);
        EXPECT_EQ(range->below, c.below);
        EXPECT_EQ(range->maximumAbove, c.maximumAbove);
        EXPECT_EQ(range->maximumBelow, c.maximumBelow);
    }
}

// Cover is a code for each amount word, 1 for FEW, 3 for SCT, 6 for BKN and 8 for OVC, and 255
// when the amount is slashes; the base is the three figures as written, so "FEW020" gives 20, and
// the genus is 8 for TCU and 9 for CB.
TEST(MetarGroups, CloudLayers)
{
    struct Case {
        const char* item;
        bool parsed;
        uint8_t cover;
        std::optional<int> base;
        std::optional<uint8_t> genus;
    };
    // A layer needs a known amount or, with a slashed amount, at least a base or a genus:
    // "//////CB" and "///074" are kept, while all slashes or an unknown genus such as "XY" reject
    // the item, as does "SKC", which names no layer.
    const std::vector<Case> cases = {
        {"FEW020", true, 1, 20, std::nullopt},   {"SCT035TCU", true, 3, 35, 8},
        {"BKN030CB", true, 6, 30, 9},            {"OVC100", true, 8, 100, std::nullopt},
        // an automatic station that could not measure the base or tell the genus
        {"BKN///", true, 6, std::nullopt, std::nullopt}, {"FEW017///", true, 1, 17, std::nullopt},
        {"OVC///CB", true, 8, std::nullopt, 9},  {"BKNXYZ", false, 0, std::nullopt, std::nullopt},
        {"SKC", false, 0, std::nullopt, std::nullopt},
        // an amount it could not tell: the layer keeps its genus or its base
        {"//////CB", true, 255, std::nullopt, 9}, {"//////TCU", true, 255, std::nullopt, 8},
        {"///074///", true, 255, 74, std::nullopt}, {"///074", true, 255, 74, std::nullopt},
        {"//////", false, 0, std::nullopt, std::nullopt}, {"/////////", false, 0, std::nullopt, std::nullopt},
        {"//////XY", false, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto layer = ParseCloudLayer(c.item);
        ASSERT_EQ(layer.has_value(), c.parsed);
        if (!layer)
            continue;
        // Cover is compared even for slashed amounts, where 255 is expected.
        EXPECT_EQ(layer->cover, c.cover);
        EXPECT_EQ(layer->base, c.base);
        EXPECT_EQ(layer->genus, c.genus);
    }
}

// A pair is two figures with an optional "M" for minus, a slash and an optional dew point of the
// same form; a dew point left empty or given as "///" is absent, while runway groups, periods,
// fractions, single figures and three figures are rejected.
TEST(MetarGroups, TemperatureAndDewPoint)
{
    struct Case {
        const char* item;
        bool parsed;
        std::optional<double> temperature;
        std::optional<double> dewpoint;
    };
    const std::vector<Case> cases = {
        {"M05/M07", true, -5.0, -7.0}, {"15/", true, 15.0, std::nullopt}, {"12/M00", true, 12.0, 0.0},
        {"M00/M01", true, 0.0, -1.0},  {"M01/", true, -1.0, std::nullopt},
        // runway groups and TAF periods are no temperatures
        {"R24/1200", false, std::nullopt, std::nullopt}, {"1212/1318", false, std::nullopt, std::nullopt},
        {"SA/TSRA", false, std::nullopt, std::nullopt}, {"/////", false, std::nullopt, std::nullopt},
        {"10///", true, 10.0, std::nullopt},
        // only [M]TT/[M]TdTd: change periods, fractions and remark groups are not
        {"1130/1300", false, std::nullopt, std::nullopt}, {"1300/1430", false, std::nullopt, std::nullopt},
        {"1/2", false, std::nullopt, std::nullopt},       {"RH/39", false, std::nullopt, std::nullopt},
        {"123/45", false, std::nullopt, std::nullopt},    {"M5/M7", false, std::nullopt, std::nullopt},
        {"15/1", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto pair = ParseTemperature(c.item);
        ASSERT_EQ(pair.has_value(), c.parsed);
        if (!pair)
            continue;
        EXPECT_EQ(pair->temperature, c.temperature);
        EXPECT_EQ(pair->dewpoint, c.dewpoint);
        // EXPECT_EQ counts -0.0 as equal to 0.0, so "M00/M01" would pass with a negative zero; the
        // sign bit is therefore checked apart, and only for the temperature.
        if (pair->temperature && *pair->temperature == 0) {
            EXPECT_FALSE(std::signbit(*pair->temperature)) << "no minus zero";
        }
    }
}

// A forecast temperature is T, TX or TN, an optional M for minus, two figures, a slash and then an
// hour, or a day and an hour, before Z; only the hour is kept, so "TNM05/1306Z" gives -5 at hour
// 6, while three figures before Z are rejected.
TEST(MetarGroups, ForecastTemperatures)
{
    struct Case {
        const char* item;
        bool parsed;
        int temperature;
        int hour;
    };
    const std::vector<Case> cases = {
        {"T15/12Z", true, 15, 12},     {"TM02/06Z", true, -2, 6},     {"TX15/1212Z", true, 15, 12},
        {"TNM05/1306Z", true, -5, 6},  {"TX32/0718Z", true, 32, 18},  {"TN26/0711Z", true, 26, 11},
        {"TX15/121Z", false, 0, 0},    {"TSRA/12Z", false, 0, 0},     {"T/12Z", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto forecast = ParseForecastTemperature(c.item);
        ASSERT_EQ(forecast.has_value(), c.parsed);
        if (!forecast)
            continue;
        EXPECT_EQ(forecast->temperature, c.temperature);
        EXPECT_EQ(forecast->hour, c.hour);
    }
}

// ParseAltimeter reads Q with four hectopascal figures, or A with four figures in hundredths of an
// inch, a decimal point being allowed, so "A29.92" and "A2992" both give 2992; ParseQnh reads only
// the QNH...INS form, which ParseAltimeter rejects.
TEST(MetarGroups, PressureGroups)
{
    const std::vector<std::pair<const char*, std::optional<int>>> altimeter = {
        {"Q1013", 1013}, {"A2992", 2992}, {"A29.92", 2992}, {"Q0998", 998},
        {"Q////", std::nullopt}, {"QNH2992INS", std::nullopt}, {"AO2", std::nullopt}, {"A299", std::nullopt},
    };
    for (const auto& [item, value] : altimeter) {
        SCOPED_TRACE(item);
        EXPECT_EQ(ParseAltimeter(item), value);
    }
    const std::vector<std::pair<const char*, std::optional<int>>> qnh = {
        {"QNH2992INS", 2992}, {"QNH3007INS", 3007}, {"QNH29", std::nullopt}, {"Q1013", std::nullopt},
    };
    for (const auto& [item, value] : qnh) {
        SCOPED_TRACE(item);
        EXPECT_EQ(ParseQnh(item), value);
    }
}

// Groups that are dropped without a wrong-item line: those whose values are all missing hold
// nothing, and sound groups of forms no field holds are logged as not kept.
TEST(MetarGroups, GroupsOfNoFieldAndMissingValues)
{
    // Each item is given to both predicates, which are independent: "R22/////" is only missing,
    // "RERA" only of no field, "RE//" and "R33///////" both, and a sound group such as "24010KT"
    // neither.
    struct Case {
        const char* item;
        bool missing;
        bool noField;
    };
    const std::vector<Case> cases = {
        {"//", true, false},          {"////", true, false},       {"Q////", true, false},
        {"R22/////", true, false},    {"R34/////N", true, false},  {"R33///////", true, true},
        {"RERA", false, true},        {"RESHRA", false, true},     {"RE//", true, true},
        {"R28R/492034", false, true}, {"R25/0///72", false, true}, {"R23L/CLRD65", false, true},
        {"R21/SNOCLO", false, true},  {"W10/S4", false, true},     {"W///S/", true, true},
        {"W///H///", true, true},     {"W15/S/", false, true},     {"/////KT", true, false},
        {"/////G//MPS", true, false}, {"/////KMH", true, false},   {"////KT", false, false},
        {"///10KT", false, false},    {"24010KT", false, false},
        {"W05/H59", false, true},     {"WM01/S3", false, true},    {"BLU", false, true},
        {"BLACKYLO1", false, true},   {"BLU+BLU+", false, true},   {"RF00.2/011.2", false, true},
        {"CCA", false, true},         {"CNL", false, true},        {"R01/70D", false, false},
        {"R13/D", false, false},      {"-1004SE", false, false},   {"BLUE", false, false},
        {"RE", false, false},         {"W10/X4", false, false},    {"R28R/4920", false, false},
        {"CCAA", false, false},       {"ALL", false, false},       {"2000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(IsMissingValueGroup(c.item), c.missing);
        EXPECT_EQ(IsGroupOfNoField(c.item), c.noField);
    }
}

// A shear group is WS, three level figures, a slash and a wind of direction, speed and KT, so
// "WS020/27050KT" gives level 20, direction 270 and speed 50; items lacking the level, the speed
// or the slash are rejected.
TEST(MetarGroups, WindShear)
{
    const auto shear = ParseWindShear("WS020/27050KT");
    ASSERT_TRUE(shear);
    EXPECT_EQ(shear->level, 20);
    EXPECT_EQ(shear->direction, 270);
    EXPECT_EQ(shear->speed, 50);
    for (const char* item : {"WS27050KT", "WS020/270KT", "WSHFT", "WS"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(ParseWindShear(item));
    }
    // A notice is WS alone, or WS followed by a runway or by figures; letters that form another
    // word, as in "WSHFT" or "WSW", make no notice.
    const std::vector<std::pair<const char*, bool>> notices = {
        {"WS", true}, {"WSR24", true}, {"WS020", true}, {"WSHFT", false}, {"WSW", false},
    };
    for (const auto& [item, notice] : notices) {
        SCOPED_TRACE(item);
        EXPECT_EQ(IsWindShearNotice(item), notice);
    }
    // The runways a notice names.
    const std::vector<std::pair<const char*, bool>> runways = {
        {"R27L", true}, {"R35", true},  {"RWY16", true}, {"RWY09R", true}, {"R2", false},
        {"R270", false}, {"RWY", false}, {"RA", false},  {"R27X", false},  {"RWY16LL", false},
    };
    // A designator is R or RWY, exactly two figures and at most one letter, so "R2", "R270", "RA",
    // a bare "RWY" and "RWY16LL" fail; "R27X" fails too, so not every letter is accepted.
    for (const auto& [item, runway] : runways) {
        SCOPED_TRACE(item);
        EXPECT_EQ(IsRunwayDesignator(item), runway);
    }
}

// Day-hour periods are DDHH/DDHH, so "1212/1318" runs from day 12 at hour 12 to day 13 at hour 18.
TEST(MetarGroups, PeriodsAndTimes)
{
    const auto period = ParseDayHourPeriod("1212/1318");
    ASSERT_TRUE(period);
    EXPECT_EQ(period->startDay, 12);
    EXPECT_EQ(period->startHour, 12);
    EXPECT_EQ(period->endDay, 13);
    EXPECT_EQ(period->endHour, 18);
    // An hour of 25, a day of 00, three figures, a hyphen in place of the slash and a missing
    // slash all reject the item.
    for (const char* item : {"1225/1318", "0012/0118", "121/1318", "1212-1318", "12121318"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(ParseDayHourPeriod(item));
    }
    // Hour periods take HHHH with each hour from 00 to 24, so "0024" is a period and "1225" and
    // "3000" are not.
    const std::vector<std::pair<const char*, bool>> hourPeriods = {
        {"1218", true}, {"0024", true}, {"3000", false}, {"1225", false}, {"121", false},
    };
    for (const auto& [item, valid] : hourPeriods) {
        SCOPED_TRACE(item);
        EXPECT_EQ(ParseHourPeriod(item).has_value(), valid);
    }
    // A time is HHMM or DDHHMM with minutes below 60, hours below 24 and days from 01 to 31, so
    // "2400", "2360", "001200" and "321200" are rejected; five figures or a letter are no time.
    const std::vector<std::pair<const char*, bool>> times = {
        {"1230", true}, {"121212", true}, {"2360", false}, {"2400", false},
        {"001200", false}, {"321200", false}, {"12120", false}, {"12A0", false},
    };
    for (const auto& [item, valid] : times) {
        SCOPED_TRACE(item);
        EXPECT_EQ(IsTimeGroup(item), valid);
    }
    struct From {
        const char* item;
        std::optional<int> hour;
        std::optional<int> minute;
    };
    // FM is followed by an hour, an hour and minute, or a day, hour and minute, and only the hour
    // and minute are kept; every Z is dropped before the figures are read, so "FM1215Z30Z" gives
    // 15:30 and "FMZ12ZZZZZZZZZ" gives hour 12 with no minute.
    for (const From& c : std::vector<From>{{"FM1230", 12, 30},
                                           {"FM1230Z", 12, 30},
                                           {"FM1130", 11, 30},
                                           {"FM121530", 15, 30},
                                           {"FM12", 12, std::nullopt},
                                           {"FMABCD", std::nullopt, std::nullopt},
                                           {"FM1", std::nullopt, std::nullopt},
                                           // 'Z's anywhere are left out; more than eight other
                                           // characters are no time
                                           {"FM1215Z30Z", 15, 30},
                                           {"FMZ12ZZZZZZZZZ", 12, std::nullopt},
                                           {"FM1215301", std::nullopt, std::nullopt},
                                           {"FM12153012Z", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.item);
        const auto from = ParseFrom(c.item);
        // The presence of the hour is the parse flag; the minute is compared as an optional, empty
        // when only an hour was given.
        ASSERT_EQ(from.has_value(), c.hour.has_value());
        if (from) {
            EXPECT_EQ(from->hour, *c.hour);
            EXPECT_EQ(from->minute, c.minute);
        }
    }
}

// The expected word is the OR of the bits each code sets, and empty when the item is no weather
// group; a repeated code sets its bit once, so "UPUP" equals "UP", and an intensity or modifier
// alone, lowercase letters, figures, slashes and other characters are rejected.
TEST(MetarGroups, WeatherWords)
{
    const std::vector<std::pair<const char*, std::optional<int32_t>>> cases = {
        {"+TSRA", Bits({6, 9, 29})},
        {"-SHRA", Bits({5, 9, 28})},
        {"BR", Bits({16})},
        {"VCSH", Bits({5, 30})},
        {"SNRA", Bits({9, 10})},
        // more than one phenomenon without intensity: every code is kept
        {"TSRAGR", Bits({6, 9, 14})},
        {"SHRASN", Bits({5, 9, 10})},
        // ice pellets under their current code
        {"-FZRAPL", Bits({7, 9, 13, 28})},
        {"FZFG", Bits({7, 17})},
        // unknown precipitation of automatic stations, with intensity
        {"UP", Bits({31})},
        {"-UP", Bits({28, 31})},
        {"FZUP", Bits({7, 31})},
        {"VC", std::nullopt},
        {"RERA", std::nullopt},
        {"TS1", std::nullopt},
        {"RMK", std::nullopt},
        {"+", std::nullopt},
        {"//", std::nullopt},
        // only pairs of capital letters are codes
        {"ra", std::nullopt},
        {"R1", std::nullopt},
        {"RA/", std::nullopt},
        {"PLRA", Bits({9, 13})},
        {"UPUP", Bits({31})},
        {"SHRA[]", std::nullopt},
        // MI, BC and PR describe fog only: "MISG" is the remark word "missing"
        {"MIFG", Bits({0, 17})},
        {"BCFG", Bits({1, 17})},
        {"VCPRFG", Bits({2, 17, 30})},
        {"MISG", std::nullopt},
        {"BCRA", std::nullopt},
        {"MIFGRA", std::nullopt},
    };
    for (const auto& [item, word] : cases) {
        SCOPED_TRACE(item);
        // ParseWeather's optional is compared whole, so an empty expectation checks rejection as
        // well.
        EXPECT_EQ(ParseWeather(item), word);
    }
}

namespace {

// ParseClockPeriod accepts any HHMM/HHMM with hours below 24 and minutes below 60, even one that
// is also a day-hour period; ParseHourMinutePeriod accepts the same texts except those.
TEST(MetarGroups, ChangePeriodsAndTrendTimes)
{
    struct Period {
        const char* item;
        std::optional<std::array<int, 4>> hourMinute;  // start hour and minute, end hour and minute
        bool dayHourToo;  // also a period of days and hours: read as hours and minutes by a trend only
    };
    for (const Period& c : std::vector<Period>{
             {"1130/1300", std::array<int, 4>{11, 30, 13, 0}, false},
             {"1300/1430", std::array<int, 4>{13, 0, 14, 30}, false},
             // days and hours first: "1212/1318" is day 12 12 UTC to day 13 18 UTC
             {"1212/1318", std::array<int, 4>{12, 12, 13, 18}, true},
             {"1000/1200", std::array<int, 4>{10, 0, 12, 0}, true},
             {"1160/1300", std::nullopt, false},
             {"2530/2600", std::nullopt, false},
             {"1130-1300", std::nullopt, false}}) {
        SCOPED_TRACE(c.item);
        const auto clock = ParseClockPeriod(c.item);
        ASSERT_EQ(clock.has_value(), c.hourMinute.has_value());
        // For example, "1000/1200" is a clock period for ParseClockPeriod but reads first as day
        // 10 at hour 00 to day 12 at hour 00, so ParseHourMinutePeriod must reject it.
        EXPECT_EQ(ParseHourMinutePeriod(c.item).has_value(), c.hourMinute.has_value() && !c.dayHourToo);
        if (clock) {
            EXPECT_EQ(clock->startHour, (*c.hourMinute)[0]);
            EXPECT_EQ(clock->startMinute, (*c.hourMinute)[1]);
            EXPECT_EQ(clock->endHour, (*c.hourMinute)[2]);
            EXPECT_EQ(clock->endMinute, (*c.hourMinute)[3]);
        }
    }
    struct Time {
        const char* item;
        char kind;
        int hour, minute;
    };
    // The kind is the first letter of FM, TL or AT, followed by four figures of hour and minute; a
    // kind of 0 marks the rows to be rejected, namely minute 60, five figures and the prefix TO.
    for (const Time& c : std::vector<Time>{{"FM2200", 'F', 22, 0}, {"TL2215", 'T', 22, 15},
                                           {"AT1230", 'A', 12, 30}, {"TL2260", 0, 0, 0},
                                           {"FM22001", 0, 0, 0},    {"TO1200", 0, 0, 0}}) {
        SCOPED_TRACE(c.item);
        const auto time = ParseTrendTime(c.item);
        ASSERT_EQ(time.has_value(), c.kind != 0);
        if (time) {
            EXPECT_EQ(time->kind, c.kind);
            EXPECT_EQ(time->hour, c.hour);
            EXPECT_EQ(time->minute, c.minute);
        }
    }
    // Accepted items are six characters starting with 5 or 6, the rest figures or slashes; a
    // leading 7, five characters or a letter in place of a figure fail.
    for (const auto& [item, expected] : std::vector<std::pair<const char*, bool>>{
             {"510005", true}, {"620304", true}, {"50////", true}, {"6/////", true}, {"9999", false},
             {"710005", false}, {"51000", false}, {"5A0005", false}}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(IsTurbulenceOrIcing(item), expected);
    }
}

}  // namespace

// A reset work record holds every marker again, whatever the report before it wrote, so that
// no value of one report reaches the row of the next.
TEST(MetarWorkRecord, ResetGivesEveryMarkerBack)
{
    // Every field Reset must handle is first moved away from its default, so any field that Reset
    // leaves alone would show up below.
    MetarWorkRecord work;
    work.MessageText = "METAR LIRF 121150Z 24010KT 9999=";
    work.Station.WMOIndex = 16242;
    for (std::string* text : {&work.Station.State, &work.Station.Station, &work.Station.Country,
                              &work.Station.IcaoName, &work.Station.MsgId, &work.Station.Type,
                              &work.Station.Sender, &work.Station.AddedInfo})
        *text = "text";
    for (StationValue* value : {&work.Station.LatPosition, &work.Station.LongPosition,
                                &work.Station.StationHT, &work.Station.SensorHT, &work.Station.Quadrant})
        value->SetText("0095");
    work.Station.StationKind = 1;
    work.TimeOfObservation = work.ValidityTime = work.IssueTime = "121150";
    // -1 sets every bit of the flags.
    work.Flags = -1;
    work.GroupIndex = 3;
    // Parts 0 to 3 inclusive are filled, the same four compared after the reset.
    for (size_t i = 0; i <= 3; ++i) {
        MetarGroup& group = work.Trend[i];
        group.Kind = kTempo;
        group.GroupFlags = 7;
        group.ValidityStartHour = group.ValidityEndMinute = 12;
        group.AltimeterPressure = group.SeaPressureLevel = 1013;
        group.OrizVisibility = 9999;
        group.OrizVisibilityDir = "NE";
        group.WindDirection = 24;
        group.WindSpeed = group.Gust = 7.5f;
        group.WindDirRange = "240-300";
        group.CloudCover = {1, 3, 6};
        group.TypeOfCloud = {9, 8, 9};
        group.HeighOfCloud = {10, 20, 30};
        group.Weather.fill(5);
    }
    work.RVRRunway = "24L";
    work.RVRVisibility = work.VerticalVisibility = 5;
    work.Remark = work.Other = "AO2";
    work.Temperature = work.PressTendencyVal = 1.5f;
    work.PressTendency = work.LowCloudType = 3;
    work.SnowDepth = work.SunshineTime = 7;

    work.Reset();

    // A default-built record supplies the expected values, so most checks do not depend on what
    // each marker is.
    const MetarWorkRecord fresh;
    // Reset keeps the message text, unlike every other field checked here.
    EXPECT_EQ(work.MessageText, "METAR LIRF 121150Z 24010KT 9999=");
    EXPECT_EQ(work.Station, fresh.Station);
    // The time texts go back to empty, while the direction, range and runway texts go back to
    // kTextMissing, so the two markers are checked separately.
    EXPECT_EQ(work.TimeOfObservation, "");
    EXPECT_EQ(work.ValidityTime, "");
    EXPECT_EQ(work.IssueTime, "");
    EXPECT_EQ(work.Flags, 0);
    EXPECT_EQ(work.GroupIndex, 0);
    for (size_t i = 0; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const MetarGroup& group = work.Trend[i];
        const MetarGroup& empty = fresh.Trend[i];
        EXPECT_EQ(group.Kind, empty.Kind);
        EXPECT_EQ(group.GroupFlags, empty.GroupFlags);
        EXPECT_EQ(group.ValidityStartHour, empty.ValidityStartHour);
        EXPECT_EQ(group.ValidityEndMinute, empty.ValidityEndMinute);
        EXPECT_EQ(group.AltimeterPressure, empty.AltimeterPressure);
        EXPECT_EQ(group.SeaPressureLevel, empty.SeaPressureLevel);
        EXPECT_EQ(group.OrizVisibility, empty.OrizVisibility);
        EXPECT_EQ(group.OrizVisibilityDir, kTextMissing);
        EXPECT_EQ(group.WindDirection, empty.WindDirection);
        EXPECT_EQ(group.WindSpeed, empty.WindSpeed);
        EXPECT_EQ(group.Gust, empty.Gust);
        EXPECT_EQ(group.WindDirRange, kTextMissing);
        EXPECT_EQ(group.CloudCover, empty.CloudCover);
        EXPECT_EQ(group.TypeOfCloud, empty.TypeOfCloud);
        EXPECT_EQ(group.HeighOfCloud, empty.HeighOfCloud);
        EXPECT_EQ(group.Weather, empty.Weather);
    }
    EXPECT_EQ(work.RVRRunway, kTextMissing);
    EXPECT_EQ(work.RVRVisibility, kIntegerMissing);
    EXPECT_EQ(work.VerticalVisibility, kIntegerMissing);
    EXPECT_EQ(work.Remark, "");
    EXPECT_EQ(work.Other, "");
    EXPECT_EQ(work.Temperature, kFloatMissing);
    EXPECT_EQ(work.PressTendencyVal, kFloatMissing);
    EXPECT_EQ(work.PressTendency, kByteMissing);
    EXPECT_EQ(work.LowCloudType, kByteMissing);
    EXPECT_EQ(work.SnowDepth, kIntegerMissing);
    EXPECT_EQ(work.SunshineTime, kIntegerMissing);
}
