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

// Appends the row as one JSON object holding every field (headless dumps).
void AppendJson(std::string& out, const SynopRecord& record);
