/*
 * Checks the text and number helpers in the runtime namespace against tables of inputs and
 * expected results. It covers reading a leading number, rounding halves to even, storing rounded
 * values into fixed-width fields, formatting with digit patterns, the short float and integer
 * texts, trimming, upper-casing and repairing invalid UTF-8. Each test is independent. The locale
 * test is the only one that changes process state, and it puts the C and C++ locales back before
 * it ends.
 */
#include "core/Runtime.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace {

// One row of the leading-number table: the input text and the double it must read as.
struct NumberCase {
    const char* text;
    double expected;
};

// The rows show the reading rules. Leading blanks and tabs are skipped. A sign must be followed at
// once by a digit or a point, so "- 5" reads 0. Reading stops at a second point or at any letter,
// so "1e3" reads 1 because there is no exponent. Text with no digits at all reads 0.
TEST(Runtime, LeadingNumberReadsUpToTheFirstOtherCharacter)
{
    const NumberCase cases[] = {
        {" -12.5abc", -12.5},
        {"\t+7", 7.0},
        {"1012.3 hPa", 1012.3},
        {"12.5.6", 12.5},
        {".5", 0.5},
        {"-.25x", -0.25},
        {"7.", 7.0},
        {"abc", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"- 5", 0.0},
        {"0032", 32.0},
        {"1e3", 1.0},
        {"-0", 0.0},
    };
    for (const auto& c : cases) {
        // The trace names the failing input, because the loop runs every case under one test.
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(runtime::LeadingNumber(c.text), c.expected);
    }
}

// Every digit text reads as the nearest double, as a correct number reader gives it, at every
// length around the fifteen digits one division reads exactly.
TEST(Runtime, LeadingNumberReadsTheNearestDouble)
{
    // Twenty digits with no repeating run, so every substring of length up to 18 taken from
    // offsets 0 to 2 is a different number.
    const std::string digits = "98765432109876543210";
    for (size_t length = 1; length <= 18; ++length) {
        for (size_t point = 0; point <= length; ++point) {
            for (const size_t start : {size_t{0}, size_t{1}, size_t{2}}) {
                // Whole part of the text. When point is 0 it is empty and the text starts with the
                // point, which covers the ".5" style of input.
                const std::string whole = digits.substr(start, point);
                // Example: length 4, point 1, start 1 gives whole "8" and fraction "765", so the
                // text is "8.765". When point equals length there is no point at all.
                const std::string text =
                    point < length ? whole + "." + digits.substr(start + point, length - point)
                                   : whole;
                double expected = 0.0;
                // from_chars with the fixed format gives the correctly rounded double, and it
                // never reads an exponent. That makes it the reference value.
                std::from_chars(text.data(), text.data() + text.size(), expected,
                                std::chars_format::fixed);
                SCOPED_TRACE(text);
                // Exact equality rather than EXPECT_DOUBLE_EQ, because the result must be the same
                // double, not a near one. The trailing " hpa" checks that reading stops at the
                // blank.
                EXPECT_EQ(runtime::LeadingNumber(text + " hpa"), expected);
                // Negating must give the exact negated value, so the sign is applied without
                // changing how the digits round.
                EXPECT_EQ(runtime::LeadingNumber("-" + text), -expected);
            }
        }
    }
    // EXPECT_DOUBLE_EQ in the first test cannot tell -0 from 0, so the sign bit of "-0" is checked
    // here.
    EXPECT_TRUE(std::signbit(runtime::LeadingNumber("-0")));
    // A one after fourteen zeros, and next a sixteen-digit value with one fractional digit: two
    // exact checks beyond the table above.
    EXPECT_EQ(runtime::LeadingNumber("0.000000000000001"), 1e-15);
    EXPECT_EQ(runtime::LeadingNumber("123456789012345.6"), 123456789012345.6);
}

TEST(Runtime, LeadingNumberIgnoresTheLocale)
{
    // A locale with a decimal comma, for both the C functions and the C++ streams.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied into a string, because the text setlocale returns may be overwritten by
    // the next setlocale call.
    const std::string saved = previous ? previous : "C";
    // Nothing has changed yet when this fails, so both the FAIL and the skip paths can leave
    // without any restoring.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        // The set-up step installs it; on the build server a missing locale is a failure.
        if (std::getenv("CI") != nullptr)
            FAIL() << "no German locale installed (tools/setup/deps.sh makes de_DE.UTF-8)";
        GTEST_SKIP() << "no German locale installed (tools/setup/deps.sh makes de_DE.UTF-8)";
    }
    // std::locale::global returns the locale that was global before, which is put back at the end.
    const std::locale savedGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    EXPECT_DOUBLE_EQ(runtime::LeadingNumber("3.25"), 3.25);
    // Under a decimal-comma locale the comma still ends the number, so "3,25" reads 3, not 3.25.
    EXPECT_DOUBLE_EQ(runtime::LeadingNumber("3,25"), 3.0);
    // Formatting also keeps the point as the decimal mark, and the next check shows it adds no
    // digit grouping.
    EXPECT_EQ(runtime::FormatNumber(3.25, "0.00"), "3.25");
    EXPECT_EQ(runtime::FormatNumber(1234.5, "0.0"), "1234.5");
    // The C++ global locale is restored first. Setting a named global locale also sets the C
    // locale, so the saved C locale is restored after it. EXPECT failures do not return, so both
    // restores always run.
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
}

// Ties go to the even neighbour, and every other value goes to the nearest whole number.
TEST(Runtime, RoundHalfEvenSendsHalvesToTheEvenNeighbour)
{
    // Below 2^52 a double can hold .5, so those rows are real ties. From 2^52 up every double is
    // whole and must come back unchanged. 0.49999999999999994 is the largest double below one half
    // and must give 0, although adding 0.5 to it in double rounds to exactly 1.
    const struct {
        double value;
        double expected;
    } cases[] = {
        {2.5, 2.0},
        {3.5, 4.0},
        {-2.5, -2.0},
        {-3.5, -4.0},
        {0.5, 0.0},
        {1.5, 2.0},
        {2.4999, 2.0},
        {2.5001, 3.0},
        {-0.4, 0.0},
        {-1.6, -2.0},
        {255.5, 256.0},
        {7.0, 7.0},
        // whole from 2^52 up, the last halves below it, and values just off a half
        {4503599627370495.5, 4503599627370496.0},
        {4503599627370494.5, 4503599627370494.0},
        {-4503599627370495.5, -4503599627370496.0},
        {9007199254740993.0, 9007199254740993.0},
        {1e300, 1e300},
        {0.49999999999999994, 0.0},
        {-0.5000000000000001, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(runtime::RoundHalfEven(c.value), c.expected);
    }
    // A value rounded to zero is a plain zero; only a negative zero stays one.
    EXPECT_FALSE(std::signbit(runtime::RoundHalfEven(-0.4)));
    // -0.5 is a tie that goes to the even 0, and the result is a positive zero, the same as for
    // -0.4.
    EXPECT_FALSE(std::signbit(runtime::RoundHalfEven(-0.5)));
    // An input that is already -0 keeps its sign. Infinity and NaN also pass through unchanged.
    EXPECT_TRUE(std::signbit(runtime::RoundHalfEven(-0.0)));
    EXPECT_TRUE(std::isinf(runtime::RoundHalfEven(-std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(runtime::RoundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

// Each store rounds half to even, then checks the range of the field. On failure it returns false
// and leaves the field as it was.
TEST(Runtime, StoringIntoFieldsRoundsAndRejectsOutOfRange)
{
    // Worked rows: 255.5 rounds to 256, which is too big for a byte but fits a 16-bit field.
    // 32767.5 rounds to 32768, which is outside int16. -32768.5 rounds to the even -32768, which
    // fits. NaN fits no field.
    const struct {
        double value;
        bool byteOk;
        int byteValue;
        bool integerOk;
        int integerValue;
    } cases[] = {
        {254.5, true, 254, true, 254},
        {255.5, false, 99, true, 256},
        {-0.5, true, 0, true, 0},
        {-0.6, false, 99, true, -1},
        {32767.4, false, 99, true, 32767},
        {32767.5, false, 99, false, 99},
        {-32768.5, false, 99, true, -32768},
        {-32768.6, false, 99, false, 99},
        {std::nan(""), false, 99, false, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // 99 is a marker: a rejected store must leave it in place, which the rows with false and
        // 99 check.
        uint8_t byteField = 99;
        int16_t integerField = 99;
        EXPECT_EQ(runtime::StoreByte(c.value, byteField), c.byteOk);
        EXPECT_EQ(byteField, c.byteValue);
        EXPECT_EQ(runtime::StoreInteger(c.value, integerField), c.integerOk);
        EXPECT_EQ(integerField, c.integerValue);
    }

    int32_t longField = 5;
    EXPECT_TRUE(runtime::StoreLong(-2147483648.0, longField));
    EXPECT_EQ(longField, std::numeric_limits<int32_t>::min());
    // 2147483647.5 rounds to 2^31, one past the int32 maximum, so the store fails and longField
    // keeps INT32_MIN from the line before.
    EXPECT_FALSE(runtime::StoreLong(2147483647.5, longField));
    EXPECT_EQ(longField, std::numeric_limits<int32_t>::min());
    // 2147483646.5 is a tie with an even lower neighbour, so it stores 2147483646, not 2147483647.
    EXPECT_TRUE(runtime::StoreLong(2147483646.5, longField));
    EXPECT_EQ(longField, 2147483646);

    // 2^63 is out of range although it is the nearest double to the largest 64-bit value.
    int64_t wholeField = 5;
    EXPECT_FALSE(runtime::StoreWhole(9223372036854775807.0, wholeField));
    // Infinity is rejected too, and wholeField keeps its 5 through both failures.
    EXPECT_FALSE(runtime::StoreWhole(std::numeric_limits<double>::infinity(), wholeField));
    EXPECT_EQ(wholeField, 5);
    // -2^63 is exactly representable and is the int64 minimum, so it is accepted.
    EXPECT_TRUE(runtime::StoreWhole(-9223372036854775808.0, wholeField));
    EXPECT_EQ(wholeField, std::numeric_limits<int64_t>::min());
}

// Each '0' is a digit that is always written. Integer digits beyond the pattern are still written,
// as with 123.45 giving "123.5". A '#' writes a digit only when one is needed, so 0 with "##"
// gives an empty text. Any other character is copied as it stands. Halves round away from zero, so
// 0.5 gives "0001". This differs from RoundHalfEven. A value that rounds to zero loses its minus
// sign.
TEST(Runtime, FormatNumberFollowsDigitPatterns)
{
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {-0.04, "00.0", "00.0"},
        {-0.05, "00.0", "-00.1"},
        {5.25, "00.0", "05.3"},
        {-5.25, "00.0", "-05.3"},
        {123.45, "00.0", "123.5"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {0.0, "0.00", "0.00"},
        {12.0, "0000", "0012"},
        {12345.0, "0000", "12345"},
        {9999.5, "0000", "10000"},
        {0.5, "0000", "0001"},
        {1.5, "00000", "00002"},
        {987.0, "00000", "00987"},
        {1012.25, "0000.0", "1012.3"},
        {0.96, "0.0", "1.0"},
        {-17.7778, "0.0", "-17.8"},
        {32.0, "0.0", "32.0"},
        {0.0, "##", ""},
        {7.0, "##", "7"},
        {123.0, "##", "123"},
        {-3.0, "##", "-3"},
        {1536.0 / 1024.0, "0.00 Bytes/sec", "1.50 Bytes/sec"},
        {0.0, "0.00 Bytes/sec", "0.00 Bytes/sec"},
        {1.5, "0.##", "1.5"},
        {0.5, "#.0", ".5"},
        {1e-20, "0.0", "0.0"},
        {0.049999, "0.0", "0.0"},
        {99.96, "00.0", "100.0"},
        // near a half the 15-digit step decides; a million and up, five decimals, wide patterns
        {0.15, "0.0", "0.2"},
        {-0.45, "0.0", "-0.5"},
        {1.00005, "0.0000", "1.0001"},
        {999999.5, "0", "1000000"},
        {1234567.25, "0.0", "1234567.3"},
        {0.123456, "0.00000", "0.12346"},
        {42.0, "00000000000000000000", "00000000000000000042"},
    };
    for (const auto& c : cases) {
        // The trace joins the pattern and the value, since either could be the cause of a
        // mismatch.
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(runtime::FormatNumber(c.value, c.pattern), c.expected);
    }
}

// Patterns of zeros, a point and other characters are written as the general pattern writer
// writes them: a leading '#' takes that writer and, before zeros, changes nothing.
TEST(Runtime, ZeroPatternsWriteLikeTheGeneralPatternWriter)
{
    // Patterns made only of zeros, a point and literal text, including groups split by ':' and
    // '/', and a pattern wider than fifteen digits.
    const char* const patterns[] = {"0",         "00",
                                    "000",       "0000",
                                    "00000",     "00.0",
                                    "0.00",      "0000.0",
                                    "0.0000",    "00:00Z",
                                    "00/00:00Z", "000 deg",
                                    "0.0 SM",    "0.00 Bytes/sec",
                                    "00.0.0",    "0000000000000000"};
    // Fixed edge values come first: ties, values near the fifteen-digit limit, signed zeros and
    // very small values.
    std::vector<double> values = {0.0,     -0.0,     0.5,      1.5,     2.5,     -0.5,
                                  0.05,    -0.05,    0.04999,  1.005,   2.675,   9999.5,
                                  99999.5, 999999.4, 999999.5, 1e6,     -1e6,    1234567.25,
                                  1e15,    123.45,   -123.45,  0.00005, 0.00015, 1e-20};
    // Each of the three series adds 4001 values: steps of 0.05 near zero, steps of 0.0125 around
    // 1000, and multiples of 37 up to ±74000.
    for (int i = -2000; i <= 2000; ++i) {
        values.push_back(i * 0.05);
        values.push_back(i * 0.0125 + 1000);
        values.push_back(i * 37.0);
    }
    for (const char* pattern : patterns) {
        for (const double value : values) {
            SCOPED_TRACE(std::string(pattern) + " " + std::to_string(value));
            EXPECT_EQ(runtime::FormatNumber(value, pattern),
                      runtime::FormatNumber(value, std::string("#") + pattern));
        }
    }
    // Digits fill the zeros from the right, across the literal characters: 630 has only three
    // digits, so the first zero is padded, giving "06:30Z".
    EXPECT_EQ(runtime::FormatNumber(630, "00:00Z"), "06:30Z");
    EXPECT_EQ(runtime::FormatNumber(51230, "00/00:00Z"), "05/12:30Z");
    EXPECT_EQ(runtime::FormatNumber(-7.0, "000 deg"), "-007 deg");
    // 123456 has more digits than the pattern has zeros, so the extra digits go in front of the
    // leftmost group, giving "1234:56Z".
    EXPECT_EQ(runtime::FormatNumber(123456, "00:00Z"), "1234:56Z");
}

// ShortestFloat writes the fewest digits that read back to the same float, so 1.0f/3 needs eight
// digits. At 100000 it changes to the exponent form "1e+05", and -0 keeps its sign.
TEST(Runtime, ShortestFloatAndIntegerTexts)
{
    const struct {
        float value;
        const char* expected;
    } floats[] = {
        {1012.3f, "1012.3"}, {5.0f, "5"}, {-0.1f, "-0.1"}, {0.0f, "0"}, {25.4f, "25.4"},
        {-17.8f, "-17.8"}, {0.3f, "0.3"},
        // beyond tenths, at the edge of the tenths range, and a signed zero
        {0.25f, "0.25"}, {12.05f, "12.05"}, {1.0f / 3, "0.33333334"}, {99999.9f, "99999.9"},
        {100000.0f, "1e+05"}, {-0.0f, "-0"},
    };
    for (const auto& c : floats) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(runtime::ShortestFloat(c.value), c.expected);
    }
    EXPECT_EQ(runtime::IntegerText(-42), "-42");
    EXPECT_EQ(runtime::IntegerText(0), "0");
    EXPECT_EQ(runtime::IntegerText(9223372036854775807LL), "9223372036854775807");
    // The int64 minimum has no positive counterpart in int64, so its text must be built without
    // negating the value.
    EXPECT_EQ(runtime::IntegerText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(runtime::IntegerText(100), "100");
}

// Trim removes blanks and tabs from both ends, and TrimCopy does the same.
TEST(Runtime, TrimAndUpperCase)
{
    EXPECT_EQ(runtime::Trim(" \t AAXX 01001 \t"), "AAXX 01001");
    EXPECT_EQ(runtime::Trim("   "), "");
    EXPECT_EQ(runtime::TrimCopy("\tx"), "x");
    // Newlines are not trimmed: only blanks and tabs count as space here.
    EXPECT_EQ(runtime::Trim("\nx\n"), "\nx\n");
    // ASCII letters are raised. The multi-byte degree sign is left byte for byte, while the 'c'
    // after it still becomes 'C'.
    EXPECT_EQ(runtime::UpperCase("metar lirf 1°c"), "METAR LIRF 1°C");
}

// Valid UTF-8 sequences are kept. Each byte of a sequence that is not valid UTF-8 is taken as a
// Latin-1 character and written as its two-byte UTF-8 form. In a sequence cut short before an
// ASCII letter, each byte is converted and the letter is kept.
TEST(Runtime, InvalidUtf8BytesAreReadAsLatin1)
{
    const struct {
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"plain", "plain"},
        {"10 \xC2\xB0" "C", "10 \xC2\xB0" "C"},
        {"10 \xB0" "C", "10 \xC2\xB0" "C"},
        {"Z\xFCrich", "Z\xC3\xBCrich"},
        {"\xC3", "\xC3\x83"},
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"a\xE2\x82" "b", "a\xC3\xA2\xC2\x82" "b"},
    };
    // The trace shows the raw input bytes of the case that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(runtime::ToValidUtf8(c.bytes), c.expected);
    }
}

}  // namespace
