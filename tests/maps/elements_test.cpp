// Label texts, field names, the stored element code and the code descriptions of the maps.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/TextUtility.h"
#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"
#include "maps/CodeDescriptions.h"
#include "maps/ElementCode.h"
#include "maps/MetarElements.h"
#include "maps/SynopElements.h"

namespace {

// The placeholder text is a std::string: GCC 12 at -O3 reports a false overlap (-Wrestrict)
// for some short literal assignments in the case tables below.
using namespace std::string_literals;

// An optional with no value, expected where LabelText yields no label at all; it differs from ""
// (a label that is present but empty), which several cases below expect instead.
const std::optional<std::string> kNone;

// The TextUtility singleton keeps its state between tests, so SetUp fixes language 1 and the unit
// suffixes before each one. The field-name cases below depend on these exact suffixes, for example
// the leading space in "[ KTS]".
class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(1);
        texts.SetUnit(UnitKind::Height, " m");
        texts.SetUnit(UnitKind::Speed, " KTS");
        texts.SetUnit(UnitKind::Distance, " km");
        texts.SetUnit(UnitKind::Pressure, " hpa");
        texts.SetUnit(UnitKind::Temperature, " °C");
    }
};

TEST_F(ElementsTest, StoredCodeReadsAsItsRoundedLeadingNumberWithinItsRange)
{
    // One stored text with the code and range flag Read is expected to give for it.
    struct Case {
        const char* stored;
        int code;
        bool outOfRange;
    };
    // 72.5 reads as 72 and 73.5 as 74, so halves round to the even neighbour. Empty and
    // non-numeric texts read as 0 and in range. " 12x" reads as 12, past the leading blank and the
    // trailing letter. The range is -1 to 100 and is checked after rounding: -1.4 rounds to -1 and
    // passes, -1.6 rounds to -2 and is flagged. Every out-of-range case reads as code 0.
    const Case cases[] = {
        {"57", 57, false}, {"-1", -1, false}, {"72.5", 72, false}, {"73.5", 74, false},
        {"7.6", 8, false}, {"", 0, false},    {"abc", 0, false},   {" 12x", 12, false},
        {"100", 100, false}, {"101", 0, true}, {"-2", 0, true},    {"99999", 0, true},
        {"-1.4", -1, false}, {"-1.6", 0, true},
    };
    for (const Case& c : cases) {
        // Tags any failure inside the loop with the stored text, so the failing case can be told
        // apart.
        SCOPED_TRACE(c.stored);
        const ElementCode read = ElementCode::Read(c.stored);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.outOfRange, c.outOfRange);
    }
}

TEST_F(ElementsTest, MetarLabels)
{
    MetarRecord row;
    struct Case {
        const char* what;
        int code;
        // Receives trend part 0, the main part. Cases that set record-wide fields (temperature,
        // forecasts) ignore it and write through the captured row instead.
        std::function<void(TrendRecord& main)> fill;
        std::optional<std::string> label;
    };
    // One side missing shows "-", and no wind at all gives no label. Code 74 with nothing set
    // gives "", which is not the same as no label. The weather qualifiers "(Light)" and "in
    // Vicinity" are cut, leaving a trailing blank. A sea-level pressure of "0 hpa" counts as
    // absent. Code 48 reads the second forecast slot, which stays empty here.
    const Case cases[] = {
        {"variable wind", 60, [&](TrendRecord& main) { main.WindDirection = "Variable"; main.WindSpeed = "5 KTS"; }, "VAR/5 KTS"},
        {"Italian variable wind", 60, [&](TrendRecord& main) { main.WindDirection = "Variabile"; main.WindSpeed = "5 KTS"; }, "VAR/5 KTS"},
        {"wind without direction", 60, [&](TrendRecord& main) { main.WindSpeed = "5 KTS"; }, "-/5 KTS"},
        {"wind direction only", 60, [&](TrendRecord& main) { main.WindDirection = "270 deg"; }, "270 deg/-"},
        {"no wind", 60, [](TrendRecord&) {}, kNone},
        {"CAVOK", 72, [&](TrendRecord& main) { main.Weather[0] = "Ceiling and Visibility OK"; }, "CAVOK"},
        {"Italian CAVOK", 72, [&](TrendRecord& main) { main.Weather[0] = "Tempo e Visibilita' OK"; }, "CAVOK"},
        {"light snow", 72, [&](TrendRecord& main) { main.Weather[0] = "Snow (Light)"; }, "Snow "},
        {"rain in vicinity", 73, [&](TrendRecord& main) { main.Weather[1] = "Rain in Vicinity"; }, "Rain "},
        {"no third weather", 74, [](TrendRecord&) {}, ""},
        {"temperature without dew point", 50, [&](TrendRecord&) { row.Temperature = "12 °C"; }, "12 °C/-"},
        {"dew point without temperature", 50, [&](TrendRecord&) { row.Dewpoint = "3 °C"; }, "-/3 °C"},
        {"neither", 50, [](TrendRecord&) {}, kNone},
        {"wind shear, both empty", 56, [](TrendRecord&) {}, "-/-"},
        {"sea-level pressure", 58, [&](TrendRecord& main) { main.SeaPressureLevel = "1012 hpa"; }, "1012 hpa"},
        {"sea-level pressure 0", 58, [&](TrendRecord& main) { main.SeaPressureLevel = "0 hpa"; }, kNone},
        {"no sea-level pressure", 58, [](TrendRecord&) {}, kNone},
        {"first forecast temperature", 47,
         [&](TrendRecord&) { row.ForecastTemperature[0] = "25 °C"; row.ForecastTime[0] = "14:00"; }, "25 °C/14:00"},
        {"second forecast temperature missing", 48,
         [&](TrendRecord&) { row.ForecastTemperature[0] = "25 °C"; row.ForecastTime[0] = "14:00"; }, kNone},
        {"station name, even empty", 1, [](TrendRecord&) {}, ""},
        {"third cloud height", 71, [&](TrendRecord& main) { main.HeighOfCloud[2] = "3000 m"; }, "3000 m"},
        {"second cloud type", 67, [&](TrendRecord& main) { main.TypeOfCloudShort[1] = "CB"; }, "CB"},
        {"code without element", 30, [&](TrendRecord&) { row.Temperature = "1 °C"; }, kNone},
        // Last: holding a second part moves the parts the reference names.
        {"sea-level pressure of an SLP remark", 58,
         [&](TrendRecord&) { row.Trend.Hold(2); row.TrendCount = 2; row.Trend[1].Kind = 1; row.Trend[1].SeaPressureLevel = "1015.9 hpa"; },
         "1015.9 hpa"},
        {"main sea-level pressure before the remark's", 58,
         [&](TrendRecord&) { row.Trend.Hold(2); row.TrendCount = 2; row.Trend[0].SeaPressureLevel = "1012 hpa"; row.Trend[1].Kind = 1; row.Trend[1].SeaPressureLevel = "1015.9 hpa"; },
         "1012 hpa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty record with one trend part. Hold runs before fill so that
        // the reference fill receives points into the part that exists now.
        row = MetarRecord();
        row.Trend.Hold(1);
        // The trend parts are new after the reset, so the reference is taken here.
        c.fill(row.Trend[0]);
        EXPECT_EQ(MetarElements::LabelText(c.code, row), c.label);
    }

    // Only the words of the language in force are removed.
    row = MetarRecord();
    // The same weather text is checked under language 0 after language 1. The fixture's SetUp
    // restores language 1 for the next test.
    row.Trend.Hold(1);
    row.Trend[0].Weather[0] = "Snow (Light)";
    TextUtility::Instance().SetLanguage(0);
    // Under language 0 the English qualifier "(Light)" stays in the label, while the Italian one
    // below is removed, with no trailing blank left.
    EXPECT_EQ(MetarElements::LabelText(72, row), "Snow (Light)");
    row.Trend[0].Weather[0] = "Neve (Leggero/a)";
    EXPECT_EQ(MetarElements::LabelText(72, row), "Neve");
}

TEST_F(ElementsTest, SynopLabels)
{
    SynopRecord row;
    struct Case {
        const char* what;
        int code;
        std::function<void()> fill;
        std::optional<std::string> label;
        // The station kind passed to LabelText. Code 28 gives a label only for kind 2 (ship);
        // kinds 1 and 3 give none, even when a course is set.
        int kind = 1;
    };
    // Tendencies whose size is below 0.5 read "=", and ±0.5 read Up/Down. Coded elements are
    // present when their text is set, and the number comes from the matching Code field, printed
    // with two digits ("02/08", "00"). Duration texts keep only their number in either language
    // ("12 hours", "6 ore"). Wind-speed remarks such as "(Anem.)" are dropped. The ship case
    // builds its expectation from TextUtility under language 1: speed first, then direction.
    const Case cases[] = {
        {"tendency 0.4", 19, [&] { row.PressTendencyVal = "0.4 hpa"; }, "="},
        {"tendency -0.3", 19, [&] { row.PressTendencyVal = "-0.3 hpa"; }, "="},
        {"tendency 0.5", 19, [&] { row.PressTendencyVal = "0.5 hpa"; }, "Up"},
        {"tendency -0.5", 19, [&] { row.PressTendencyVal = "-0.5 hpa"; }, "Down"},
        {"no tendency", 19, [] {}, kNone},
        {"past weather pair", 25,
         [&] { row.PastWeather1 = "x"s; row.PastWeather1Code = 2; row.PastWeather2 = "x"s; row.PastWeather2Code = 8; }, "02/08"},
        {"second past weather missing", 25, [&] { row.PastWeather1 = "x"s; row.PastWeather1Code = 2; }, "02/-"},
        {"no past weather", 25, [] {}, kNone},
        {"trace over 12 hours", 20, [&] { row.PrecipitAmount1 = "Trace   "; row.PrecipitDuration1 = "12 hours"; }, "Trace/12"},
        {"amount over 6 hours", 20, [&] { row.PrecipitAmount1 = "012 mm"; row.PrecipitDuration1 = "6 hours"; }, "012/6"},
        {"no amount over 6 hours", 21, [&] { row.PrecipitDuration2 = "6 ore"; }, "-/6"},
        {"trace without duration", 21, [&] { row.PrecipitAmount2 = "Trace   "; }, "Trace/-"},
        {"wind speed only", 2, [&] { row.WindSpeed = "12 KTS (Anem.)"; }, "-/12 KTS"},
        {"estimated wind", 2, [&] { row.WindDirection = "270 deg"; row.WindSpeed = "8 m/s (Estim.)"; }, "270 deg/8 m/s"},
        {"no wind", 2, [] {}, kNone},
        {"present weather", 24, [&] { row.PresentWeather = "x"s; row.PresentWeatherCode = 7; }, "07"},
        {"present weather 0", 24, [&] { row.PresentWeather = "x"s; row.PresentWeatherCode = 0; }, "00"},
        {"no present weather", 24, [] {}, kNone},
        {"low cloud type", 7, [&] { row.LowCloudType = "x"s; row.LowCloudTypeCode = 7; }, "07"},
        {"dew point pair", 10, [&] { row.Temperature = "3.0 °C"; }, "3.0 °C/-"},
        {"ship course and speed", 28,
         [&] { row.ShipDirection = "x"s; row.ShipDirectionCode = 2; row.ShipAvSpeed = "x"s; row.ShipAvSpeedCode = 3; },
         TextUtility::Instance().ShipAvSpeedShort(3) + " " + TextUtility::Instance().ShipDirectionShort(2), 2},
        {"ship without course or speed", 28, [] {}, "", 2},
        {"land station has no course", 28, [&] { row.ShipDirection = "x"s; row.ShipDirectionCode = 2; }, kNone, 1},
        {"buoy has no course", 28, [&] { row.ShipDirection = "x"s; row.ShipDirectionCode = 2; }, kNone, 3},
        {"station name, even empty", 1, [] {}, ""},
        {"code 23 has no rule", 23, [&] { row.PresentWeather = "x"s; }, kNone},
        {"humidity", 11, [&] { row.Humidity = "85 %"; }, "85 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambdas capture row by reference, so it is reset here before each case fills it.
        row = SynopRecord();
        c.fill();
        EXPECT_EQ(SynopElements::LabelText(c.code, row, c.kind), c.label);
    }
}

TEST_F(ElementsTest, FieldNamesFollowTheUnitChoiceAtLoad)
{
    // Wraps the menu item key in angle brackets, so the expected names show which item FieldName
    // asked for.
    const auto caption = [](const char* name) { return std::string("<") + name + ">"; };
    struct Case {
        int code;
        bool converted;
        const char* name;
    };
    // When not converted, wind reads "[deg/...]" and code 28 loses its unit bracket entirely.
    // Codes 0 and 47 have no SYNOP field name. Code 23 never takes a unit.
    const Case synop[] = {
        {2, false, "<mnuWindDirection> [deg/...]"},
        {2, true, "<mnuWindDirection> [deg/KTS]"},
        {28, true, "<mnuShipDirection> [ KTS]"},
        {28, false, "<mnuShipDirection>"},
        {19, false, "<mnuPressTendencyVal> [Sign]"},
        {19, true, "<mnuPressTendencyVal> [Segno]"},
        {14, true, "<mnuMinTemperature> [°C]"},
        {34, true, "<mnuWaveHeightPredom> [m]"},
        {17, true, "<mnuGeopot> [m/hpa]"},
        {23, false, "<mnuPresentWeatherSymbol>"},
        {0, true, ""},
        {47, true, ""},
    };
    for (const Case& c : synop) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SynopElements::FieldName(c.code, caption, c.converted), c.name);
    }
    // METAR names use the given text "T" directly. Code 47 is the same either way, while codes 59
    // and 61 drop their unit when not converted.
    const Case metar[] = {
        {47, true, "T [°C/hh:mm]"}, {47, false, "T [°C/hh:mm]"}, {50, true, "T [°C/°C]"},
        {60, true, "T [deg/KTS]"},  {60, false, "T [deg/...]"},  {59, true, "T [km]"},
        {59, false, "T"},           {58, true, "T [hpa]"},       {65, true, "T [m]"},
        {61, true, "T [deg]"},      {61, false, "T"},            {72, true, "T"},
    };
    for (const Case& c : metar) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MetarElements::FieldName(c.code, "T", c.converted), c.name);
    }
    // Every element that has a rule has a menu item, and only those.
    for (const SynopElements::Element& element : SynopElements::Table())
        EXPECT_EQ(std::string(element.menuItem).empty(), !SynopElements::HasElement(element.code))
            << element.code;
}

TEST_F(ElementsTest, CodeDescriptionsInBothLanguages)
{
    // Language 1 runs first, then 0. The expected texts are taken from TextUtility after each
    // switch, so they follow the language in force.
    for (int language : {1, 0}) {
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(static_cast<uint8_t>(language));
        SCOPED_TRACE(language);
        CodeDescriptions descriptions;
        struct Case {
            int element;
            const char* caption;
            std::optional<std::string> text;
        };
        // A pair of figures joins both texts with " / ", but equal figures give one text. A
        // missing second figure gives the first text alone, and a missing first figure gives none.
        // A second figure too large to be a figure leaves the first text and the separator.
        // Element 41 gives "" for a figure it does not describe. Elements 12 and 24 with "300"
        // give no text.
        const Case cases[] = {
            {7, "07", texts.LowCloudType(7)},
            {24, "63", texts.PresentWeather(63)},
            {25, "08/05", texts.PastWeather(8) + " / " + texts.PastWeather(5)},
            {25, "02/02", texts.PastWeather(2)},
            {25, "02/-", texts.PastWeather(2)},
            {25, "-/05", kNone},
            {25, "02/99999999999999999999", texts.PastWeather(2) + " / "},  // no such figure
            {26, "09", texts.SnowState(9)},
            {39, "05", texts.ShipIceAccretion(5)},
            {41, "05", ""},  // outside the described figures
            {12, "21.0", kNone},
            {24, "300", kNone},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.caption);
            // Describe works on whatever element the last Fill loaded, so each case refills before
            // it describes.
            descriptions.Fill(c.element);
            EXPECT_EQ(descriptions.Describe(c.caption), c.text);
        }
        descriptions.Fill(7);
        // Element 7 fills one text per figure, 0 to 9, and figure 7 has a text.
        EXPECT_EQ(descriptions.Texts().size(), 10u);
        EXPECT_FALSE(descriptions.Texts()[7].empty());
    }
    // The loop ends in language 0, so language 1 is restored for whatever uses the singleton next.
    TextUtility::Instance().SetLanguage(1);
}

}  // namespace
