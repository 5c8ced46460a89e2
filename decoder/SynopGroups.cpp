#include "decoder/SynopGroups.h"

#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "core/Runtime.h"
#include "decoder/ReportDate.h"
#include "decoder/records/SynopWorkRecord.h"

namespace synop {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// GG and gg of 9GGgg: an hour 00-23 and a minute 00-59.
bool IsExactTime(int hour, int minute)
{
    return hour <= 23 && minute <= 59;
}

// The figures of a group of five digits; false for any other group.
bool FiveFigures(std::string_view group, std::array<int, 5>& figures)
{
    if (group.size() != 5)
        return false;
    bool all = true;
    for (size_t i = 0; i < 5; ++i) {
        figures[i] = group[i] - '0';
        all = all && IsDigit(group[i]);
    }
    return all;
}

// The characters as a whole number; fails on an empty text or any character not a digit.
bool DigitValue(std::string_view text, int32_t& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    int32_t result = 0;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
        result = result * 10 + (c - '0');
    }
    value = result;
    return true;
}

// A character that is neither a figure nor "/", the missing-value figure: a figure lost in
// transmission.
bool Garbled(std::string_view part)
{
    for (const char c : part) {
        if (!IsDigit(c) && c != '/')
            return true;
    }
    return false;
}

// A whole number into a field, when it fits the field's range.
template <typename Field>
bool FitWhole(int32_t value, Field& field)
{
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
        return false;
    field = static_cast<Field>(value);
    return true;
}

// How the figures of one value read.
enum class Figures : uint8_t {
    Given,    // all digits
    Missing,  // none, or a "/" among them
    Wrong,    // a character that is neither a digit nor "/"
};

// The figures of one value as a whole number: "012" -> 12, "0/2" missing, "0A2" wrong.
Figures ReadFigures(std::string_view part, int32_t& value)
{
    if (DigitValue(part, value))
        return Figures::Given;
    return Garbled(part) ? Figures::Wrong : Figures::Missing;
}

// The figures of one value when all are digits; a wrong figure adds one to `failures`.
std::optional<int32_t> TakeFigures(std::string_view part, int& failures)
{
    int32_t value = 0;
    const Figures read = ReadFigures(part, value);
    if (read == Figures::Given)
        return value;
    if (read == Figures::Wrong)
        ++failures;
    return std::nullopt;
}

// Each Store* gives 1 when the field could not take the value (a figure that is not a digit,
// or a number beyond the field's range), else 0.
template <typename Field>
int StoreDigits(std::string_view text, Field& field)
{
    int32_t value = 0;
    return DigitValue(text, value) && FitWhole(value, field) ? 0 : 1;
}

// A value of several figures: a "/" among them leaves the field missing with no failure.
template <typename Field>
int StoreFigures(std::string_view part, Field& field)
{
    int failures = 0;
    if (const auto value = TakeFigures(part, failures))
        return FitWhole(*value, field) ? 0 : 1;
    return failures;
}

int StoreNumber(double value, int16_t& field)
{
    return runtime::StoreInteger(value, field) ? 0 : 1;
}

// Whole-number text of a value: "0630" -> "630".
void SetNumberText(std::string& field, int32_t value)
{
    std::array<char, 16> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    field.assign(text.data(), end);
}

// The figures of a temperature TTT after its sign: tenths, or whole degrees when the tenths
// are "/" ("125" -> 12.5, "12/" -> 12); section 3 also sends T// ("1//" -> 1).
Figures ReadTemperatureFigures(std::string_view group, bool singleFigure, double& value)
{
    int32_t figures = 0;
    Figures read = Figures::Missing;
    if (singleFigure && Slashes(Chars(group, 4, 5), 2)) {
        read = ReadFigures(Chars(group, 3, 3), figures);
        value = figures;
    } else if (Chars(group, 5, 5) == "/") {
        read = ReadFigures(Chars(group, 3, 4), figures);
        value = figures;
    } else {
        read = ReadFigures(Chars(group, 3, 5), figures);
        value = 0.1 * figures;
    }
    return read;
}

// snTTT of groups 1 and 2 of sections 1 and 3, negative for sn 1: "11206" -> -20.6,
// "1012/" -> 12. "10///", "101//", "10/25" give no value, nor "1/125", whose sign is unknown;
// a letter in sn or TTT ("1A125", "1012A") fails. `singleFigure`: section 3's "201//" -> 1.
int ReadTemperature(std::string_view group, float& field, bool singleFigure = false)
{
    double value = 0;
    const Figures read = ReadTemperatureFigures(group, singleFigure, value);
    const std::string_view sign = Chars(group, 2, 2);
    if (read == Figures::Wrong || Garbled(sign))
        return 1;
    if (read == Figures::Missing || !Given(sign))
        return 0;
    if (sign == "1")
        value = -value;
    field = static_cast<float>(value);
    return 0;
}

// PPPP of groups 3 and 4: tenths of hPa with the thousands digit left out; "9876" -> 987.6,
// "0123" -> 1012.3, "012/" -> 1012 (whole hPa).
int DecodePressure(std::string_view group, float& field)
{
    const bool whole = Chars(group, 5, 5) == "/";
    int failures = 0;
    const auto figures = TakeFigures(whole ? Chars(group, 2, 4) : Chars(group, 2, 5), failures);
    if (!figures)
        return failures;
    double value = whole ? *figures : 0.1 * *figures;
    if (value < 500)
        value += 1000;
    field = static_cast<float>(value);
    return 0;
}

// 4a3hhh: geopotential of a standard isobaric surface, thousands digit left out (FM 12).
// a3: 1 = 1000 hPa, 2 = 925 hPa, 5 = 500 hPa, 7 = 700 hPa, 8 = 850 hPa.
// "48456" -> 1456 gpm at 850 hPa; "41520" -> -20 gpm at 1000 hPa (500 added to |h|).
int DecodeGeopotential(std::string_view group, SynopWorkRecord& work)
{
    const char level = group[1];
    int failures = 0;
    const auto figures = TakeFigures(Chars(group, 3, 5), failures);
    if (!figures)
        return failures;
    const double hhh = *figures;
    double height = hhh;
    int16_t pressure = 0;
    switch (level) {
    case '1':
        pressure = 1000;
        if (hhh >= 500)
            height = -(hhh - 500);
        break;
    case '2':
        // About 300 to 1200 gpm at 925 hPa: "42050" -> 1050, "42780" -> 780.
        pressure = 925;
        if (hhh < 300)
            height = 1000 + hhh;
        break;
    case '5':
        pressure = 500;
        height = 5000 + hhh;
        break;
    case '7':
        pressure = 700;
        height = (hhh >= 500 ? 2000 : 3000) + hhh;
        break;
    default:  // '8'
        pressure = 850;
        height = 1000 + hhh;
        break;
    }
    failures = StoreNumber(height, work.GeopotHeight);
    work.GeopotPressure = pressure;
    return failures;
}

// Indicator figures of a negative temperature, one bit per figure: ss odd (1, 3, 5, 7) for
// the sea surface; sw 1 and 6 (negative, measured or computed) and 2 and 7 (iced bulb) for
// the wet bulb, whose 5 is a positive computed value.
constexpr unsigned kNegativeSea = 1u << 1 | 1u << 3 | 1u << 5 | 1u << 7;
constexpr unsigned kNegativeWetBulb = 1u << 1 | 1u << 2 | 1u << 6 | 1u << 7;

// snTTT of sea and wet-bulb temperatures (0ssTwTwTw, 8swTbTbTb), signed by the indicator.
// "01123" -> -12.3 (type 1), "0312/" -> -12 (whole degrees), "86056" -> -5.6; "0/123" has no
// sign and so no temperature, nor "0A123", whose one garbled figure fails once.
int DecodeMarineTemperature(std::string_view group, float& temperature, uint8_t& type,
                            unsigned negative)
{
    int failures = 0;
    const std::string_view indicator = Chars(group, 2, 2);
    if (indicator != "/")
        failures += StoreDigits(indicator, type);
    double value = 0;
    const Figures read = ReadTemperatureFigures(group, false, value);
    if (read == Figures::Wrong)
        return failures + 1;
    if (read == Figures::Missing || !Given(indicator) || Garbled(indicator))
        return failures;
    if ((negative >> static_cast<unsigned>(indicator[0] - '0') & 1u) != 0)
        value = -value;
    temperature = static_cast<float>(value);
    return failures;
}

// PPHH of wave groups (1PwaPwaHwaHwa, 2PwPwHwHw, 4/5 swell): period in seconds, height in
// half metres; "20805" -> 8 s, 2.5 m; "2////" gives neither.
int DecodeWave(std::string_view group, uint8_t& period, float& height)
{
    int failures = StoreFigures(Chars(group, 2, 3), period);
    if (const auto halfMetres = TakeFigures(Chars(group, 4, 5), failures))
        height = static_cast<float>(0.5 * *halfMetres);
    return failures;
}

// The figures of a regional group, "0000" -> "0" without their leading zeros: "0256" -> "256".
void SetFigures(std::string& field, std::string_view figures)
{
    const size_t first = figures.find_first_not_of('0');
    field.assign(first == std::string_view::npos ? std::string_view("0") : figures.substr(first));
}

// Regional groups 0xxxx, 3xxxx, 5xxxx of section 3: the four digits as a number text;
// "31///" (3Ejjj with jjj missing) has no four-digit number and gives no text.
int DecodeRegional(std::string_view group, std::string& field)
{
    const std::string_view digits = Chars(group, 2, 5);
    int failures = 0;
    if (TakeFigures(digits, failures))
        SetFigures(field, digits);
    return failures;
}

// Characters of a group (bit k - 1 for character k) that tell its kind: its indicator, and
// in some groups the figures after it (the 0 of 00fff and of 70HwaHwaHwa, j1 of section 3's
// 5j1j2j3j4, SpSp of 9SpSpspsp).
constexpr unsigned kIndicatorFigure = 1u;
constexpr unsigned kTwoKindFigures = 3u;
constexpr unsigned kThreeKindFigures = 7u;

// Every figure after the indicator is "/": a group sent empty ("/////", "3////").
bool SentEmpty(std::string_view group)
{
    return group.size() == 5 && group.substr(1) == "////";
}

// A group of five characters with one that is neither a digit nor "/", in a place that no
// field of the group took (a fixed figure, a group not read), or with a "/" in a place that
// tells its kind (`kindFigures`): one failure, so that every garbled group is logged.
int GarbledGroup(std::string_view group, int failures, unsigned kindFigures = kIndicatorFigure)
{
    if (failures != 0 || group.size() != 5)
        return failures;
    if (Garbled(group))
        return 1;
    if (SentEmpty(group))
        return 0;
    for (size_t k = 0; k < 5; ++k) {
        if ((kindFigures >> k & 1u) != 0 && group[k] == '/')
            return 1;
    }
    return 0;
}

// How a group stands in a run of radiation groups.
enum class Radiation : uint8_t {
    None,        // no radiation group
    InOrder,     // j5 above the last one
    OutOfOrder,  // j5 0 to 4 not above the last one: sent twice or swapped in the run
};

// j5FFFF after a 55 group of section 3 (55SSS sunshine of the day, 553SS of the hour, 55407,
// 55408, 55507, 55508): radiation over the period, j5 0 positive net, 1 negative net,
// 2 global solar, 3 diffused solar, 4 downward long-wave, 5 upward long-wave, 6 short-wave,
// in rising order of j5: "55300 0//// 20270 3////" holds three of them. Two figures are
// shared with other groups of the section: 5 followed by 5 to 9 starts the next 5j1j2j3j4
// group (radiation never reaches 5000), and 6 is the precipitation group 6RRRtR unless iR
// says that section 3 has none (1, 3, 4). The section's groups 0 to 4 come before the 55
// group, so after it a j5 of 0 to 4 is radiation in any order.
Radiation RadiationGroup(std::string_view group, const SynopWorkRecord& work, int8_t last)
{
    if (last >= Section3State::kNoRadiation || group.size() != 5)
        return Radiation::None;
    // A radiation group sent as missing keeps its place in the run: "55303 ///// 20758".
    if (group == "/////")
        return Radiation::InOrder;
    if (!IsDigit(group[0]))
        return Radiation::None;
    const int index = group[0] - '0';
    if (index <= last)
        return index <= 4 ? Radiation::OutOfOrder : Radiation::None;
    if (index > 6 || (index == 5 && group[1] >= '5'))
        return Radiation::None;
    if (index == 6 && work.PrecipInd != 1 && work.PrecipInd != 3 && work.PrecipInd != 4)
        return Radiation::None;
    return Radiation::InOrder;
}

// The figure of the section indicators 222, 333, 444 and 555.
bool IsIndicatorFigure(char c)
{
    return c >= '2' && c <= '5';
}

// The group begins with three figures of one section indicator.
bool BeginsAsIndicator(std::string_view group)
{
    return group.size() >= 3 && IsIndicatorFigure(group[0]) && group[1] == group[0]
           && group[2] == group[0];
}

}  // namespace

SectionMarker ReadAnySectionMarker(std::string_view group, bool sectionOne)
{
    switch (group.size()) {
    case 2:
        // One figure lost: "33".
        return IsIndicatorFigure(group[0]) && group[1] == group[0] ? SectionMarker::Garbled
                                                                   : SectionMarker::None;
    case 3: {
        if (BeginsAsIndicator(group))
            return SectionMarker::Sound;
        // One figure garbled: "3A3", "/33", "335".
        const char figure = group[0] == group[1] || group[0] == group[2] ? group[0] : group[1];
        const int count = (group[0] == figure) + (group[1] == figure) + (group[2] == figure);
        return count == 2 && IsIndicatorFigure(figure) ? SectionMarker::Garbled
                                                       : SectionMarker::None;
    }
    case 5: {
        if (!sectionOne)
            return SectionMarker::None;
        if (BeginsAsIndicator(group))
            return SectionMarker::Sound;
        // 222Dsvs with a figure of its 222 garbled: "22X73", "2/273", "A2273", "22///".
        if (group[0] != '2' && group[1] != '2')
            return SectionMarker::None;
        const int twos = (group[0] == '2') + (group[1] == '2') + (group[2] == '2');
        const int garbled = !IsDigit(group[0]) + !IsDigit(group[1]) + !IsDigit(group[2]);
        return twos == 2 && garbled == 1 ? SectionMarker::Garbled : SectionMarker::None;
    }
    default:
        break;
    }
    // One figure doubled: "3333". In section 1, 222Dsvs with a figure lost or doubled ("2273",
    // "2227", "222273"), and an indicator run into the group after it ("33310105").
    if (group.size() == 4 && BeginsAsIndicator(group) && group[3] == group[0])
        return SectionMarker::Garbled;
    if (sectionOne && group.size() >= 4
        && (BeginsAsIndicator(group) || (group.size() == 4 && group.starts_with("22"))))
        return SectionMarker::Garbled;
    return SectionMarker::None;
}

bool IsGarbledIceWord(std::string_view group)
{
    if (group.size() < 2 || group.size() > 4 || group == "ICE")
        return false;
    for (const char c : group) {
        if (c >= 'A' && c <= 'Z')
            return true;
    }
    return false;
}

bool ImpossibleIndicatorsGroup(std::string_view group)
{
    const std::string_view precipitation = Chars(group, 1, 1);
    const std::string_view stationType = Chars(group, 2, 2);
    return (Given(precipitation) && IsDigit(precipitation[0]) && precipitation[0] > '4')
           || (Given(stationType) && IsDigit(stationType[0])
               && (stationType[0] == '0' || stationType[0] > '7'));
}

bool IsRepeatedIndex(std::string_view station, std::string_view next, std::string_view afterNext)
{
    if (next.empty() || next != station)
        return false;
    return ImpossibleIndicatorsGroup(next) || !ImpossibleIndicatorsGroup(afterNext);
}

// iRixhVV: "41569" -> iR 4, ix 1, h 5, VV 69.
int DecodeIndicatorsGroup(std::string_view group, SynopWorkRecord& work)
{
    int failures = 0;
    if (Chars(group, 1, 1) != "/")
        failures += StoreDigits(Chars(group, 1, 1), work.PrecipInd);
    if (Chars(group, 2, 2) != "/")
        failures += StoreDigits(Chars(group, 2, 2), work.StationTypeCode);
    if (Chars(group, 3, 3) != "/")
        failures += StoreDigits(Chars(group, 3, 3), work.LowestCloudCode);
    failures += StoreFigures(Chars(group, 4, 5), work.VisibilityCode);
    return failures;
}

// Nddff: "72003" -> N 7, dd 20 (200 degrees), ff 3.
int DecodeCloudWindGroup(std::string_view group, SynopWorkRecord& work)
{
    int failures = 0;
    if (Chars(group, 1, 1) != "/")
        failures += StoreDigits(Chars(group, 1, 1), work.CloudCoverCode);
    failures += StoreFigures(Chars(group, 2, 3), work.WindDirection);
    failures += StoreFigures(Chars(group, 4, 5), work.WindSpeed);
    return failures;
}

namespace {

// Section-1 temperature of three figures in tenths, signed by sn: as ReadTemperature.
float TenthsTemperature(int sign, int tenths)
{
    const auto value = static_cast<float>(0.1 * tenths);
    return sign == 1 ? -value : value;
}

// A section-1 group of five figures, by far the common case, read straight from its figures
// with the same result as ReadSection1Group.
int DecodeSection1Figures(const std::array<int, 5>& d, std::string_view group, SynopWorkRecord& work)
{
    const int last3 = d[2] * 100 + d[3] * 10 + d[4];
    const int last4 = d[1] * 1000 + last3;
    int failures = 0;
    switch (d[0]) {
    case 0:
        if ((!Present(work.WindSpeed) || work.WindSpeed == 99) && d[1] == 0)
            failures += FitWhole(last3, work.WindSpeed) ? 0 : 1;
        break;
    case 1:
        work.Temperature = TenthsTemperature(d[1], last3);
        break;
    case 2:
        if (d[1] == 0 || d[1] == 1)
            work.DewPoint = TenthsTemperature(d[1], last3);
        else if (d[1] == 9)
            work.Humidity = static_cast<float>(last3);
        break;
    case 4:
        if (d[1] == 1 || d[1] == 2 || d[1] == 5 || d[1] == 7 || d[1] == 8)
            return DecodeGeopotential(group, work);
        [[fallthrough]];
    case 3: {
        double value = 0.1 * last4;
        if (value < 500)
            value += 1000;
        (d[0] == 3 ? work.StatPressure : work.SeaLevPressure) = static_cast<float>(value);
        break;
    }
    case 5: {
        work.PressTendencyCode = static_cast<uint8_t>(d[1]);
        double change = 0.1 * last3;
        if (d[1] >= 5 && d[1] <= 8)
            change = -change;
        work.PressTendencyVal = static_cast<float>(change);
        break;
    }
    case 6:
        work.PrecipitAmount1Code = static_cast<int16_t>(d[1] * 100 + d[2] * 10 + d[3]);
        work.PrecipitDuration1Code = static_cast<uint8_t>(d[4]);
        break;
    case 7:
        work.PresentWeatherCode = static_cast<uint8_t>(d[1] * 10 + d[2]);
        work.PastWeather1Code = static_cast<uint8_t>(d[3]);
        work.PastWeather2Code = static_cast<uint8_t>(d[4]);
        break;
    case 8:
        work.CloudAmountCode = static_cast<uint8_t>(d[1]);
        work.LowCloudTypeCode = static_cast<uint8_t>(d[2]);
        work.MiddleCloudTypeCode = static_cast<uint8_t>(d[3]);
        work.HighCloudTypeCode = static_cast<uint8_t>(d[4]);
        break;
    default:  // 9
        if (!IsExactTime(d[1] * 10 + d[2], d[3] * 10 + d[4]))
            return 1;
        SetNumberText(work.TimeOfObservation, last4);
        break;
    }
    return failures;
}

}  // namespace

int DecodeSection1Group(std::string_view group, SynopWorkRecord& work)
{
    std::array<int, 5> figures{};
    if (FiveFigures(group, figures))
        return DecodeSection1Figures(figures, group, work);
    return ReadSection1Group(group, work);
}

int ReadSection1Group(std::string_view group, SynopWorkRecord& work)
{
    if (group.empty())
        return 0;
    int failures = 0;
    switch (group[0]) {
    case '0':
        // 00fff: the speed when ff is 99 (99 units or more) or "//"; "00105" -> 105.
        if ((!Present(work.WindSpeed) || work.WindSpeed == 99) && Chars(group, 2, 2) == "0")
            failures += StoreFigures(Chars(group, 3, 5), work.WindSpeed);
        break;
    case '1':
        // 1snTTT: air temperature; "11206" -> -20.6.
        failures += ReadTemperature(group, work.Temperature);
        break;
    case '2': {
        // 2snTdTdTd dew point, or 29UUU relative humidity; "21012" -> -1.2, "29085" -> 85 %.
        const std::string_view sign = Chars(group, 2, 2);
        if (sign == "0" || sign == "1") {
            failures += ReadTemperature(group, work.DewPoint);
        } else if (sign == "9") {
            if (const auto humidity = TakeFigures(Chars(group, 3, 5), failures))
                work.Humidity = static_cast<float>(*humidity);
        }
        break;
    }
    case '3':
        // 3PoPoPoPo: station pressure; "39876" -> 987.6 hPa.
        failures += DecodePressure(group, work.StatPressure);
        break;
    case '4':
        // 4a3hhh geopotential, or 4PPPP sea-level pressure; "40150" -> 1015.0 hPa.
        if (group.size() >= 2
            && (group[1] == '1' || group[1] == '2' || group[1] == '5' || group[1] == '7'
                || group[1] == '8'))
            failures += DecodeGeopotential(group, work);
        else
            failures += DecodePressure(group, work.SeaLevPressure);
        break;
    case '5': {
        // 5appp: pressure tendency, e.g. "52010" = characteristic 2, 1.0 hPa. ppp is the
        // amount of the change; a 0 to 3 rose, 5 to 8 fell. Without a known a ("5/015") the
        // sign is unknown and the amount stays as given.
        if (Chars(group, 2, 2) != "/")
            failures += StoreDigits(Chars(group, 2, 2), work.PressTendencyCode);
        if (const auto amount = TakeFigures(Chars(group, 3, 5), failures)) {
            double change = 0.1 * *amount;
            if (work.PressTendencyCode >= 5 && work.PressTendencyCode <= 8)
                change = -change;
            work.PressTendencyVal = static_cast<float>(change);
        }
        break;
    }
    case '6':
        // 6RRRtR: precipitation amount code and its period; "60011" -> RRR 1, tR 1.
        failures += StoreFigures(Chars(group, 2, 4), work.PrecipitAmount1Code);
        if (Chars(group, 5, 5) != "/")
            failures += StoreDigits(Chars(group, 5, 5), work.PrecipitDuration1Code);
        break;
    case '7':
        // 7wwW1W2: present and past weather; "7025/" -> ww 2, W1 5.
        failures += StoreFigures(Chars(group, 2, 3), work.PresentWeatherCode);
        if (Chars(group, 4, 4) != "/")
            failures += StoreDigits(Chars(group, 4, 4), work.PastWeather1Code);
        if (Chars(group, 5, 5) != "/")
            failures += StoreDigits(Chars(group, 5, 5), work.PastWeather2Code);
        break;
    case '8':
        // 8NhCLCMCH: cloud amount and types; "83571" -> Nh 3, CL 5, CM 7, CH 1.
        if (Chars(group, 2, 2) != "/")
            failures += StoreDigits(Chars(group, 2, 2), work.CloudAmountCode);
        if (Chars(group, 3, 3) != "/")
            failures += StoreDigits(Chars(group, 3, 3), work.LowCloudTypeCode);
        if (Chars(group, 4, 4) != "/")
            failures += StoreDigits(Chars(group, 4, 4), work.MiddleCloudTypeCode);
        if (Chars(group, 5, 5) != "/")
            failures += StoreDigits(Chars(group, 5, 5), work.HighCloudTypeCode);
        break;
    case '9': {
        // 9GGgg: time of observation in hours and minutes; "90630" -> "630". A time that is
        // none ("92430", "91160", "9063") fails and leaves the time before it.
        const std::string_view time = Chars(group, 2, 5);
        if (!Given(time))
            break;
        int32_t value = 0;
        if (time.size() != 4 || !DigitValue(time, value) || !IsExactTime(value / 100, value % 100))
            return 1;
        SetNumberText(work.TimeOfObservation, value);
        break;
    }
    default:
        break;
    }
    return GarbledGroup(group, failures, group[0] == '0' ? kTwoKindFigures : kIndicatorFigure);
}

int ExactTimeDayShift(int hour, int exactHour, int exactMinute)
{
    constexpr int kHalfDay = 12 * 60;
    const int minutes = (exactHour - hour) * 60 + exactMinute;
    return minutes > kHalfDay ? -1 : minutes < -kHalfDay ? 1 : 0;
}

uint8_t ShiftedDay(uint8_t day, int shift, std::chrono::year_month_day today)
{
    using namespace std::chrono;
    const year_month month = reportdate::MonthOfDay(day, today);
    if (shift < 0) {
        if (day > 1)
            return static_cast<uint8_t>(day - 1);
        const year_month before = month - months{1};
        return static_cast<uint8_t>(
            static_cast<unsigned>((before.year() / before.month() / last).day()));
    }
    const unsigned lastDay = static_cast<unsigned>((month.year() / month.month() / last).day());
    return day >= lastDay ? uint8_t{1} : static_cast<uint8_t>(day + 1);
}

// 222Dsvs: ship's course and speed over the last three hours; "22273" -> Ds 7, vs 3.
int DecodeShipMovementGroup(std::string_view group, SynopWorkRecord& work)
{
    if (group.size() != 5)
        return 0;
    int failures = 0;
    if (group[3] != '/')
        failures += StoreDigits(group.substr(3, 1), work.ShipDirectionCode);
    if (group[4] != '/')
        failures += StoreDigits(group.substr(4, 1), work.ShipAvSpeedCode);
    return failures;
}

int DecodeSection2Group(std::string_view group, SynopWorkRecord& work)
{
    if (group.empty())
        return 0;
    int failures = 0;
    switch (group[0]) {
    case '0':
        // 0ssTwTwTw: sea-surface temperature and how it was measured; "00123" -> 12.3 °C.
        failures += DecodeMarineTemperature(group, work.SeaTemperature, work.SeaTemperTypeCode,
                                            kNegativeSea);
        break;
    case '1':
    case '2':
        // 1PwaPwaHwaHwa (instrumental) or 2PwPwHwHw: wind waves; "20805" -> 8 s, 2.5 m.
        failures += DecodeWave(group, work.WavePeriod, work.WaveHeight);
        break;
    case '3':
        // 3dw1dw1dw2dw2: directions of the two swell systems; "31316" -> 130 and 160 degrees.
        failures += StoreFigures(Chars(group, 2, 3), work.WaveDirPredom);
        failures += StoreFigures(Chars(group, 4, 5), work.WaveDirSecond);
        break;
    case '4':
        // 4Pw1Pw1Hw1Hw1: predominant swell; "41010" -> 10 s, 5 m.
        failures += DecodeWave(group, work.WavePeriodPredom, work.WaveHeightPredom);
        break;
    case '5':
        // 5Pw2Pw2Hw2Hw2: secondary swell.
        failures += DecodeWave(group, work.WavePeriodSecond, work.WaveHeightSecond);
        break;
    case '6':
        // 6IsEsEsRs: ice accretion on the ship, thickness in centimetres; "61052" -> Is 1,
        // 5 cm, Rs 2.
        if (Chars(group, 2, 2) != "/")
            failures += StoreDigits(Chars(group, 2, 2), work.ShipIceAccretionCode);
        failures += StoreFigures(Chars(group, 3, 4), work.ThicknessOfIce);
        if (Chars(group, 5, 5) != "/")
            failures += StoreDigits(Chars(group, 5, 5), work.RateIceAccretionCode);
        break;
    case '7': {
        // 70HwaHwaHwa: instrumental wave height in tenths of a metre; "70015" -> 1.5 m.
        if (const auto tenths = TakeFigures(Chars(group, 3, 5), failures))
            work.WaveHeight = static_cast<float>(0.1 * *tenths);
        break;
    }
    case '8':
        // 8swTbTbTb: wet-bulb temperature; "81056" -> -5.6 °C (sw 1: measured, negative).
        failures += DecodeMarineTemperature(group, work.WetTemperature, work.WetTemperTypeCode,
                                            kNegativeWetBulb);
        break;
    default:
        break;
    }
    return GarbledGroup(group, failures, group[0] == '7' ? kTwoKindFigures : kIndicatorFigure);
}

// ciSibiDizi after the word ICE: "12345" -> ci 1, Si 2, bi 3, Di 4, zi 5.
int DecodeIceGroup(std::string_view group, SynopWorkRecord& work)
{
    int failures = 0;
    uint8_t* const fields[] = {&work.SeaIceConcentrationCode, &work.SeaIceStageCode,
                               &work.IceOfLandOriginCode, &work.SeaIceBearingEdgeCode,
                               &work.IceSituationCode};
    for (size_t k = 1; k <= 5; ++k) {
        if (Chars(group, k, k) != "/")
            failures += StoreDigits(Chars(group, k, k), *fields[k - 1]);
    }
    return failures;
}

// The highest gust of the section: 910ff (last ten minutes) and 911ff (the period of W1W2).
int StoreGust(int speed, SynopWorkRecord& work)
{
    if (Present(work.SupplInfo) && work.SupplInfo >= speed)
        return 0;
    return FitWhole(speed, work.SupplInfo) ? 0 : 1;
}

namespace {

// A run of radiation groups starts after a 55 group; `unread` when that group was not read.
void StartRadiation(Section3State& state, bool unread)
{
    state.radiation = -1;
    state.radiationUnread = unread;
}

// What the groups before make of this one: true when it is done with (a speed after a gust of
// 99, a radiation group, a group that reads nothing), with its failures; false when its values
// are to be read.
bool Section3Place(std::string_view group, SynopWorkRecord& work, Section3State& state,
                   int& failures)
{
    state.unread = Unread::No;
    state.repeat = false;
    const bool justRead = state.justRead;
    state.justRead = false;
    if (state.gustFollows) {
        state.gustFollows = false;
        // 00fff after 91099 or 91199: "00120" -> 120.
        if (Chars(group, 1, 2) == "00" && group.size() == 5) {
            int wrong = 0;
            const auto speed = TakeFigures(Chars(group, 3, 5), wrong);
            if (speed)
                failures = StoreGust(*speed, work);
            else if (wrong != 0)
                failures = 1;
            return true;
        }
    }
    if (group.size() != 5) {
        // A figure lost or doubled ("5530", "550064") may have been a 55 group: its radiation
        // groups are not read either. Any other such group changes nothing.
        state.unread = Unread::WrongLength;
        if (group.starts_with('5'))
            StartRadiation(state, true);
        return true;
    }
    if (const Radiation radiation = RadiationGroup(group, work, state.radiation);
        radiation != Radiation::None) {
        // No field of the row holds radiation: the group is passed over, a garbled one logged.
        if (radiation == Radiation::InOrder && IsDigit(group[0]))
            state.radiation = static_cast<int8_t>(group[0] - '0');
        if (state.radiationUnread)
            state.unread = Unread::InUnreadRun;
        else if (radiation == Radiation::OutOfOrder)
            state.unread = Unread::RadiationOutOfOrder;
        else
            failures = GarbledGroup(group, 0);
        return true;
    }
    // A 55 group with its 5 or its j1 garbled ("5A300", "/5300") may have been one: the
    // radiation groups after it are not read either. Any other group with a garbled indicator
    // leaves the run as it was.
    if (IsDigit(group[0])) [[likely]] {
        if (group[0] != '5')
            state.radiation = Section3State::kNoRadiation;
        else if (group[1] == '5')
            StartRadiation(state, false);
        else if (!IsDigit(group[1]) && !SentEmpty(group))
            StartRadiation(state, true);
        else
            state.radiation = Section3State::kNoRadiation;
    } else if (group[1] == '5' && !SentEmpty(group)) {
        StartRadiation(state, true);
    }
    switch (JudgeOrder(group[0], state.last, justRead, kSection3Repeats)) {
    case Order::Below:
        state.unread = Unread::OutOfPlace;
        return true;
    case Order::Repeat:
        state.repeat = true;
        break;
    case Order::Next:
        break;
    }
    state.justRead = IsDigit(group[0]);
    return false;
}

// A section-3 group of five figures read straight from its figures, with the same result as
// the reading character by character.
int Section3Figures(const std::array<int, 5>& d, std::string_view group, SynopWorkRecord& work,
                    Section3State& state)
{
    const int last3 = d[2] * 100 + d[3] * 10 + d[4];
    const auto temperature = [&] {
        const double value = 0.1 * last3;
        return static_cast<float>(d[1] == 1 ? -value : value);
    };
    int failures = 0;
    switch (d[0]) {
    case 0:
        SetFigures(work.RegionalData1, group.substr(1));
        break;
    case 1:
        if (!Present(work.MaxTemperature))
            work.MaxTemperature = temperature();
        break;
    case 2:
        work.MinTemperature = temperature();
        break;
    case 3:
        SetFigures(work.RegionalData2, group.substr(1));
        break;
    case 4:
        work.SnowStateCode = static_cast<uint8_t>(d[1]);
        work.SnowDepth = static_cast<int16_t>(last3);
        break;
    case 5:
        SetFigures(work.OtherInfo, group.substr(1));
        break;
    case 6:
        work.PrecipitAmount2 = static_cast<int16_t>(d[1] * 100 + d[2] * 10 + d[3]);
        work.PrecipitDuration2 = static_cast<uint8_t>(d[4]);
        break;
    case 7:
        work.PastPrecipitAmount = static_cast<int16_t>(d[1] * 1000 + last3);
        break;
    case 8: {
        int16_t& layerCount = state.layerCount;
        if (layerCount >= 0 && layerCount < 4) {
            const auto layer = static_cast<size_t>(layerCount);
            work.CloudCovLayer[layer] = static_cast<uint8_t>(d[1]);
            work.TypeOfCloud[layer] = static_cast<uint8_t>(d[2]);
            work.HeighOfCloud[layer] = static_cast<uint8_t>(d[3] * 10 + d[4]);
        } else {
            failures += 3;
        }
        if (layerCount < INT16_MAX)
            ++layerCount;
        break;
    }
    default:  // 9: only 910ff and 911ff carry a gust
        if (d[1] == 1 && (d[2] == 0 || d[2] == 1)) {
            const int speed = d[3] * 10 + d[4];
            failures += StoreGust(speed, work);
            state.gustFollows = speed == 99;
        }
        break;
    }
    return failures;
}

int Section3AnyGroup(std::string_view group, SynopWorkRecord& work, Section3State& state);

}  // namespace

int DecodeSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state)
{
    int failures = 0;
    if (Section3Place(group, work, state, failures))
        return failures;
    std::array<int, 5> figures{};
    if (FiveFigures(group, figures))
        return Section3Figures(figures, group, work, state);
    return Section3AnyGroup(group, work, state);
}

int ReadSection3Values(std::string_view group, SynopWorkRecord& work)
{
    if (group.size() != 5)
        return 0;
    Section3State state;
    std::array<int, 5> figures{};
    if (FiveFigures(group, figures))
        return Section3Figures(figures, group, work, state);
    return Section3AnyGroup(group, work, state);
}

int ReadSection3Group(std::string_view group, SynopWorkRecord& work, Section3State& state)
{
    int failures = 0;
    if (Section3Place(group, work, state, failures))
        return failures;
    return Section3AnyGroup(group, work, state);
}

namespace {

int Section3AnyGroup(std::string_view group, SynopWorkRecord& work, Section3State& state)
{
    int16_t& layerCount = state.layerCount;
    int failures = 0;
    switch (group[0]) {
    case '0':
        // 0xxxx: regional group; "00256" -> "256".
        failures += DecodeRegional(group, work.RegionalData1);
        break;
    case '1': {
        // 1snTxTxTx: maximum temperature; "10320" -> 32.0. The first one sent counts.
        float maximum = work.MaxTemperature;
        failures += ReadTemperature(group, maximum, true);
        if (!Present(work.MaxTemperature))
            work.MaxTemperature = maximum;
        break;
    }
    case '2':
        // 2snTnTnTn: minimum temperature; "20214" -> 21.4.
        failures += ReadTemperature(group, work.MinTemperature, true);
        break;
    case '3':
        // 3xxxx: regional group (3Ejjj in FM 12).
        failures += DecodeRegional(group, work.RegionalData2);
        break;
    case '4':
        // 4E'sss: state of the ground with snow and snow depth in cm; "48014" -> E' 8, 14 cm.
        if (Chars(group, 2, 2) != "/")
            failures += StoreDigits(Chars(group, 2, 2), work.SnowStateCode);
        failures += StoreFigures(Chars(group, 3, 5), work.SnowDepth);
        break;
    case '5':
        // 5xxxx: further data group (evaporation, sunshine, ...); kept as a number text.
        failures += DecodeRegional(group, work.OtherInfo);
        break;
    case '6':
        // 6RRRtR: precipitation; "60007" -> RRR 0, tR 7. A missing tR reads as 10.
        failures += StoreFigures(Chars(group, 2, 4), work.PrecipitAmount2);
        if (Chars(group, 5, 5) == "/")
            work.PrecipitDuration2 = 10;
        else
            failures += StoreDigits(Chars(group, 5, 5), work.PrecipitDuration2);
        break;
    case '7':
        // 7R24R24R24R24: 24-hour precipitation in tenths of mm, kept in tenths; "70114" ->
        // 114 (11.4 mm), "70000" -> 0 (none), "79999" -> 9999 (a trace).
        failures += StoreFigures(Chars(group, 2, 5), work.PastPrecipitAmount);
        break;
    case '8': {
        // 8NsChshs: one cloud layer; "82640" -> Ns 2, C 6, hshs 40. Four layers at most. A
        // half-given height ("4/") is no height.
        const bool room = layerCount >= 0 && layerCount < 4;
        const auto layer = static_cast<size_t>(room ? layerCount : 0);
        if (Chars(group, 2, 2) != "/")
            failures += room ? StoreDigits(Chars(group, 2, 2), work.CloudCovLayer[layer]) : 1;
        if (Chars(group, 3, 3) != "/")
            failures += room ? StoreDigits(Chars(group, 3, 3), work.TypeOfCloud[layer]) : 1;
        if (!Slashes(Chars(group, 4, 5), 2)) {
            if (!room)
                ++failures;
            else
                failures += StoreFigures(Chars(group, 4, 5), work.HeighOfCloud[layer]);
        }
        if (layerCount < INT16_MAX)
            ++layerCount;
        break;
    }
    case '9':
        // 9SpSpspsp: only 910ff and 911ff carry a gust speed; 915dd is a direction, 92xxx,
        // 95xxx, 960ww and the others no speed. "91118" -> 18; ff 99 takes the next 00fff.
        if (Chars(group, 2, 3) == "10" || Chars(group, 2, 3) == "11") {
            if (const auto speed = TakeFigures(Chars(group, 4, 5), failures)) {
                failures += StoreGust(*speed, work);
                state.gustFollows = *speed == 99;
            }
        }
        break;
    default:
        break;
    }
    const unsigned kindFigures = group[0] == '5'   ? kTwoKindFigures
                                 : group[0] == '9' ? kThreeKindFigures
                                                   : kIndicatorFigure;
    return GarbledGroup(group, failures, kindFigures);
}

}  // namespace

int DecodeSection5Group(std::string_view group, SynopWorkRecord& work, int16_t& windCount)
{
    if (group.size() == 6) {
        // dddfff: one 10-minute wind, e.g. "270052" = 270 degrees, 5.2 units. A part with a
        // figure garbled fails and is kept as not sent: "27A052" keeps only the speed.
        if (windCount < 0 || windCount >= 6)
            return 1;
        std::string& wind = work.CountinuousWindGroup[static_cast<size_t>(windCount)];
        wind = group;
        int failures = 0;
        for (const size_t part : {size_t{0}, size_t{3}}) {
            if (Garbled(group.substr(part, 3))) {
                wind.replace(part, 3, "///");
                ++failures;
            }
        }
        ++windCount;
        return failures;
    }
    if (group.empty())
        return 0;
    int failures = 0;
    switch (group[0]) {
    case '1':
        // 1xfff: wind speed at 10 m in tenths; "1x012" -> 12.
        if (Given(Chars(group, 3, 5)))
            failures += StoreDigits(Chars(group, 3, 5), work.WindAt10mt);
        break;
    case '2':
        // 2xfff: wind speed at 20 m in tenths.
        if (Given(Chars(group, 3, 5)))
            failures += StoreDigits(Chars(group, 3, 5), work.WindAt20mt);
        break;
    case '3':
        // 3GGgg: time of the maximum wind.
        if (!Slashes(Chars(group, 2, 5), 4))
            work.MaxWindSpeedTime = Chars(group, 2, 5);
        break;
    case '4':
        // 4ddff: direction and speed of the maximum wind; "41215" -> 120 degrees, 15.
        if (Given(Chars(group, 2, 3)))
            failures += StoreDigits(Chars(group, 2, 3), work.MaxWindDir);
        if (Given(Chars(group, 4, 5)))
            failures += StoreDigits(Chars(group, 4, 5), work.MaxWindSpeed);
        break;
    case '6':
        // 6GGgg: time of the last continuous-wind group.
        if (!Slashes(Chars(group, 2, 5), 4))
            work.ContinueWindTime = Chars(group, 2, 5);
        break;
    default:
        break;
    }
    return failures;
}

}  // namespace synop
