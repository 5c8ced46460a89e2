/*
 * Builds the label text and the field name for each SYNOP element code, using one table of 46
 * elements and a station record. HasElement reports which codes have a label rule. LabelText turns
 * one record into a short string, or into nothing when the source field is empty, using small
 * helpers for plain text, zero-padded code figures, short texts and "first/second" pairs.
 * FieldName takes a menu caption from the caller and appends a unit suffix, filling "{k}"
 * placeholders from TextUtility when unit conversion is on.
 */
#include "maps/SynopElements.h"

#include <array>
#include <cstdio>

#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/records/SynopRecord.h"

namespace {

// Row k-1 holds code k, so FieldName can index the table by code - 1. Code 23 has no menu item and
// no case in LabelText.
constexpr std::array<SynopElements::Element, 46> kElements = {{
    {1, "mnuName", "mnuName", "", ""},
    {2, "mnuWindDirection", "mnuWindDirection", " [deg/...]", " [deg/{1}]"},
    {3, "mnuLowestCloud", "mnuLowestCloud", "", " [{0}]"},
    {4, "mnuVisibility", "mnuVisibility", "", " [{2}]"},
    {5, "mnuCloudCover", "mnuCloudCover", "", ""},
    {6, "mnuCloudAmount", "mnuCloudAmount", "", ""},
    {7, "mnuLowCloudType", "mnuLowCloudType", "", ""},
    {8, "mnuMiddleCloudType", "mnuMiddleCloudType", "", ""},
    {9, "mnuHighCloudType", "mnuHighCloudType", "", ""},
    {10, "mnuDewPoint", "mnuDewPoint", " [°C]", " [{4}]"},
    {11, "mnuHumidity", "mnuHumidity", " [%]", " [%]"},
    {12, "mnuTemperature", "mnuTemperature", " [°C]", " [{4}]"},
    {13, "mnuMaxTemperature", "mnuMaxTemperature", " [°C]", " [{4}]"},
    {14, "mnuMinTemperature", "mnuMinTemperature", " [°C]", " [{4}]"},
    {15, "mnuStatPressure", "mnuStatPressure", "", " [{3}]"},
    {16, "mnuSeaLevPressure", "mnuSeaLevPressure", "", " [{3}]"},
    {17, "mnuGeopot", "mnuGeopot", "", " [{0}/{3}]"},
    {18, "mnuPressTendencyVal", "mnuPressTendencyVal", "", " [{3}]"},
    {19, "mnuPressTendencySign", "mnuPressTendencyVal", " [Sign]", " [Segno]"},
    {20, "mnuPrecipitAmount1", "mnuPrecipitAmount1", " [mm/h]", " [mm/h]"},
    {21, "mnuPrecipitAmount2", "mnuPrecipitAmount2", " [mm/h]", " [mm/h]"},
    {22, "mnuPastPrecipitAmount", "mnuPastPrecipitAmount", " [mm]", " [mm]"},
    {23, "", "mnuPresentWeatherSymbol", "", ""},
    {24, "mnuPresentWeather", "mnuPresentWeather", "", ""},
    {25, "mnuPastWeather", "mnuPastWeather", " [24h/12h]", " [24h/12h]"},
    {26, "mnuSnowState", "mnuSnowState", "", ""},
    {27, "mnuSnowDepth", "mnuSnowDepth", " [cm]", " [cm]"},
    {28, "mnuShipDirection", "mnuShipDirection", "", " [ KTS]"},
    {29, "mnuSeaTemperature", "mnuSeaTemperature", " [°C]", " [{4}]"},
    {30, "mnuWetTemperature", "mnuWetTemperature", " [°C]", " [{4}]"},
    {31, "mnuWavePeriod", "mnuWavePeriod", " [sec]", " [sec]"},
    {32, "mnuWaveHeight", "mnuWaveHeight", " [m]", " [m]"},
    {33, "mnuWavePeriodPredom", "mnuWavePeriodPredom", " [sec]", " [sec]"},
    {34, "mnuWaveHeightPredom", "mnuWaveHeightPredom", " [m]", " [m]"},
    {35, "mnuWaveDirPredom", "mnuWaveDirPredom", " [deg]", " [deg]"},
    {36, "mnuWavePeriodSecond", "mnuWavePeriodSecond", " [sec]", " [sec]"},
    {37, "mnuWaveHeightSecond", "mnuWaveHeightSecond", " [m]", " [m]"},
    {38, "mnuWaveDirSecond", "mnuWaveDirSecond", " [deg]", " [deg]"},
    {39, "mnuShipIceAccretion", "mnuShipIceAccretion", "", ""},
    {40, "mnuThicknessOfIce", "mnuThicknessOfIce", " [mm]", " [mm]"},
    {41, "mnuRateIceAccretion", "mnuRateIceAccretion", "", ""},
    {42, "mnuSeaIceConcentration", "mnuSeaIceConcentration", "", ""},
    {43, "mnuSeaIceStage", "mnuSeaIceStage", "", ""},
    {44, "mnuSeaIceBearingEdge", "mnuSeaIceBearingEdge", "", ""},
    {45, "mnuIceOfLandOrigin", "mnuIceOfLandOrigin", "", ""},
    {46, "mnuIceSituation", "mnuIceSituation", "", ""},
}};

// An empty field means the value is absent, so it gives nothing rather than an empty label.
std::optional<std::string> Text(const std::string& field)
{
    // Every helper treats an empty source field as absent, and Pair drops a pair only when both
    // sides are absent.
    if (field.empty()) {
        return std::nullopt;
    }
    return field;
}

// The code figure with at least two digits, when its text is there.
std::optional<std::string> Code(const std::string& field, int code)
{
    if (field.empty()) {
        return std::nullopt;
    }
    // Eight bytes hold any two-digit code and its terminator; snprintf truncates anything longer
    // instead of overflowing.
    char text[8];
    std::snprintf(text, sizeof text, "%02d", code);
    return std::string(text);
}

// The field only decides whether the value is there; the text shown is the short text the caller
// already looked up from the code.
std::optional<std::string> Short(const std::string& field, const std::string& shortText)
{
    if (field.empty()) {
        return std::nullopt;
    }
    return shortText;
}

// Joins two optional parts with "/", using "-" for a missing side. For example, "270" and nothing
// give "270/-".
std::optional<std::string> Pair(const std::optional<std::string>& first,
                                const std::optional<std::string>& second)
{
    if (!first && !second) {
        return std::nullopt;
    }
    std::string pair = (first ? *first : "-") + "/" + (second ? *second : "-");
    // This also drops a pair whose present parts are themselves "-", such as "-" and nothing.
    if (pair == "-/-") {
        return std::nullopt;
    }
    return pair;
}

void RemoveAll(std::string& text, std::string_view word)
{
    // After an erase the search restarts at the same position, because the text after it has
    // shifted into that place.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
}

// "012 mm" / "6 hours" -> "012/6"; "Trace   " -> "Trace".
std::optional<std::string> Precipitation(const std::string& amount, const std::string& duration)
{
    std::optional<std::string> first;
    if (!amount.empty()) {
        // Drops the last three characters, which hold the unit. An amount of one or two characters
        // becomes an empty string, and Pair keeps it, giving "/6" for example.
        first = amount.substr(0, amount.size() >= 3 ? amount.size() - 3 : 0);
    }
    std::optional<std::string> second;
    if (!duration.empty()) {
        // The number is taken from the start of the duration and printed in its shortest float
        // form.
        second = runtime::ShortestFloat(static_cast<float>(runtime::LeadingNumber(duration)));
    }
    return Pair(first, second);
}

std::string Trimmed(std::string text)
{
    return runtime::TrimCopy(text);
}

}  // namespace

std::span<const SynopElements::Element> SynopElements::Table()
{
    return kElements;
}

bool SynopElements::HasElement(int code)
{
    // Code 23 is excluded because LabelText has no rule for it, so it would always give nothing.
    return code >= 1 && code <= 46 && code != 23;
}

std::optional<std::string> SynopElements::LabelText(int code, const SynopRecord& r, int stationKind)
{
    // Short texts for cloud, ship speed and ship direction come from this shared instance.
    const TextUtility& t = TextUtility::Instance();
    switch (code) {
    case 1:
        return r.Station.Station;
    case 2: {
        // The pair is direction then speed. The note on how the speed was measured is stripped
        // from the joined text so the label stays short.
        std::optional<std::string> pair = Pair(Text(r.WindDirection), Text(r.WindSpeed));
        if (pair) {
            RemoveAll(*pair, " (Estim.)");
            RemoveAll(*pair, " (Anem.)");
        }
        return pair;
    }
    case 3:
        return Short(r.LowestCloud, t.LowestCloudShort(r.LowestCloudCode));
    case 4:
        return Text(r.Visibility);
    case 5:
        return Short(r.CloudCover, t.CloudCoverShort(r.CloudCoverCode));
    case 6:
        // The cloud-amount code uses the same short-text table as cloud cover.
        return Short(r.CloudAmount, t.CloudCoverShort(r.CloudAmountCode));
    case 7:
        return Code(r.LowCloudType, r.LowCloudTypeCode);
    case 8:
        return Code(r.MiddleCloudType, r.MiddleCloudTypeCode);
    case 9:
        return Code(r.HighCloudType, r.HighCloudTypeCode);
    case 10:
        // Temperature comes first and dew point second, so the label reads as "temperature/dew
        // point".
        return Pair(Text(r.Temperature), Text(r.DewPoint));
    case 11:
        return Text(r.Humidity);
    case 12:
        return Text(r.Temperature);
    case 13:
        return Text(r.MaxTemperature);
    case 14:
        return Text(r.MinTemperature);
    case 15:
        return Text(r.StatPressure);
    case 16:
        return Text(r.SeaLevPressure);
    case 17:
        return Pair(Text(r.GeopotHeight), Text(r.GeopotPressure));
    case 18:
        return Text(r.PressTendencyVal);
    case 19: {
        if (r.PressTendencyVal.empty()) {
            return std::nullopt;
        }
        const double value = runtime::LeadingNumber(r.PressTendencyVal);
        // A tendency of 0.5 or more is "Up" and -0.5 or less is "Down". For example, "1.2" gives
        // "Up" and "-0.3" gives "=".
        return std::string(value >= 0.5 ? "Up" : value <= -0.5 ? "Down" : "=");
    }
    case 20:
        return Precipitation(r.PrecipitAmount1, r.PrecipitDuration1);
    case 21:
        return Precipitation(r.PrecipitAmount2, r.PrecipitDuration2);
    case 22:
        return Text(r.PastPrecipitAmount);
    case 24:
        return Code(r.PresentWeather, r.PresentWeatherCode);
    case 25:
        return Pair(Code(r.PastWeather1, r.PastWeather1Code), Code(r.PastWeather2, r.PastWeather2Code));
    case 26:
        return Code(r.SnowState, r.SnowStateCode);
    case 27:
        return Text(r.SnowDepth);
    case 28: {
        // Ship speed and direction apply only to rows placed as kind 2; every other kind gets no
        // label.
        if (stationKind != 2) {
            return std::nullopt;
        }
        // The result is speed, a space, then direction. Trimming removes the stray space when
        // either part is missing. When both are missing, the result is an empty string rather than
        // nothing.
        std::string text = r.ShipDirection.empty() ? std::string() : t.ShipDirectionShort(r.ShipDirectionCode);
        if (!r.ShipAvSpeed.empty()) {
            text = t.ShipAvSpeedShort(r.ShipAvSpeedCode) + " " + text;
        }
        return Trimmed(text);
    }
    case 29:
        return Text(r.SeaTemperature);
    case 30:
        return Text(r.WetTemperature);
    case 31:
        return Text(r.WavePeriod);
    case 32:
        return Text(r.WaveHeight);
    case 33:
        return Text(r.WavePeriodPredom);
    case 34:
        return Text(r.WaveHeightPredom);
    case 35:
        return Text(r.WaveDirPredom);
    case 36:
        return Text(r.WavePeriodSecond);
    case 37:
        return Text(r.WaveHeightSecond);
    case 38:
        return Text(r.WaveDirSecond);
    case 39:
        return Code(r.ShipIceAccretion, r.ShipIceAccretionCode);
    case 40:
        return Text(r.ThicknessOfIce);
    case 41:
        return Code(r.RateIceAccretion, r.RateIceAccretionCode);
    case 42:
        return Code(r.SeaIceConcentration, r.SeaIceConcentrationCode);
    case 43:
        return Code(r.SeaIceStage, r.SeaIceStageCode);
    case 44:
        return Code(r.SeaIceBearingEdge, r.SeaIceBearingEdgeCode);
    case 45:
        return Code(r.IceOfLandOrigin, r.IceOfLandOriginCode);
    case 46:
        return Code(r.IceSituation, r.IceSituationCode);
    default:
        return std::nullopt;
    }
}

std::string SynopElements::FieldName(int code,
                                     const std::function<std::string(const char*)>& captionOf,
                                     bool unitConversion)
{
    // A code outside the table gives an empty name.
    if (code < 1 || code > static_cast<int>(kElements.size())) {
        return {};
    }
    const Element& element = kElements[static_cast<size_t>(code - 1)];
    // The caption comes from nameFrom, so an element without its own menu item can still take a
    // caption from another item.
    std::string name = captionOf(element.nameFrom);
    const std::string_view suffix = unitConversion ? element.convertedSuffix : element.plainSuffix;
    for (size_t i = 0; i < suffix.size(); ++i) {
        // A placeholder is exactly "{", one character, "}". The character is read as a digit and
        // indexes kUnitKinds; .at throws if that index is out of range. For example, " [deg/{1}]"
        // becomes " [deg/" plus the trimmed unit of kind kUnitKinds[1], then "]".
        if (suffix[i] == '{' && i + 2 < suffix.size() && suffix[i + 2] == '}') {
            name += runtime::TrimCopy(TextUtility::Instance().Unit(kUnitKinds.at(static_cast<size_t>(suffix[i + 1] - '0'))));
            // Skips the digit and the closing brace that were just consumed.
            i += 2;
        } else {
            name += suffix[i];
        }
    }
    return name;
}
