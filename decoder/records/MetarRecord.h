#pragma once
// One decoded METAR, SPECI or TAF report as the texts the windows show: values converted to
// the chosen units with their unit suffix, code figures as code-table texts; an empty text is
// a value the report did not give.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "decoder/records/StationRecord.h"

// One part of a report: the main part, the remarks or one change group.
struct TrendRecord {
    uint8_t Kind = 0;  // 0 main, 1 RMK, 2 TEMPO, 3 BECMG, 4 FM, 5 PROB30, 6 PROB40, 7 INTER
    std::string SectionIndication;
    std::string ValidityStartHour;
    std::string ValidityEndHour;
    std::string AltimeterPressure;
    std::string SeaPressureLevel;
    std::string OrizVisibility;
    std::string OrizVisibilityDir;
    std::string WindDirection;
    std::string WindSpeed;
    std::string WindDirRange;
    std::string Gust;
    // The wind shear of a change group (the main part's is the row's).
    std::string WindShearLevel;
    std::string WindShearDir;
    std::string WindShearSpeed;
    std::array<std::string, 3> CloudCover;
    std::array<std::string, 3> CloudCoverShort;
    std::array<std::string, 3> TypeOfCloud;
    std::array<std::string, 3> TypeOfCloudShort;
    std::array<std::string, 3> HeighOfCloud;
    uint8_t CloudLayerCount = 0;
    std::array<std::string, 10> Weather;
    uint8_t WeatherCount = 0;

    // Back to the empty state; the texts keep their storage for the next report.
    void Clear();
};

// The fifteen parts of a row, index 0 to 14. A table holds up to 32767 rows and most reports
// use one or two parts, so a part is held only once it is written: reading a part that was
// never written gives an empty part. Parts given up stay allocated, empty, for the next row.
class TrendParts {
public:
    static constexpr size_t kCount = 15;

    TrendParts() = default;
    // A copy holds the held parts only.
    TrendParts(const TrendParts& other);
    TrendParts& operator=(const TrendParts& other);
    TrendParts(TrendParts&& other) noexcept
        : mParts(std::move(other.mParts)), mHeld(std::exchange(other.mHeld, 0))
    {
    }
    TrendParts& operator=(TrendParts&& other) noexcept
    {
        if (this != &other) {
            mParts = std::move(other.mParts);
            mHeld = std::exchange(other.mHeld, 0);
            other.mParts.clear();
        }
        return *this;
    }

    static constexpr size_t size() { return kCount; }
    // Parts 0 to index are held from now on. index outside 0..14 throws std::out_of_range.
    TrendRecord& operator[](size_t index) { return index < mHeld ? mParts[index] : HoldUpTo(index); }
    const TrendRecord& operator[](size_t index) const { return index < mHeld ? mParts[index] : NotHeld(index); }
    TrendRecord& at(size_t index) { return (*this)[index]; }
    const TrendRecord& at(size_t index) const { return (*this)[index]; }

    // Parts held so far (the rest read as empty).
    size_t Held() const { return mHeld; }
    // Holds parts 0 to count - 1 (at most 15) at once, as a row writer that knows its count does.
    void Hold(size_t count);
    void Clear();
    // Part `index`, below Held().
    TrendRecord& HeldPart(size_t index) { return mParts[index]; }
    // Gives up the held parts, which the caller has emptied field by field.
    void ReleaseEmptied() { mHeld = 0; }

private:
    TrendRecord& HoldUpTo(size_t index);
    static const TrendRecord& NotHeld(size_t index);

    std::vector<TrendRecord> mParts;  // parts from mHeld on are empty
    size_t mHeld = 0;
};

struct MetarRecord {
    std::string MessageText;
    StationRecord Station;
    std::string TimeOfObservation;
    std::string ValidityTime;
    std::string IssueTime;
    int32_t Flags = 0;
    TrendParts Trend;
    int16_t TrendCount = 0;
    std::array<std::string, 2> ForecastTemperature;
    std::array<std::string, 2> ForecastTime;
    std::string Temperature;
    std::string Dewpoint;
    std::string RVRRunway;
    std::string RVRVisibility;
    std::string RVRVisibilitymax;
    std::string VerticalVisibility;
    std::string VerticalVisibilityShort;
    std::string WindShearLevel;
    std::string WindShearDir;
    std::string WindShearSpeed;
    std::string Remark;
    std::string Other;
    std::string SixHourMaxTemperature;
    std::string SixHourMinTemperature;
    std::string MaxTemperature;
    std::string MinTemperature;
    std::string SunshineTime;
    std::string LastHourPrecipitation;
    std::string ThreeHourPrecipitation;
    std::string SixHourPrecipitation;
    std::string TotalPrecipitation;
    std::string LiquidWaterEquivalent;
    std::string SnowDepth;
    std::string PressTendency;
    std::string PressTendencyVal;
    std::string LowCloudType;
    std::string MiddleCloudType;
    std::string HighCloudType;
    int16_t AO1 = 0;  // Booleans: -1 true, 0 false
    int16_t AO2 = 0;
    int16_t COR = 0;
    int16_t AMD = 0;
    int16_t Manual = 0;

    // Back to the empty state of a freshly emptied table row, keeping the text storage.
    void Clear();
};

// Calls visit(name, field) for every field of a part, in declaration order.
template <typename Part, typename Visitor>
void VisitTrendFields(Part& part, Visitor&& visit)
{
    visit("Kind", part.Kind);
    visit("SectionIndication", part.SectionIndication);
    visit("ValidityStartHour", part.ValidityStartHour);
    visit("ValidityEndHour", part.ValidityEndHour);
    visit("AltimeterPressure", part.AltimeterPressure);
    visit("SeaPressureLevel", part.SeaPressureLevel);
    visit("OrizVisibility", part.OrizVisibility);
    visit("OrizVisibilityDir", part.OrizVisibilityDir);
    visit("WindDirection", part.WindDirection);
    visit("WindSpeed", part.WindSpeed);
    visit("WindDirRange", part.WindDirRange);
    visit("Gust", part.Gust);
    visit("WindShearLevel", part.WindShearLevel);
    visit("WindShearDir", part.WindShearDir);
    visit("WindShearSpeed", part.WindShearSpeed);
    visit("CloudCover", part.CloudCover);
    visit("CloudCoverShort", part.CloudCoverShort);
    visit("TypeOfCloud", part.TypeOfCloud);
    visit("TypeOfCloudShort", part.TypeOfCloudShort);
    visit("HeighOfCloud", part.HeighOfCloud);
    visit("CloudLayerCount", part.CloudLayerCount);
    visit("Weather", part.Weather);
    visit("WeatherCount", part.WeatherCount);
}

// Calls visit(name, field) for every field of the row, in declaration order; Trend is given
// whole, as its TrendParts.
template <typename Record, typename Visitor>
void VisitMetarFields(Record& row, Visitor&& visit)
{
    visit("MessageText", row.MessageText);
    visit("Station", row.Station);
    visit("TimeOfObservation", row.TimeOfObservation);
    visit("ValidityTime", row.ValidityTime);
    visit("IssueTime", row.IssueTime);
    visit("Flags", row.Flags);
    visit("Trend", row.Trend);
    visit("TrendCount", row.TrendCount);
    visit("ForecastTemperature", row.ForecastTemperature);
    visit("ForecastTime", row.ForecastTime);
    visit("Temperature", row.Temperature);
    visit("Dewpoint", row.Dewpoint);
    visit("RVRRunway", row.RVRRunway);
    visit("RVRVisibility", row.RVRVisibility);
    visit("RVRVisibilitymax", row.RVRVisibilitymax);
    visit("VerticalVisibility", row.VerticalVisibility);
    visit("VerticalVisibilityShort", row.VerticalVisibilityShort);
    visit("WindShearLevel", row.WindShearLevel);
    visit("WindShearDir", row.WindShearDir);
    visit("WindShearSpeed", row.WindShearSpeed);
    visit("Remark", row.Remark);
    visit("Other", row.Other);
    visit("SixHourMaxTemperature", row.SixHourMaxTemperature);
    visit("SixHourMinTemperature", row.SixHourMinTemperature);
    visit("MaxTemperature", row.MaxTemperature);
    visit("MinTemperature", row.MinTemperature);
    visit("SunshineTime", row.SunshineTime);
    visit("LastHourPrecipitation", row.LastHourPrecipitation);
    visit("ThreeHourPrecipitation", row.ThreeHourPrecipitation);
    visit("SixHourPrecipitation", row.SixHourPrecipitation);
    visit("TotalPrecipitation", row.TotalPrecipitation);
    visit("LiquidWaterEquivalent", row.LiquidWaterEquivalent);
    visit("SnowDepth", row.SnowDepth);
    visit("PressTendency", row.PressTendency);
    visit("PressTendencyVal", row.PressTendencyVal);
    visit("LowCloudType", row.LowCloudType);
    visit("MiddleCloudType", row.MiddleCloudType);
    visit("HighCloudType", row.HighCloudType);
    visit("AO1", row.AO1);
    visit("AO2", row.AO2);
    visit("COR", row.COR);
    visit("AMD", row.AMD);
    visit("Manual", row.Manual);
}

// Every part of a row, the ones never written included, as a JSON array of objects.
void AppendJson(std::string& out, const TrendParts& parts);
void AppendJson(std::string& out, const TrendRecord& part);

// Index of the last part of the row whose Kind is kindKey, or defaultValue when none.
int16_t FindTrendIndex(uint8_t kindKey, const MetarRecord& row, int16_t defaultValue);

// The sea-level pressure of the main part, or the one an SLP remark gave when the main part
// gives none; what the grid, the sheet and the map show.
const std::string& SeaLevelPressure(const MetarRecord& row);

// Appends the row as one JSON object with every field.
void AppendJson(std::string& out, const MetarRecord& row);
