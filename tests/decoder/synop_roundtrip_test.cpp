// Valid SYNOP reports made from random values, land stations and ships, decoded back: every
// value drawn comes back in its member of the row, every value not sent leaves its member
// empty, and no valid group gives a log line. A report that loses anything fails once, with
// its text and every member that did not come back.
//
// The default run decodes a few thousand reports from a fixed seed, a benchmark run many
// more; NIMBRIX_SYNOP_REPORTS sets another count and NIMBRIX_SYNOP_SEED another seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/TextUtility.h"
#include "decoder/records/SynopRecord.h"
#include "support/Benchmark.h"
#include "support/SynopHarness.h"
#include "support/SynopReportGenerator.h"

namespace {

using synopgen::Figures;
using synopgen::Report;
using synopgen::Value;

// Reads an environment setting as a base-10 number. An unset or empty variable gives `otherwise`.
// Text that strtol cannot read gives 0, and trailing characters are ignored, so "500x" counts as
// 500.
long Setting(const char* name, long otherwise)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : otherwise;
}

// What did not come back of one report, member by member.
class Comparison {
public:
    // Exact string match: any difference, including a missing or extra blank, adds one fault line
    // naming the member and both texts.
    void Text(const std::string& member, const std::string& row, const std::string& expected)
    {
        if (row != expected)
            mFaults.push_back(member + ": \"" + row + "\" instead of \"" + expected + "\"");
    }

    // A value with its unit: "-01.2 °C", "+1.5 hpa", "12.0 KTS (Anem.)"; empty when not sent.
    void Number(const std::string& member, const std::string& row, std::optional<double> expected,
                const std::string& unit)
    {
        // A value not drawn must leave the member empty, so the check becomes a plain text check
        // against "".
        if (!expected) {
            Text(member, row, "");
            return;
        }
        // strtod reads the leading number, and `end` then points at what follows it. For "-01.2
        // °C" that gives -1.2 and " °C", and the rest must equal `unit` exactly, leading blank
        // included.
        char* end = nullptr;
        const double value = std::strtod(row.c_str(), &end);
        // An empty or non-numeric row leaves `end` at the start and fails. The 0.05 tolerance
        // accepts the tenths the decoder prints, so -1.2 passes against -1.2 but -1.3 does not.
        if (end == row.c_str() || std::fabs(value - *expected) > 0.05 || std::string(end) != unit) {
            char text[32];
            // %g writes the expected value without padding, e.g. -1.2 or 12, so the fault line
            // shows the drawn value rather than the decoder's layout.
            std::snprintf(text, sizeof text, "%g", *expected);
            mFaults.push_back(member + ": \"" + row + "\" instead of " + text + unit);
        }
    }

    // A code figure and its table text; 0 and no text when not sent. An empty `text` asks for
    // any text but the empty one.
    void Code(const std::string& member, int rowCode, const std::string& rowText, const Value& expected,
              const std::string& text = "")
    {
        // For a value not sent, the code must be 0 and the text empty. Any lookup text the caller
        // built from value_or(0) is ignored here.
        if (!expected) {
            if (rowCode != 0 || !rowText.empty())
                mFaults.push_back(member + ": " + std::to_string(rowCode) + " \"" + rowText + "\" instead of none");
            return;
        }
        // With a text given, the row text must match it exactly. Without one, only a non-empty
        // text is required, so members like LowestCloud pass with whatever wording the decoder
        // uses for the right code.
        if (rowCode != *expected || (text.empty() ? rowText.empty() : rowText != text))
            mFaults.push_back(member + ": " + std::to_string(rowCode) + " \"" + rowText + "\" instead of "
                              + std::to_string(*expected) + (text.empty() ? "" : " \"" + text + "\""));
    }

    // A code-table text without a code member of its own.
    void Table(const std::string& member, const std::string& row, const Value& expected,
               const std::string& text)
    {
        // The expected table text applies only when the value was drawn; otherwise the member must
        // be empty.
        Text(member, row, expected ? text : "");
    }

    void Integer(const std::string& member, int64_t row, int64_t expected)
    {
        if (row != expected)
            mFaults.push_back(member + ": " + std::to_string(row) + " instead of " + std::to_string(expected));
    }

    const std::vector<std::string>& Faults() const { return mFaults; }

private:
    // One line per mismatch in call order. An empty list means every compared member came back.
    std::vector<std::string> mFaults;
};

// Turns a value held in tenths into its decimal value: 123 gives 12.3, -12 gives -1.2. Not drawn
// stays empty.
std::optional<double> Tenths(const std::optional<int>& tenths)
{
    if (!tenths)
        return std::nullopt;
    return *tenths / 10.0;
}

// Passes a drawn whole value on as a double, so Number can compare it the same way as tenths.
std::optional<double> Whole(const Value& value)
{
    if (!value)
        return std::nullopt;
    return *value;
}

// "54.30N", "006.30W": degrees and minutes of a position in tenths of a degree. The equator
// and the meridian of Greenwich may take either letter.
void ComparePosition(const std::string& member, const std::string& row, int tenths, int width,
                     char hemisphere, char other, Comparison& c)
{
    // Degrees at the given width, then the tenths digit times 6 as two-figure minutes. For
    // example, 67 tenths at width 3 gives 6 and 7*6 = 42, i.e. "006.42".
    const std::string figures = Figures(tenths / 10, width) + "." + Figures(tenths % 10 * 6, 2);
    // Only an exact zero may carry the other letter; every other position must carry the letter
    // derived from the quadrant.
    if (tenths == 0 && row == figures + other)
        return;
    c.Text(member, row, figures + hemisphere);
}

// The day of a ship's exact time: more than twelve hours after GG:00 is the day before,
// more than twelve hours before it the day after.
int ExactDay(const Report& r)
{
    // Needs exactHour and exactMinute both drawn. Minutes from GG:00 to the exact time: hour 0
    // with exact time 23:30 gives 1410, so the day before; hour 23 with 00:10 gives -1370, so the
    // day after.
    const int minutes = (*r.exactHour - r.hour) * 60 + *r.exactMinute;
    return minutes > 720 ? r.day - 1 : minutes < -720 ? r.day + 1 : r.day;
}

int32_t ExpectedFlags(const Report& r)
{
    // Builds the whole flag word the row must hold. Bit 9 is always set, and exactly one of bits 0
    // to 3 comes from the quadrant; any quadrant other than 7, 1 and 5 takes bit 3.
    int32_t flags = 1 << 9;
    switch (r.quadrant) {
    case 7: flags |= 1 << 0; break;
    case 1: flags |= 1 << 1; break;
    case 5: flags |= 1 << 2; break;
    default: flags |= 1 << 3; break;
    }
    // A ship adds bit 5 when a buoy, otherwise bit 6, and always bit 8; a land station adds bits 4
    // and 7. For example, a land station in quadrant 1 with only section 3 gives 512+2+16+128+2048
    // = 2706.
    flags |= r.ship ? (r.buoy ? 1 << 5 : 1 << 6) | 1 << 8 : (1 << 4 | 1 << 7);
    if (r.section2)
        flags |= 1 << 10;
    if (r.section3)
        flags |= 1 << 11;
    // Bit 13 is set only when humidity is sent without a dew point. Bit 14 is set whenever the
    // first precipitation amount is drawn, zero included.
    if (!r.dewPoint && r.humidity)
        flags |= 1 << 13;
    if (r.precipitation1)
        flags |= 1 << 14;
    return flags;
}

void CompareStationAndTimes(const Report& r, const SynopRecord& row, Comparison& c)
{
    const TextUtility& texts = TextUtility::Instance();
    // Compared as one integer, so a single extra or missing bit is a fault.
    c.Integer("Flags", row.Flags, ExpectedFlags(r));
    if (r.ship) {
        c.Text("Station", row.Station.Station, r.callSign);
        // Quadrants 3 and 5 give south, 5 and 7 give west, and quadrant 1 gives north and east.
        const bool south = r.quadrant == 3 || r.quadrant == 5;
        const bool west = r.quadrant == 5 || r.quadrant == 7;
        ComparePosition("LatPosition", row.Station.LatPosition.Text(), r.latitude, 2, south ? 'S' : 'N',
                        south ? 'N' : 'S', c);
        ComparePosition("LongPosition", row.Station.LongPosition.Text(), r.longitude, 3, west ? 'W' : 'E',
                        west ? 'E' : 'W', c);
    } else {
        // A land station is checked by its index only; call sign and position are compared for
        // ships alone.
        c.Integer("WMOIndex", row.Station.WMOIndex, r.stationIndex);
    }
    c.Text("Quadrant", row.Station.Quadrant.Text(), texts.Quadrant(r.quadrant));
    // Issue time is always day and hour with zero minutes: day 5, hour 6 gives "05/06:00Z".
    c.Text("IssueTime", row.IssueTime, Figures(r.day, 2) + "/" + Figures(r.hour, 2) + ":00Z");
    std::string time;
    // A land station expects only "HH:MMZ" from the exact time, or an empty text when none was
    // drawn.
    if (r.exactHour)
        time = Figures(*r.exactHour, 2) + ":" + Figures(*r.exactMinute, 2) + "Z";
    // A ship always gets a day prefix, with ExactDay correcting it across midnight. Without an
    // exact time it falls back to GG:00, e.g. day 5, hour 0, exact 23:30 gives "04/23:30Z".
    if (r.ship)
        time = Figures(r.exactHour ? ExactDay(r) : r.day, 2) + "/"
               + (r.exactHour ? time : Figures(r.hour, 2) + ":00Z");
    c.Text("TimeOfObservation", row.TimeOfObservation, time);
}

void CompareSection1(const Report& r, const SynopRecord& row, Comparison& c)
{
    const TextUtility& texts = TextUtility::Instance();
    c.Table("PrecipInd", row.PrecipInd, r.precipitationIndicator, texts.PrecipInd(*r.precipitationIndicator));
    c.Code("StationType", row.StationTypeCode, row.StationTypeText, r.stationType,
           texts.StationType(*r.stationType));
    // No text is passed for these two, so any non-empty text with the right code passes.
    c.Code("LowestCloud", row.LowestCloudCode, row.LowestCloud, r.lowestCloud);
    c.Code("Visibility", row.VisibilityCode, row.Visibility, r.visibility);
    // value_or(0) lets the lookup run even when nothing was drawn; Code ignores that text in that
    // case.
    c.Code("CloudCover", row.CloudCoverCode, row.CloudCover, r.cloudCover, texts.CloudCover(r.cloudCover.value_or(0)));

    std::string direction;
    // Calm needs both direction and speed to be 0; 99 gives Variable; any other drawn direction is
    // in tens of degrees, so 27 gives "270 deg". A direction of 0 with some speed gives "000 deg".
    if (r.windDirection == 0 && r.windSpeed == 0)
        direction = "Calm";
    else if (r.windDirection == 99)
        direction = "Variable";
    else if (r.windDirection)
        direction = Figures(*r.windDirection * 10, 3) + " deg";
    c.Text("WindDirection", row.WindDirection, direction);
    // Units 3 and 4 are knots and 0 and 1 metres per second; 1 and 4 are anemometer readings and
    // the rest estimated, e.g. 3 gives " KTS (Estim.)".
    const bool knots = r.windUnit >= 3;
    const std::string speedUnit = knots ? " KTS" : " mps";
    const bool anemometer = r.windUnit == 1 || r.windUnit == 4;
    c.Number("WindSpeed", row.WindSpeed, Whole(r.windSpeed), speedUnit + (anemometer ? " (Anem.)" : " (Estim.)"));

    c.Number("Temperature", row.Temperature, Tenths(r.temperature), " °C");
    c.Number("DewPoint", row.DewPoint, Tenths(r.dewPoint), " °C");
    // Humidity is expected only when no dew point was drawn, e.g. "85 %". With a dew point the
    // member must stay empty.
    c.Text("Humidity", row.Humidity, r.humidity && !r.dewPoint ? std::to_string(*r.humidity) + " %" : "");
    c.Number("StatPressure", row.StatPressure, Tenths(r.stationPressure), " hpa");
    c.Number("SeaLevPressure", row.SeaLevPressure, Tenths(r.seaLevelPressure), " hpa");
    c.Number("GeopotPressure", row.GeopotPressure, Whole(r.geopotentialSurface), " hpa");
    c.Number("GeopotHeight", row.GeopotHeight, Whole(r.geopotentialHeight), " m");

    c.Code("PressTendency", row.PressTendencyCode, row.PressTendency, r.tendencyCharacteristic,
           texts.PressTendency(r.tendencyCharacteristic.value_or(0)));
    c.Number("PressTendencyVal", row.PressTendencyVal, Tenths(r.tendency), " hpa");
    // A rise shows its sign.
    if (r.tendency && *r.tendency > 0 && !row.PressTendencyVal.starts_with('+'))
        c.Text("PressTendencyVal", row.PressTendencyVal, "+" + row.PressTendencyVal);

    // RRR 000 has no text: its code and flag tell it.
    if (r.precipitation1 == 0) {
        c.Integer("PrecipitAmount1Code", row.PrecipitAmount1Code, 0);
        c.Text("PrecipitAmount1", row.PrecipitAmount1, "");
    } else {
        // This branch also covers an amount not drawn; the empty text is then unused, because Code
        // expects code 0 and no text.
        c.Code("PrecipitAmount1", row.PrecipitAmount1Code, row.PrecipitAmount1, r.precipitation1,
               r.precipitation1 ? texts.PrecipitAmount(static_cast<int16_t>(*r.precipitation1)) : "");
    }
    c.Code("PrecipitDuration1", row.PrecipitDuration1Code, row.PrecipitDuration1, r.precipitationPeriod1,
           texts.PrecipitDuration(r.precipitationPeriod1.value_or(0)));

    // An automatic station (ix 7) has tables of its own.
    const bool automatic = r.stationType == 7;
    // Absent figures still feed a lookup with 0, and Code ignores the result. The automatic and
    // manned tables are chosen from the same station-type figure for all three weather members.
    const int ww = r.presentWeather.value_or(0);
    c.Code("PresentWeather", row.PresentWeatherCode, row.PresentWeather, r.presentWeather,
           automatic ? texts.PresentWeatherAuto(ww) : texts.PresentWeather(ww));
    const int w1 = r.pastWeather1.value_or(0);
    const int w2 = r.pastWeather2.value_or(0);
    c.Code("PastWeather1", row.PastWeather1Code, row.PastWeather1, r.pastWeather1,
           automatic ? texts.PastWeatherAuto(w1) : texts.PastWeather(w1));
    c.Code("PastWeather2", row.PastWeather2Code, row.PastWeather2, r.pastWeather2,
           automatic ? texts.PastWeatherAuto(w2) : texts.PastWeather(w2));

    c.Code("CloudAmount", row.CloudAmountCode, row.CloudAmount, r.lowCloudAmount,
           texts.CloudCover(r.lowCloudAmount.value_or(0)));
    c.Code("LowCloudType", row.LowCloudTypeCode, row.LowCloudType, r.lowCloudGenus,
           texts.LowCloudType(r.lowCloudGenus.value_or(0)));
    c.Code("MiddleCloudType", row.MiddleCloudTypeCode, row.MiddleCloudType, r.middleCloudGenus,
           texts.MiddleCloudType(r.middleCloudGenus.value_or(0)));
    c.Code("HighCloudType", row.HighCloudTypeCode, row.HighCloudType, r.highCloudGenus,
           texts.HighCloudType(r.highCloudGenus.value_or(0)));
}

void CompareSection2(const Report& r, const SynopRecord& row, Comparison& c)
{
    const TextUtility& texts = TextUtility::Instance();
    // A land report draws none of these, so every section 2 member must come back empty or 0 for
    // it.
    c.Code("ShipDirection", row.ShipDirectionCode, row.ShipDirection, r.shipDirection,
           texts.ShipDirection(r.shipDirection.value_or(0)));
    c.Code("ShipAvSpeed", row.ShipAvSpeedCode, row.ShipAvSpeed, r.shipSpeed);
    c.Number("SeaTemperature", row.SeaTemperature, Tenths(r.seaTemperature), " °C");
    c.Code("SeaTemperType", row.SeaTemperTypeCode, row.SeaTemperType, r.seaTemperatureType,
           texts.SeaTemperType(r.seaTemperatureType.value_or(0)));
    // Periods in whole seconds, e.g. 8 gives "8 sec". Directions in tens of degrees without
    // padding, so 9 gives "90 deg", unlike the three-figure wind direction.
    const auto seconds = [](const Value& period) { return period ? std::to_string(*period) + " sec" : ""; };
    const auto degrees = [](const Value& direction) {
        return direction ? std::to_string(*direction * 10) + " deg" : "";
    };
    c.Text("WavePeriod", row.WavePeriod, seconds(r.wavePeriod));
    // Wave and swell heights are drawn in tenths of a metre, so 15 must read back as 1.5 m.
    c.Number("WaveHeight", row.WaveHeight, Tenths(r.waveHeightTenths), " m");
    c.Text("WaveDirPredom", row.WaveDirPredom, degrees(r.swellDirection1));
    c.Text("WavePeriodPredom", row.WavePeriodPredom, seconds(r.swellPeriod1));
    c.Number("WaveHeightPredom", row.WaveHeightPredom, Tenths(r.swellHeight1Tenths), " m");
    c.Text("WaveDirSecond", row.WaveDirSecond, degrees(r.swellDirection2));
    c.Text("WavePeriodSecond", row.WavePeriodSecond, seconds(r.swellPeriod2));
    c.Number("WaveHeightSecond", row.WaveHeightSecond, Tenths(r.swellHeight2Tenths), " m");
    c.Code("ShipIceAccretion", row.ShipIceAccretionCode, row.ShipIceAccretion, r.iceAccretionCause,
           texts.ShipIceAccretion(r.iceAccretionCause.value_or(0)));
    c.Text("ThicknessOfIce", row.ThicknessOfIce, r.iceThickness ? std::to_string(*r.iceThickness) + " cm" : "");
    c.Code("RateIceAccretion", row.RateIceAccretionCode, row.RateIceAccretion, r.iceAccretionRate,
           texts.RateIceAccretion(r.iceAccretionRate.value_or(0)));
    c.Number("WetTemperature", row.WetTemperature, Tenths(r.wetBulbTemperature), " °C");
    c.Code("WetTemperType", row.WetTemperTypeCode, row.WetTemperType, r.wetBulbType,
           texts.WetTemperType(r.wetBulbType.value_or(0)));
    // The five entries of seaIce map in order onto concentration, stage, land ice, bearing and
    // situation.
    c.Code("SeaIceConcentration", row.SeaIceConcentrationCode, row.SeaIceConcentration, r.seaIce[0],
           texts.SeaIceConcentration(r.seaIce[0].value_or(0)));
    c.Code("SeaIceStage", row.SeaIceStageCode, row.SeaIceStage, r.seaIce[1],
           texts.SeaIceStage(r.seaIce[1].value_or(0)));
    c.Code("IceOfLandOrigin", row.IceOfLandOriginCode, row.IceOfLandOrigin, r.seaIce[2],
           texts.IceOfLandOrigin(r.seaIce[2].value_or(0)));
    c.Code("SeaIceBearingEdge", row.SeaIceBearingEdgeCode, row.SeaIceBearingEdge, r.seaIce[3],
           texts.SeaIceBearingEdge(r.seaIce[3].value_or(0)));
    c.Code("IceSituation", row.IceSituationCode, row.IceSituation, r.seaIce[4],
           texts.IceSituation(r.seaIce[4].value_or(0)));
}

void CompareSections3And5(const Report& r, const SynopRecord& row, Comparison& c)
{
    const TextUtility& texts = TextUtility::Instance();
    // Regional and other-information figures come back as their plain decimal text, or empty.
    const auto number = [](const Value& value) { return value ? std::to_string(*value) : ""; };
    c.Text("RegionalData1", row.RegionalData1, number(r.regional1));
    c.Number("MaxTemperature", row.MaxTemperature, Tenths(r.maximumTemperature), " °C");
    c.Number("MinTemperature", row.MinTemperature, Tenths(r.minimumTemperature), " °C");
    c.Text("RegionalData2", row.RegionalData2, number(r.regional2));
    c.Code("SnowState", row.SnowStateCode, row.SnowState, r.groundState, texts.SnowState(r.groundState.value_or(0)));
    std::string depth;
    // Depths from 997 up use the table text; smaller ones are centimetres in at least two figures,
    // e.g. 5 gives "05 cm".
    if (r.snowDepth)
        depth = *r.snowDepth >= 997 ? texts.SnowDepth(*r.snowDepth) : Figures(*r.snowDepth, 2) + " cm";
    c.Text("SnowDepth", row.SnowDepth, depth);
    c.Text("OtherInfo", row.OtherInfo, number(r.otherInfo));
    c.Table("PrecipitAmount2", row.PrecipitAmount2, r.precipitation3,
            texts.PrecipitAmount(static_cast<int16_t>(r.precipitation3.value_or(0))));
    c.Table("PrecipitDuration2", row.PrecipitDuration2, r.precipitationPeriod3,
            texts.PrecipitDuration(r.precipitationPeriod3.value_or(0)));
    std::string day;
    // A drawn 9999 expects the table text for code 990. Other values are tenths of a millimetre:
    // 123 gives "12.3 mm", 5 gives "0.5 mm".
    if (r.dayPrecipitation == 9999)
        day = texts.PrecipitAmount(990);
    else if (r.dayPrecipitation)
        day = std::to_string(*r.dayPrecipitation / 10) + "." + std::to_string(*r.dayPrecipitation % 10) + " mm";
    // A trace is the table's text without its blanks.
    while (!day.empty() && day.back() == ' ')
        day.pop_back();
    // Leading blanks are trimmed as well, so only the inner text of the table entry is expected.
    while (!day.empty() && day.front() == ' ')
        day.erase(0, 1);
    c.Text("PastPrecipitAmount", row.PastPrecipitAmount, day);
    // Runs over every layer slot of the row, not just the layers drawn, so unused slots must stay
    // empty.
    for (size_t i = 0; i < row.CloudCovLayer.size(); ++i) {
        const std::string layer = "layer " + std::to_string(i + 1) + " ";
        Value amount;
        Value genus;
        if (i < r.layers.size()) {
            amount = r.layers[i].amount;
            genus = r.layers[i].genus;
        }
        c.Table(layer + "CloudCovLayer", row.CloudCovLayer[i], amount, texts.CloudCover(amount.value_or(0)));
        c.Table(layer + "TypeOfCloud", row.TypeOfCloud[i], genus, texts.TypeOfCloud(genus.value_or(0)));
        // Height is checked only for presence: a drawn layer needs some text and an unused slot
        // none. On a mismatch the expected wording only labels the fault, and the layer's height
        // must have been drawn.
        if (i < r.layers.size() ? row.HeighOfCloud[i].empty() : !row.HeighOfCloud[i].empty())
            c.Text(layer + "HeighOfCloud", row.HeighOfCloud[i],
                   i < r.layers.size() ? "the height of hshs " + Figures(*r.layers[i].height, 2) : "");
    }
    // The gust follows the report's wind unit but carries no anemometer or estimate note.
    const bool knots = r.windUnit >= 3;
    c.Number("SupplInfo", row.SupplInfo, Whole(r.gust), knots ? " KTS" : " mps");
    // No section 5 is sent by a ship, and a land station's is not read.
    for (size_t i = 0; i < row.CountinuousWindDir.size(); ++i) {
        c.Text("CountinuousWindDir", row.CountinuousWindDir[i], "");
        c.Text("CountinuousWindSpeed", row.CountinuousWindSpeed[i], "");
    }
    c.Text("WindAt10mt", row.WindAt10mt, "");
    c.Text("WindAt20mt", row.WindAt20mt, "");
    c.Text("MaxWindSpeed", row.MaxWindSpeed, "");
    c.Text("MaxWindDir", row.MaxWindDir, "");
    c.Text("MaxWindSpeedTime", row.MaxWindSpeedTime, "");
    c.Text("ContinueWindTime", row.ContinueWindTime, "");
}

// The generator keeps the code forms: after section 0 every group has five figures or "/"
// but the indicators, iRixhVV names a precipitation indicator 0-4 and a station type 1-7, and
// the groups of sections 1 and 2 come in rising order of their indicator figures, 00fff right
// after Nddff.
TEST(SynopRoundTrip, GeneratedReportsKeepTheCodeForm)
{
    // Uses a fixed seed of its own, unaffected by the environment settings.
    synopgen::Generator generator(1);
    for (int i = 0; i < 2000; ++i) {
        const Report r = generator.Next();
        SCOPED_TRACE(r.text);
        std::vector<std::string> groups;
        // The last character is dropped before splitting on single blanks. min() turns a missing
        // blank into the end of the text, so the last group is kept.
        std::string text = r.text.substr(0, r.text.size() - 1);
        for (size_t at = 0; at < text.size();) {
            const size_t end = std::min(text.find(' ', at), text.size());
            groups.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        // The iRixhVV group sits at index 8 for ships and 6 for land stations, and Nddff follows
        // it, hence the bound on g + 1.
        size_t g = r.ship ? 8 : 6;
        ASSERT_LT(g + 1, groups.size());
        // The first figure must be 0 to 4 and the second 1 to 7.
        EXPECT_TRUE(groups[g][0] >= '0' && groups[g][0] <= '4' && groups[g][1] >= '1' && groups[g][1] <= '7')
            << groups[g];
        std::string section = "1";
        int last = -1;
        // Checking starts at the group after Nddff.
        for (g += 2; g < groups.size(); ++g) {
            const std::string& group = groups[g];
            // Section headers reset the order check. A five-figure group starting with "222" while
            // in section 1 also opens section 2; a bare header group needs no further checks.
            if (group == "222" || group == "333" || group == "444" || group == "555" || group == "ICE"
                || (section == "1" && group.starts_with("222"))) {
                section = group.substr(0, 3);
                last = -1;
                if (group.size() == 3)
                    continue;
            }
            // Every other group, the five-figure 222 group included, must be five digits or
            // slashes.
            EXPECT_EQ(group.size(), 5u) << group;
            EXPECT_EQ(group.find_first_not_of("0123456789/"), std::string::npos) << group;
            // The five-figure group that opened section 2 is not part of the order check.
            if (section == "222" && last == -1 && group.starts_with("222"))
                continue;
            if (section == "1" || section == "222") {
                const int figure = group[0] - '0';
                // Within sections 1 and 2 the first figures must rise strictly: 00fff, 1sTTT,
                // 2sTTT passes, while two groups starting with 1 fail. Sections 3, 4, 5 and ICE
                // are not order-checked.
                EXPECT_TRUE(figure > last || (section == "1" && last == -1 && group.starts_with("00"))) << group;
                last = std::max(last, figure);
            }
        }
    }
}

TEST(SynopRoundTrip, RandomValidReportsDecodeBackWhole)
{
    // 4000 reports by default, 200000 in a benchmark run; the environment value overrides either.
    const long count = Setting("NIMBRIX_SYNOP_REPORTS", benchmarks::Enabled() ? 200000 : 4000);
    const auto seed = static_cast<uint32_t>(Setting("NIMBRIX_SYNOP_SEED", 20261215));
    // Expected texts come from the same singleton the decoder uses, so its language is set once
    // before any comparison.
    TextUtility::Instance().SetLanguage(1);
    SynopHarness h;
    synopgen::Generator generator(seed);
    long failed = 0;
    for (long i = 0; i < count; ++i) {
        const Report r = generator.Next();
        // Cleared per report, so every log line read afterwards belongs to this report alone.
        h.ClearLog();
        // A true result means the report was not stored. LastRow would then belong to an earlier
        // report, so the comparisons are skipped.
        if (h.DecodeLine(r.text)) {
            ++failed;
            ADD_FAILURE() << "not stored: " << r.text;
            continue;
        }
        const SynopRecord& row = h.LastRow();
        Comparison c;
        CompareStationAndTimes(r, row, c);
        CompareSection1(r, row, c);
        CompareSection2(r, row, c);
        CompareSections3And5(r, row, c);
        const std::vector<std::string> log = h.Log();
        // A report passes only with no member fault and no log line.
        if (c.Faults().empty() && log.empty())
            continue;
        ++failed;
        std::string faults;
        for (const std::string& fault : c.Faults())
            faults += "\n  " + fault;
        for (const std::string& line : log)
            faults += "\n  log: " + line;
        // One failure per report, listing every fault and log line together.
        ADD_FAILURE() << r.text << faults;
    }
    RecordProperty("reports", static_cast<int>(count));
    // The seed is printed so that a failing run can be repeated through NIMBRIX_SYNOP_SEED.
    EXPECT_EQ(failed, 0) << "of " << count << " reports (seed " << seed << ")";
}

}  // namespace
