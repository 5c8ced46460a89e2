#pragma once
// The SYNOP report being decoded: code figures and numbers as the groups give them, before
// any text or unit is made. Absent values hold the markers below; the row writer treats
// exactly these as absent.

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "decoder/records/StationRecord.h"

namespace synop {

constexpr uint8_t kMissingByte = 255;
constexpr int16_t kMissingInteger = 32767;
// Just below the largest finite single: bit pattern 0x7F7FFFFD.
constexpr float kMissingFloat = std::bit_cast<float>(uint32_t{0x7F7FFFFD});
inline constexpr const char* kMissingText = "Unk";

inline bool Present(uint8_t value) { return value != kMissingByte; }
inline bool Present(int16_t value) { return value != kMissingInteger; }
inline bool Present(float value) { return value != kMissingFloat; }
inline bool Present(const std::string& value)
{
    return value.size() != 3 || value[0] != 'U' || value[1] != 'n' || value[2] != 'k';
}

}  // namespace synop

// The numbers and code figures of the report: plain values, all put back to their markers
// by one assignment.
struct SynopWorkValues {
    int32_t Flags = 0;
    uint8_t WindIndicator = 0;  // kMissingByte: iw "/", the speeds' unit is unknown
    uint8_t ObservationDay = synop::kMissingByte;  // YY of a ship's own YYGG
    uint8_t PrecipInd = synop::kMissingByte;
    uint8_t StationTypeCode = synop::kMissingByte;
    uint8_t LowestCloudCode = synop::kMissingByte;
    uint8_t VisibilityCode = synop::kMissingByte;
    uint8_t CloudCoverCode = synop::kMissingByte;
    uint8_t WindDirection = synop::kMissingByte;
    uint8_t WindSpeed = synop::kMissingByte;
    float DewPoint = synop::kMissingFloat;
    float Humidity = synop::kMissingFloat;
    float Temperature = synop::kMissingFloat;
    float StatPressure = synop::kMissingFloat;
    float SeaLevPressure = synop::kMissingFloat;
    int16_t GeopotHeight = synop::kMissingInteger;
    int16_t GeopotPressure = synop::kMissingInteger;
    uint8_t PressTendencyCode = synop::kMissingByte;
    float PressTendencyVal = synop::kMissingFloat;
    int16_t PrecipitAmount1Code = synop::kMissingInteger;
    uint8_t PrecipitDuration1Code = synop::kMissingByte;
    uint8_t PresentWeatherCode = synop::kMissingByte;
    uint8_t PastWeather1Code = synop::kMissingByte;
    uint8_t PastWeather2Code = synop::kMissingByte;
    uint8_t CloudAmountCode = synop::kMissingByte;
    uint8_t LowCloudTypeCode = synop::kMissingByte;
    uint8_t MiddleCloudTypeCode = synop::kMissingByte;
    uint8_t HighCloudTypeCode = synop::kMissingByte;
    float MaxTemperature = synop::kMissingFloat;
    float MinTemperature = synop::kMissingFloat;
    uint8_t SnowStateCode = synop::kMissingByte;
    int16_t SnowDepth = synop::kMissingInteger;
    int16_t PrecipitAmount2 = synop::kMissingInteger;
    uint8_t PrecipitDuration2 = synop::kMissingByte;
    int16_t PastPrecipitAmount = synop::kMissingInteger;  // tenths of mm, 9999 a trace
    std::array<uint8_t, 4> CloudCovLayer{255, 255, 255, 255};
    std::array<uint8_t, 4> TypeOfCloud{255, 255, 255, 255};
    std::array<uint8_t, 4> HeighOfCloud{255, 255, 255, 255};
    uint8_t SupplInfo = synop::kMissingByte;  // highest gust of 910ff, 911ff
    int16_t WindAt10mt = synop::kMissingInteger;
    int16_t WindAt20mt = synop::kMissingInteger;
    uint8_t MaxWindSpeed = synop::kMissingByte;
    uint8_t MaxWindDir = synop::kMissingByte;
    uint8_t ShipDirectionCode = synop::kMissingByte;
    uint8_t ShipAvSpeedCode = synop::kMissingByte;
    float SeaTemperature = synop::kMissingFloat;
    uint8_t SeaTemperTypeCode = synop::kMissingByte;
    uint8_t WavePeriod = synop::kMissingByte;
    float WaveHeight = synop::kMissingFloat;
    uint8_t WavePeriodPredom = synop::kMissingByte;
    float WaveHeightPredom = synop::kMissingFloat;
    uint8_t WaveDirPredom = synop::kMissingByte;
    uint8_t WavePeriodSecond = synop::kMissingByte;
    float WaveHeightSecond = synop::kMissingFloat;
    uint8_t WaveDirSecond = synop::kMissingByte;
    uint8_t ShipIceAccretionCode = synop::kMissingByte;
    uint8_t ThicknessOfIce = synop::kMissingByte;
    uint8_t RateIceAccretionCode = synop::kMissingByte;
    float WetTemperature = synop::kMissingFloat;
    uint8_t WetTemperTypeCode = synop::kMissingByte;
    uint8_t SeaIceConcentrationCode = synop::kMissingByte;
    uint8_t SeaIceStageCode = synop::kMissingByte;
    uint8_t SeaIceBearingEdgeCode = synop::kMissingByte;
    uint8_t IceOfLandOriginCode = synop::kMissingByte;
    uint8_t IceSituationCode = synop::kMissingByte;

    bool operator==(const SynopWorkValues&) const = default;
};

struct SynopWorkRecord : SynopWorkValues {
    std::string MessageText;
    StationRecord Station;
    std::string TimeOfObservation = synop::kMissingText;
    std::string IssueTime;
    std::string RegionalData1 = synop::kMissingText;
    std::string RegionalData2 = synop::kMissingText;
    std::string OtherInfo = synop::kMissingText;
    std::array<std::string, 6> CountinuousWindGroup;
    std::string MaxWindSpeedTime = synop::kMissingText;
    std::string ContinueWindTime = synop::kMissingText;

    bool operator==(const SynopWorkRecord&) const = default;
};

static_assert(std::is_trivially_copyable_v<SynopWorkValues>);

// Puts every field to its missing value; MessageText, IssueTime and WindIndicator stay.
void ResetSynopWorkRecord(SynopWorkRecord& record);
