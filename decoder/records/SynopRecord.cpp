#include "decoder/records/SynopRecord.h"

namespace {

// Writes `"name":` preceded by a comma unless it is the object's first member.
void Key(std::string& out, const char* name)
{
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
}

void Field(std::string& out, const char* name, const std::string& value)
{
    Key(out, name);
    AppendJsonString(out, value);
}

void Field(std::string& out, const char* name, int64_t value)
{
    Key(out, name);
    out += std::to_string(value);
}

template <size_t N>
void Field(std::string& out, const char* name, const std::array<std::string, N>& values)
{
    Key(out, name);
    out += '[';
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) out += ',';
        AppendJsonString(out, values[i]);
    }
    out += ']';
}

}  // namespace

void AppendJson(std::string& out, const SynopRecord& r)
{
    out += '{';
    Field(out, "MessageText", r.MessageText);
    Key(out, "Station");
    AppendJson(out, r.Station);
    Field(out, "Flags", r.Flags);
    Field(out, "TimeOfObservation", r.TimeOfObservation);
    Field(out, "IssueTime", r.IssueTime);
    Field(out, "PrecipInd", r.PrecipInd);
    Field(out, "StationTypeText", r.StationTypeText);
    Field(out, "StationTypeCode", r.StationTypeCode);
    Field(out, "LowestCloud", r.LowestCloud);
    Field(out, "LowestCloudCode", r.LowestCloudCode);
    Field(out, "Visibility", r.Visibility);
    Field(out, "VisibilityCode", r.VisibilityCode);
    Field(out, "CloudCover", r.CloudCover);
    Field(out, "CloudCoverCode", r.CloudCoverCode);
    Field(out, "WindDirection", r.WindDirection);
    Field(out, "WindSpeed", r.WindSpeed);
    Field(out, "DewPoint", r.DewPoint);
    Field(out, "Humidity", r.Humidity);
    Field(out, "Temperature", r.Temperature);
    Field(out, "StatPressure", r.StatPressure);
    Field(out, "SeaLevPressure", r.SeaLevPressure);
    Field(out, "GeopotHeight", r.GeopotHeight);
    Field(out, "GeopotPressure", r.GeopotPressure);
    Field(out, "PressTendency", r.PressTendency);
    Field(out, "PressTendencyCode", r.PressTendencyCode);
    Field(out, "PressTendencyVal", r.PressTendencyVal);
    Field(out, "PrecipitAmount1", r.PrecipitAmount1);
    Field(out, "PrecipitAmount1Code", r.PrecipitAmount1Code);
    Field(out, "PrecipitDuration1", r.PrecipitDuration1);
    Field(out, "PrecipitDuration1Code", r.PrecipitDuration1Code);
    Field(out, "PresentWeather", r.PresentWeather);
    Field(out, "PresentWeatherCode", r.PresentWeatherCode);
    Field(out, "WeatherSymb", r.WeatherSymb);
    Field(out, "PastWeather1", r.PastWeather1);
    Field(out, "PastWeather1Code", r.PastWeather1Code);
    Field(out, "PastWeather2", r.PastWeather2);
    Field(out, "PastWeather2Code", r.PastWeather2Code);
    Field(out, "CloudAmount", r.CloudAmount);
    Field(out, "CloudAmountCode", r.CloudAmountCode);
    Field(out, "LowCloudType", r.LowCloudType);
    Field(out, "LowCloudTypeCode", r.LowCloudTypeCode);
    Field(out, "MiddleCloudType", r.MiddleCloudType);
    Field(out, "MiddleCloudTypeCode", r.MiddleCloudTypeCode);
    Field(out, "HighCloudType", r.HighCloudType);
    Field(out, "HighCloudTypeCode", r.HighCloudTypeCode);
    Field(out, "MaxTemperature", r.MaxTemperature);
    Field(out, "MinTemperature", r.MinTemperature);
    Field(out, "RegionalData1", r.RegionalData1);
    Field(out, "RegionalData2", r.RegionalData2);
    Field(out, "SnowState", r.SnowState);
    Field(out, "SnowStateCode", r.SnowStateCode);
    Field(out, "SnowDepth", r.SnowDepth);
    Field(out, "OtherInfo", r.OtherInfo);
    Field(out, "PrecipitAmount2", r.PrecipitAmount2);
    Field(out, "PrecipitDuration2", r.PrecipitDuration2);
    Field(out, "PastPrecipitAmount", r.PastPrecipitAmount);
    Field(out, "CloudCovLayer", r.CloudCovLayer);
    Field(out, "TypeOfCloud", r.TypeOfCloud);
    Field(out, "HeighOfCloud", r.HeighOfCloud);
    Field(out, "SupplInfo", r.SupplInfo);
    Field(out, "CountinuousWindDir", r.CountinuousWindDir);
    Field(out, "CountinuousWindSpeed", r.CountinuousWindSpeed);
    Field(out, "WindAt10mt", r.WindAt10mt);
    Field(out, "WindAt20mt", r.WindAt20mt);
    Field(out, "MaxWindSpeedTime", r.MaxWindSpeedTime);
    Field(out, "MaxWindSpeed", r.MaxWindSpeed);
    Field(out, "MaxWindDir", r.MaxWindDir);
    Field(out, "ContinueWindTime", r.ContinueWindTime);
    Field(out, "ShipDirection", r.ShipDirection);
    Field(out, "ShipDirectionCode", r.ShipDirectionCode);
    Field(out, "ShipAvSpeed", r.ShipAvSpeed);
    Field(out, "ShipAvSpeedCode", r.ShipAvSpeedCode);
    Field(out, "SeaTemperature", r.SeaTemperature);
    Field(out, "SeaTemperType", r.SeaTemperType);
    Field(out, "SeaTemperTypeCode", r.SeaTemperTypeCode);
    Field(out, "WavePeriod", r.WavePeriod);
    Field(out, "WaveHeight", r.WaveHeight);
    Field(out, "WavePeriodPredom", r.WavePeriodPredom);
    Field(out, "WaveHeightPredom", r.WaveHeightPredom);
    Field(out, "WaveDirPredom", r.WaveDirPredom);
    Field(out, "WavePeriodSecond", r.WavePeriodSecond);
    Field(out, "WaveHeightSecond", r.WaveHeightSecond);
    Field(out, "WaveDirSecond", r.WaveDirSecond);
    Field(out, "ShipIceAccretion", r.ShipIceAccretion);
    Field(out, "ShipIceAccretionCode", r.ShipIceAccretionCode);
    Field(out, "ThicknessOfIce", r.ThicknessOfIce);
    Field(out, "RateIceAccretion", r.RateIceAccretion);
    Field(out, "RateIceAccretionCode", r.RateIceAccretionCode);
    Field(out, "WetTemperature", r.WetTemperature);
    Field(out, "WetTemperType", r.WetTemperType);
    Field(out, "WetTemperTypeCode", r.WetTemperTypeCode);
    Field(out, "SeaIceConcentration", r.SeaIceConcentration);
    Field(out, "SeaIceConcentrationCode", r.SeaIceConcentrationCode);
    Field(out, "SeaIceStage", r.SeaIceStage);
    Field(out, "SeaIceStageCode", r.SeaIceStageCode);
    Field(out, "SeaIceBearingEdge", r.SeaIceBearingEdge);
    Field(out, "SeaIceBearingEdgeCode", r.SeaIceBearingEdgeCode);
    Field(out, "IceOfLandOrigin", r.IceOfLandOrigin);
    Field(out, "IceOfLandOriginCode", r.IceOfLandOriginCode);
    Field(out, "IceSituation", r.IceSituation);
    Field(out, "IceSituationCode", r.IceSituationCode);
    out += '}';
}
