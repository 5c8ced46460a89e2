/*
 * Turns METAR map element codes into label texts taken from a decoded row, and into field names
 * with units. LabelText reads trend 0 for wind, pressure, visibility, cloud and weather. It reads
 * the row itself for the station, temperatures, forecasts, runway visual range and wind shear.
 * Most empty fields give nothing, so the label stays empty. FieldName adds a bracketed unit, taken
 * from the unit texts in force when conversion is chosen, and otherwise a fixed unit for a few
 * codes.
 */
#include "maps/MetarElements.h"

#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/records/MetarRecord.h"

namespace {

// An empty text becomes nothing; any other text is returned unchanged.
std::optional<std::string> IfSet(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

// "first/second", each part "-" when empty.
std::string Pair(const std::string& first, const std::string& second)
{
    // Either side may be empty: ("", "5") gives "-/5".
    return (first.empty() ? std::string("-") : first) + "/" +
           (second.empty() ? std::string("-") : second);
}

std::optional<std::string> PairUnlessEmpty(const std::string& first, const std::string& second)
{
    std::string pair = Pair(first, second);
    // Only both sides empty gives nothing; a single empty side still shows its "-".
    if (pair == "-/-") {
        return std::nullopt;
    }
    return pair;
}

void RemoveAll(std::string& text, const std::string& word)
{
    // An empty word would match at every position without ever advancing, hence the early return.
    if (word.empty()) {
        return;
    }
    // The search resumes at the erase position, so the text before it is not searched again.
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
        text.erase(at, word.size());
    }
}

// Weather text without "(Light)", "(Heavy)" and "in Vicinity" (or their Italian words).
std::string StripWeather(std::string text)
{
    const TextUtility& texts = TextUtility::Instance();
    // Weather words 28 to 30 come from the text tables of the language in force, so the words
    // removed follow that language.
    for (int word = 28; word <= 30; ++word) {
        RemoveAll(text, texts.Weather(word));
    }
    return text;
}

std::string UnitText(UnitKind kind)
{
    // Unit texts are trimmed before they go inside the brackets.
    return runtime::TrimCopy(TextUtility::Instance().Unit(kind));
}

}  // namespace

bool MetarElements::HasElement(int code)
{
    return code == 1 || (code >= 47 && code <= 74);
}

std::optional<std::string> MetarElements::LabelText(int code, const MetarRecord& row)
{
    // Every trend-based element reads trend 0.
    const TrendRecord& main = row.Trend[0];
    switch (code) {
    case 1:
        // The station name is returned even when it is empty, unlike the codes that go through
        // IfSet.
        return row.Station.Station;
    case 47:
    case 48: {
        // Codes 47 and 48 read forecast 0 and forecast 1. Only the temperature decides emptiness,
        // so an empty time still gives "temperature/".
        const size_t which = static_cast<size_t>(code - 47);
        if (row.ForecastTemperature[which].empty()) {
            return std::nullopt;
        }
        return row.ForecastTemperature[which] + "/" + row.ForecastTime[which];
    }
    case 49:
        return IfSet(row.Temperature);
    case 50:
        return PairUnlessEmpty(row.Temperature, row.Dewpoint);
    case 51:
        return IfSet(row.RVRRunway);
    case 52:
        return IfSet(row.RVRVisibility);
    case 53:
        return IfSet(row.RVRVisibilitymax);
    case 54:
        return IfSet(row.VerticalVisibilityShort);
    case 55:
        return IfSet(row.WindShearLevel);
    case 56:
        // Unlike codes 50 and 60, this pair is returned even when both parts are empty, as "-/-".
        return Pair(row.WindShearDir, row.WindShearSpeed);
    case 57:
        return IfSet(main.AltimeterPressure);
    case 58: {
        const std::string& seaLevel = SeaLevelPressure(row);
        // A sea-level pressure whose leading number is 0 leaves the label empty.
        if (runtime::LeadingNumber(seaLevel) == 0) {
            return std::nullopt;
        }
        return seaLevel;
    }
    case 59:
        return IfSet(main.OrizVisibility);
    case 60: {
        const std::string& direction = main.WindDirection;
        // Any direction that starts with "Var" is shown as "VAR" before the speed.
        const std::string first = direction.starts_with("Var") ? std::string("VAR") : direction;
        return PairUnlessEmpty(first, main.WindSpeed);
    }
    case 61:
        return IfSet(main.WindDirRange);
    case 62:
        return IfSet(main.Gust);
    case 63:
    case 66:
    case 69:
        // Cloud layers are three codes apart: 63, 66 and 69 give layer (code - 63) / 3 = 0, 1 and
        // 2. The type and height codes follow the same step from 64 and 65.
        return IfSet(main.CloudCoverShort[static_cast<size_t>((code - 63) / 3)]);
    case 64:
    case 67:
    case 70:
        return IfSet(main.TypeOfCloudShort[static_cast<size_t>((code - 64) / 3)]);
    case 65:
    case 68:
    case 71:
        return IfSet(main.HeighOfCloud[static_cast<size_t>((code - 65) / 3)]);
    case 72: {
        // Weather 0 is returned even when empty, as an empty string rather than nothing.
        std::string text = StripWeather(main.Weather[0]);
        // Any stripped text that contains "OK" becomes "CAVOK".
        if (text.find("OK") != std::string::npos) {
            return std::string("CAVOK");
        }
        return text;
    }
    case 73:
    case 74:
        // Codes 73 and 74 read weather groups 1 and 2, without the CAVOK check.
        return StripWeather(main.Weather[static_cast<size_t>(code - 72)]);
    default:
        // All other codes, including 2 to 46, give nothing.
        return std::nullopt;
    }
}

std::string MetarElements::FieldName(int code, const std::string& caption, bool unitConversion)
{
    // With conversion, the bracket uses the unit texts; code 50 shows the temperature unit twice,
    // once for temperature and once for dewpoint.
    if (unitConversion) {
        switch (code) {
        case 47:
        case 48:
            return caption + " [" + UnitText(UnitKind::Temperature) + "/hh:mm]";
        case 49:
            return caption + " [" + UnitText(UnitKind::Temperature) + "]";
        case 50:
            return caption + " [" + UnitText(UnitKind::Temperature) + "/" + UnitText(UnitKind::Temperature) + "]";
        case 51:
            return caption + " [Runway]";
        case 52:
        case 53:
        case 59:
            return caption + " [" + UnitText(UnitKind::Distance) + "]";
        case 54:
        case 55:
        case 65:
        case 68:
        case 71:
            return caption + " [" + UnitText(UnitKind::Height) + "]";
        case 56:
        case 62:
            return caption + " [" + UnitText(UnitKind::Speed) + "]";
        case 57:
        case 58:
            return caption + " [" + UnitText(UnitKind::Pressure) + "]";
        case 60:
            return caption + " [deg/" + UnitText(UnitKind::Speed) + "]";
        case 61:
            return caption + " [deg]";
        default:
            return caption;
        }
    }
    // Without conversion, only the temperature, runway and wind codes get a fixed bracket; every
    // other code keeps its bare caption.
    switch (code) {
    case 47:
    case 48:
        return caption + " [°C/hh:mm]";
    case 49:
        return caption + " [°C]";
    case 50:
        return caption + " [°C/°C]";
    case 51:
        return caption + " [Runway]";
    case 60:
        return caption + " [deg/...]";
    default:
        return caption;
    }
}
