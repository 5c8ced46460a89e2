#pragma once
// One decoded SYNOP land, ship or buoy report as display texts, with the raw WMO code
// figures beside the code-table texts. Texts carry the language and units in force when the
// report was decoded; an empty text means the value is absent, an absent code reads 0.

#include <array>
#include <cstdint>
#include <string>

#include "decoder/records/StationRecord.h"

struct SynopRecord {
    std::string MessageText;
    StationRecord Station;
    // Bits 0-3 quadrant, 4-6 station kind, 7-8 AAXX/BBXX, 9-12 sections 1, 2, 3, 5 present,
    // 13 humidity in place of the dew point, 14 section-1 precipitation group given (RRR 000
    // has no text and code 0, as a report without the group).
    int32_t Flags = 0;
    std::string TimeOfObservation;
    std::string IssueTime;
    std::string PrecipInd;
    std::string StationTypeText;
    uint8_t StationTypeCode = 0;
    std::string LowestCloud;
    uint8_t LowestCloudCode = 0;
    std::string Visibility;
    uint8_t VisibilityCode = 0;
    std::string CloudCover;
    uint8_t CloudCoverCode = 0;
    std::string WindDirection;
    std::string WindSpeed;
    std::string DewPoint;
    std::string Humidity;
    std::string Temperature;
    std::string StatPressure;
    std::string SeaLevPressure;
    std::string GeopotHeight;
    std::string GeopotPressure;
    std::string PressTendency;
    uint8_t PressTendencyCode = 0;
    std::string PressTendencyVal;
    std::string PrecipitAmount1;
    int16_t PrecipitAmount1Code = 0;
    std::string PrecipitDuration1;
    uint8_t PrecipitDuration1Code = 0;
    std::string PresentWeather;
    uint8_t PresentWeatherCode = 0;
    std::string WeatherSymb;
    std::string PastWeather1;
    uint8_t PastWeather1Code = 0;
    std::string PastWeather2;
    uint8_t PastWeather2Code = 0;
    std::string CloudAmount;
    uint8_t CloudAmountCode = 0;
    std::string LowCloudType;
    uint8_t LowCloudTypeCode = 0;
    std::string MiddleCloudType;
    uint8_t MiddleCloudTypeCode = 0;
    std::string HighCloudType;
    uint8_t HighCloudTypeCode = 0;
    std::string MaxTemperature;
    std::string MinTemperature;
    std::string RegionalData1;
    std::string RegionalData2;
    std::string SnowState;
    uint8_t SnowStateCode = 0;
    std::string SnowDepth;
    std::string OtherInfo;
    std::string PrecipitAmount2;
    std::string PrecipitDuration2;
    std::string PastPrecipitAmount;
    std::array<std::string, 4> CloudCovLayer;
    std::array<std::string, 4> TypeOfCloud;
    std::array<std::string, 4> HeighOfCloud;
    std::string SupplInfo;
    std::array<std::string, 6> CountinuousWindDir;
    std::array<std::string, 6> CountinuousWindSpeed;
    std::string WindAt10mt;
    std::string WindAt20mt;
    std::string MaxWindSpeedTime;
    std::string MaxWindSpeed;
    std::string MaxWindDir;
    std::string ContinueWindTime;
    std::string ShipDirection;
    uint8_t ShipDirectionCode = 0;
    std::string ShipAvSpeed;
    uint8_t ShipAvSpeedCode = 0;
    std::string SeaTemperature;
    std::string SeaTemperType;
    uint8_t SeaTemperTypeCode = 0;
    std::string WavePeriod;
    std::string WaveHeight;
    std::string WavePeriodPredom;
    std::string WaveHeightPredom;
    std::string WaveDirPredom;
    std::string WavePeriodSecond;
    std::string WaveHeightSecond;
    std::string WaveDirSecond;
    std::string ShipIceAccretion;
    uint8_t ShipIceAccretionCode = 0;
    std::string ThicknessOfIce;
    std::string RateIceAccretion;
    uint8_t RateIceAccretionCode = 0;
    std::string WetTemperature;
    std::string WetTemperType;
    uint8_t WetTemperTypeCode = 0;
    std::string SeaIceConcentration;
    uint8_t SeaIceConcentrationCode = 0;
    std::string SeaIceStage;
    uint8_t SeaIceStageCode = 0;
    std::string SeaIceBearingEdge;
    uint8_t SeaIceBearingEdgeCode = 0;
    std::string IceOfLandOrigin;
    uint8_t IceOfLandOriginCode = 0;
    std::string IceSituation;
    uint8_t IceSituationCode = 0;
};

// Calls visit(name, field) for every field of the row, in declaration order; Record is
// SynopRecord or const SynopRecord.
template <typename Record, typename Visitor>
void VisitSynopFields(Record& r, Visitor&& visit)
{
    visit("MessageText", r.MessageText);
    visit("Station", r.Station);
    visit("Flags", r.Flags);
    visit("TimeOfObservation", r.TimeOfObservation);
    visit("IssueTime", r.IssueTime);
    visit("PrecipInd", r.PrecipInd);
    visit("StationTypeText", r.StationTypeText);
    visit("StationTypeCode", r.StationTypeCode);
    visit("LowestCloud", r.LowestCloud);
    visit("LowestCloudCode", r.LowestCloudCode);
    visit("Visibility", r.Visibility);
    visit("VisibilityCode", r.VisibilityCode);
    visit("CloudCover", r.CloudCover);
    visit("CloudCoverCode", r.CloudCoverCode);
    visit("WindDirection", r.WindDirection);
    visit("WindSpeed", r.WindSpeed);
    visit("DewPoint", r.DewPoint);
    visit("Humidity", r.Humidity);
    visit("Temperature", r.Temperature);
    visit("StatPressure", r.StatPressure);
    visit("SeaLevPressure", r.SeaLevPressure);
    visit("GeopotHeight", r.GeopotHeight);
    visit("GeopotPressure", r.GeopotPressure);
    visit("PressTendency", r.PressTendency);
    visit("PressTendencyCode", r.PressTendencyCode);
    visit("PressTendencyVal", r.PressTendencyVal);
    visit("PrecipitAmount1", r.PrecipitAmount1);
    visit("PrecipitAmount1Code", r.PrecipitAmount1Code);
    visit("PrecipitDuration1", r.PrecipitDuration1);
    visit("PrecipitDuration1Code", r.PrecipitDuration1Code);
    visit("PresentWeather", r.PresentWeather);
    visit("PresentWeatherCode", r.PresentWeatherCode);
    visit("WeatherSymb", r.WeatherSymb);
    visit("PastWeather1", r.PastWeather1);
    visit("PastWeather1Code", r.PastWeather1Code);
    visit("PastWeather2", r.PastWeather2);
    visit("PastWeather2Code", r.PastWeather2Code);
    visit("CloudAmount", r.CloudAmount);
    visit("CloudAmountCode", r.CloudAmountCode);
    visit("LowCloudType", r.LowCloudType);
    visit("LowCloudTypeCode", r.LowCloudTypeCode);
    visit("MiddleCloudType", r.MiddleCloudType);
    visit("MiddleCloudTypeCode", r.MiddleCloudTypeCode);
    visit("HighCloudType", r.HighCloudType);
    visit("HighCloudTypeCode", r.HighCloudTypeCode);
    visit("MaxTemperature", r.MaxTemperature);
    visit("MinTemperature", r.MinTemperature);
    visit("RegionalData1", r.RegionalData1);
    visit("RegionalData2", r.RegionalData2);
    visit("SnowState", r.SnowState);
    visit("SnowStateCode", r.SnowStateCode);
    visit("SnowDepth", r.SnowDepth);
    visit("OtherInfo", r.OtherInfo);
    visit("PrecipitAmount2", r.PrecipitAmount2);
    visit("PrecipitDuration2", r.PrecipitDuration2);
    visit("PastPrecipitAmount", r.PastPrecipitAmount);
    visit("CloudCovLayer", r.CloudCovLayer);
    visit("TypeOfCloud", r.TypeOfCloud);
    visit("HeighOfCloud", r.HeighOfCloud);
    visit("SupplInfo", r.SupplInfo);
    visit("CountinuousWindDir", r.CountinuousWindDir);
    visit("CountinuousWindSpeed", r.CountinuousWindSpeed);
    visit("WindAt10mt", r.WindAt10mt);
    visit("WindAt20mt", r.WindAt20mt);
    visit("MaxWindSpeedTime", r.MaxWindSpeedTime);
    visit("MaxWindSpeed", r.MaxWindSpeed);
    visit("MaxWindDir", r.MaxWindDir);
    visit("ContinueWindTime", r.ContinueWindTime);
    visit("ShipDirection", r.ShipDirection);
    visit("ShipDirectionCode", r.ShipDirectionCode);
    visit("ShipAvSpeed", r.ShipAvSpeed);
    visit("ShipAvSpeedCode", r.ShipAvSpeedCode);
    visit("SeaTemperature", r.SeaTemperature);
    visit("SeaTemperType", r.SeaTemperType);
    visit("SeaTemperTypeCode", r.SeaTemperTypeCode);
    visit("WavePeriod", r.WavePeriod);
    visit("WaveHeight", r.WaveHeight);
    visit("WavePeriodPredom", r.WavePeriodPredom);
    visit("WaveHeightPredom", r.WaveHeightPredom);
    visit("WaveDirPredom", r.WaveDirPredom);
    visit("WavePeriodSecond", r.WavePeriodSecond);
    visit("WaveHeightSecond", r.WaveHeightSecond);
    visit("WaveDirSecond", r.WaveDirSecond);
    visit("ShipIceAccretion", r.ShipIceAccretion);
    visit("ShipIceAccretionCode", r.ShipIceAccretionCode);
    visit("ThicknessOfIce", r.ThicknessOfIce);
    visit("RateIceAccretion", r.RateIceAccretion);
    visit("RateIceAccretionCode", r.RateIceAccretionCode);
    visit("WetTemperature", r.WetTemperature);
    visit("WetTemperType", r.WetTemperType);
    visit("WetTemperTypeCode", r.WetTemperTypeCode);
    visit("SeaIceConcentration", r.SeaIceConcentration);
    visit("SeaIceConcentrationCode", r.SeaIceConcentrationCode);
    visit("SeaIceStage", r.SeaIceStage);
    visit("SeaIceStageCode", r.SeaIceStageCode);
    visit("SeaIceBearingEdge", r.SeaIceBearingEdge);
    visit("SeaIceBearingEdgeCode", r.SeaIceBearingEdgeCode);
    visit("IceOfLandOrigin", r.IceOfLandOrigin);
    visit("IceOfLandOriginCode", r.IceOfLandOriginCode);
    visit("IceSituation", r.IceSituation);
    visit("IceSituationCode", r.IceSituationCode);
}

// Appends the row as one JSON object holding every field (headless dumps).
void AppendJson(std::string& out, const SynopRecord& record);
