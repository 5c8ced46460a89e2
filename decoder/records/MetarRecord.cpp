#include "decoder/records/MetarRecord.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

void TrendRecord::Clear()
{
    Kind = 0;
    for (std::string* text : {&SectionIndication, &ValidityStartHour, &ValidityEndHour,
                              &AltimeterPressure, &SeaPressureLevel, &OrizVisibility,
                              &OrizVisibilityDir, &WindDirection, &WindSpeed, &WindDirRange, &Gust})
        text->clear();
    for (auto* layer : {&CloudCover, &CloudCoverShort, &TypeOfCloud, &TypeOfCloudShort, &HeighOfCloud})
        for (std::string& text : *layer)
            text.clear();
    CloudLayerCount = 0;
    for (std::string& text : Weather)
        text.clear();
    WeatherCount = 0;
}

TrendRecord& TrendParts::operator[](size_t index)
{
    if (index >= kCount)
        throw std::out_of_range("trend part index");
    if (mParts.size() <= index)
        mParts.resize(index + 1);
    return mParts[index];
}

void TrendParts::Hold(size_t count)
{
    count = std::min(count, kCount);
    if (mParts.size() < count)
        mParts.resize(count);
}

const TrendRecord& TrendParts::operator[](size_t index) const
{
    static const TrendRecord empty;
    if (index >= kCount)
        throw std::out_of_range("trend part index");
    return index < mParts.size() ? mParts[index] : empty;
}

void MetarRecord::Clear()
{
    MessageText.clear();
    Station = StationRecord{};
    TimeOfObservation.clear();
    ValidityTime.clear();
    IssueTime.clear();
    Flags = 0;
    Trend.Clear();
    TrendCount = 0;
    for (std::string& text : ForecastTemperature)
        text.clear();
    for (std::string& text : ForecastTime)
        text.clear();
    for (std::string* text :
         {&Temperature, &Dewpoint, &RVRRunway, &RVRVisibility, &RVRVisibilitymax, &VerticalVisibility,
          &VerticalVisibilityShort, &WindShearLevel, &WindShearDir, &WindShearSpeed, &Remark, &Other,
          &SixHourMaxTemperature, &SixHourMinTemperature, &MaxTemperature, &MinTemperature,
          &SunshineTime, &LastHourPrecipitation, &ThreeHourPrecipitation, &SixHourPrecipitation,
          &TotalPrecipitation, &LiquidWaterEquivalent, &SnowDepth, &PressTendency, &PressTendencyVal,
          &LowCloudType, &MiddleCloudType, &HighCloudType})
        text->clear();
    AO1 = AO2 = COR = AMD = Manual = 0;
}

int16_t FindTrendIndex(uint8_t kindKey, const MetarRecord& row, int16_t defaultValue)
{
    int16_t result = defaultValue;
    if (row.TrendCount < 1)
        return result;
    for (int16_t i = 0; i < row.TrendCount && i <= 14; ++i)
        if (row.Trend[static_cast<size_t>(i)].Kind == kindKey)
            result = i;
    return result;
}

namespace {

void AppendTrend(std::string& out, const TrendRecord& part)
{
    out += '{';
    AppendJsonField(out, "Kind", part.Kind);
    AppendJsonField(out, "SectionIndication", part.SectionIndication);
    AppendJsonField(out, "ValidityStartHour", part.ValidityStartHour);
    AppendJsonField(out, "ValidityEndHour", part.ValidityEndHour);
    AppendJsonField(out, "AltimeterPressure", part.AltimeterPressure);
    AppendJsonField(out, "SeaPressureLevel", part.SeaPressureLevel);
    AppendJsonField(out, "OrizVisibility", part.OrizVisibility);
    AppendJsonField(out, "OrizVisibilityDir", part.OrizVisibilityDir);
    AppendJsonField(out, "WindDirection", part.WindDirection);
    AppendJsonField(out, "WindSpeed", part.WindSpeed);
    AppendJsonField(out, "WindDirRange", part.WindDirRange);
    AppendJsonField(out, "Gust", part.Gust);
    AppendJsonField(out, "CloudCover", part.CloudCover);
    AppendJsonField(out, "CloudCoverShort", part.CloudCoverShort);
    AppendJsonField(out, "TypeOfCloud", part.TypeOfCloud);
    AppendJsonField(out, "TypeOfCloudShort", part.TypeOfCloudShort);
    AppendJsonField(out, "HeighOfCloud", part.HeighOfCloud);
    AppendJsonField(out, "CloudLayerCount", part.CloudLayerCount);
    AppendJsonField(out, "Weather", part.Weather);
    AppendJsonField(out, "WeatherCount", part.WeatherCount);
    out += '}';
}

}  // namespace

void AppendJson(std::string& out, const MetarRecord& row)
{
    out += '{';
    AppendJsonField(out, "MessageText", row.MessageText);
    AppendJsonKey(out, "Station");
    AppendJson(out, row.Station);
    AppendJsonField(out, "TimeOfObservation", row.TimeOfObservation);
    AppendJsonField(out, "ValidityTime", row.ValidityTime);
    AppendJsonField(out, "IssueTime", row.IssueTime);
    AppendJsonField(out, "Flags", row.Flags);
    // Every part is written, so that a reader can check that unused parts stay empty.
    AppendJsonKey(out, "Trend");
    out += '[';
    for (size_t i = 0; i < row.Trend.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendTrend(out, row.Trend[i]);
    }
    out += ']';
    AppendJsonField(out, "TrendCount", row.TrendCount);
    AppendJsonField(out, "ForecastTemperature", row.ForecastTemperature);
    AppendJsonField(out, "ForecastTime", row.ForecastTime);
    AppendJsonField(out, "Temperature", row.Temperature);
    AppendJsonField(out, "Dewpoint", row.Dewpoint);
    AppendJsonField(out, "RVRRunway", row.RVRRunway);
    AppendJsonField(out, "RVRVisibility", row.RVRVisibility);
    AppendJsonField(out, "RVRVisibilitymax", row.RVRVisibilitymax);
    AppendJsonField(out, "VerticalVisibility", row.VerticalVisibility);
    AppendJsonField(out, "VerticalVisibilityShort", row.VerticalVisibilityShort);
    AppendJsonField(out, "WindShearLevel", row.WindShearLevel);
    AppendJsonField(out, "WindShearDir", row.WindShearDir);
    AppendJsonField(out, "WindShearSpeed", row.WindShearSpeed);
    AppendJsonField(out, "Remark", row.Remark);
    AppendJsonField(out, "Other", row.Other);
    AppendJsonField(out, "SixHourMaxTemperature", row.SixHourMaxTemperature);
    AppendJsonField(out, "SixHourMinTemperature", row.SixHourMinTemperature);
    AppendJsonField(out, "MaxTemperature", row.MaxTemperature);
    AppendJsonField(out, "MinTemperature", row.MinTemperature);
    AppendJsonField(out, "SunshineTime", row.SunshineTime);
    AppendJsonField(out, "LastHourPrecipitation", row.LastHourPrecipitation);
    AppendJsonField(out, "ThreeHourPrecipitation", row.ThreeHourPrecipitation);
    AppendJsonField(out, "SixHourPrecipitation", row.SixHourPrecipitation);
    AppendJsonField(out, "TotalPrecipitation", row.TotalPrecipitation);
    AppendJsonField(out, "LiquidWaterEquivalent", row.LiquidWaterEquivalent);
    AppendJsonField(out, "SnowDepth", row.SnowDepth);
    AppendJsonField(out, "PressTendency", row.PressTendency);
    AppendJsonField(out, "PressTendencyVal", row.PressTendencyVal);
    AppendJsonField(out, "LowCloudType", row.LowCloudType);
    AppendJsonField(out, "MiddleCloudType", row.MiddleCloudType);
    AppendJsonField(out, "HighCloudType", row.HighCloudType);
    AppendJsonField(out, "AO1", row.AO1);
    AppendJsonField(out, "AO2", row.AO2);
    AppendJsonField(out, "COR", row.COR);
    AppendJsonField(out, "AMD", row.AMD);
    AppendJsonField(out, "Manual", row.Manual);
    out += '}';
}
