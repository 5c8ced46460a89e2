/*
 * Sets a work record and its trend groups back to their missing markers so the record can be
 * reused for the next report, clearing texts in place so they keep their storage.
 * MetarWorkRecord::Reset clears the station, times and report fields, and resets only groups 0 to
 * GroupIndex. Groups past that index are left as they are, so they must still hold their markers
 * from an earlier reset.
 */
#include "decoder/records/MetarWorkRecord.h"

namespace {

// The text "Unk" (metar::kTextMissing), written only when another text is there.
void SetTextMissing(std::string& text)
{
    // The check skips the write when the text already reads "Unk", so resetting an untouched field
    // writes nothing.
    if (text.size() != 3 || text[0] != 'U' || text[1] != 'n' || text[2] != 'k')
        text.assign("Unk", 3);
}

// A station record back to its default values, keeping the storage of its texts.
void ClearStation(StationRecord& station)
{
    // WMOIndex goes back to -1 here, not 0.
    station.WMOIndex = -1;
    station.State.clear();
    station.Station.clear();
    station.Country.clear();
    station.IcaoName.clear();
    station.LatPosition.Clear();
    station.LongPosition.Clear();
    station.StationHT.Clear();
    station.SensorHT.Clear();
    station.Quadrant.Clear();
    station.MsgId.clear();
    station.Type.clear();
    station.Sender.clear();
    station.AddedInfo.clear();
    station.StationKind = 0;
}

}  // namespace

void MetarGroup::Reset()
{
    Kind = 0;
    GroupFlags = 0;
    ValidityStartHour = ValidityStartMinute = ValidityEndHour = ValidityEndMinute = metar::kByteMissing;
    AltimeterPressure = SeaPressureLevel = metar::kIntegerMissing;
    OrizVisibility = metar::kLongMissing;
    SetTextMissing(OrizVisibilityDir);
    WindDirection = metar::kByteMissing;
    WindSpeed = Gust = metar::kFloatMissing;
    SetTextMissing(WindDirRange);
    WindShearLevel = WindShearSpeed = metar::kByteMissing;
    WindShearDir = metar::kIntegerMissing;
    CloudCover.fill(metar::kByteMissing);
    TypeOfCloud.fill(metar::kByteMissing);
    HeighOfCloud.fill(metar::kLongMissing);
    // Weather words are bit sets, so 0 (no bits) is their empty value instead of a missing marker.
    Weather.fill(0);
}

void MetarWorkRecord::Reset()
{
    ClearStation(Station);
    TimeOfObservation.clear();
    ValidityTime.clear();
    IssueTime.clear();
    Flags = 0;
    // Groups past GroupIndex were not opened since the last reset.
    const auto used = static_cast<size_t>(GroupIndex < 0 ? 0 : GroupIndex) + 1;
    // A negative GroupIndex counts as 0, so group 0 is always reset. For example, GroupIndex 3
    // resets groups 0 to 3, and the size check keeps the loop within the array's 15 groups.
    for (size_t i = 0; i < used && i < Trend.size(); ++i)
        Trend[i].Reset();
    // This follows the loop, which reads the old GroupIndex to bound its range.
    GroupIndex = 0;
    ForecastTemperature.fill(metar::kByteMissing);
    ForecastTime.fill(metar::kByteMissing);
    Temperature = Dewpoint = metar::kFloatMissing;
    SetTextMissing(RVRRunway);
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
