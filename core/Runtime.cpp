#include "core/Runtime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Rounded value that fits [low, high], or nothing (NaN and out-of-range values).
template <typename Field>
bool StoreRounded(double value, Field& field)
{
    if (std::isnan(value)) {
        return false;
    }
    const double rounded = RoundHalfEven(value);
    // max + 1 is a power of two, exact as a double even where max itself is not (64 bits).
    if (rounded < static_cast<double>(std::numeric_limits<Field>::min())
        || rounded >= static_cast<double>(std::numeric_limits<Field>::max()) + 1.0) {
        return false;
    }
    field = static_cast<Field>(rounded);
    return true;
}

// Decimal digits of a value rounded half away from zero to a number of fraction digits.
// The value is first taken to 15 significant digits, as the old runtime did, so that 2.675
// (stored as 2.67499999...) formats as "2.68".
struct RoundedDigits {
    std::array<char, 400> digits;  // integer digits then fraction digits, no leading zeros
    int integerCount = 0;            // digits before the point
    int fractionCount = 0;           // digits after the point
    bool zero = true;
};

// RoundScaled of a magnitude, with the power of ten it counts in.
bool RoundSmall(double magnitude, int fractionCount, uint64_t& rounded, uint64_t& scale)
{
    static constexpr std::array<uint64_t, 5> kScale{1, 10, 100, 1000, 10000};
    if (!RoundScaled(magnitude, fractionCount, rounded)) {
        return false;
    }
    scale = kScale[static_cast<size_t>(fractionCount)];
    return true;
}

RoundedDigits RoundToFraction(double magnitude, int fractionCount)
{
    RoundedDigits out;
    out.fractionCount = fractionCount;

    uint64_t small = 0;
    uint64_t scale = 1;
    if (RoundSmall(magnitude, fractionCount, small, scale)) {
        const uint64_t integerPart = small / scale;
        if (integerPart != 0) {
            out.integerCount = static_cast<int>(
                std::to_chars(out.digits.data(), out.digits.data() + 24, integerPart).ptr - out.digits.data());
        }
        uint64_t fractionPart = small % scale;
        for (int i = fractionCount - 1; i >= 0; --i) {
            out.digits[static_cast<size_t>(out.integerCount + i)] = static_cast<char>('0' + fractionPart % 10);
            fractionPart /= 10;
        }
        out.zero = small == 0;
        return out;
    }

    // "d.dddddddddddddde+XX": 15 significant digits and a decimal exponent.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::scientific, 14);
    std::array<char, 15> significant{};
    int count = 0;
    const char* p = text.data();
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p)) {
            significant[static_cast<size_t>(count++)] = *p;
        }
    }
    int exponent = 0;
    if (p < result.ptr) {
        const char* e = p + 1;
        if (*e == '+') {
            ++e;
        }
        std::from_chars(e, result.ptr, exponent);
    }

    // Digit k of the significant text (0-based) has the place value 10^(exponent - k).
    // Keep the places down to 10^-fractionCount.
    const int keep = exponent + 1 + fractionCount;  // digits of the significant text kept
    const int integerPlaces = exponent >= 0 ? exponent + 1 : 0;
    const int total = integerPlaces + fractionCount;
    if (total + 1 > static_cast<int>(out.digits.size()) || magnitude == 0.0) {
        // Zero, or a value too large for any sensible pattern: print it as zero digits.
        out.integerCount = 0;
        for (int i = 0; i < fractionCount && i < static_cast<int>(out.digits.size()); ++i) {
            out.digits[static_cast<size_t>(i)] = '0';
        }
        return out;
    }

    // Place the digits: position i of out.digits holds the place 10^(integerPlaces-1-i).
    std::array<char, 401> work;
    work[0] = '0';  // room for a carry into a new leading digit
    for (int i = 0; i < total; ++i) {
        const int k = i - (integerPlaces - 1 - exponent);
        char digit = '0';
        if (k >= 0 && k < count && k < keep) {
            digit = significant[static_cast<size_t>(k)];
        }
        work[static_cast<size_t>(i + 1)] = digit;
    }
    // Round half away from zero on the first dropped digit.
    if (keep >= 0 && keep < count && significant[static_cast<size_t>(keep)] >= '5') {
        int i = total;
        while (i >= 0) {
            if (work[static_cast<size_t>(i)] == '9') {
                work[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++work[static_cast<size_t>(i)];
                break;
            }
        }
    }

    int start = 0;
    int integerDigits = integerPlaces + 1;
    while (integerDigits > 0 && work[static_cast<size_t>(start)] == '0') {
        ++start;
        --integerDigits;
    }
    out.integerCount = integerDigits;
    for (int i = 0; i < integerDigits + fractionCount; ++i) {
        const char digit = work[static_cast<size_t>(start + i)];
        out.digits[static_cast<size_t>(i)] = digit;
        if (digit != '0') {
            out.zero = false;
        }
    }
    return out;
}

bool IsPlaceholder(char c)
{
    return c == '0' || c == '#';
}

// Length of a valid UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const auto continuation = [&](size_t k) {
        return k < text.size() && (byte(k) & 0xC0) == 0x80;
    };
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continuation(i + 1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(i + 1) || !continuation(i + 2)) {
            return 0;
        }
        const unsigned char second = byte(i + 1);
        if (lead == 0xE0 && second < 0xA0) {
            return 0;  // overlong
        }
        if (lead == 0xED && second >= 0xA0) {
            return 0;  // surrogate
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) {
            return 0;
        }
        const unsigned char second = byte(i + 1);
        if (lead == 0xF0 && second < 0x90) {
            return 0;  // overlong
        }
        if (lead == 0xF4 && second >= 0x90) {
            return 0;  // beyond U+10FFFF
        }
        return 4;
    }
    return 0;
}

// Appends value with at least integerSlots integer digits and fractionSlots decimals, the
// point when `point`; false (and nothing appended) when the value needs the general path.
bool AppendDigits(std::string& out, double value, int integerSlots, int fractionSlots, bool point)
{
    uint64_t rounded = 0;
    uint64_t scale = 1;
    if (integerSlots == 0 || integerSlots > 16 || !RoundSmall(std::fabs(value), fractionSlots, rounded, scale)) {
        return false;
    }
    // Written from the right: fraction digits, point, integer digits padded with zeros, sign.
    std::array<char, 40> text;
    size_t start = text.size();
    const bool negative = value < 0 && rounded != 0;
    for (int i = 0; i < fractionSlots; ++i) {
        text[--start] = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    }
    if (point) {
        text[--start] = '.';
    }
    int integerDigits = 0;
    for (; rounded != 0; rounded /= 10, ++integerDigits) {
        text[--start] = static_cast<char>('0' + rounded % 10);
    }
    for (; integerDigits < integerSlots; ++integerDigits) {
        text[--start] = '0';
    }
    if (negative) {
        text[--start] = '-';
    }
    out.append(text.data() + start, text.size() - start);
    return true;
}

// Patterns of '0' placeholders, up to four after the point, and other characters copied
// ("0000", "00.0", "00:00Z", "0.00 Bytes/sec") are nearly every call: written straight from
// the rounded digits into `text`; gives their length, or 0 for the general path ('#', wide or
// long patterns).
constexpr size_t kLongestZeroPattern = 40;
using ZeroPatternText = std::array<char, kLongestZeroPattern + 24>;

size_t FormatZeroPattern(double value, std::string_view pattern, ZeroPatternText& text)
{
    if (pattern.size() > kLongestZeroPattern) {
        return 0;
    }
    int integerSlots = 0;
    int fractionSlots = 0;
    bool point = false;
    for (const char c : pattern) {
        if (c == '0') {
            ++(point ? fractionSlots : integerSlots);
        } else if (c == '.') {
            point = true;
        } else if (c == '#') {
            return 0;
        }
    }
    uint64_t rounded = 0;
    uint64_t scale = 1;
    if (integerSlots == 0 || integerSlots > 16 ||
        !RoundSmall(std::fabs(value), fractionSlots, rounded, scale)) {
        return 0;
    }
    // The digits, integer part padded to its slots, written from the right.
    std::array<char, 24> digits;
    size_t first = digits.size();
    const bool negative = value < 0 && rounded != 0;
    for (int i = 0; i < fractionSlots; ++i) {
        digits[--first] = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    }
    const size_t integerEnd = first;
    do {
        digits[--first] = static_cast<char>('0' + rounded % 10);
        rounded /= 10;
    } while (rounded != 0);
    while (integerEnd - first < static_cast<size_t>(integerSlots)) {
        digits[--first] = '0';
    }
    // The first integer slot takes every digit the pattern has no room for.
    size_t length = 0;
    if (negative) {
        text[length++] = '-';
    }
    size_t next = first;
    bool firstSlot = true;
    for (const char c : pattern) {
        if (c != '0') {
            text[length++] = c;
            continue;
        }
        if (firstSlot) {
            firstSlot = false;
            const size_t extra = integerEnd - first - static_cast<size_t>(integerSlots);
            for (size_t i = 0; i < extra; ++i) {
                text[length++] = digits[next++];
            }
        }
        text[length++] = digits[next++];
    }
    return length;
}

}  // namespace

// Digits with at most one point, up to fifteen digits: the whole number of digits over a power
// of ten, exact in a double, divided once, rounds as a correct number reader does.
bool ReadShortDecimal(std::string_view digits, double& value)
{
    static constexpr std::array<double, 16> kPowers{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                    1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t whole = 0;
    int count = 0;
    int fraction = -1;
    for (const char c : digits) {
        if (c == '.') {
            fraction = 0;
            continue;
        }
        if (++count > 15) {
            return false;
        }
        whole = whole * 10 + static_cast<uint64_t>(c - '0');
        if (fraction >= 0) {
            ++fraction;
        }
    }
    value = static_cast<double>(whole) / kPowers[static_cast<size_t>(fraction < 0 ? 0 : fraction)];
    return true;
}

double LeadingNumber(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    bool point = false;
    bool digits = false;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) {
        return 0.0;
    }
    double value = 0.0;
    if (!ReadShortDecimal(text.substr(start, i - start), value)) {
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
    }
    return negative ? -value : value;
}

bool StoreByte(double value, uint8_t& field)
{
    return StoreRounded(value, field);
}

bool StoreInteger(double value, int16_t& field)
{
    return StoreRounded(value, field);
}

bool StoreLong(double value, int32_t& field)
{
    return StoreRounded(value, field);
}

bool StoreWhole(double value, int64_t& field)
{
    return StoreRounded(value, field);
}

void AppendNumber(std::string& out, double value, std::string_view pattern)
{
    ZeroPatternText text;
    const size_t length = FormatZeroPattern(value, pattern, text);
    if (length != 0) {
        out.append(text.data(), length);
    } else {
        out += FormatNumber(value, pattern);
    }
}

std::string FormatNumber(double value, std::string_view pattern)
{
    {
        ZeroPatternText text;
        const size_t length = FormatZeroPattern(value, pattern, text);
        if (length != 0) {
            return std::string(text.data(), length);
        }
    }
    // Layout of the pattern: placeholders before and after the first point.
    const size_t pointAt = pattern.find('.');
    int integerSlots = 0;
    int fractionSlots = 0;
    int firstZeroSlot = -1;  // first '0' among the integer placeholders
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (!IsPlaceholder(pattern[i])) {
            continue;
        }
        if (pointAt == std::string_view::npos || i < pointAt) {
            if (pattern[i] == '0' && firstZeroSlot < 0) {
                firstZeroSlot = integerSlots;
            }
            ++integerSlots;
        } else {
            ++fractionSlots;
        }
    }

    const bool finite = std::isfinite(value);
    const RoundedDigits rounded = RoundToFraction(finite ? std::fabs(value) : 0.0, fractionSlots);

    // Integer digits padded with zeros to the width the '0' placeholders ask for.
    const int minimumInteger = firstZeroSlot < 0 ? 0 : integerSlots - firstZeroSlot;
    const int padding = rounded.integerCount < minimumInteger ? minimumInteger - rounded.integerCount : 0;
    const int integerLength = rounded.integerCount + padding;
    const auto integerDigit = [&](int i) {  // i-th digit of the padded integer text
        return i < padding ? '0' : rounded.digits[static_cast<size_t>(i - padding)];
    };

    // Trailing '#' fraction placeholders drop trailing zeros.
    int fractionShown = fractionSlots;
    {
        int slot = fractionSlots;
        for (size_t i = pattern.size(); i > 0 && slot > 0; --i) {
            const char c = pattern[i - 1];
            if (pointAt != std::string_view::npos && i - 1 <= pointAt) {
                break;
            }
            if (!IsPlaceholder(c)) {
                continue;
            }
            --slot;
            if (c != '#' || rounded.digits[static_cast<size_t>(rounded.integerCount + slot)] != '0') {
                break;
            }
            fractionShown = slot;
        }
    }

    std::string out;
    out.reserve(pattern.size() + static_cast<size_t>(integerLength) + 2);
    if (value < 0 && !rounded.zero) {
        out.push_back('-');
    }
    int integerSlot = 0;
    int fractionSlot = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool inFraction = pointAt != std::string_view::npos && i > pointAt;
        if (!IsPlaceholder(c)) {
            out.push_back(c);
            continue;
        }
        if (inFraction) {
            if (fractionSlot < fractionShown) {
                out.push_back(rounded.digits[static_cast<size_t>(rounded.integerCount + fractionSlot)]);
            }
            ++fractionSlot;
            continue;
        }
        // Slot s shows the digit whose distance from the last slot matches; the first slot
        // also takes every digit the pattern has no room for.
        const int fromRight = integerSlots - 1 - integerSlot;
        if (integerSlot == 0) {
            for (int d = 0; d < integerLength - fromRight; ++d) {
                out.push_back(integerDigit(d));
            }
        } else {
            const int d = integerLength - 1 - fromRight;
            if (d >= 0) {
                out.push_back(integerDigit(d));
            }
        }
        ++integerSlot;
    }
    return out;
}

std::string ShortestFloat(float value)
{
    // Tenths below 1e5, as reports give them ("1013.2", "-5.3", "12"): when the float of the
    // nearest tenth is the value, that tenth is its shortest text, since no two decimals of
    // six digits or fewer read as the same float.
    if (value != 0.0f && std::fabs(value) < 1e5f) {
        const double tenths = std::round(static_cast<double>(value) * 10.0);
        if (static_cast<float>(tenths / 10.0) == value) {
            std::array<char, 16> text;
            size_t start = text.size();
            auto count = static_cast<uint64_t>(std::fabs(tenths));
            if (count % 10 != 0) {
                text[--start] = static_cast<char>('0' + count % 10);
                text[--start] = '.';
            }
            count /= 10;
            do {
                text[--start] = static_cast<char>('0' + count % 10);
                count /= 10;
            } while (count != 0);
            if (value < 0) {
                text[--start] = '-';
            }
            return std::string(text.data() + start, text.size() - start);
        }
    }
    std::array<char, 48> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

std::string IntegerText(int64_t value)
{
    // Written from the right; the magnitude is taken unsigned so that the smallest value fits.
    std::array<char, 24> text;
    size_t start = text.size();
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        text[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        text[--start] = '-';
    }
    return std::string(text.data() + start, text.size() - start);
}

std::string TrimCopy(std::string_view text)
{
    return std::string(Trim(text));
}

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

std::string ToValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            break;
        }
        i += length;
    }
    if (i == bytes.size()) {
        return std::string(bytes);
    }

    std::string out;
    out.reserve(bytes.size() + 16);
    out.append(bytes.substr(0, i));
    while (i < bytes.size()) {
        const size_t length = Utf8SequenceLength(bytes, i);
        if (length > 0) {
            out.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        // A Latin-1 byte from 0x80 up becomes a two-byte sequence.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        ++i;
    }
    return out;
}

bool AppendFixed(std::string& out, double value, int integerDigits, int fractionDigits)
{
    return AppendDigits(out, value, integerDigits, fractionDigits, fractionDigits > 0);
}

bool RoundFixed(double value, int fractionDigits, double& rounded)
{
    uint64_t whole = 0;
    uint64_t scale = 1;
    if (!RoundSmall(std::fabs(value), fractionDigits, whole, scale)) {
        return false;
    }
    rounded = static_cast<double>(whole) / static_cast<double>(scale);
    if (value < 0 && whole != 0) {
        rounded = -rounded;
    }
    return true;
}

}  // namespace runtime
