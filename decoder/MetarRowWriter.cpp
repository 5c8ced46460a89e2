// The METAR row writer: turns the work record into the display texts of one result row, in
// the language and units in force.

#include <array>
#include <bit>
#include <stdexcept>

#include "core/ConversionUtility.h"
#include "core/Language.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/DecodeContext.h"
#include "decoder/MetarDecoder.h"
#include "decoder/MetarGroups.h"
#include "decoder/records/MetarRecord.h"

using namespace metar;

namespace {

struct LanguageText {
    const char* italian;
    const char* english;
};

constexpr std::array<LanguageText, 8> kSectionTexts{{
    {"", ""},
    {"Remarks", "Remarks"},
    {"Fenomeni Occasionali", "Occasional"},
    {"Cambiamento Graduale", "Gradul change"},
    {"Cambiamento", "Change"},
    {"Cambiamento con 30% di Probabilita'", "Change with 30% Probability"},
    {"Cambiamento con 40% di Probabilita'", "Change with 40% Probability"},
    {"Fenomeni Intermittenti", "Intermittent"},
}};

// Value text converted to the unit chosen for its kind, unit kept. A conversion that cannot be made leaves the field
// empty and the rest of the row is still written.
void Convert(std::string& field, std::string text, UnitKind kind)
{
    try {
        field = ConversionUtility::ConvertToReqUnit(text, kind, true);
    } catch (const std::exception&) {
        field.clear();
    }
}

// A number text in `unit`, converted as Convert converts the joined text; the number is read
// and written once.
void ConvertValue(std::string& field, std::string_view number, UnitKind kind, std::string_view unit)
{
    try {
        ConversionUtility::ConvertValueText(field, number, kind, unit);
    } catch (const std::exception&) {
        field.clear();
    }
}

// ConvertValue of runtime::IntegerText(value), without writing the text.
void ConvertWhole(std::string& field, int64_t value, UnitKind kind, std::string_view unit)
{
    try {
        ConversionUtility::ConvertWholeValue(field, value, kind, unit);
    } catch (const std::exception&) {
        field.clear();
    }
}

// ConvertValue of runtime::ShortestFloat(value), without writing the text.
void ConvertFloat(std::string& field, float value, UnitKind kind, std::string_view unit)
{
    try {
        ConversionUtility::ConvertFloatValue(field, value, kind, unit);
    } catch (const std::exception&) {
        field.clear();
    }
}

// A wind speed with the fraction of a group converted from another unit.
[[gnu::cold, gnu::noinline]] void WriteFractionSpeed(float speed, const char* unit,
                                                     std::string& out)
{
    ConvertFloat(out, speed, UnitKind::Speed, unit);
}

// A wind speed: whole as written, or converted from another unit.
void WriteSpeed(float speed, const char* unit, std::string& out)
{
    const auto whole = static_cast<int>(speed);
    if (static_cast<float>(whole) == speed) [[likely]]
        ConvertWhole(out, whole, UnitKind::Speed, unit);
    else
        WriteFractionSpeed(speed, unit, out);
}

// A direction of at least three digits: 50 "050 deg", 2550 "2550 deg".
void WriteDegrees(int degrees, std::string& out)
{
    if (degrees >= 0 && degrees < 1000) {
        const std::array<char, 7> text{static_cast<char>('0' + degrees / 100), static_cast<char>('0' + degrees / 10 % 10),
                                       static_cast<char>('0' + degrees % 10), ' ', 'd', 'e', 'g'};
        out.assign(text.data(), text.size());
        return;
    }
    out.clear();
    runtime::AppendNumber(out, degrees, "000");
    out += " deg";
}

// "051230" -> "05/12:30Z", "1230" -> "12:30Z"; other texts give nothing.
void WriteDayTime(std::string_view digits, std::string& out)
{
    if ((digits.size() != 6 && digits.size() != 4) || !IsDigits(digits))
        return;
    std::array<char, 9> text{};
    size_t length = 0;
    if (digits.size() == 6) {
        text[length++] = digits[0];
        text[length++] = digits[1];
        text[length++] = '/';
        digits.remove_prefix(2);
    }
    text[length++] = digits[0];
    text[length++] = digits[1];
    text[length++] = ':';
    text[length++] = digits[2];
    text[length++] = digits[3];
    text[length++] = 'Z';
    out.assign(text.data(), length);
}

// "051218" -> "05/12:00Z - 18:00Z", "1218" -> "12:00Z - 18:00Z",
// "0512/0618" -> "05/12:00Z - 06/18:00Z".
void WriteValidity(std::string_view validity, std::string& out)
{
    out.clear();
    std::array<char, 24> text{};
    size_t length = 0;
    auto put = [&](std::string_view part) {
        part.copy(text.data() + length, part.size());
        length += part.size();
    };
    if (validity.size() == 6) {
        put(validity.substr(0, 2));
        put("/");
        put(validity.substr(2, 2));
        put(":00Z - ");
        put(validity.substr(4, 2));
        put(":00Z");
    } else if (validity.size() == 4) {
        put(validity.substr(0, 2));
        put(":00Z - ");
        put(validity.substr(2, 2));
        put(":00Z");
    } else if (validity.size() == 9 && validity[4] == '/') {
        put(validity.substr(0, 2));
        put("/");
        put(validity.substr(2, 2));
        put(":00Z - ");
        put(validity.substr(5, 2));
        put("/");
        put(validity.substr(7, 2));
        put(":00Z");
    }
    out.assign(text.data(), length);
}

// Hour and minute of a period: "15:00Z", "15:30Z".
void WriteHour(uint8_t hour, uint8_t minute, std::string& out)
{
    if (hour == kByteMissing)
        return;
    if (minute == kByteMissing)
        minute = 0;
    if (hour < 100 && minute < 100) {
        const std::array<char, 6> text{static_cast<char>('0' + hour / 10), static_cast<char>('0' + hour % 10), ':',
                                       static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), 'Z'};
        out.assign(text.data(), text.size());
        return;
    }
    out.clear();
    runtime::AppendNumber(out, hour, "00");
    out += ':';
    runtime::AppendNumber(out, minute, "00");
    out += 'Z';
}

// A visibility in ten-thousandths of a statute mile. In miles it shows one decimal; another
// unit is converted from the exact value, so "1/4SM" is 402 m, not the 483 m of "0.3".
void WriteMiles(int32_t tenThousandths, std::string& out)
{
    const std::string& target = TextUtility::Instance().Unit(UnitKind::Distance);
    if (target.empty() || target == " SM") {
        ConvertValue(out, runtime::FormatNumber(tenThousandths / double{kMileParts}, "0.0"), UnitKind::Distance, " SM");
        return;
    }
    // The shortest decimal text of the exact value: "0.0625", "1.25", "6".
    std::string number = runtime::IntegerText(tenThousandths / kMileParts);
    if (int32_t rest = tenThousandths % kMileParts; rest != 0) {
        std::string digits = runtime::FormatNumber(rest, "0000");
        while (digits.back() == '0')
            digits.pop_back();
        number += '.';
        number += digits;
    }
    ConvertValue(out, number, UnitKind::Distance, " SM");
}

// A four-digit pressure: up to 1500 hectopascals ("1013"), above hundredths of an inch of
// mercury ("2992").
void WritePressure(int16_t value, std::string& out)
{
    if (value >= 1000 && value <= 1500) {
        ConvertWhole(out, value, UnitKind::Pressure, " hpa");
    } else if (value > 1500) {
        ConvertFloat(out, static_cast<float>(value) / 100.0f, UnitKind::Pressure, " inHg");
    } else {
        // Four digits as the report gives them: "0950".
        ConvertValue(out, runtime::FormatNumber(value, "0000"), UnitKind::Pressure, " hpa");
    }
}

// The text of one weather bit word: the code texts in bit order joined by blanks, the codes
// first, unknown precipitation with them, then intensity and proximity.
void WriteWeather(const TextUtility& texts, int32_t field, std::string& out)
{
    out.clear();
    const auto bits = static_cast<uint32_t>(field);
    auto append = [&](uint32_t set) {
        for (; set != 0; set &= set - 1) {
            out += texts.Weather(std::countr_zero(set));
            out += ' ';
        }
    };
    append(bits & 0x0FFFFFFFu);
    append(bits & (uint32_t{1} << kWeatherUnknownPrecipitation));
    append(bits & 0x70000000u);
    // Blanks and tabs off both ends, as runtime::Trim.
    size_t end = out.size();
    while (end > 0 && (out[end - 1] == ' ' || out[end - 1] == '\t'))
        --end;
    size_t begin = 0;
    while (begin < end && (out[begin] == ' ' || out[begin] == '\t'))
        ++begin;
    out.erase(end);
    out.erase(0, begin);
}

// Bit `bit` of a report's or a part's flags.
bool IsSet(int32_t flags, int bit)
{
    return ((static_cast<uint32_t>(flags) >> bit) & 1u) != 0;
}

// A temperature in degrees Celsius; nothing when it is missing.
void WriteTemperature(float value, std::string& out)
{
    if (value != kFloatMissing)
        ConvertFloat(out, value, UnitKind::Temperature, " °C");
}

// Issue, observation and validity times and the forecast temperatures.
void WriteTimesAndForecasts(const MetarWorkRecord& work, MetarRecord& row)
{
    WriteDayTime(work.IssueTime, row.IssueTime);
    WriteDayTime(work.TimeOfObservation, row.TimeOfObservation);
    WriteValidity(work.ValidityTime, row.ValidityTime);

    for (size_t k = 0; k < 2; ++k) {
        if (work.ForecastTemperature[k] != kByteMissing)
            ConvertWhole(row.ForecastTemperature[k], work.ForecastTemperature[k] - 100, UnitKind::Temperature, " °C");
        if (work.ForecastTime[k] != kByteMissing) {
            row.ForecastTime[k].clear();
            runtime::AppendNumber(row.ForecastTime[k], work.ForecastTime[k], "00");
            row.ForecastTime[k] += ":00Z";
        }
    }
}

// Temperature, runway visual range, vertical visibility, wind shear and the notes of the body.
void WriteBodyValues(const MetarWorkRecord& work, MetarRecord& row)
{
    WriteTemperature(work.Temperature, row.Temperature);
    WriteTemperature(work.Dewpoint, row.Dewpoint);

    if (work.RVRRunway != kTextMissing)
        row.RVRRunway = work.RVRRunway;
    const char* rvrUnit = IsSet(work.Flags, kRvrFeet) ? " ft" : " m";
    if (work.RVRVisibility != kIntegerMissing) {
        ConvertWhole(row.RVRVisibility, work.RVRVisibility, UnitKind::Height, rvrUnit);
        if (IsSet(work.Flags, kRvrAbove))
            row.RVRVisibility.insert(0, "> ");
        else if (IsSet(work.Flags, kRvrBelow))
            row.RVRVisibility.insert(0, "< ");
    }
    if (work.RVRVisibilitymax != kIntegerMissing) {
        ConvertWhole(row.RVRVisibilitymax, work.RVRVisibilitymax, UnitKind::Height, rvrUnit);
        if (IsSet(work.Flags, kRvrMaximumAbove))
            row.RVRVisibilitymax.insert(0, "> ");
        else if (IsSet(work.Flags, kRvrMaximumBelow))
            row.RVRVisibilitymax.insert(0, "< ");
    }
    if (work.VerticalVisibility != kIntegerMissing) {
        ConvertWhole(row.VerticalVisibility, int64_t{work.VerticalVisibility} * 100, UnitKind::Height, " ft");
        row.VerticalVisibilityShort = row.VerticalVisibility;
    }
    if (work.WindShearLevel != kByteMissing)
        ConvertWhole(row.WindShearLevel, int64_t{work.WindShearLevel} * 100, UnitKind::Height, " ft");
    if (work.WindShearDir != kIntegerMissing)
        WriteDegrees(work.WindShearDir, row.WindShearDir);
    if (work.WindShearSpeed != kByteMissing)
        ConvertWhole(row.WindShearSpeed, work.WindShearSpeed, UnitKind::Speed, " KTS");
    row.Remark = work.Remark;
    row.Other = runtime::Trim(work.Other);
}

// The values of the remarks: extremes, precipitation, snow, tendency, cloud types, sunshine.
void WriteRemarkValues(const MetarWorkRecord& work, MetarRecord& row, const TextUtility& texts)
{
    WriteTemperature(work.SixHourMaxTemperature, row.SixHourMaxTemperature);
    WriteTemperature(work.SixHourMinTemperature, row.SixHourMinTemperature);
    WriteTemperature(work.MaxTemperature, row.MaxTemperature);
    WriteTemperature(work.MinTemperature, row.MinTemperature);

    // Hundredths of an inch to whole millimetres: "P0005" gives "1 mm".
    auto precipitation = [](int16_t value, std::string& out) {
        if (value != kIntegerMissing)
            out = ConversionUtility::ConvertInchToMillimeter(runtime::ShortestFloat(static_cast<float>(value) / 100.0f)) +
                  " mm";
    };
    precipitation(work.LastHourPrecipitation, row.LastHourPrecipitation);
    precipitation(work.ThreeHourPrecipitation, row.ThreeHourPrecipitation);
    precipitation(work.SixHourPrecipitation, row.SixHourPrecipitation);
    precipitation(work.TotalPrecipitation, row.TotalPrecipitation);
    if (work.SnowDepth != kIntegerMissing)
        row.SnowDepth = ConversionUtility::ConvertInchToMillimeter(runtime::IntegerText(work.SnowDepth)) + " mm";
    if (work.PressTendency != kByteMissing)
        row.PressTendency = texts.PressTendency(work.PressTendency);
    if (work.PressTendencyVal != kFloatMissing) {
        ConvertFloat(row.PressTendencyVal, work.PressTendencyVal, UnitKind::Pressure, " hpa");
        // 5appp gives the amount without sign: characteristics 5 to 8 are a fall, 4 no change.
        const bool fall = work.PressTendency >= 5 && work.PressTendency <= 8;
        if (work.PressTendencyVal > 0 && work.PressTendency != 4)
            row.PressTendencyVal.insert(row.PressTendencyVal.begin(), fall ? '-' : '+');
    }
    if (work.LowCloudType != kByteMissing)
        row.LowCloudType = texts.LowCloudTypeForMetar(work.LowCloudType);
    if (work.MiddleCloudType != kByteMissing)
        row.MiddleCloudType = texts.MiddleCloudTypeForMetar(work.MiddleCloudType);
    if (work.HighCloudType != kByteMissing)
        row.HighCloudType = texts.HighCloudTypeForMetar(work.HighCloudType);
    if (work.SunshineTime != kIntegerMissing)
        row.SunshineTime = runtime::IntegerText(work.SunshineTime) + " min";
    if (work.LiquidWaterEquivalent != kIntegerMissing)
        row.LiquidWaterEquivalent = runtime::IntegerText(work.LiquidWaterEquivalent) + " mm";
}

// The kind, period and pressures of a part.
void WritePartPeriodAndPressure(const MetarGroup& group, TrendRecord& part, int32_t reportFlags, bool english)
{
    auto say = [english](const char* italian, const char* inEnglish) { return english ? inEnglish : italian; };
    part.Kind = group.Kind;
    if (group.Kind > 0 && group.Kind < kSectionTexts.size())
        part.SectionIndication = say(kSectionTexts[group.Kind].italian, kSectionTexts[group.Kind].english);
    WriteHour(group.ValidityStartHour, group.ValidityStartMinute, part.ValidityStartHour);
    WriteHour(group.ValidityEndHour, group.ValidityEndMinute, part.ValidityEndHour);
    if (group.AltimeterPressure != kIntegerMissing)
        WritePressure(group.AltimeterPressure, part.AltimeterPressure);
    if (group.SeaPressureLevel != kIntegerMissing) {
        // SLPppp of the remarks: tenths of a hectopascal without the leading 9 or 10.
        if (IsSet(reportFlags, kSeaLevelRemark) && group.Kind == kRemarks) {
            const int value = group.SeaPressureLevel;
            if (value >= 500)
                ConvertValue(part.SeaPressureLevel, runtime::FormatNumber(900 + value / 10.0, "0000.0"),
                             UnitKind::Pressure, " hpa");
            else
                ConvertFloat(part.SeaPressureLevel, 1000.0f + static_cast<float>(value) / 10.0f, UnitKind::Pressure,
                             " hpa");
        } else {
            WritePressure(group.SeaPressureLevel, part.SeaPressureLevel);
        }
    }
}

// A part's visibility, wind and wind shear. Out of line: inlined into StoreMetarRecord it
// costs the row writer more than the call.
[[gnu::noinline]] void WritePartVisibilityAndWind(const MetarGroup& group, TrendRecord& part,
                                                  int32_t reportFlags, const char* windUnit,
                                                  bool english)
{
    using enum MetarDecoder::GroupNote;
    auto say = [english](const char* italian, const char* inEnglish) { return english ? inEnglish : italian; };
    if (group.OrizVisibility != kLongMissing) {
        // Each part's visibility in the unit it was given in: a report may give statute miles
        // in one part and metres in another.
        if (IsSet(group.GroupFlags, kGroupVisibilityMiles))
            WriteMiles(group.OrizVisibility, part.OrizVisibility);
        else if (IsSet(reportFlags, kVisibilityMetres))
            ConvertWhole(part.OrizVisibility, group.OrizVisibility, UnitKind::Distance, " m");
        // "P6SM" and "M1/4SM": above and below the value, as for the runway visual range.
        if (!part.OrizVisibility.empty()) {
            if (IsSet(group.GroupFlags, kGroupVisibilityAbove))
                part.OrizVisibility.insert(0, "> ");
            else if (IsSet(group.GroupFlags, kGroupVisibilityBelow))
                part.OrizVisibility.insert(0, "< ");
        }
    }
    if (group.OrizVisibilityDir != kTextMissing)
        part.OrizVisibilityDir = group.OrizVisibilityDir;
    if (group.WindDirection != kByteMissing)
        WriteDegrees(group.WindDirection * 10, part.WindDirection);
    if (group.WindSpeed != kFloatMissing && windUnit) {
        WriteSpeed(group.WindSpeed, windUnit, part.WindSpeed);
        if (group.WindSpeed == 0) {
            part.WindSpeed = say("Calma", "Calm");
            part.WindDirection.clear();
        }
    }
    if (group.WindDirRange != kTextMissing)
        part.WindDirRange = group.WindDirRange + " deg";
    if (group.Gust != kFloatMissing && windUnit)
        WriteSpeed(group.Gust, windUnit, part.Gust);
    if (group.WindShearLevel != kByteMissing) {
        ConvertWhole(part.WindShearLevel, int64_t{group.WindShearLevel} * 100, UnitKind::Height, " ft");
        if (group.WindShearDir != kIntegerMissing)
            WriteDegrees(group.WindShearDir, part.WindShearDir);
        if (group.WindShearSpeed != kByteMissing)
            ConvertWhole(part.WindShearSpeed, group.WindShearSpeed, UnitKind::Speed, " KTS");
    }
}

// A part's cloud layers and weather.
void WritePartCloudsAndWeather(const MetarGroup& group, TrendRecord& part, const TextUtility& texts)
{
    for (size_t j = 0; j < 3; ++j) {
        if (group.CloudCover[j] != kByteMissing) {
            part.CloudCover[j] = texts.CloudCover(group.CloudCover[j]);
            // A vertical visibility of a change group is a layer of its own.
            if (group.CloudCover[j] == kSkyObscured)
                part.CloudCoverShort[j] = "VV";
            else
                part.CloudCoverShort[j] = texts.CloudCoverShort(group.CloudCover[j]);
            part.CloudLayerCount = static_cast<uint8_t>(j + 1);
        }
        if (group.TypeOfCloud[j] != kByteMissing) {
            part.TypeOfCloud[j] = texts.TypeOfCloud(group.TypeOfCloud[j]);
            part.TypeOfCloudShort[j] = texts.TypeOfCloudShort(group.TypeOfCloud[j]);
            part.CloudLayerCount = static_cast<uint8_t>(j + 1);
        }
        if (group.HeighOfCloud[j] != kLongMissing) {
            ConvertWhole(part.HeighOfCloud[j], int64_t{group.HeighOfCloud[j]} * 100, UnitKind::Height,
                         " ft");
            part.CloudLayerCount = static_cast<uint8_t>(j + 1);
        }
    }
    for (size_t k = 0; k < 3; ++k) {
        if (group.Weather[k] != 0) {
            WriteWeather(texts, group.Weather[k], part.Weather[k]);
            part.WeatherCount = static_cast<uint8_t>(k + 1);
        }
    }
}

// Status words of the part: the main part's and each change group's own.
void WritePartStatusWords(const MetarGroup& group, TrendRecord& part, const TextUtility& texts, bool english)
{
    using enum MetarDecoder::GroupNote;
    auto say = [english](const char* italian, const char* inEnglish) { return english ? inEnglish : italian; };
    if (IsSet(group.GroupFlags, kGroupSkyClear)) {
        part.CloudCover[0] = say("Cielo Sereno", "Sky Clear");
        part.CloudCoverShort[0] = "0/8";
    }
    if (IsSet(group.GroupFlags, kGroupCavok))
        part.Weather[0] = say("Tempo e Visibilita' OK", "Ceiling and Visibility OK");
    if (IsSet(group.GroupFlags, kGroupNoSignificantWeather)) {
        // Into the first free weather text, after the weather that was observed.
        for (size_t k = 0; k < 3; ++k) {
            if (part.Weather[k].empty()) {
                part.Weather[k] = say("Fenomeni non significativi", "No Significant Weather");
                if (part.WeatherCount < k + 1)
                    part.WeatherCount = static_cast<uint8_t>(k + 1);
                break;
            }
        }
    }
    if (IsSet(group.GroupFlags, kGroupVariableWind))
        part.WindDirection = say("Variabile", "Variable");
    if (IsSet(group.GroupFlags, kGroupNoSignificantCloud))
        part.CloudCover[0] = say("Nubi non significative", "No Significant Clouds");
    if (IsSet(group.GroupFlags, kGroupNoCloudDetected))
        part.CloudCover[0] = texts.CloudCover(TextUtility::kNoCloudDetected);
}

}  // namespace

std::string MetarDecoder::ComposeWeatherField(int32_t field) const
{
    std::string text;
    WriteWeather(TextUtility::Instance(), field, text);
    return text;
}

const std::string& MetarDecoder::ClearSkyText() const
{
    const TextUtility& texts = TextUtility::Instance();
    const std::string& unit = texts.Unit(UnitKind::Height);
    if (!mClearSky.valid || mClearSky.language != texts.Language() || mClearSky.unit != unit) {
        mClearSky.language = texts.Language();
        mClearSky.unit = unit;
        Convert(mClearSky.text, IsItalian(texts.Language()) ? "Nessuna nube sotto 12000 ft" : "No Clouds under 12000 ft",
                UnitKind::Height);
        mClearSky.valid = true;
    }
    return mClearSky.text;
}

void MetarDecoder::StoreMetarRecord(MetarRecord& row) const
{
    const TextUtility& texts = TextUtility::Instance();
    const bool english = !IsItalian(texts.Language());
    auto say = [english](const char* italian, const char* inEnglish) { return english ? inEnglish : italian; };
    const MetarWorkRecord& work = mWork;

    row.MessageText = work.MessageText;
    row.Flags = work.Flags;
    row.Station = work.Station;
    mContext.ComposeStationTexts(row.Station);

    WriteTimesAndForecasts(work, row);
    WriteBodyValues(work, row);
    WriteRemarkValues(work, row, texts);

    row.TrendCount = static_cast<int16_t>(work.GroupIndex + 1);
    row.Trend.Hold(static_cast<size_t>(row.TrendCount));
    const char* windUnit = IsSet(work.Flags, kWindKnots) ? " KTS"
                           : IsSet(work.Flags, kWindKmh) ? " kmh"
                           : IsSet(work.Flags, kWindMps) ? " mps"
                                                         : nullptr;
    for (size_t i = 0; i < static_cast<size_t>(row.TrendCount); ++i) {
        const MetarGroup& group = work.Trend[i];
        TrendRecord& part = row.Trend[i];
        WritePartPeriodAndPressure(group, part, work.Flags, english);
        WritePartVisibilityAndWind(group, part, work.Flags, windUnit, english);
        WritePartCloudsAndWeather(group, part, texts);
        WritePartStatusWords(group, part, texts, english);
    }

    row.AO1 = IsSet(work.Flags, kAO1) ? -1 : 0;
    row.AO2 = IsSet(work.Flags, kAO2) ? -1 : 0;
    row.COR = IsSet(work.Flags, kCorrected) ? -1 : 0;
    row.AMD = IsSet(work.Flags, kAmended) ? -1 : 0;
    row.Manual = IsSet(work.Flags, kAuto) ? 0 : -1;

    if (IsSet(work.Flags, kClear)) {
        row.VerticalVisibility = ClearSkyText();
        row.VerticalVisibilityShort = "CLR";
    }
    if (IsSet(work.Flags, kWindShear)) {
        row.Other += say(" Conditione di Wind-Shear", " Wind-Shear Condition");
        row.Other = runtime::TrimCopy(row.Other);
    }
}
