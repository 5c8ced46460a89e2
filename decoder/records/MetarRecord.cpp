/*
 * Empties rows and parts while keeping their text storage, holds trend parts on demand, picks
 * values across a row's parts and writes rows as JSON through the header's field visitors.
 * TrendParts keeps its first mHeld parts live and every later vector slot empty; writes through
 * operator[] raise mHeld, while const reads past it get one shared empty part.
 */
#include "decoder/records/MetarRecord.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>

void TrendRecord::Clear()
{
    Kind = 0;
    for (std::string* text : {&SectionIndication, &ValidityStartHour, &ValidityEndHour,
                              &AltimeterPressure, &SeaPressureLevel, &OrizVisibility,
                              &OrizVisibilityDir, &WindDirection, &WindSpeed, &WindDirRange, &Gust,
                              &WindShearLevel, &WindShearDir, &WindShearSpeed})
        text->clear();
    for (auto* layer : {&CloudCover, &CloudCoverShort, &TypeOfCloud, &TypeOfCloudShort, &HeighOfCloud})
        for (std::string& text : *layer)
            text.clear();
    CloudLayerCount = 0;
    for (std::string& text : Weather)
        text.clear();
    WeatherCount = 0;
}

// Copies just the held parts; a later write past them grows the vector through Hold.
TrendParts::TrendParts(const TrendParts& other)
    : mParts(other.mParts.begin(), other.mParts.begin() + static_cast<std::ptrdiff_t>(other.mHeld)),
      mHeld(other.mHeld)
{
}

TrendParts& TrendParts::operator=(const TrendParts& other)
{
    if (this == &other)
        return *this;
    // Clear and Hold leave this object's slots past other's count empty, as the invariant needs.
    Clear();
    Hold(other.mHeld);
    std::copy_n(other.mParts.begin(), other.mHeld, mParts.begin());
    return *this;
}

TrendRecord& TrendParts::HoldUpTo(size_t index)
{
    // Throws before Hold, so a bad index leaves the held count as it was.
    if (index >= kCount)
        throw std::out_of_range("trend part index");
    Hold(index + 1);
    return mParts[index];
}

void TrendParts::Hold(size_t count)
{
    count = std::min(count, kCount);
    if (mHeld >= count)
        return;
    // The count only grows, and the vector can already be larger than mHeld after Clear or
    // ReleaseEmptied: a row that used 3 parts leaves size 3, so a later Hold(2) only sets mHeld.
    if (mParts.size() < count)
        mParts.resize(count);
    mHeld = count;
}

void TrendParts::Clear()
{
    for (size_t i = 0; i < mHeld; ++i)
        mParts[i].Clear();
    mHeld = 0;
}

const TrendRecord& TrendParts::NotHeld(size_t index)
{
    // Const reads share this empty part; the index check makes reads reject the same indexes as
    // writes.
    static const TrendRecord empty;
    if (index >= kCount)
        throw std::out_of_range("trend part index");
    return empty;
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
    // Keeps the last match and stops at TrendCount or part 14: Kinds 0, 2, 2 with key 2 give 2.
    for (int16_t i = 0; i < row.TrendCount && i <= 14; ++i)
        if (row.Trend[static_cast<size_t>(i)].Kind == kindKey)
            result = i;
    return result;
}

const std::string& SeaLevelPressure(const MetarRecord& row)
{
    const std::string& main = row.Trend[0].SeaPressureLevel;
    if (!main.empty())
        return main;
    const int16_t remarks = FindTrendIndex(1, row, -1);
    // Index 0 is the main part, already found empty, and -1 means no RMK part, so only a later
    // part is used.
    return remarks > 0 ? row.Trend[static_cast<size_t>(remarks)].SeaPressureLevel : main;
}

void AppendJson(std::string& out, const TrendRecord& part)
{
    out += '{';
    VisitTrendFields(part, JsonFieldWriter{out});
    out += '}';
}

void AppendJson(std::string& out, const TrendParts& parts)
{
    // Every part is written, so that a reader can check that unused parts stay empty.
    out += '[';
    // size() is always 15, so unheld parts are written too, as empty objects from NotHeld.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += ',';
        AppendJson(out, parts[i]);
    }
    out += ']';
}

void AppendJson(std::string& out, const MetarRecord& row)
{
    out += '{';
    VisitMetarFields(row, JsonFieldWriter{out});
    out += '}';
}
