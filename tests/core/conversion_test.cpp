#include "core/ConversionUtility.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets the chosen units for one test and restores the previous ones afterwards.
class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (UnitKind i : kUnitKinds) {
            saved[UnitIndex(i)] = TextUtility::Instance().Unit(i);
        }
    }
    void TearDown() override
    {
        for (UnitKind i : kUnitKinds) {
            TextUtility::Instance().SetUnit(i, saved[UnitIndex(i)]);
        }
    }

public:
    static void Choose(UnitKind kind, const std::string& unit)
    {
        for (UnitKind other : kUnitKinds) {
            TextUtility::Instance().SetUnit(other, "");
        }
        TextUtility::Instance().SetUnit(kind, unit);
    }

protected:
    std::array<std::string, 5> saved;
};

// What a conversion writes into a text that held "old text"; "(throws)" when it throws.
template <typename Write>
std::string Written(Write write)
{
    std::string out = "old text";
    try {
        write(out);
    } catch (const std::exception&) {
        out = "(throws)";
    }
    return out;
}

struct ReqUnitCase {
    const char* input;
    UnitKind kind;
    const char* target;  // unit chosen for the kind
    bool viewUnit;
    const char* result;
    const char* inputAfter;  // what the caller's text holds afterwards
};

TEST_F(ConversionTest, ConvertToReqUnitConvertsAndFormatsValueTexts)
{
    const ReqUnitCase cases[] = {
        // heights: one foot is 0.3048 m; the pattern rounds to whole units
        {"300 m", UnitKind::Height, " ft", true, "00984 ft", "00984 ft"},
        {"1000 ft", UnitKind::Height, " m", true, "00305 m", "00305 m"},
        {"25000 ft", UnitKind::Height, " m", true, "07620 m", "07620 m"},
        {"12.0 m", UnitKind::Height, "", true, "00012 m", "12.0 m"},
        {"12.0 m", UnitKind::Height, " m", false, "00012", "12.0 m"},
        {"300 to 600 m", UnitKind::Height, " ft", true, "00984 to 1968.5039 ft", "00984 to 1968.5039 ft"},
        {"No Clouds under 12000 ft", UnitKind::Height, " m", true, "No Clouds under 3657.6000 m",
         "No Clouds under 3657.6000 m"},
        // speeds
        {"12 KTS", UnitKind::Speed, " mps", false, "06.2", "06.2"},
        {"10 20 KTS", UnitKind::Speed, " mps", true, "05.1 10.2889 mps", "05.1 10.2889 mps"},
        {"12 KTS (Anem.)", UnitKind::Speed, " kmh", true, "22.2 kmh (Anem.)", "22.2 kmh (Anem.)"},
        {"5.2 mps", UnitKind::Speed, " KTS", true, "10.1 KTS", "10.1 KTS"},
        {"36 kmh", UnitKind::Speed, "", true, "36.0 kmh", "36 kmh"},
        // numbers written with extra zeros or a sign are converted whole
        {"12.50 KTS", UnitKind::Speed, " kmh", true, "23.2 kmh", "23.2 kmh"},
        {"05 KTS", UnitKind::Speed, " kmh", true, "09.3 kmh", "09.3 kmh"},
        {"-12.5 KTS", UnitKind::Speed, " kmh", false, "-23.2", "-23.2"},
        // a last ".0" before the unit, five integer digits
        {"10.0 SM", UnitKind::Distance, " km", true, "16.1 km", "16.1 km"},
        {"10.0 SM", UnitKind::Distance, " km", false, "16.1", "16.1"},
        {"1013.0 hpa", UnitKind::Pressure, " inHg", false, "29.91", "29.91"},
        {"5 10.0 KTS", UnitKind::Speed, " mps", false, "02.6 5.1444", "02.6 5.1444"},
        {"12000 ft", UnitKind::Height, " m", true, "03658 m", "03658 m"},
        // six digits and more
        {"100000 m", UnitKind::Height, " ft", true, "328084 ft", "328084 ft"},
        {"250000 m", UnitKind::Distance, " km", false, "250.0", "250.0"},
        {"5 100000 m", UnitKind::Height, " ft", true, "00016 328083.9895 ft", "00016 328083.9895 ft"},
        // a pressure with two leading zeros: the tail of the first value is no second number
        {"0001 hpa", UnitKind::Pressure, " inHg", true, "00.03 inHg", "00.03 inHg"},
        // a note after the unit stays; a number in it is converted too
        {"4 mps (Anem.) ", UnitKind::Speed, " kmh", false, "14.4 (Anem.)", "14.4 (Anem.) "},
        {"12.0 mps (Anem.)", UnitKind::Speed, " mps", false, "12.0 (Anem.)", "12.0 mps (Anem.)"},
        {"12 mps 5", UnitKind::Speed, " kmh", true, "43.2 kmh 18.0000", "43.2 kmh 18.0000"},
        // distances
        {"2 km", UnitKind::Distance, " m", true, "02000 m", "02000 m"},
        {"2.0 SM", UnitKind::Distance, " km", true, "03.2 km", "03.2 km"},
        {"1500 NM", UnitKind::Distance, " km", true, "1500 NM", "1500 NM"},
        {"9999 m", UnitKind::Distance, " NM", true, "05.4 NM", "05.4 NM"},
        {"< 0.1 km", UnitKind::Distance, " m", true, "< 100.0000 m", "< 100.0000 m"},
        {"05.0 km", UnitKind::Distance, " m", true, "05000 m", "05000 m"},
        // pressures: one integer digit below 20 hPa, four above
        {"29.92 inHg", UnitKind::Pressure, " hpa", true, "1013.2 hpa", "1013.2 hpa"},
        {"1013 hpa", UnitKind::Pressure, "", true, "1013.0 hpa", "1013 hpa"},
        {"2 hpa", UnitKind::Pressure, "", true, "2.0 hpa", "2 hpa"},
        {"1013 hpa", UnitKind::Pressure, " inHg", true, "29.91 inHg", "29.91 inHg"},
        {"0.3 inHg", UnitKind::Pressure, " hpa", true, "10.2 hpa", "10.2 hpa"},
        // temperatures, zero included
        {"-5 °C", UnitKind::Temperature, " °F", true, "23.0 °F", "23.0 °F"},
        {"0 °C", UnitKind::Temperature, " °F", true, "32.0 °F", "32.0 °F"},
        {"0 °F", UnitKind::Temperature, " °C", true, "-17.8 °C", "-17.8 °C"},
        {"-0 °C", UnitKind::Temperature, " °F", true, "32.0 °F", "32.0 °F"},
        {"0.0 °C", UnitKind::Temperature, " °F", false, "32.0", "32.0"},
        {"-12.5 °C", UnitKind::Temperature, "", true, "-12.5 °C", "-12.5 °C"},
        {"0 mps", UnitKind::Speed, " KTS", true, "00.0 KTS", "00.0 KTS"},
        // a zero after another number, and a second number found inside the first one's text
        {"10 0 KTS", UnitKind::Speed, " mps", true, "05.1 0.0000 mps", "05.1 0.0000 mps"},
        {"10 1 KTS", UnitKind::Speed, " mps", true, "05.1 0.5144 mps", "05.1 0.5144 mps"},
        // nothing to convert
        {" 12 deg ", UnitKind::Height, " ft", true, "12 deg", " 12 deg "},
        {" 12 m ", UnitKind::Height, " km", true, "12 m", " 12 m "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " ->" + c.target);
        Choose(c.kind, c.target);
        std::string input = c.input;
        EXPECT_EQ(ConversionUtility::ConvertToReqUnit(input, c.kind, c.viewUnit), c.result);
        EXPECT_EQ(input, c.inputAfter);
    }
}

// A number written with extra zeros, a comma or a sign converts like its plain form, for every
// conversion, with and without the unit, as the first number and as the second.
TEST_F(ConversionTest, WrittenFormsConvertLikeThePlainNumber)
{
    const struct {
        UnitKind kind;
        std::array<const char*, 3> sources;
        std::array<const char*, 4> targets;
    } kinds[] = {
        {UnitKind::Height, {" m", " ft"}, {" m", " ft"}},
        {UnitKind::Speed, {" mps", " KTS", " kmh"}, {" mps", " KTS", " kmh"}},
        {UnitKind::Distance, {" SM", " m", " km"}, {" SM", " m", " km", " NM"}},
        {UnitKind::Pressure, {" hpa", " inHg"}, {" hpa", " inHg"}},
        {UnitKind::Temperature, {" °C", " °F"}, {" °C", " °F"}},
    };
    const struct {
        const char* plain;
        std::array<const char*, 5> written;
        bool second;  // also tried after another number
    } numbers[] = {
        {"10", {"10.0", "10.00", "010", "0010", "10,0"}, true},
        {"12.5", {"12.50", "012.5", "12,5", "0012.500"}, true},
        {"0.5", {".5", "0.50", "00.5"}, true},
        {"-10", {"-10.0", "-010", "-0010.00"}, true},
        {"5", {"+5", "+5.0", "+05"}, false},
        {"0", {"0.0", "00", "-0.0", "+0"}, true},
    };
    for (const auto& kind : kinds) {
        for (const char* source : kind.sources) {
            for (const char* target : kind.targets) {
                if (source == nullptr || target == nullptr || std::string(source) == target) {
                    continue;
                }
                Choose(kind.kind, target);
                for (const auto& number : numbers) {
                    for (const char* written : number.written) {
                        for (const bool viewUnit : {false, true}) {
                            for (const char* lead : {"", "5 "}) {
                                if (*lead != '\0' && !number.second) {
                                    continue;
                                }
                                if (written == nullptr) {
                                    continue;
                                }
                                std::string plainInput = std::string(lead) + number.plain + source;
                                std::string writtenInput = std::string(lead) + written + source;
                                SCOPED_TRACE(writtenInput + " ->" + target + (viewUnit ? " with unit" : ""));
                                EXPECT_EQ(ConversionUtility::ConvertToReqUnit(writtenInput, kind.kind, viewUnit),
                                          ConversionUtility::ConvertToReqUnit(plainInput, kind.kind, viewUnit));
                                EXPECT_EQ(writtenInput, plainInput);
                            }
                        }
                    }
                }
            }
        }
    }
}

// A value that no double holds, or whose conversion overflows, is left as written with its
// own unit: never a new unit on a number that was not converted.
TEST_F(ConversionTest, NumbersTooLargeToConvertKeepTheirUnit)
{
    const std::string huge(400, '9');
    const struct {
        std::string input;
        UnitKind kind;
        const char* target;
    } cases[] = {
        {huge + " m", UnitKind::Height, " ft"},
        {"10 " + huge + " KTS", UnitKind::Speed, " mps"},
        {std::string(306, '9') + " SM", UnitKind::Distance, " m"},
        {" -" + huge + " °C ", UnitKind::Temperature, " °F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 12) + " ->" + c.target);
        Choose(c.kind, c.target);
        for (const bool viewUnit : {false, true}) {
            std::string input = c.input;
            EXPECT_EQ(ConversionUtility::ConvertToReqUnit(input, c.kind, viewUnit), std::string(runtime::Trim(c.input)));
            EXPECT_EQ(input, c.input);
        }
    }
}

TEST_F(ConversionTest, OddTextsNeverReachAConverterAsNonNumbers)
{
    const char* texts[] = {
        "", " m", "m", "- m", ". m", ",, m", "+ m", "--5 m", "1..2 m", "1,2,3 m", "\t7 m",
        "99999999999999999999999999 m", "0000000000000000000000000.5 m", "1e400 m", "#5 m", "5# m",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Choose(UnitKind::Height, " ft");
        std::string input = text;
        EXPECT_NO_THROW(ConversionUtility::ConvertToReqUnit(input, UnitKind::Height, true));
        input = text;
        Choose(UnitKind::Distance, " km");
        EXPECT_NO_THROW(ConversionUtility::ConvertToReqUnit(input, UnitKind::Distance, false));
    }
}

TEST_F(ConversionTest, GetValueOnStringFindsNumbersByPosition)
{
    const struct {
        const char* input;
        uint8_t position;
        const char* expected;
    } cases[] = {
        {"-5 °C", 1, "-5"},
        {"10 -20 KTS", 2, "20"},
        {"10 20 KTS", 3, ""},
        {"12.50 m", 1, "12.5"},
        {"12,5 m", 1, "12.5"},
        {"0800 m", 1, "800"},
        {"0800 9 m", 2, "9"},
        {"0012 m", 2, "2"},
        {"05.0 km", 2, ""},
        {"100000 m", 1, "100000"},
        {"5 250000 m", 2, "250000"},
        {"0.0001 km", 1, "0.0001"},
        {"0 to 50 m", 1, "0"},
        {"0 to 50 m", 2, "50"},
        {"abc", 1, ""},
        {"", 1, ""},
        {"7 m", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " #" + std::to_string(c.position));
        uint8_t position = c.position;
        EXPECT_EQ(ConversionUtility::GetValueOnString(c.input, position), c.expected);
    }
}

TEST(Conversion, ConvertersWriteFourDecimals)
{
    using Fn = std::string (*)(std::string_view);
    const struct {
        const char* name;
        Fn convert;
        const char* input;
        const char* expected;
    } cases[] = {
        {"FeetToMeter", &ConversionUtility::ConvertFeetToMeter, "1000", "304.8000"},
        {"FeetToMeter", &ConversionUtility::ConvertFeetToMeter, "25", "7.6200"},
        {"MeterToFeet", &ConversionUtility::ConvertMeterToFeet, "300", "984.2520"},
        {"MeterToFeet", &ConversionUtility::ConvertMeterToFeet, "-3", "-9.8425"},
        {"MeterToKm", &ConversionUtility::ConvertMeterToKm, "1234", "1.2340"},
        {"KmhToMps", &ConversionUtility::ConvertKmhToMps, "36", "10.0000"},
        {"KmToMeter", &ConversionUtility::ConvertKmToMeter, "0.05", "50.0000"},
        {"MpsToKmh", &ConversionUtility::ConvertMpsToKmh, "10", "36.0000"},
        {"MpsToKt", &ConversionUtility::ConvertMpsToKt, "10", "19.4384"},
        {"KtToMps", &ConversionUtility::ConvertKtToMps, "12", "6.1733"},
        {"KmhToKt", &ConversionUtility::ConvertKmhToKt, "100", "53.9957"},
        {"KtToKmh", &ConversionUtility::ConvertKtToKmh, "10", "18.5200"},
        {"MeterToMiles", &ConversionUtility::ConvertMeterToMiles, "1609.3", "1.0000"},
        {"MeterToMarineMiles", &ConversionUtility::ConvertMeterToMarineMiles, "1852", "1.0000"},
        {"MilesToMeter", &ConversionUtility::ConvertMilesToMeter, "2", "3218.6000"},
        {"MilesToKm", &ConversionUtility::ConvertMilesToKm, "2", "3.2186"},
        {"MilesToMarineMiles", &ConversionUtility::ConvertMilesToMarineMiles, "10", "8.6895"},
        {"KmToMiles", &ConversionUtility::ConvertKmToMiles, "10", "6.2139"},
        {"KmToMarineMiles", &ConversionUtility::ConvertKmToMarineMiles, "1.852", "1.0000"},
        {"MbarToInhg", &ConversionUtility::ConvertMbarToInhg, "1013.25", "29.9213"},
        {"InhgToMbar", &ConversionUtility::ConvertInhgToMbar, "29.92", "1013.2076"},
        {"DegCToFar", &ConversionUtility::ConvertDegCToFar, "100", "212.0000"},
        {"DegCToFar", &ConversionUtility::ConvertDegCToFar, "0", "32.0000"},
        {"FarToDegC", &ConversionUtility::ConvertFarToDegC, "0", "-17.7778"},
        {"FarToDegC", &ConversionUtility::ConvertFarToDegC, " 32 ", "0.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.input);
        EXPECT_EQ(c.convert(c.input), c.expected);
    }
    EXPECT_THROW(ConversionUtility::ConvertKtToMps("12 KTS"), std::invalid_argument);
    EXPECT_THROW(ConversionUtility::ConvertKtToMps(""), std::invalid_argument);
}

TEST(Conversion, InchesBecomeWholeMillimetresCutDown)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"0.25", "6"}, {"1.5", "38"}, {"0", "0"}, {"0.01", "0"}, {"0.04", "1"}, {"5", "127"},
        {"645", "16383"}, {"327.66", "8322"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ConversionUtility::ConvertInchToMillimeter(c.input), c.expected);
    }
}

// Each kind's units as a value may be sent in them, and the units it may be shown in ("" for
// the unit it was sent in).
struct UnitsOfKind {
    UnitKind kind;
    std::array<const char*, 3> units;
    std::array<const char*, 5> targets;
};
constexpr UnitsOfKind kUnitsOfKinds[] = {
    {UnitKind::Height, {" m", " ft"}, {"", " m", " ft", " km"}},
    {UnitKind::Speed, {" mps", " KTS", " kmh"}, {"", " mps", " KTS", " kmh"}},
    {UnitKind::Distance, {" SM", " m", " km"}, {"", " SM", " m", " km", " NM"}},
    {UnitKind::Pressure, {" hpa", " inHg"}, {"", " hpa", " inHg"}},
    {UnitKind::Temperature, {" °C", " °F"}, {"", " °C", " °F"}},
};

// Runs body for each unit a value of each kind may be sent in and each unit it may be shown
// in, with that unit in force.
template <typename Body>
void ForEachShownUnit(Body body)
{
    for (const UnitsOfKind& kind : kUnitsOfKinds) {
        for (const char* unit : kind.units) {
            for (const char* target : kind.targets) {
                if (unit != nullptr && target != nullptr) {
                    ConversionTest::Choose(kind.kind, target);
                    body(kind, unit, target);
                }
            }
        }
    }
}

}  // namespace

// A value given as number, unit and note converts exactly as the joined text does, whether it
// takes the direct way (a plain number) or falls back to the text search.
TEST_F(ConversionTest, ValueFromItsPartsConvertsLikeTheJoinedText)
{
    const char* const numbers[] = {"12",    "0",    "-5",       "-0.0", "0998", "1013.2", "29.92", "0.05",  "2.25",
                                   "12.50", "10.0", "1234567", "99999999999999999999", "5.",  "",      "x",     "1,5"};
    const char* const notes[] = {"", " (Anem.)", " (Estim.)", " 5", "(Anem.)", " KTS", " m", " mps", "  "};
    ForEachShownUnit([&](const UnitsOfKind& kind, const char* unit, const char* target) {
        for (const char* number : numbers) {
            for (const char* note : notes) {
                std::string joined = std::string(number) + unit + note;
                SCOPED_TRACE(joined + " ->" + target);
                std::string out = "old text";
                ConversionUtility::ConvertValueText(out, number, kind.kind, unit, note);
                EXPECT_EQ(out, ConversionUtility::ConvertToReqUnit(joined, kind.kind, true));
            }
        }
    });
}

// A whole or float value converts exactly as its number text does, on the direct way (short
// numbers and tenths) and past its edges (six digits, hundredths, zero, huge and odd values).
TEST_F(ConversionTest, ValueWithoutItsTextConvertsLikeTheText)
{
    const int64_t wholes[] = {0, 12, -5, 998, 1013, 99999, -99999, 100000, -100000, 1234567, 9000000000000000000};
    const float floats[] = {0.0f,   -0.0f,  5.3f,   -5.3f,  1013.2f, 29.92f,   0.05f,     0.04f,    12.0f,
                            -12.0f, 12.25f, 0.1f,   99999.9f, 1e5f,  123456.7f, 1e30f, -1e30f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    const char* const notes[] = {"", " (Anem.)", " 5", " KTS"};
    ForEachShownUnit([&](const UnitsOfKind& kind, const char* unit, const char* target) {
        for (const char* note : notes) {
            const auto expected = [&](const std::string& number) {
                return Written([&](std::string& out) {
                    ConversionUtility::ConvertValueText(out, number, kind.kind, unit, note);
                });
            };
            for (const int64_t whole : wholes) {
                const std::string text = runtime::IntegerText(whole);
                SCOPED_TRACE(text + unit + note + " ->" + target);
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertWholeValue(out, whole, kind.kind, unit, note);
                          }),
                          expected(text));
            }
            for (const float value : floats) {
                const std::string text = runtime::ShortestFloat(value);
                SCOPED_TRACE(text + unit + note + " ->" + target);
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertFloatValue(out, value, kind.kind, unit, note);
                          }),
                          expected(text));
            }
        }
    });
}

// Values given as a number, a float or a number text are written straight from their digits
// once the unit is known; every unit pair must give what the joined text gives, from small
// values and rounding halves to the edges of the direct way, and after the unit in force changes.
TEST_F(ConversionTest, DirectValuesMatchTheJoinedTextOverEveryUnitPair)
{
    std::vector<int64_t> wholes = {99990, 99999, -99999, 100000, -100000, 123456};
    for (int64_t i = -400; i <= 1100; ++i) {
        wholes.push_back(i);
    }
    for (int64_t i = 1; i < 100; ++i) {
        wholes.push_back(i * 1009 % 100000);
    }
    std::vector<float> floats = {0.0f, -0.0f, 99999.9f, -99999.9f, 99999.99f,
                                 1e5f, 0.01f, -0.01f,   1.0f / 3};
    for (int i = -600; i <= 600; ++i) {
        floats.push_back(static_cast<float>(i / 10.0));
    }
    for (int i = 2700; i <= 3150; ++i) {
        floats.push_back(static_cast<float>(i / 100.0));
    }
    for (int i = 9400; i <= 10600; i += 7) {
        floats.push_back(static_cast<float>(i / 10.0));
    }
    const char* const texts[] = {"0998",
                                 "10.0",
                                 "-0",
                                 "-0.0",
                                 "1013.25",
                                 "0.05",
                                 "12.50",
                                 "0.001",
                                 "123456.7",
                                 "1234567",
                                 "999999.95",
                                 "00012",
                                 "-5.25",
                                 "99999999999999999999",
                                 "1.000000000000001"};
    const char* const notes[] = {"", " (Anem.)", " (Estim.) "};
    ForEachShownUnit([&](const UnitsOfKind& kind, const char* unit, const char* target) {
        for (const char* note : notes) {
            const auto joined = [&](const std::string& number) {
                return Written([&](std::string& out) {
                    std::string text = number + unit + note;
                    out = ConversionUtility::ConvertToReqUnit(text, kind.kind, true);
                });
            };
            const std::string pair = std::string(unit) + note + " ->" + target + ": ";
            for (const int64_t whole : wholes) {
                const std::string text = runtime::IntegerText(whole);
                SCOPED_TRACE(pair + text);
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertWholeValue(out, whole, kind.kind,
                                                                   unit, note);
                          }),
                          joined(text));
            }
            for (const float value : floats) {
                const std::string text = runtime::ShortestFloat(value);
                SCOPED_TRACE(pair + text);
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertFloatValue(out, value, kind.kind,
                                                                   unit, note);
                          }),
                          joined(text));
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertValueText(out, text, kind.kind,
                                                                  unit, note);
                          }),
                          joined(text));
            }
            for (const char* text : texts) {
                SCOPED_TRACE(pair + text);
                EXPECT_EQ(Written([&](std::string& out) {
                              ConversionUtility::ConvertValueText(out, text, kind.kind,
                                                                  unit, note);
                          }),
                          joined(text));
            }
        }
    });
}

// The unit in force may change between two values of the same kind, unit and note.
TEST_F(ConversionTest, ChangingTheUnitInForceChangesTheNextValue)
{
    std::string out;
    Choose(UnitKind::Speed, " kmh");
    ConversionUtility::ConvertWholeValue(out, 10, UnitKind::Speed, " KTS");
    EXPECT_EQ(out, "18.5 kmh");
    TextUtility::Instance().SetUnit(UnitKind::Speed, " mps");
    ConversionUtility::ConvertWholeValue(out, 10, UnitKind::Speed, " KTS");
    EXPECT_EQ(out, "05.1 mps");
    TextUtility::Instance().SetUnit(UnitKind::Speed, "");
    ConversionUtility::ConvertWholeValue(out, 10, UnitKind::Speed, " KTS");
    EXPECT_EQ(out, "10.0 KTS");
    TextUtility::Instance().SetUnit(UnitKind::Speed, " kmh");
    ConversionUtility::ConvertFloatValue(out, 10.0f, UnitKind::Speed, " KTS");
    EXPECT_EQ(out, "18.5 kmh");
    std::string text = "No Clouds under 12000 ft";
    Choose(UnitKind::Height, " m");
    EXPECT_EQ(ConversionUtility::ConvertToReqUnit(text, UnitKind::Height, true),
              "No Clouds under 3657.6000 m");
    text = "No Clouds under 12000 ft";
    TextUtility::Instance().SetUnit(UnitKind::Height, " ft");
    EXPECT_EQ(ConversionUtility::ConvertToReqUnit(text, UnitKind::Height, true),
              "No Clouds under 12000 ft");
}
