#pragma once
// Recognisers of single METAR/SPECI/TAF groups: small pure functions over one token that
// return what the group says, or nothing when the token is not such a group. They store
// nothing; the decoder puts their results into its work record.

#include <cstdint>
#include <optional>
#include <string_view>

namespace metar {

// Every character a digit, and at least one.
bool IsDigits(std::string_view text);
// A whole decimal number: optional sign, digits with at most one point, nothing else.
bool IsNumeric(std::string_view text);
// Leading number of a text (0 when it begins with none).
double Value(std::string_view text);
// Characters from 1-based position start, at most length of them; empty past the end.
std::string_view Mid(std::string_view text, size_t start, size_t length = std::string_view::npos);
// Inline: the item tests call these with short literals, which then compare in place.
inline bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix)
{
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Issue or validity time: "1230" (hhmm) or "121230" (ddhhmm), each part in range.
bool IsTimeGroup(std::string_view item);

// TAF period of days and hours, e.g. "1212/1318" = day 12 12 UTC to day 13 18 UTC.
struct DayHourPeriod {
    uint8_t startDay;
    uint8_t startHour;
    uint8_t endDay;
    uint8_t endHour;
};
std::optional<DayHourPeriod> ParseDayHourPeriod(std::string_view item);

// Older TAF change period of two hours, e.g. "1218" = 12 to 18 UTC.
struct HourPeriod {
    uint8_t startHour;
    uint8_t endHour;
};
std::optional<HourPeriod> ParseHourPeriod(std::string_view item);

// dddff(f)[Gfmfm(fm)]KT|KMH|MPS: surface wind, e.g. "27015G25KT", "VRB03KT", "27080G100KT".
// A figure not given is "/": "24010G//KT" has no gust, "240//KT" no speed, "///10KT" no
// direction; a group of "/" alone ("/////KT") is no wind.
struct WindGroup {
    bool variable = false;
    std::optional<int> direction;  // degrees as written (ddd)
    std::optional<int> speed;
    std::optional<int> gust;
    int unitBit = 0;  // flag bit of the unit: knots, km/h or m/s
};
std::optional<WindGroup> ParseWind(std::string_view item);

// Extreme directions of a varying wind, e.g. "240V300".
bool IsWindDirectionRange(std::string_view item);

// Stand-alone visibility VVVV with optional direction, e.g. "4000", "3000NE", "0800NDV".
struct VisibilityGroup {
    int metres = 0;
    std::string_view direction;
};
std::optional<VisibilityGroup> ParseVisibility(std::string_view item);

// Visibility in statute miles, stored in ten-thousandths so that every fraction of sixteenths
// is exact: "10SM" 100000, "1/2SM" 5000, "11/2SM" 15000 (one and a half), "1/16SM" 625,
// "M1/4SM" 2500 and below, "P6SM" 60000 and above.
inline constexpr int32_t kMileParts = 10000;
struct StatuteMiles {
    int32_t tenThousandths = 0;
    bool above = false;  // "P"
    bool below = false;  // "M"
};
std::optional<StatuteMiles> ParseStatuteMiles(std::string_view item);

// Runway visual range DRDR/[P|M]VRVRVRVR[V[P|M]VRVRVRVR][FT][i], e.g. "R24L/0600V1000FT",
// "R24/P1500N", "R24/M0050", "R08/1400VP1500": a runway of two digits (and L, C or R) and
// values of four digits, each with its own "P" (above) or "M" (below).
struct RunwayRange {
    std::string_view runway;
    int value = 0;
    std::optional<int> maximum;
    bool feet = false;
    bool above = false;  // "P" of the value
    bool below = false;  // "M" of the value
    bool maximumAbove = false;
    bool maximumBelow = false;
};
std::optional<RunwayRange> ParseRunwayRange(std::string_view item);

// Cloud layer NNNhhh[CC], e.g. "BKN030CB"; cover in eighths of code 2700 (FEW 1, SCT 3,
// BKN 6, OVC 8), base in hundreds of feet (none for "///"), genus of code 0500 (TCU 8, CB 9).
// An automatic station writes "///" for an amount it cannot tell ("//////CB", "///074///"):
// cover kByteMissing; "//////" tells nothing and is no layer.
struct CloudLayer {
    uint8_t cover = 0;
    std::optional<int> base;
    std::optional<uint8_t> genus;
};
std::optional<CloudLayer> ParseCloudLayer(std::string_view item);

// Temperature and dew point [M]TT/[M]TdTd, e.g. "M05/M07", "15/", "12/M00", "10///"; two digits
// on each side, so runway groups, periods and fractions are not temperatures.
struct TemperaturePair {
    std::optional<double> temperature;
    std::optional<double> dewpoint;
};
std::optional<TemperaturePair> ParseTemperature(std::string_view item);

// TAF forecast temperature, e.g. "T15/12Z", "TM02/06Z", "TX15/1212Z", "TNM05/1306Z".
struct ForecastTemperatureGroup {
    int temperature = 0;
    int hour = 0;
};
std::optional<ForecastTemperatureGroup> ParseForecastTemperature(std::string_view item);

// Pressure APPPP or QPPPP, e.g. "Q1013", "A2992", "A29.92": the four digits.
std::optional<int> ParseAltimeter(std::string_view item);
// Military QNH group, e.g. "QNH2992INS": the four digits.
std::optional<int> ParseQnh(std::string_view item);

// Wind shear layer WShhh/dddffKT, e.g. "WS020/27050KT".
struct WindShearGroup {
    int level = 0;
    int direction = 0;
    int speed = 0;
};
std::optional<WindShearGroup> ParseWindShear(std::string_view item);
// "WS" announcing wind shear without a layer wind (as in "WS ALL RWY", "WS R24").
bool IsWindShearNotice(std::string_view item);
// A runway named in a notice, e.g. "R27L", "R35", "RWY16", "RWY09R".
bool IsRunwayDesignator(std::string_view item);

// Change period of hours and minutes, e.g. "1130/1300" = 11:30 to 13:00 UTC; only where the
// item cannot be a period of days and hours.
struct HourMinutePeriod {
    uint8_t startHour;
    uint8_t startMinute;
    uint8_t endHour;
    uint8_t endMinute;
};
std::optional<HourMinutePeriod> ParseHourMinutePeriod(std::string_view item);
// The same period read as hours and minutes also where it reads as days and hours: the trend
// of a METAR or SPECI gives no day ("INTER 1000/1200" = 10:00 to 12:00 UTC).
std::optional<HourMinutePeriod> ParseClockPeriod(std::string_view item);

// Time of a trend: "FM2200" from, "TL2215" until, "AT1230" at (hours and minutes).
struct TrendTime {
    char kind;  // 'F', 'T' or 'A'
    uint8_t hour;
    uint8_t minute;
};
std::optional<TrendTime> ParseTrendTime(std::string_view item);

// Six-figure TAF groups of turbulence 5BhBhBhtL and icing 6IchihihitL, e.g. "510005", "620304",
// "50////" (figures not given as "/").
bool IsTurbulenceOrIcing(std::string_view item);

// FM group start, e.g. "FM1230" (12:30 UTC), "FM121530" (15:30 UTC), "FM12".
struct FromTime {
    int hour = 0;
    std::optional<int> minute;
};
std::optional<FromTime> ParseFrom(std::string_view item);

// Weather group of code table 4678, e.g. "-SHRA", "+TSRAGR", "VCFG", "FZFG": the weather
// bit word (codes in bits 0-27, light 28, heavy 29, vicinity 30, unknown precipitation "UP"
// 31). "PL" is stored as "PE".
std::optional<int32_t> ParseWeather(std::string_view item);

// Words of TAF amendment notes that carry nothing to decode ("AMD NOT SKED", "LDG", "CLD").
bool IsNoteWord(std::string_view item);

// A group whose values are all missing: "//", "////", "Q////", "R22/////", "R34/////N",
// "/////KT", "RE//", "W///S/", "W///H///".
bool IsMissingValueGroup(std::string_view item);
// Sound groups of forms that the report's row has no field for: recent weather "RERA", the
// state of a runway "R28R/492034", "R23L/CLRD65", "R21/SNOCLO", the sea "W10/S4", "W05/H59",
// the colour states of military aerodromes "BLU", "BLACKYLO1", "BLU+BLU+", the rainfall
// "RF00.2/011.2", the correction indicators "CCA" and the cancellation of a TAF "CNL".
bool IsGroupOfNoField(std::string_view item);

}  // namespace metar
