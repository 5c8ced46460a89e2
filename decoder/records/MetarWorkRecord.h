#pragma once
// The METAR/SPECI/TAF report being decoded, as code figures and numbers in the units of the
// report. Each field starts at its missing marker; a field still at its marker after decoding
// is a value the report did not give.

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "decoder/records/StationRecord.h"

namespace metar {

inline constexpr uint8_t kByteMissing = 255;
inline constexpr int16_t kIntegerMissing = 32767;
inline constexpr int32_t kLongMissing = 0x7FFFFFFF;
// Just below the largest single-precision value: bit pattern 7F7FFFFD.
inline constexpr float kFloatMissing = std::bit_cast<float>(0x7F7FFFFDu);
inline const std::string kTextMissing = "Unk";
// Cloud cover of code 2700 for a sky that cannot be seen: the layer of a vertical visibility.
inline constexpr uint8_t kSkyObscured = 9;

// Kinds of the parts of a report.
enum TrendKind : uint8_t {
    kMainPart = 0,
    kRemarks = 1,
    kTempo = 2,
    kBecmg = 3,
    kFrom = 4,
    kProb30 = 5,
    kProb40 = 6,
    kInter = 7,
};

// Bits of the report's flag word.
enum MetarFlags : int {
    kQuadrantNorthWest = 0,
    kQuadrantNorthEast = 1,
    kQuadrantSouthWest = 2,
    kQuadrantSouthEast = 3,
    kTypeSpeci = 4,
    kTypeMetar = 5,
    kTypeTaf = 6,
    kAO1 = 7,
    kAO2 = 8,
    kAuto = 9,
    kCavok = 10,
    kWindKnots = 11,
    kWindKmh = 12,
    kWindMps = 13,
    kVisibilityMiles = 14,
    kVisibilityMetres = 15,
    kSkyClear = 16,
    kClear = 17,
    kCorrected = 18,
    kNoSignificant = 19,
    kVariableWind = 20,
    kAmended = 21,
    kWindShear = 22,
    kNoSignificantCloud = 23,
    kRvrFeet = 24,
    kRvrAbove = 25,
    kRvrBelow = 26,
    kSeaLevelRemark = 27,
    kNoCloudDetected = 28,   // "NCD" of an automatic station
    kRvrMaximumAbove = 29,   // the upper runway visual range above its value ("P")
    kRvrMaximumBelow = 30,   // the upper runway visual range below its value ("M")
};

// Bit of a weather word for unknown precipitation ("UP"), after the intensity bits 28-30.
inline constexpr int kWeatherUnknownPrecipitation = 31;

}  // namespace metar

// One part of the report: main part, remarks or one change group.
struct MetarGroup {
    uint8_t Kind = 0;
    int32_t GroupFlags = 0;  // bit 0: PROB followed by TEMPO; bit 1: PROB followed by INTER
    uint8_t ValidityStartHour = metar::kByteMissing;
    uint8_t ValidityStartMinute = metar::kByteMissing;
    uint8_t ValidityEndHour = metar::kByteMissing;
    uint8_t ValidityEndMinute = metar::kByteMissing;
    int16_t AltimeterPressure = metar::kIntegerMissing;
    int16_t SeaPressureLevel = metar::kIntegerMissing;
    int32_t OrizVisibility = metar::kLongMissing;  // metres, or ten-thousandths of a statute mile
    std::string OrizVisibilityDir = metar::kTextMissing;
    uint8_t WindDirection = metar::kByteMissing;  // tens of degrees
    // Speeds in the report's wind unit (the flag of its first wind group): a group given in
    // another unit is converted, so it may hold a fraction.
    float WindSpeed = metar::kFloatMissing;
    std::string WindDirRange = metar::kTextMissing;
    float Gust = metar::kFloatMissing;
    // A change group's own wind shear WShhh/dddffKT; that of the main part is the report's.
    uint8_t WindShearLevel = metar::kByteMissing;
    int16_t WindShearDir = metar::kIntegerMissing;
    uint8_t WindShearSpeed = metar::kByteMissing;
    std::array<uint8_t, 3> CloudCover{255, 255, 255};  // eighths, code 2700
    std::array<uint8_t, 3> TypeOfCloud{255, 255, 255};  // genus, code 0500
    std::array<int32_t, 3> HeighOfCloud{metar::kLongMissing, metar::kLongMissing, metar::kLongMissing};
    std::array<int32_t, 10> Weather{};  // weather bit words

    void Reset();
};

struct MetarWorkRecord {
    std::string MessageText;
    StationRecord Station;
    std::string TimeOfObservation;
    std::string ValidityTime;
    std::string IssueTime;
    int32_t Flags = 0;
    std::array<MetarGroup, 15> Trend;
    int16_t GroupIndex = 0;
    std::array<uint8_t, 2> ForecastTemperature{255, 255};  // whole degrees C plus 100
    std::array<uint8_t, 2> ForecastTime{255, 255};
    float Temperature = metar::kFloatMissing;
    float Dewpoint = metar::kFloatMissing;
    std::string RVRRunway = metar::kTextMissing;
    int16_t RVRVisibility = metar::kIntegerMissing;
    int16_t RVRVisibilitymax = metar::kIntegerMissing;
    int16_t VerticalVisibility = metar::kIntegerMissing;
    uint8_t WindShearLevel = metar::kByteMissing;
    int16_t WindShearDir = metar::kIntegerMissing;
    uint8_t WindShearSpeed = metar::kByteMissing;
    std::string Remark;
    std::string Other;
    float SixHourMaxTemperature = metar::kFloatMissing;
    float SixHourMinTemperature = metar::kFloatMissing;
    float MaxTemperature = metar::kFloatMissing;
    float MinTemperature = metar::kFloatMissing;
    int16_t LastHourPrecipitation = metar::kIntegerMissing;
    int16_t ThreeHourPrecipitation = metar::kIntegerMissing;
    int16_t SixHourPrecipitation = metar::kIntegerMissing;
    int16_t TotalPrecipitation = metar::kIntegerMissing;
    int16_t SnowDepth = metar::kIntegerMissing;
    uint8_t PressTendency = metar::kByteMissing;
    float PressTendencyVal = metar::kFloatMissing;
    uint8_t LowCloudType = metar::kByteMissing;
    uint8_t MiddleCloudType = metar::kByteMissing;
    uint8_t HighCloudType = metar::kByteMissing;
    int16_t SunshineTime = metar::kIntegerMissing;
    int16_t LiquidWaterEquivalent = metar::kIntegerMissing;

    // Every field but MessageText back to its marker; the texts keep their storage.
    void Reset();
};
