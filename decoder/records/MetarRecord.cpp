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
    if (parts_.size() <= index)
        parts_.resize(index + 1);
    return parts_[index];
}

void TrendParts::Hold(size_t count)
{
    count = std::min(count, kCount);
    if (parts_.size() < count)
        parts_.resize(count);
}

const TrendRecord& TrendParts::operator[](size_t index) const
{
    static const TrendRecord empty;
    if (index >= kCount)
        throw std::out_of_range("trend part index");
    return index < parts_.size() ? parts_[index] : empty;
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

void AppendQuoted(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void AppendKey(std::string& out, std::string_view key)
{
    if (out.back() != '{' && out.back() != '[')
        out += ',';
    AppendQuoted(out, key);
    out += ':';
}

void AppendField(std::string& out, std::string_view key, std::string_view value)
{
    AppendKey(out, key);
    AppendQuoted(out, value);
}

void AppendField(std::string& out, std::string_view key, int64_t value)
{
    AppendKey(out, key);
    out += std::to_string(value);
}

template <size_t N>
void AppendField(std::string& out, std::string_view key, const std::array<std::string, N>& values)
{
    AppendKey(out, key);
    out += '[';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0)
            out += ',';
        AppendQuoted(out, values[i]);
    }
    out += ']';
}

void AppendTrend(std::string& out, const TrendRecord& part)
{
    out += '{';
    AppendField(out, "Kind", part.Kind);
    AppendField(out, "SectionIndication", part.SectionIndication);
    AppendField(out, "ValidityStartHour", part.ValidityStartHour);
    AppendField(out, "ValidityEndHour", part.ValidityEndHour);
    AppendField(out, "AltimeterPressure", part.AltimeterPressure);
    AppendField(out, "SeaPressureLevel", part.SeaPressureLevel);
    AppendField(out, "OrizVisibility", part.OrizVisibility);
    AppendField(out, "OrizVisibilityDir", part.OrizVisibilityDir);
    AppendField(out, "WindDirection", part.WindDirection);
    AppendField(out, "WindSpeed", part.WindSpeed);
    AppendField(out, "WindDirRange", part.WindDirRange);
    AppendField(out, "Gust", part.Gust);
    AppendField(out, "CloudCover", part.CloudCover);
    AppendField(out, "CloudCoverShort", part.CloudCoverShort);
    AppendField(out, "TypeOfCloud", part.TypeOfCloud);
    AppendField(out, "TypeOfCloudShort", part.TypeOfCloudShort);
    AppendField(out, "HeighOfCloud", part.HeighOfCloud);
    AppendField(out, "CloudLayerCount", part.CloudLayerCount);
    AppendField(out, "Weather", part.Weather);
    AppendField(out, "WeatherCount", part.WeatherCount);
    out += '}';
}

}  // namespace

void AppendJson(std::string& out, const MetarRecord& row)
{
    out += '{';
    AppendField(out, "MessageText", row.MessageText);
    AppendKey(out, "Station");
    AppendJson(out, row.Station);
    AppendField(out, "TimeOfObservation", row.TimeOfObservation);
    AppendField(out, "ValidityTime", row.ValidityTime);
    AppendField(out, "IssueTime", row.IssueTime);
    AppendField(out, "Flags", row.Flags);
    // Every part is written, so that a reader can check that unused parts stay empty.
    AppendKey(out, "Trend");
    out += '[';
    for (size_t i = 0; i < row.Trend.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendTrend(out, row.Trend[i]);
    }
    out += ']';
    AppendField(out, "TrendCount", row.TrendCount);
    AppendField(out, "ForecastTemperature", row.ForecastTemperature);
    AppendField(out, "ForecastTime", row.ForecastTime);
    AppendField(out, "Temperature", row.Temperature);
    AppendField(out, "Dewpoint", row.Dewpoint);
    AppendField(out, "RVRRunway", row.RVRRunway);
    AppendField(out, "RVRVisibility", row.RVRVisibility);
    AppendField(out, "RVRVisibilitymax", row.RVRVisibilitymax);
    AppendField(out, "VerticalVisibility", row.VerticalVisibility);
    AppendField(out, "VerticalVisibilityShort", row.VerticalVisibilityShort);
    AppendField(out, "WindShearLevel", row.WindShearLevel);
    AppendField(out, "WindShearDir", row.WindShearDir);
    AppendField(out, "WindShearSpeed", row.WindShearSpeed);
    AppendField(out, "Remark", row.Remark);
    AppendField(out, "Other", row.Other);
    AppendField(out, "SixHourMaxTemperature", row.SixHourMaxTemperature);
    AppendField(out, "SixHourMinTemperature", row.SixHourMinTemperature);
    AppendField(out, "MaxTemperature", row.MaxTemperature);
    AppendField(out, "MinTemperature", row.MinTemperature);
    AppendField(out, "SunshineTime", row.SunshineTime);
    AppendField(out, "LastHourPrecipitation", row.LastHourPrecipitation);
    AppendField(out, "ThreeHourPrecipitation", row.ThreeHourPrecipitation);
    AppendField(out, "SixHourPrecipitation", row.SixHourPrecipitation);
    AppendField(out, "TotalPrecipitation", row.TotalPrecipitation);
    AppendField(out, "LiquidWaterEquivalent", row.LiquidWaterEquivalent);
    AppendField(out, "SnowDepth", row.SnowDepth);
    AppendField(out, "PressTendency", row.PressTendency);
    AppendField(out, "PressTendencyVal", row.PressTendencyVal);
    AppendField(out, "LowCloudType", row.LowCloudType);
    AppendField(out, "MiddleCloudType", row.MiddleCloudType);
    AppendField(out, "HighCloudType", row.HighCloudType);
    AppendField(out, "AO1", row.AO1);
    AppendField(out, "AO2", row.AO2);
    AppendField(out, "COR", row.COR);
    AppendField(out, "AMD", row.AMD);
    AppendField(out, "Manual", row.Manual);
    out += '}';
}
