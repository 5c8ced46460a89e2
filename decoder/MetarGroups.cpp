/*
 * Reads single items of a METAR, SPECI or TAF report into typed values, or tells what kind of item
 * a text is. Each Parse function takes one item and returns an empty optional when the item is not
 * of its form or a value is out of range, so a caller can try parsers in turn until one answers.
 * The Is functions classify an item without reading its values. The helpers in the unnamed
 * namespace count and convert runs of ASCII digits. No function keeps state, so they can be called
 * in any order.
 */
#include "decoder/MetarGroups.h"

#include <algorithm>
#include <array>

#include "core/Runtime.h"
#include "decoder/records/MetarWorkRecord.h"

namespace metar {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Value of a run of digits (the caller checked them), at most nine of them.
int DigitsValue(std::string_view digits)
{
    // Nine digits at most, so the value stays below 1,000,000,000 and cannot overflow an int.
    // Further digits are ignored: "1234567890" gives 123456789.
    int value = 0;
    for (char c : digits.substr(0, 9))
        value = value * 10 + (c - '0');
    return value;
}

// Number of leading digits of a text.
size_t CountDigits(std::string_view text)
{
    size_t count = 0;
    while (count < text.size() && IsDigit(text[count]))
        ++count;
    return count;
}

bool AllOf(std::string_view text, std::string_view characters)
{
    // An empty text gives true, because find_first_not_of finds nothing. Callers that need at
    // least one character check the size themselves.
    return text.find_first_not_of(characters) == std::string_view::npos;
}

}  // namespace

bool IsDigits(std::string_view text)
{
    // The empty text is not digits, though CountDigits equals its size.
    return !text.empty() && CountDigits(text) == text.size();
}

bool IsNumeric(std::string_view text)
{
    // Blanks around the text and one leading sign are allowed. At least one digit and at most one
    // point are required: ".5" and "1." are numbers, "." and "+" are not, and "1.2.3" fails at its
    // second point.
    text = runtime::Trim(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (IsDigit(c)) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

double Value(std::string_view text)
{
    // A leading whole number of up to nine digits is read here, exactly as the general reader
    // reads it.
    const size_t digits = CountDigits(text);
    // A whole number that a point does not follow takes the short path: "0400" gives 400. "12.5",
    // a run of ten digits, or a text with no leading digit goes to runtime::LeadingNumber.
    if (digits > 0 && digits <= 9 && (digits == text.size() || text[digits] != '.'))
        return DigitsValue(text.substr(0, digits));
    return runtime::LeadingNumber(text);
}

// Start counts from 1, and a length past the end is cut off by substr. Mid("BKN020CB", 7) gives
// "CB"; Mid("FEW", 4, 3) gives empty because start 4 is past the size 3.
std::string_view Mid(std::string_view text, size_t start, size_t length)
{
    if (start < 1 || start > text.size())
        return {};
    return text.substr(start - 1, length);
}

// hhmm or ddhhmm: "2359" and "312359" pass, while "2400" (hour 24) and "002359" (day 0) do not.
bool IsTimeGroup(std::string_view item)
{
    if (!IsDigits(item))
        return false;
    if (item.size() == 4)
        return DigitsValue(item.substr(0, 2)) <= 23 && DigitsValue(item.substr(2, 2)) <= 59;
    if (item.size() == 6) {
        const int day = DigitsValue(item.substr(0, 2));
        return day >= 1 && day <= 31 && DigitsValue(item.substr(2, 2)) <= 23 &&
               DigitsValue(item.substr(4, 2)) <= 59;
    }
    return false;
}

// ddhh/ddhh, as in "1206/1312": day 12 hour 06 to day 13 hour 12. Hour 24 is allowed, and the end
// is not compared with the start.
std::optional<DayHourPeriod> ParseDayHourPeriod(std::string_view item)
{
    if (item.size() != 9 || item[4] != '/' || !IsDigits(item.substr(0, 4)) || !IsDigits(item.substr(5, 4)))
        return std::nullopt;
    const DayHourPeriod period{static_cast<uint8_t>(DigitsValue(item.substr(0, 2))),
                               static_cast<uint8_t>(DigitsValue(item.substr(2, 2))),
                               static_cast<uint8_t>(DigitsValue(item.substr(5, 2))),
                               static_cast<uint8_t>(DigitsValue(item.substr(7, 2)))};
    if (period.startDay < 1 || period.startDay > 31 || period.endDay < 1 || period.endDay > 31 ||
        period.startHour > 24 || period.endHour > 24)
        return std::nullopt;
    return period;
}

// hhhh as two hours: "0612" gives 06 to 12. Any four digits whose halves are both at most 24 pass.
std::optional<HourPeriod> ParseHourPeriod(std::string_view item)
{
    if (item.size() != 4 || !IsDigits(item))
        return std::nullopt;
    const HourPeriod period{static_cast<uint8_t>(DigitsValue(item.substr(0, 2))),
                            static_cast<uint8_t>(DigitsValue(item.substr(2, 2)))};
    if (period.startHour > 24 || period.endHour > 24)
        return std::nullopt;
    return period;
}

// Example "24015G25KT": the unit is knots, leaving "24015G25". The first three characters give
// direction 240, the next two give speed 15, and "G25" gives gust 25.
std::optional<WindGroup> ParseWind(std::string_view item)
{
    WindGroup wind;
    std::string_view rest;
    if (EndsWith(item, "KT")) {
        wind.unitBit = kWindKnots;
        rest = item.substr(0, item.size() - 2);
    } else if (EndsWith(item, "KMH")) {
        wind.unitBit = kWindKmh;
        rest = item.substr(0, item.size() - 3);
    } else if (EndsWith(item, "MPS")) {
        wind.unitBit = kWindMps;
        rest = item.substr(0, item.size() - 3);
    } else {
        return std::nullopt;
    }
    // Three characters of direction and at least two of speed, so the rest[0..2] reads below stay
    // in range.
    if (rest.size() < 5)
        return std::nullopt;
    // Two or three "/" for a speed not given.
    auto missing = [](std::string_view text) {
        // Counts the leading slashes, capped at the text's size. Only two or three count as a
        // missing speed or gust; any other count gives 0.
        const size_t count = std::min(text.find_first_not_of('/'), text.size());
        return count == 2 || count == 3 ? count : 0;
    };
    if (rest[0] == 'V' && rest[1] == 'R' && rest[2] == 'B') {
        wind.variable = true;
    } else if (IsDigit(rest[0]) && IsDigit(rest[1]) && IsDigit(rest[2])) {
        wind.direction = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
    } else if (!StartsWith(rest, "///")) {
        return std::nullopt;
    }
    rest.remove_prefix(3);
    // Two or three digits are a speed. Otherwise two or three slashes are allowed only when no
    // digit starts the text: "/////KT" leaves "//" after the "///" direction and is taken as
    // slashes.
    if (const size_t speedDigits = CountDigits(rest); speedDigits >= 2 && speedDigits <= 3) {
        wind.speed = DigitsValue(rest.substr(0, speedDigits));
        rest.remove_prefix(speedDigits);
    } else if (const size_t slashes = missing(rest); slashes != 0 && speedDigits == 0) {
        rest.remove_prefix(slashes);
    } else {
        return std::nullopt;
    }
    if (!rest.empty()) {
        if (rest.front() != 'G')
            return std::nullopt;
        rest.remove_prefix(1);
        if (rest.size() < 2 || rest.size() > 3)
            return std::nullopt;
        // A gust is two or three digits, or two or three slashes ("G//"). A mix such as "G2/"
        // fails, because the slash count 0 differs from the size 2.
        if (CountDigits(rest) == rest.size())
            wind.gust = DigitsValue(rest);
        else if (missing(rest) != rest.size())
            return std::nullopt;
    }
    if (!wind.variable && !wind.direction && !wind.speed)
        return std::nullopt;
    return wind;
}

// Tests only the shape "dddVddd" ("180V240"): a V somewhere, and the first and last three
// characters reading as numbers by IsNumeric.
bool IsWindDirectionRange(std::string_view item)
{
    return item.size() >= 7 && Contains(item, "V") && IsNumeric(item.substr(0, 3)) &&
           IsNumeric(item.substr(item.size() - 3));
}

// Four digits, then nothing or one of the listed directions: "9999" gives 9999 with no direction,
// and "1500SW" gives 1500 toward SW. "1500X" fails.
std::optional<VisibilityGroup> ParseVisibility(std::string_view item)
{
    if (item.size() < 4 || !IsDigit(item[0]) || !IsDigits(item.substr(0, 4)))
        return std::nullopt;
    const std::string_view direction = item.substr(4);
    static constexpr std::array<std::string_view, 10> kDirections{"",  "N", "NE", "E", "SE",
                                                                   "S", "SW", "W", "NW", "NDV"};
    for (std::string_view known : kDirections)
        if (direction == known)
            return VisibilityGroup{DigitsValue(item.substr(0, 4)), direction};
    return std::nullopt;
}

std::optional<StatuteMiles> ParseStatuteMiles(std::string_view item)
{
    if (!EndsWith(item, "SM"))
        return std::nullopt;
    StatuteMiles result;
    std::string_view text = item.substr(0, item.size() - 2);
    // P marks a value above the one given and M a value below it. Both forms are then read the
    // same way.
    if (!text.empty() && text.front() == 'P') {
        result.above = true;
        text.remove_prefix(1);
    } else if (!text.empty() && text.front() == 'M') {
        result.below = true;
        text.remove_prefix(1);
    }
    // Whole miles, the usual form ("10SM", "P6SM").
    if (!text.empty() && text.size() <= 5 && IsDigits(text)) {
        result.tenThousandths = DigitsValue(text) * kMileParts;
        return result;
    }
    // Whole miles are scaled by kMileParts as an integer. The decimal and fraction forms below go
    // through a double and are rounded half to even.
    const size_t slash = text.find('/');
    double miles = 0;
    if (slash == std::string_view::npos) {
        // IsNumeric fails on an empty text, so front() is only reached on a text with characters.
        // A sign is refused even though IsNumeric would take it.
        if (!IsNumeric(text) || text.front() == '-' || text.front() == '+')
            return std::nullopt;
        miles = Value(text);
    } else {
        std::string_view numerator = text.substr(0, slash);
        const std::string_view denominator = text.substr(slash + 1);
        if (!IsDigits(numerator) || !IsDigits(denominator) || denominator.size() > 2)
            return std::nullopt;
        // "11/2SM": one whole mile written in front of the fraction; "15/16SM" is a fraction.
        if (numerator.size() == 2 && DigitsValue(numerator) >= DigitsValue(denominator)) {
            // "11/2": 11 is at least 2, so the first digit is one whole mile and the fraction
            // becomes 1/2, giving 1.5. For "15/16", 15 is below 16, so it stays a plain fraction,
            // 0.9375.
            miles = numerator[0] - '0';
            numerator.remove_prefix(1);
        } else if (numerator.size() > 2) {
            return std::nullopt;
        }
        const int below = DigitsValue(denominator);
        if (below == 0)
            return std::nullopt;
        miles += static_cast<double>(DigitsValue(numerator)) / below;
    }
    // The rounded value must fit an int32_t before the cast. A decimal form too large for it gives
    // no result.
    const double parts = runtime::RoundHalfEven(miles * kMileParts);
    if (parts > 2147483647.0)
        return std::nullopt;
    result.tenThousandths = static_cast<int32_t>(parts);
    return result;
}

// Forms read: "R24L/0800", "R10/M0050", "R27/P1500N", "R09/0400V0800U" and "R35/5500FT/D". The
// runway is two digits with an optional L, C or R.
std::optional<RunwayRange> ParseRunwayRange(std::string_view item)
{
    const size_t slash = item.find('/');
    // "R24/0800" is the shortest whole form, eight characters.
    if (item.size() < 8 || item.front() != 'R' || slash == std::string_view::npos)
        return std::nullopt;
    RunwayRange range;
    range.runway = item.substr(1, slash - 1);
    // Two digits, then L, C or R for parallel runways ("24L", "06C").
    const std::string_view runway = range.runway;
    if (runway.size() < 2 || runway.size() > 3 || !IsDigit(runway[0]) || !IsDigit(runway[1]) ||
        (runway.size() == 3 && runway[2] != 'L' && runway[2] != 'C' && runway[2] != 'R'))
        return std::nullopt;
    // Trailing parts are taken off from the right: a "/U", "/D" or "/N" tendency or a lone "/",
    // then a bare tendency letter, then "FT". What is left is a value with an optional V and
    // maximum.
    std::string_view rest = item.substr(slash + 1);
    // North American form with the tendency after another "/": "R35/5500FT/D", "R08/6000FT/".
    if (rest.size() >= 2 && rest[rest.size() - 2] == '/' &&
        (rest.back() == 'U' || rest.back() == 'D' || rest.back() == 'N'))
        rest.remove_suffix(2);
    else if (EndsWith(rest, "/"))
        rest.remove_suffix(1);
    // Tendency letter after the value: upward, downward, no change.
    if (!rest.empty() && (rest.back() == 'U' || rest.back() == 'D' || rest.back() == 'N'))
        rest.remove_suffix(1);
    if (EndsWith(rest, "FT")) {
        range.feet = true;
        rest.remove_suffix(2);
    }
    // Reads an optional M or P flag and exactly four digits; a fifth digit makes CountDigits
    // differ from 4. The text view is advanced past what was read.
    auto readValue = [](std::string_view& text, int& value, bool& above, bool& below) {
        if (!text.empty() && text.front() == 'M') {
            below = true;
            text.remove_prefix(1);
        } else if (!text.empty() && text.front() == 'P') {
            above = true;
            text.remove_prefix(1);
        }
        if (CountDigits(text) != 4 || (text.size() > 4 && IsDigit(text[4])))
            return false;
        value = DigitsValue(text.substr(0, 4));
        text.remove_prefix(4);
        return true;
    };
    if (!readValue(rest, range.value, range.above, range.below))
        return std::nullopt;
    // "0400V0800": after 400 the rest is "V0800", which gives maximum 800. Anything after the
    // maximum, or a character other than V, rejects the item.
    if (!rest.empty()) {
        if (rest.front() != 'V')
            return std::nullopt;
        rest.remove_prefix(1);
        int maximum = 0;
        if (!readValue(rest, maximum, range.maximumAbove, range.maximumBelow) || !rest.empty())
            return std::nullopt;
        range.maximum = maximum;
    }
    return range;
}

// Cover in eighths: FEW 1, SCT 3, BKN 6, OVC 8, and "///" for a cover not seen. "BKN020CB" gives
// cover 6, base 20 and genus 9.
std::optional<CloudLayer> ParseCloudLayer(std::string_view item)
{
    CloudLayer layer;
    const std::string_view amount = item.substr(0, 3);
    if (amount == "FEW")
        layer.cover = 1;
    else if (amount == "SCT")
        layer.cover = 3;
    else if (amount == "BKN")
        layer.cover = 6;
    else if (amount == "OVC")
        layer.cover = 8;
    else if (amount == "///")
        layer.cover = kByteMissing;
    else
        return std::nullopt;
    // Characters 4 to 6 are the base: three digits, "///", or nothing at all, as in a bare "FEW".
    const std::string_view base = Mid(item, 4, 3);
    if (base.size() == 3 && IsDigits(base))
        layer.base = DigitsValue(base);
    else if (!base.empty() && base != "///")
        return std::nullopt;
    // An automatic station writes "///" for a genus it cannot tell.
    const std::string_view genus = Mid(item, 7);
    // TCU gives genus 8 and CB gives 9. A genus text other than these is refused only when the
    // cover is "///".
    if (genus == "TCU")
        layer.genus = 8;
    else if (genus == "CB")
        layer.genus = 9;
    else if (amount == "///" && !genus.empty() && genus != "///")
        return std::nullopt;
    // "//////": a layer of which nothing is known is no layer.
    if (amount == "///" && !layer.base && !layer.genus)
        return std::nullopt;
    return layer;
}

// "M05/M10" gives -5 and -10, and "12/" gives 12 with no dewpoint. The item splits at its first
// slash.
std::optional<TemperaturePair> ParseTemperature(std::string_view item)
{
    const size_t slash = item.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    // [M]TT: two digits; "M00" is zero, not minus zero. An empty side or "//" is missing.
    bool wrong = false;
    // Sets wrong for a side that is present but malformed, so one bad side rejects the whole pair.
    // A side that is merely missing does not.
    auto read = [&wrong](std::string_view text) -> std::optional<double> {
        if (text.empty() || text == "//")
            return std::nullopt;
        bool negative = false;
        if (text.front() == 'M') {
            negative = true;
            text.remove_prefix(1);
        }
        if (text.size() != 2 || !IsDigits(text)) {
            wrong = true;
            return std::nullopt;
        }
        const double value = DigitsValue(text);
        return negative && value != 0 ? -value : value;
    };
    TemperaturePair pair{read(item.substr(0, slash)), read(item.substr(slash + 1))};
    // "/////" splits into "" and "////". The second side is neither empty nor "//", so it is wrong
    // and the item is refused.
    if (wrong || (!pair.temperature && !pair.dewpoint))
        return std::nullopt;
    return pair;
}

// "TX25/1214Z" gives 25 at hour 14, and "TNM03/06Z" gives -3 at hour 06. The X or N after T is
// skipped.
std::optional<ForecastTemperatureGroup> ParseForecastTemperature(std::string_view item)
{
    if (item.empty() || item.front() != 'T')
        return std::nullopt;
    std::string_view rest = item.substr(1);
    if (!rest.empty() && (rest.front() == 'X' || rest.front() == 'N'))
        rest.remove_prefix(1);
    bool negative = false;
    if (!rest.empty() && rest.front() == 'M') {
        negative = true;
        rest.remove_prefix(1);
    }
    const size_t digits = CountDigits(rest);
    if (digits < 1 || digits > 2 || digits >= rest.size() || rest[digits] != '/')
        return std::nullopt;
    ForecastTemperatureGroup group;
    group.temperature = DigitsValue(rest.substr(0, digits));
    if (negative)
        group.temperature = -group.temperature;
    rest.remove_prefix(digits + 1);
    if (EndsWith(rest, "Z"))
        rest.remove_suffix(1);
    if (!IsDigits(rest) || (rest.size() != 2 && rest.size() != 4))
        return std::nullopt;
    // Of a four-digit time only the last two digits are read, the hour; the first two are dropped.
    group.hour = DigitsValue(rest.substr(rest.size() - 2));
    return group;
}

// "A2992", "A29.92" and "Q1013" give the four digits as a number: 2992 or 1013. The letter is not
// part of the result.
std::optional<int> ParseAltimeter(std::string_view item)
{
    if (item.empty() || (item.front() != 'A' && item.front() != 'Q'))
        return std::nullopt;
    // "A29.92" is written without its point as well.
    std::array<char, 5> digits{};
    size_t count = 0;
    for (char c : item.substr(1)) {
        if (c == '.')
            continue;
        // A fifth character other than a point is refused before it is stored, so the
        // five-character buffer is never overrun. The count must then be exactly four.
        if (count == digits.size() - 1)
            return std::nullopt;
        digits[count++] = c;
    }
    const std::string_view value(digits.data(), count);
    if (count != 4 || !IsDigits(value))
        return std::nullopt;
    return DigitsValue(value);
}

// "QNH1013" gives 1013. Mid reads characters 4 to 7, the four after "QNH".
std::optional<int> ParseQnh(std::string_view item)
{
    if (!StartsWith(item, "QNH"))
        return std::nullopt;
    const std::string_view digits = Mid(item, 4, 4);
    if (digits.size() != 4 || !IsDigits(digits))
        return std::nullopt;
    return DigitsValue(digits);
}

std::optional<WindShearGroup> ParseWindShear(std::string_view item)
{
    if (!StartsWith(item, "WS") || !EndsWith(item, "KT"))
        return std::nullopt;
    const size_t slash = item.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    // "WS020/24045KT": the level is "020", giving 20. The wind is the text between the slash and
    // "KT", "24045", giving direction 240 and speed 45; six digits allow a three-digit speed.
    const std::string_view level = item.substr(2, slash - 2);
    const std::string_view wind = item.substr(slash + 1, item.size() - slash - 3);
    if (!IsDigits(level) || wind.size() < 5 || wind.size() > 6 || !IsDigits(wind))
        return std::nullopt;
    return WindShearGroup{DigitsValue(level), DigitsValue(wind.substr(0, 3)), DigitsValue(wind.substr(3))};
}

bool IsWindShearNotice(std::string_view item)
{
    // "WS" alone, or a runway or layer after it ("WSR24", "WS020"); "WSHFT" is a wind shift.
    return item == "WS" || (StartsWith(item, "WS") && item.size() > 2 && (IsDigit(item[2]) || item[2] == 'R'));
}

bool IsRunwayDesignator(std::string_view item)
{
    // "RWY" is tested before "R", else "RWY24" would lose only its R and leave "WY24". After the
    // prefix and an optional L, C or R, exactly two digits remain.
    if (StartsWith(item, "RWY"))
        item.remove_prefix(3);
    else if (StartsWith(item, "R"))
        item.remove_prefix(1);
    else
        return false;
    if (!item.empty() && (item.back() == 'L' || item.back() == 'C' || item.back() == 'R'))
        item.remove_suffix(1);
    return item.size() == 2 && IsDigits(item);
}

std::optional<HourMinutePeriod> ParseHourMinutePeriod(std::string_view item)
{
    // An item that reads as a day-hour period is left to that reading. "1200/1300" is day 12 hour
    // 00 and gives nothing here, while "1230/1330" has hour 30, fails as a day-hour period and is
    // read as 12:30 to 13:30.
    if (ParseDayHourPeriod(item))
        return std::nullopt;
    return ParseClockPeriod(item);
}

std::optional<HourMinutePeriod> ParseClockPeriod(std::string_view item)
{
    if (item.size() != 9 || item[4] != '/' || !IsDigits(item.substr(0, 4)) || !IsDigits(item.substr(5, 4)))
        return std::nullopt;
    const HourMinutePeriod period{static_cast<uint8_t>(DigitsValue(item.substr(0, 2))),
                                  static_cast<uint8_t>(DigitsValue(item.substr(2, 2))),
                                  static_cast<uint8_t>(DigitsValue(item.substr(5, 2))),
                                  static_cast<uint8_t>(DigitsValue(item.substr(7, 2)))};
    if (period.startHour > 24 || period.endHour > 24 || period.startMinute > 59 || period.endMinute > 59)
        return std::nullopt;
    return period;
}

// "TL1230" gives kind T, hour 12, minute 30. The kinds are F for FM, T for TL and A for AT, and
// hour 24 is allowed.
std::optional<TrendTime> ParseTrendTime(std::string_view item)
{
    if (item.size() != 6 || !IsDigits(item.substr(2)))
        return std::nullopt;
    char kind = 0;
    if (StartsWith(item, "FM"))
        kind = 'F';
    else if (StartsWith(item, "TL"))
        kind = 'T';
    else if (StartsWith(item, "AT"))
        kind = 'A';
    else
        return std::nullopt;
    const TrendTime time{kind, static_cast<uint8_t>(DigitsValue(item.substr(2, 2))),
                         static_cast<uint8_t>(DigitsValue(item.substr(4, 2)))};
    if (time.hour > 24 || time.minute > 59)
        return std::nullopt;
    return time;
}

// Six characters: a 5 or 6, then digits or slashes only.
bool IsTurbulenceOrIcing(std::string_view item)
{
    return item.size() == 6 && (item.front() == '5' || item.front() == '6') &&
           item.find_first_not_of("0123456789/", 1) == std::string_view::npos;
}

std::optional<FromTime> ParseFrom(std::string_view item)
{
    if (!StartsWith(item, "FM"))
        return std::nullopt;
    // The item without its 'Z's, at most eight characters; most items have none.
    std::array<char, 8> text{};
    std::string_view copy = item;
    // Z's are dropped into a buffer of eight characters, and more than eight others refuse the
    // item: "FM1200Z" becomes "FM1200". An item without Z is viewed as it is.
    if (item.find('Z') != std::string_view::npos) {
        size_t count = 0;
        for (char c : item) {
            if (c == 'Z')
                continue;
            if (count == text.size())
                return std::nullopt;
            text[count++] = c;
        }
        copy = std::string_view(text.data(), count);
    } else if (item.size() > text.size()) {
        return std::nullopt;
    }
    const size_t count = copy.size();
    // "FM12" gives 12 with no second value, and "FM1230" gives 12 and 30.
    if (count == 4 && IsDigits(copy.substr(2, 2)))
        return FromTime{DigitsValue(copy.substr(2, 2)), std::nullopt};
    if (count == 6 && IsDigits(copy.substr(2, 4)))
        return FromTime{DigitsValue(copy.substr(2, 2)), DigitsValue(copy.substr(4, 2))};
    // In the eight-character form the two digits after FM are skipped: "FM120600" gives 06 and 00.
    if (count == 8 && IsDigits(copy.substr(2, 6)))
        return FromTime{DigitsValue(copy.substr(4, 2)), DigitsValue(copy.substr(6, 2))};
    return std::nullopt;
}

std::optional<int32_t> ParseWeather(std::string_view item)
{
    // Codes in the bit order of the weather word.
    static constexpr std::array<std::string_view, 28> kCodes{
        "MI", "BC", "PR", "DR", "BL", "SH", "TS", "FZ", "DZ", "RA", "SN", "SG", "IC", "PE",
        "GR", "GS", "BR", "FG", "FU", "VA", "DU", "SA", "HZ", "PO", "SQ", "FC", "SS", "DS"};
    int32_t word = 0;
    // The intensity goes in bit 29 for "+" and bit 28 for "-", and vicinity in bit 30. They must
    // come in this order, so "-VCSH" is read but "VC-SH" is not.
    if (StartsWith(item, "+")) {
        word |= 1 << 29;
        item.remove_prefix(1);
    } else if (StartsWith(item, "-")) {
        word |= 1 << 28;
        item.remove_prefix(1);
    }
    if (StartsWith(item, "VC")) {
        word |= 1 << 30;
        item.remove_prefix(2);
    }
    // After the prefixes there are one to six codes of two letters each.
    if (item.empty() || item.size() % 2 != 0 || item.size() > 12)
        return std::nullopt;
    // Bit of each pair of capital letters, -1 for no code: "PL" gives the bit of "PE", and
    // unknown precipitation of an automatic station ("UP") the word's last bit.
    constexpr auto slot = [](char first, char second) { return static_cast<size_t>((first - 'A') * 26 + (second - 'A')); };
    // Built once at compile time: a cell for each of the 26*26 letter pairs, holding its bit or
    // -1.
    static constexpr auto kBits = [slot] {
        std::array<int8_t, 26 * 26> bits{};
        bits.fill(-1);
        for (size_t bit = 0; bit < kCodes.size(); ++bit)
            bits[slot(kCodes[bit][0], kCodes[bit][1])] = static_cast<int8_t>(bit);
        bits[slot('P', 'L')] = bits[slot('P', 'E')];
        bits[slot('U', 'P')] = 31;
        return bits;
    }();
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (size_t i = 0; i < item.size(); i += 2) {
        if (!capital(item[i]) || !capital(item[i + 1]))
            return std::nullopt;
        const int bit = kBits[slot(item[i], item[i + 1])];
        if (bit < 0)
            return std::nullopt;
        // The shift is done in uint32_t because "UP" uses bit 31, which a shift of a signed 1
        // cannot reach. "-SHRA" sets bits 28, 5 and 9.
        word |= static_cast<int32_t>(uint32_t{1} << bit);
    }
    // MI, BC and PR describe fog only ("MIFG", "BCFG", "PRFG"): "MISG" is the word "missing".
    constexpr int32_t kFogDescriptors = 0b111;
    constexpr int32_t kFog = int32_t{1} << 17;
    // A word with no descriptor passes this test. A descriptor needs exactly two codes, one of
    // them FG: "MIFG" passes, while "MISG" and "BCFGRA" do not.
    if ((word & kFogDescriptors) != 0 && (item.size() != 4 || (word & kFog) == 0))
        return std::nullopt;
    return word;
}

bool IsNoteWord(std::string_view item)
{
    static constexpr std::array<std::string_view, 12> kWords{"AMD", "COR", "LTD", "TO",  "CLD", "VIS",
                                                             "AND", "WIND", "TEND", "OR", "NOT", "SKED"};
    // Any item ending in "NO" or holding "LDG" counts, besides the exact words listed.
    if (EndsWith(item, "NO") || Contains(item, "LDG"))
        return true;
    for (std::string_view word : kWords)
        if (item == word)
            return true;
    return false;
}

bool IsMissingValueGroup(std::string_view item)
{
    if (item.empty())
        return false;
    // Slashes only, of any length, as in "////" or "/////////".
    if (AllOf(item, "/"))
        return true;
    // A wind that could not be measured: "/////KT", "/////G//MPS".
    for (std::string_view unit : {std::string_view("KT"), std::string_view("MPS"), std::string_view("KMH")}) {
        // Once a unit suffix matches, its answer is returned and the other forms are not tried.
        // The text before the unit must start with five slashes and hold only slashes and G.
        if (EndsWith(item, unit)) {
            const std::string_view wind = item.substr(0, item.size() - unit.size());
            return wind.size() >= 5 && StartsWith(wind, "/////") && AllOf(wind, "/G");
        }
    }
    // Recent weather "RE//"; the sea's temperature and state or wave height "W///S/",
    // "W///H///".
    if (item.size() >= 4 && StartsWith(item, "RE") && AllOf(item.substr(2), "/"))
        return true;
    // "W///S/": the first S or H is at index 4. At least two slashes stand before it, and only
    // slashes come after it.
    if (item.front() == 'W') {
        const size_t state = item.find_first_of("SH");
        if (state != std::string_view::npos && state >= 3 && AllOf(item.substr(1, state - 1), "/") &&
            state + 1 < item.size() && AllOf(item.substr(state + 1), "/"))
            return true;
    }
    if ((item.front() == 'Q' || item.front() == 'A') && item.size() > 1 &&
        AllOf(item.substr(1), "/"))
        return true;
    if (item.front() != 'R')
        return false;
    // "R24L/////": the runway part may hold only digits and L, C or R. From the slash on, after an
    // optional tendency letter, at least five slashes must remain.
    const size_t slash = item.find('/');
    if (slash == std::string_view::npos || !AllOf(item.substr(1, slash - 1), "0123456789LCR"))
        return false;
    std::string_view rest = item.substr(slash);
    if (!rest.empty() && (rest.back() == 'U' || rest.back() == 'D' || rest.back() == 'N'))
        rest.remove_suffix(1);
    return rest.size() >= 5 && AllOf(rest, "/");
}

bool IsGroupOfNoField(std::string_view item)
{
    constexpr std::string_view kDigitOrMissing = "0123456789/";
    if (item.empty())
        return false;
    // Recent weather with codes or slashes after RE, as in "RETSRA" or "RE+SHRA".
    if (item.size() >= 4 && StartsWith(item, "RE") &&
        AllOf(item.substr(2), "+-ABCDEFGHIJKLMNOPQRSTUVWXYZ/"))
        return true;
    // Runway state after "R24/" or "R24L/": six digits or slashes ("R24/451293"), "SNOCLO", or
    // CLRD and two digits or slashes ("R24/CLRD70").
    if (item.size() >= 6 && item.front() == 'R' && IsDigit(item[1]) && IsDigit(item[2])) {
        std::string_view state = item.substr(3);
        if (!state.empty() &&
            (state.front() == 'L' || state.front() == 'C' || state.front() == 'R'))
            state.remove_prefix(1);
        if (!state.empty() && state.front() == '/') {
            state.remove_prefix(1);
            if ((state.size() == 6 && AllOf(state, kDigitOrMissing)) || state == "SNOCLO" ||
                (state.size() == 6 && StartsWith(state, "CLRD") &&
                 AllOf(state.substr(4), kDigitOrMissing)))
                return true;
        }
    }
    if (item == "SNOCLO" || item == "R/SNOCLO")
        return true;
    // WTsTs/SS' or WTsTs/HHsHsHs: "//" or "M" for the temperature, "/" for what is missing.
    if (item.size() >= 6 && item.front() == 'W') {
        // With M the temperature takes three characters, so "WM01/S2" reads "M01" and its state
        // from index 5. Without M, "W15/S4" reads "15" and its state from index 4.
        const size_t temperature = item[1] == 'M' ? 3 : 2;
        const std::string_view state = item.substr(temperature + 2);
        if (AllOf(item.substr(1, temperature), "M0123456789/") && item[temperature + 1] == '/' &&
            state.size() >= 2 && state.size() <= 4 &&
            (state.front() == 'S' || state.front() == 'H') &&
            AllOf(state.substr(1), kDigitOrMissing))
            return true;
    }
    // RF and only digits, points and slashes, as in "RF00.0/000.0".
    if (StartsWith(item, "RF") && item.size() > 2 && AllOf(item.substr(2), "0123456789./"))
        return true;
    // "CC" and one capital letter, such as "CCA", or "CNL".
    if ((item.size() == 3 && StartsWith(item, "CC") && (item[2] >= 'A' && item[2] <= 'Z')) ||
        item == "CNL")
        return true;
    // Colour states, one after another.
    std::string_view colours = item;
    // YLO1 and YLO2 stand before YLO so that their digit is consumed with them. Otherwise "YLO1"
    // would leave "1" and fail.
    static constexpr std::array<std::string_view, 9> kColours{"BLACK", "BLU", "WHT", "GRN", "YLO1",
                                                              "YLO2",  "YLO", "AMB", "RED"};
    // Known colours are taken off the front one after another, each with an optional "+" after it:
    // "BLACKBLU" and "WHT+GRN" pass. An unknown start fails, and an item using up its whole text
    // passes.
    while (!colours.empty()) {
        const auto colour =
            std::find_if(kColours.begin(), kColours.end(),
                         [colours](std::string_view c) { return StartsWith(colours, c); });
        if (colour == kColours.end())
            return false;
        colours.remove_prefix(colour->size());
        if (!colours.empty() && colours.front() == '+')
            colours.remove_prefix(1);
    }
    return true;
}

}  // namespace metar
