#include "decoder/SynopRowWriter.h"

#include <array>
#include <string>
#include <utility>

#include "core/ConversionUtility.h"
#include "core/Runtime.h"
#include "core/TextUtility.h"
#include "decoder/DecodeContext.h"
#include "decoder/SynopGroups.h"
#include "decoder/records/SynopRecord.h"
#include "decoder/records/SynopWorkRecord.h"

namespace {

using synop::Present;

constexpr int32_t kHumidityFlag = 1 << 13;
constexpr int32_t kPrecipitation1Flag = 1 << 14;

// ix 7: the weather groups come from an automatic station (wawa, Wa1, Wa2).
constexpr uint8_t kAutomaticStation = 7;

// R24 in tenths of a millimetre: 114 -> "11.4 mm", 0 -> "0.0 mm"; 9999 is a trace.
void WriteDayPrecipitation(std::string& field, int16_t tenths, const TextUtility& texts)
{
    if (tenths == 9999) {
        field = runtime::TrimCopy(texts.PrecipitAmount(990));
        return;
    }
    field = runtime::IntegerText(tenths / 10);
    field += '.';
    field += runtime::IntegerText(tenths % 10);
    field += " mm";
}

// Shortest decimal text of a value; a negative zero prints as "0".
std::string ValueText(double value)
{
    return runtime::ShortestFloat(static_cast<float>(value == 0 ? 0.0 : value));
}

// Height and distance texts of the code tables converted to the unit in force, kept per code
// figure: the same few come in report after report. A table's texts hang on the language, so
// the texts kept are those of one unit and one language. Codes from `Codes` on are not kept.
template <size_t Codes>
class ConvertedTexts {
public:
    ConvertedTexts(UnitKind kind, bool dropZeros) : mKind(kind), mDropZeros(dropZeros) {}

    // The converted text of `code`; `source` gives the table's text of it. `check` compares
    // the text kept with the table's one first (a table whose text is at hand).
    template <typename Source>
    const std::string& Get(uint8_t code, const TextUtility& texts, Source&& source, bool check)
    {
        const std::string& target = texts.Unit(mKind);
        if (mLanguage != texts.Language() || mTarget != target) {
            for (Kept& kept : mKept)
                kept.filled = false;
            mLanguage = texts.Language();
            mTarget = target;
        }
        if (code >= mKept.size()) {
            mSpare = Convert(source());
            return mSpare;
        }
        Kept& kept = mKept[code];
        if (!kept.filled || (check && kept.source != source())) {
            kept.source = source();
            kept.text = Convert(kept.source);
            kept.filled = true;
        }
        return kept.text;
    }

private:
    struct Kept {
        bool filled = false;
        std::string source;
        std::string text;
    };

    std::string Convert(std::string text) const
    {
        if (text.empty())
            return text;
        std::string result = ConversionUtility::ConvertToReqUnit(text, mKind, true);
        if (mDropZeros)
            RemoveLeadingZeros(result);
        return result;
    }

    UnitKind mKind;
    bool mDropZeros;
    uint8_t mLanguage = 255;
    std::string mTarget;
    std::array<Kept, Codes> mKept;
    std::string mSpare;
};

// The unit that iw gives to the report's speeds: m/s for 0 and 1, knots for 3 and 4.
const char* SpeedUnit(uint8_t windIndicator)
{
    switch (windIndicator) {
    case 0:
    case 1:
        return " mps";
    case 3:
    case 4:
        return " KTS";
    default:
        return nullptr;
    }
}

// ConvertInto of ValueText(value), without writing the text.
void ConvertValueInto(std::string& field, double value, UnitKind kind, std::string_view unit)
{
    ConversionUtility::ConvertFloatValue(field, static_cast<float>(value == 0 ? 0.0 : value), kind, unit);
}

// A speed in the report's unit, converted; the bare number when iw is missing ("/"), empty
// when iw names no unit.
void WriteSpeed(std::string& field, double value, uint8_t windIndicator)
{
    const char* unit = SpeedUnit(windIndicator);
    if (unit != nullptr)
        ConvertValueInto(field, value, UnitKind::Speed, unit);
    else if (windIndicator == synop::kMissingByte)
        field = ValueText(value);
}

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A time of digits in a pattern: "630" with "00:00Z" -> "06:30Z". Other texts give "".
void WriteTime(std::string& field, std::string_view time, std::string_view pattern)
{
    if (!AllDigits(time))
        return;
    // Beyond 15 figures a number is no longer whole in a double, as the general path takes it.
    if (time.size() > 15) {
        const size_t first = time.find_first_not_of('0');
        if (first != std::string_view::npos && time.size() - first > 15) {
            field = runtime::FormatNumber(runtime::LeadingNumber(time), pattern);
            return;
        }
    }
    AppendDigitsInPattern(field, time, pattern);
}

// Tens of degrees as three digits: 5 -> "050 deg".
void WriteDirection(std::string& field, uint8_t tens)
{
    runtime::AppendNumber(field, tens * 10, "000");
    field += " deg";
}

void WriteTemperature(std::string& field, float value)
{
    ConvertValueInto(field, value, UnitKind::Temperature, " °C");
}

void WritePressure(std::string& field, double value)
{
    ConvertValueInto(field, value, UnitKind::Pressure, " hpa");
}

// Sky-cover symbol of the weather font for total cloud cover N; nothing for N 9.
char SkyCoverSymbol(uint8_t cover)
{
    if (cover == 0)
        return 'Q';
    if (cover <= 2)
        return 'R';
    if (cover <= 5)
        return 'B';
    if (cover <= 8)
        return 'S';
    return 0;
}

}  // namespace

void AppendDigitsInPattern(std::string& out, std::string_view digits, std::string_view pattern)
{
    size_t places = 0;
    for (const char c : pattern)
        places += c == '0' ? 1 : 0;
    // Leading zeros matter only where the figures outnumber the places.
    while (digits.size() > places && digits.front() == '0')
        digits.remove_prefix(1);
    const size_t length = digits.size();
    std::array<char, 64> text;
    if (places == 0 || length + pattern.size() > text.size()) {
        out += runtime::FormatNumber(runtime::LeadingNumber(digits), pattern);
        return;
    }
    if (length <= places) {
        // The figures padded with zeros to the places, one to a place.
        std::array<char, 64> padded;
        const size_t padding = places - length;
        for (size_t i = 0; i < padding; ++i)
            padded[i] = '0';
        for (size_t i = 0; i < length; ++i)
            padded[padding + i] = digits[i];
        size_t next = 0;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            text[i] = c == '0' ? padded[next++] : c;
        }
        out.append(text.data(), pattern.size());
        return;
    }
    // More figures than places: the first place also takes those the others have no room for.
    const size_t extra = length - places;
    size_t at = 0;
    size_t next = 0;
    for (const char c : pattern) {
        if (c != '0') {
            text[at++] = c;
            continue;
        }
        for (const size_t stop = next == 0 ? extra + 1 : next + 1; next < stop; ++next)
            text[at++] = digits[next];
    }
    out.append(text.data(), at);
}

void RemoveLeadingZeros(std::string& text)
{
    if (text.size() >= 2 && text[0] == '0' && text[1] == ' ')
        return;
    const size_t first = text.find_first_not_of('0');
    text.erase(0, first == std::string::npos ? text.size() : first);
    text = runtime::TrimCopy(text);
}

namespace {

// The message, its station and its times.
void WriteIdentityAndTimes(SynopWorkRecord& work, SynopRecord& row, DecodeContext& context,
                           const TextUtility& texts)
{
    row.MessageText.swap(work.MessageText);
    row.Flags = work.Flags;

    // A ship or buoy whose position was "///" has no position texts.
    const bool noLatitude = work.Station.LatPosition.IsEmpty();
    const bool noLongitude = work.Station.LongPosition.IsEmpty();
    row.Station = std::move(work.Station);
    context.ComposeStationTexts(row.Station);
    if (noLatitude)
        row.Station.LatPosition.Clear();
    if (noLongitude)
        row.Station.LongPosition.Clear();

    if (Present(work.StationTypeCode)) {
        row.StationTypeText = texts.StationType(work.StationTypeCode);
        row.StationTypeCode = work.StationTypeCode;
    }

    WriteTime(row.IssueTime, work.IssueTime, "00/00:00Z");
    if (Present(work.TimeOfObservation)) {
        if (Present(work.ObservationDay) && AllDigits(work.TimeOfObservation) &&
            work.TimeOfObservation.size() <= 4) {
            // A ship's own day with the hour and minute: "13/23:00Z".
            std::string dayTime = runtime::IntegerText(work.ObservationDay);
            dayTime.append(4 - work.TimeOfObservation.size(), '0');
            dayTime += work.TimeOfObservation;
            WriteTime(row.TimeOfObservation, dayTime, "00/00:00Z");
        } else {
            WriteTime(row.TimeOfObservation, work.TimeOfObservation, "00:00Z");
        }
    }
}

// Section 1: lowest cloud, visibility, cloud cover and the surface wind.
void WriteSkyAndSurfaceWind(const SynopWorkRecord& work, SynopRecord& row, const DecodeContext& context,
                            const TextUtility& texts, ConvertedTexts<10>& lowestCloud,
                            ConvertedTexts<100>& visibility)
{
    if (Present(work.LowestCloudCode)) {
        const uint8_t code = work.LowestCloudCode;
        row.LowestCloud = lowestCloud.Get(code, texts, [&] { return texts.LowestCloud(code); }, true);
        row.LowestCloudCode = code;
    }
    if (Present(work.VisibilityCode)) {
        const uint8_t code = work.VisibilityCode;
        row.Visibility = visibility.Get(code, texts, [&] { return texts.Visibility(code); }, false);
        row.VisibilityCode = work.VisibilityCode;
    }
    if (Present(work.PrecipInd))
        row.PrecipInd = texts.PrecipInd(work.PrecipInd);

    if (Present(work.CloudCoverCode)) {
        row.CloudCover = texts.CloudCover(work.CloudCoverCode);
        row.CloudCoverCode = work.CloudCoverCode;
        if (const char symbol = SkyCoverSymbol(work.CloudCoverCode))
            row.WeatherSymb.assign(1, symbol);
    }

    // ff with its unit and source: "12 KTS (Anem.)".
    if (Present(work.WindSpeed)) {
        const char* unit = SpeedUnit(work.WindIndicator);
        if (unit != nullptr) {
            const bool anemometer = work.WindIndicator == 1 || work.WindIndicator == 4;
            ConversionUtility::ConvertWholeValue(row.WindSpeed, work.WindSpeed, UnitKind::Speed, unit,
                                                 anemometer ? " (Anem.)" : " (Estim.)");
        } else if (work.WindIndicator == synop::kMissingByte) {
            row.WindSpeed = ValueText(work.WindSpeed);
        }
    }
    // dd 99: variable, all directions (code table 0877), as the METAR rows write it; dd 00
    // with ff 00 is calm.
    if (work.WindDirection == 0 && work.WindSpeed == 0)
        row.WindDirection = context.Say("Calma", "Calm");
    else if (work.WindDirection == 99)
        row.WindDirection = context.Say("Variabile", "Variable");
    else if (Present(work.WindDirection))
        WriteDirection(row.WindDirection, work.WindDirection);
}

// Section 1: temperatures, pressures and the tendency.
void WriteTemperaturesAndPressures(const SynopWorkRecord& work, SynopRecord& row, const TextUtility& texts)
{
    if (Present(work.Temperature))
        WriteTemperature(row.Temperature, work.Temperature);
    if (Present(work.DewPoint)) {
        WriteTemperature(row.DewPoint, work.DewPoint);
    } else if (Present(work.Humidity)) {
        row.Humidity = ValueText(work.Humidity) + " %";
        row.Flags |= kHumidityFlag;
    }

    if (Present(work.StatPressure))
        WritePressure(row.StatPressure, work.StatPressure);
    if (Present(work.SeaLevPressure))
        WritePressure(row.SeaLevPressure, work.SeaLevPressure);
    if (Present(work.GeopotPressure))
        WritePressure(row.GeopotPressure, work.GeopotPressure);
    if (Present(work.GeopotHeight))
        ConversionUtility::ConvertWholeValue(row.GeopotHeight, work.GeopotHeight, UnitKind::Height, " m");

    if (Present(work.PressTendencyCode)) {
        row.PressTendency = texts.PressTendency(work.PressTendencyCode);
        row.PressTendencyCode = work.PressTendencyCode;
    }
    // A rise gets its "+" only when a tells it: without a, or with a figure outside the
    // table, the amount is shown as given.
    if (Present(work.PressTendencyVal)) {
        WritePressure(row.PressTendencyVal, work.PressTendencyVal);
        if (work.PressTendencyVal > 0 && work.PressTendencyCode <= 4)
            row.PressTendencyVal.insert(0, "+");
    }
}

// Section 1: weather, precipitation, cloud amount and types.
void WriteWeatherPrecipitationAndClouds(const SynopWorkRecord& work, SynopRecord& row, const TextUtility& texts)
{
    // An automatic station (ix 7) codes its weather with other tables than a manned one.
    const bool automatic = work.StationTypeCode == kAutomaticStation;
    if (Present(work.PresentWeatherCode)) {
        const uint8_t ww = work.PresentWeatherCode;
        row.PresentWeatherCode = ww;
        if (automatic) {
            row.PresentWeather = texts.PresentWeatherAuto(ww);
            const std::string& symbol = texts.PresentWeatherAutoSymb(ww);
            if (!symbol.empty() && symbol != " ")
                row.WeatherSymb = symbol;
        } else {
            row.PresentWeather = texts.PresentWeather(ww);
            if (ww != 2)
                row.WeatherSymb = texts.PresentWeatherSymb(ww);
        }
    }
    if (Present(work.PastWeather1Code)) {
        row.PastWeather1 = automatic ? texts.PastWeatherAuto(work.PastWeather1Code)
                                     : texts.PastWeather(work.PastWeather1Code);
        row.PastWeather1Code = work.PastWeather1Code;
    }
    if (Present(work.PastWeather2Code)) {
        row.PastWeather2 = automatic ? texts.PastWeatherAuto(work.PastWeather2Code)
                                     : texts.PastWeather(work.PastWeather2Code);
        row.PastWeather2Code = work.PastWeather2Code;
    }

    // RRR 000 has no text; the flag tells it from a report without the group.
    if (Present(work.PrecipitAmount1Code)) {
        row.PrecipitAmount1 = texts.PrecipitAmount(work.PrecipitAmount1Code);
        row.PrecipitAmount1Code = work.PrecipitAmount1Code;
        row.Flags |= kPrecipitation1Flag;
    }
    if (Present(work.PrecipitDuration1Code)) {
        row.PrecipitDuration1 = texts.PrecipitDuration(work.PrecipitDuration1Code);
        row.PrecipitDuration1Code = work.PrecipitDuration1Code;
    }

    if (Present(work.CloudAmountCode)) {
        row.CloudAmount = texts.CloudCover(work.CloudAmountCode);
        row.CloudAmountCode = work.CloudAmountCode;
    }
    if (Present(work.LowCloudTypeCode)) {
        row.LowCloudType = texts.LowCloudType(work.LowCloudTypeCode);
        row.LowCloudTypeCode = work.LowCloudTypeCode;
    }
    if (Present(work.MiddleCloudTypeCode)) {
        row.MiddleCloudType = texts.MiddleCloudType(work.MiddleCloudTypeCode);
        row.MiddleCloudTypeCode = work.MiddleCloudTypeCode;
    }
    if (Present(work.HighCloudTypeCode)) {
        row.HighCloudType = texts.HighCloudType(work.HighCloudTypeCode);
        row.HighCloudTypeCode = work.HighCloudTypeCode;
    }
}

// Section 2: the ship's movement, sea temperature, waves and ice.
void WriteShipSeaAndIce(const SynopWorkRecord& work, SynopRecord& row, const TextUtility& texts)
{
    if (Present(work.ShipDirectionCode)) {
        row.ShipDirection = texts.ShipDirection(work.ShipDirectionCode);
        row.ShipDirectionCode = work.ShipDirectionCode;
    }
    if (Present(work.ShipAvSpeedCode)) {
        row.ShipAvSpeed = texts.ShipAvSpeed(work.ShipAvSpeedCode);
        row.ShipAvSpeedCode = work.ShipAvSpeedCode;
        RemoveLeadingZeros(row.ShipAvSpeed);
    }

    if (Present(work.SeaTemperature))
        WriteTemperature(row.SeaTemperature, work.SeaTemperature);
    if (!row.SeaTemperature.empty() && Present(work.SeaTemperTypeCode)) {
        row.SeaTemperType = texts.SeaTemperType(work.SeaTemperTypeCode);
        row.SeaTemperTypeCode = work.SeaTemperTypeCode;
    }
    if (Present(work.WetTemperature))
        WriteTemperature(row.WetTemperature, work.WetTemperature);
    if (!row.WetTemperature.empty() && Present(work.WetTemperTypeCode)) {
        row.WetTemperType = texts.WetTemperType(work.WetTemperTypeCode);
        row.WetTemperTypeCode = work.WetTemperTypeCode;
    }

    // Waves are shown as received: seconds, metres, degrees.
    if (Present(work.WavePeriod))
        row.WavePeriod = runtime::IntegerText(work.WavePeriod) + " sec";
    if (Present(work.WavePeriodPredom))
        row.WavePeriodPredom = runtime::IntegerText(work.WavePeriodPredom) + " sec";
    if (Present(work.WavePeriodSecond))
        row.WavePeriodSecond = runtime::IntegerText(work.WavePeriodSecond) + " sec";
    if (Present(work.WaveHeight))
        row.WaveHeight = ValueText(work.WaveHeight) + " m";
    if (Present(work.WaveHeightPredom))
        row.WaveHeightPredom = ValueText(work.WaveHeightPredom) + " m";
    if (Present(work.WaveHeightSecond))
        row.WaveHeightSecond = ValueText(work.WaveHeightSecond) + " m";
    if (Present(work.WaveDirPredom))
        row.WaveDirPredom = runtime::IntegerText(work.WaveDirPredom * 10) + " deg";
    if (Present(work.WaveDirSecond))
        row.WaveDirSecond = runtime::IntegerText(work.WaveDirSecond * 10) + " deg";

    if (Present(work.SeaIceBearingEdgeCode)) {
        row.SeaIceBearingEdge = texts.SeaIceBearingEdge(work.SeaIceBearingEdgeCode);
        row.SeaIceBearingEdgeCode = work.SeaIceBearingEdgeCode;
    }
    if (Present(work.SeaIceConcentrationCode)) {
        row.SeaIceConcentration = texts.SeaIceConcentration(work.SeaIceConcentrationCode);
        row.SeaIceConcentrationCode = work.SeaIceConcentrationCode;
    }
    if (Present(work.SeaIceStageCode)) {
        row.SeaIceStage = texts.SeaIceStage(work.SeaIceStageCode);
        row.SeaIceStageCode = work.SeaIceStageCode;
    }
    if (Present(work.IceOfLandOriginCode)) {
        row.IceOfLandOrigin = texts.IceOfLandOrigin(work.IceOfLandOriginCode);
        row.IceOfLandOriginCode = work.IceOfLandOriginCode;
    }
    if (Present(work.IceSituationCode)) {
        row.IceSituation = texts.IceSituation(work.IceSituationCode);
        row.IceSituationCode = work.IceSituationCode;
    }

    if (Present(work.ShipIceAccretionCode)) {
        row.ShipIceAccretion = texts.ShipIceAccretion(work.ShipIceAccretionCode);
        row.ShipIceAccretionCode = work.ShipIceAccretionCode;
    }
    // EsEs of 6IsEsEsRs is in centimetres.
    if (Present(work.ThicknessOfIce))
        row.ThicknessOfIce = runtime::IntegerText(work.ThicknessOfIce) + " cm";
    if (Present(work.RateIceAccretionCode)) {
        row.RateIceAccretion = texts.RateIceAccretion(work.RateIceAccretionCode);
        row.RateIceAccretionCode = work.RateIceAccretionCode;
    }
}

// Section 3: snow, extreme temperatures, regional data and further precipitation.
void WriteSnowExtremesAndSupplements(const SynopWorkRecord& work, SynopRecord& row, const TextUtility& texts)
{
    // 997 to 999 are not depths: less than 0.5 cm, not continuous, not measurable.
    if (Present(work.SnowDepth)) {
        const std::string& meaning = texts.SnowDepth(work.SnowDepth);
        if (!meaning.empty()) {
            row.SnowDepth = meaning;
        } else {
            runtime::AppendNumber(row.SnowDepth, work.SnowDepth, "00");
            row.SnowDepth += " cm";
        }
    }
    if (Present(work.SnowStateCode)) {
        row.SnowState = texts.SnowState(work.SnowStateCode);
        row.SnowStateCode = work.SnowStateCode;
    }

    if (Present(work.MaxTemperature))
        WriteTemperature(row.MaxTemperature, work.MaxTemperature);
    if (Present(work.MinTemperature))
        WriteTemperature(row.MinTemperature, work.MinTemperature);

    if (Present(work.RegionalData1))
        row.RegionalData1 = work.RegionalData1;
    if (Present(work.RegionalData2))
        row.RegionalData2 = work.RegionalData2;
    if (Present(work.OtherInfo))
        row.OtherInfo = work.OtherInfo;

    if (Present(work.PrecipitAmount2))
        row.PrecipitAmount2 = texts.PrecipitAmount(work.PrecipitAmount2);
    if (Present(work.PrecipitDuration2))
        row.PrecipitDuration2 = texts.PrecipitDuration(work.PrecipitDuration2);
    if (Present(work.PastPrecipitAmount))
        WriteDayPrecipitation(row.PastPrecipitAmount, work.PastPrecipitAmount, texts);
}

// Section 3 and 5 winds, in the unit of the report's iw.
void WriteSupplementaryWinds(const SynopWorkRecord& work, SynopRecord& row)
{
    // Gust and section-5 winds are in the unit of the report's iw.
    if (Present(work.SupplInfo))
        WriteSpeed(row.SupplInfo, work.SupplInfo, work.WindIndicator);
    if (Present(work.WindAt10mt))
        WriteSpeed(row.WindAt10mt, work.WindAt10mt / 10.0, work.WindIndicator);
    if (Present(work.WindAt20mt))
        WriteSpeed(row.WindAt20mt, work.WindAt20mt / 10.0, work.WindIndicator);
    if (Present(work.MaxWindSpeed))
        WriteSpeed(row.MaxWindSpeed, work.MaxWindSpeed, work.WindIndicator);
    if (Present(work.MaxWindDir))
        WriteDirection(row.MaxWindDir, work.MaxWindDir);
    if (Present(work.MaxWindSpeedTime))
        WriteTime(row.MaxWindSpeedTime, work.MaxWindSpeedTime, "00:00Z");
    if (Present(work.ContinueWindTime))
        WriteTime(row.ContinueWindTime, work.ContinueWindTime, "00:00Z");

    // dddfff: "270052" -> "270 deg", 5.2; a part with a "/" ("270///") gives no text.
    for (size_t i = 0; i < work.CountinuousWindGroup.size(); ++i) {
        const std::string_view group = work.CountinuousWindGroup[i];
        if (group.empty())
            continue;
        if (synop::Given(group.substr(0, 3)))
            row.CountinuousWindDir[i] = std::string(group.substr(0, 3)) + " deg";
        if (synop::Given(group.substr(3, 3)))
            WriteSpeed(row.CountinuousWindSpeed[i], runtime::LeadingNumber(group.substr(3, 3)) / 10.0,
                       work.WindIndicator);
    }
}

// Section 3: the 8NsChshs cloud layers.
void WriteCloudLayers(const SynopWorkRecord& work, SynopRecord& row, const TextUtility& texts,
                      ConvertedTexts<100>& cloudHeight)
{
    for (size_t i = 0; i < work.CloudCovLayer.size(); ++i) {
        if (Present(work.CloudCovLayer[i]))
            row.CloudCovLayer[i] = texts.CloudCover(work.CloudCovLayer[i]);
        if (Present(work.TypeOfCloud[i]))
            row.TypeOfCloud[i] = texts.TypeOfCloud(work.TypeOfCloud[i]);
        if (Present(work.HeighOfCloud[i])) {
            const uint8_t code = work.HeighOfCloud[i];
            row.HeighOfCloud[i] = cloudHeight.Get(code, texts, [&] { return texts.CloudHeigh(code); }, false);
        }
    }
}

}  // namespace

void StoreSynopRecord(SynopWorkRecord& work, SynopRecord& row, DecodeContext& context)
{
    const TextUtility& texts = TextUtility::Instance();
    // h is one figure, VV and hshs two.
    thread_local ConvertedTexts<10> lowestCloud(UnitKind::Height, true);
    thread_local ConvertedTexts<100> visibility(UnitKind::Distance, false);
    thread_local ConvertedTexts<100> cloudHeight(UnitKind::Height, true);

    WriteIdentityAndTimes(work, row, context, texts);
    WriteSkyAndSurfaceWind(work, row, context, texts, lowestCloud, visibility);
    WriteTemperaturesAndPressures(work, row, texts);
    WriteWeatherPrecipitationAndClouds(work, row, texts);
    WriteShipSeaAndIce(work, row, texts);
    WriteSnowExtremesAndSupplements(work, row, texts);
    WriteSupplementaryWinds(work, row);
    WriteCloudLayers(work, row, texts, cloudHeight);
}
