#include "decoder/records/MetarWorkRecord.h"

void MetarGroup::Reset()
{
    Kind = 0;
    GroupFlags = 0;
    ValidityStartHour = ValidityStartMinute = ValidityEndHour = ValidityEndMinute = metar::kByteMissing;
    AltimeterPressure = SeaPressureLevel = metar::kIntegerMissing;
    OrizVisibility = metar::kLongMissing;
    OrizVisibilityDir = metar::kTextMissing;
    WindDirection = WindSpeed = Gust = metar::kByteMissing;
    WindDirRange = metar::kTextMissing;
    CloudCover.fill(metar::kByteMissing);
    TypeOfCloud.fill(metar::kByteMissing);
    HeighOfCloud.fill(metar::kLongMissing);
    Weather.fill(0);
}

void MetarWorkRecord::Reset()
{
    Station = StationRecord{};
    TimeOfObservation.clear();
    ValidityTime.clear();
    IssueTime.clear();
    Flags = 0;
    // Groups past GroupIndex were not opened since the last reset.
    const auto used = static_cast<size_t>(GroupIndex < 0 ? 0 : GroupIndex) + 1;
    for (size_t i = 0; i < used && i < Trend.size(); ++i)
        Trend[i].Reset();
    GroupIndex = 0;
    ForecastTemperature.fill(metar::kByteMissing);
    ForecastTime.fill(metar::kByteMissing);
    Temperature = Dewpoint = metar::kFloatMissing;
    RVRRunway = metar::kTextMissing;
    RVRVisibility = RVRVisibilitymax = VerticalVisibility = metar::kIntegerMissing;
    WindShearLevel = metar::kByteMissing;
    WindShearDir = metar::kIntegerMissing;
    WindShearSpeed = metar::kByteMissing;
    Remark.clear();
    Other.clear();
    SixHourMaxTemperature = SixHourMinTemperature = MaxTemperature = MinTemperature = metar::kFloatMissing;
    LastHourPrecipitation = ThreeHourPrecipitation = SixHourPrecipitation = TotalPrecipitation =
        SnowDepth = metar::kIntegerMissing;
    PressTendency = metar::kByteMissing;
    PressTendencyVal = metar::kFloatMissing;
    LowCloudType = MiddleCloudType = HighCloudType = metar::kByteMissing;
    SunshineTime = LiquidWaterEquivalent = metar::kIntegerMissing;
}
