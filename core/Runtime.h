#pragma once
// Number and text rules that stored files and displayed texts depend on: they behave the
// same whatever the locale.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

// Leading number of a text: optional blanks and sign, digits with at most one point, up to
// the first other character; 0 when the text begins with no number. " -12.5abc" -> -12.5
double LeadingNumber(std::string_view text);

// Digits with at most one point ("1013.2"): false when there are more than fifteen digits.
bool ReadShortDecimal(std::string_view digits, double& value);

// Nearest whole number, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline double RoundHalfEven(double value)
{
    // From 2^52 up every double is whole. Below, adding 2^52 to the magnitude leaves no room
    // for a fraction: the sum is rounded to the nearest whole, halves to even.
    constexpr double kNoFraction = 4503599627370496.0;
    const double magnitude = std::fabs(value);
    if (!(magnitude < kNoFraction)) {
        return value;  // also NaN and infinities
    }
    const double whole = (magnitude + kNoFraction) - kNoFraction;
    if (whole == 0.0) {
        return value == 0.0 ? value : 0.0;
    }
    return value < 0 ? -whole : whole;
}

// Storing into an 8-bit unsigned or a 16-, 32- or 64-bit signed field: rounds half to even;
// false (and the field unchanged) when the rounded value is out of the field's range or not a
// number.
bool StoreByte(double value, uint8_t& field);
bool StoreInteger(double value, int16_t& field);
bool StoreLong(double value, int32_t& field);
bool StoreWhole(double value, int64_t& field);

// Formats with a digit pattern such as "00.0", "0000", "00000", "0.00", "##" or "0.00 Bytes/sec":
// '0' a digit always shown, '#' a digit shown only when significant, '.' the decimal point
// (always "."), other characters copied. Rounds half away from zero like the old runtime's
// Format; a value that rounds to zero prints without a minus sign.
std::string FormatNumber(double value, std::string_view pattern);
// Appends FormatNumber(value, pattern) to out.
void AppendNumber(std::string& out, double value, std::string_view pattern);

// FormatNumber with the pattern of `integerDigits` zeros, a point and `fractionDigits` zeros
// ("00.0" is 2, 1), appended to out: false, with nothing appended, for a value that only
// FormatNumber itself writes (a rounding tie, a magnitude of a million or more).
bool AppendFixed(std::string& out, double value, int integerDigits, int fractionDigits);

// The value that FormatNumber's text with `fractionDigits` decimals (0 to 4) reads back as:
// RoundFixed(6.17333, 4) gives 6.1733. False under the same conditions as AppendFixed.
bool RoundFixed(double value, int fractionDigits, double& rounded);

// RoundFixed's magnitude as a whole number of 10^-fractionDigits: RoundScaled(-6.17333, 4)
// gives 61733. False under the same conditions as AppendFixed: below a million, a value that is
// not within reach of a half rounds the same before and after FormatNumber's 15-digit step
// (which moves it by at most 5e-5 of a last place).
inline bool RoundScaled(double value, int fractionDigits, uint64_t& scaled)
{
    constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    const double magnitude = std::fabs(value);
    if (fractionDigits < 0 || fractionDigits > 4 || !(magnitude < 1e6)) {
        return false;  // also NaN and infinities
    }
    const double shifted = magnitude * kScale[fractionDigits];
    // Below 1e10 and not negative: cutting the fraction off is the floor.
    const auto whole = static_cast<uint64_t>(shifted);
    const double fraction = shifted - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 1e-4) {
        return false;
    }
    scaled = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The shortest text that reads back as the same 32-bit float: 1012.3f -> "1012.3", 5.0f -> "5".
std::string ShortestFloat(float value);

// Whole-number text of a value, like the old runtime's Str without its leading blank.
std::string IntegerText(int64_t value);

// Blanks (spaces and tabs) removed at both ends.
inline std::string_view Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(begin, end - begin);
}
std::string TrimCopy(std::string_view text);

// ASCII upper case of a text; other bytes unchanged.
std::string UpperCase(std::string_view text);

// Text of a file read as UTF-8, where a byte that is not valid UTF-8 is taken as Latin-1.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace runtime
