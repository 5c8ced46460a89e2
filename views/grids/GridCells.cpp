/*
 * Turns one row of the SYNOP or METAR/TAF result table into the text of each grid column entry.
 * The calls by row number fetch a row copy through results::SynopRow or MetarRow and pass it to
 * the record overloads. Owned then moves the answer into the caller's scratch before that copy is
 * destroyed. The Fill functions fetch one copy and read every entry from it. Both record overloads
 * share columns 1 to 10 through StationColumnView, and any entry without a case ends in
 * CloudLayerCell, which gives an empty view outside the layer range.
 */
#include "views/grids/GridCells.h"

#include "core/TextUtility.h"
#include "decoder/ResultRows.h"

namespace gridcells {

namespace {

// The text in `scratch`, copied there when it lies elsewhere (in a row copy about to go).
std::string_view Owned(std::string_view text, std::string& scratch)
{
    // A view that starts at scratch's own buffer was built there by Joined, ForecastTemperature or
    // a scratch assignment, so only its length is set. Any other view points into the row copy or
    // a fixed text, so its characters are copied in and the result stays valid after the row copy
    // is gone.
    if (text.data() == scratch.data())
        scratch.resize(text.size());
    else
        scratch.assign(text.data(), text.size());
    return scratch;
}

// Two fields of one cell: "12 kmh", three blanks, "270 deg".
std::string_view Joined(const std::string& first, const std::string& second, std::string& scratch)
{
    // Cleared first, so no earlier cell's text stays in front of the first field.
    scratch.clear();
    scratch += first;
    scratch += "   ";
    scratch += second;
    return scratch;
}

std::string_view ForecastTemperature(const MetarRecord& r, size_t k, std::string& scratch)
{
    // Without a temperature the cell is empty, even when its time is filled; otherwise it is the
    // temperature followed by the time in brackets, e.g. T and t give "T (t)".
    if (r.ForecastTemperature[k].empty())
        return {};
    scratch.clear();
    scratch += r.ForecastTemperature[k];
    scratch += " (";
    scratch += r.ForecastTime[k];
    scratch += ")";
    return scratch;
}

// Cloud layers as three entries each from entry `first` on: amount, type, height of layer 0,
// then of layer 1, ... An entry outside the layers gives nothing.
template <size_t Layers>
std::string_view CloudLayerCell(int entry, int first, const std::array<std::string, Layers>& amount,
                                const std::array<std::string, Layers>& type,
                                const std::array<std::string, Layers>& height)
{
    // Example: SYNOP starts at 41 with four layers, so entries 41 to 52 qualify. Entry 46 gives
    // offset 5, which is layer 1 with remainder 2, the height of layer 1. Entry 0 or 78 falls
    // outside and gives an empty view.
    const int offset = entry - first;
    if (offset < 0 || offset >= static_cast<int>(3 * Layers))
        return {};
    const auto layer = static_cast<size_t>(offset / 3);
    switch (offset % 3) {
    case 0: return amount[layer];
    case 1: return type[layer];
    default: return height[layer];
    }
}

}  // namespace

std::string RecordIndexText(int row)
{
    // Row 4 gives "5", padded to "005"; row 999 gives "1000", which already has three or more
    // digits and is left as it is.
    std::string text = std::to_string(row + 1);
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    return text;
}

// Columns 1 to 10: the station and times, the same in both grids.
template <typename Record>
std::string_view StationColumnView(const Record& r, int entry, std::string& scratch)
{
    // Heights and positions come from Text() and are written into scratch, so the view outlives
    // that text; the plain string fields are viewed in place in r.
    const StationRecord& s = r.Station;
    switch (entry) {
    case 1: return scratch = s.StationHT.Text();
    case 2: return scratch = s.SensorHT.Text();
    case 3: return s.Country;
    case 4: return r.IssueTime;
    case 5: return r.TimeOfObservation;
    case 6: return s.MsgId;
    case 7: return s.Sender;
    case 8: return s.Type;
    case 9: return scratch = s.LatPosition.Text();
    case 10: return scratch = s.LongPosition.Text();
    default: return {};
    }
}

std::string_view SynopCellView(const SynopRecord& r, int row, int entry, std::string& scratch)
{
    const StationRecord& s = r.Station;
    const TextUtility& texts = TextUtility::Instance();
    // Entries 1 to 10 are the same fields in both record types, so both overloads share
    // StationColumnView.
    if (entry >= 1 && entry <= 10)
        return StationColumnView(r, entry, scratch);
    switch (entry) {
    // Short code-table texts of h and N, written only when the report gave the figure.
    case 11: return results::HasLowestCloud(r) ? std::string_view(texts.LowestCloudShort(r.LowestCloudCode)) : std::string_view();
    case 12: return r.Visibility;
    case 13: return results::HasCloudCover(r) ? std::string_view(texts.CloudCoverShort(r.CloudCoverCode)) : std::string_view();
    case 14: return r.WindDirection;
    case 15: return r.WindSpeed;
    case 16: return r.Humidity;
    case 17: return r.DewPoint;
    case 18: return r.Temperature;
    case 19: return r.StatPressure;
    case 20: return r.SeaLevPressure;
    case 21: return r.GeopotHeight;
    case 22: return r.GeopotPressure;
    case 23: return r.PressTendency;
    case 24: return r.PressTendencyVal;
    case 25: return r.PrecipitAmount1;
    case 26: return r.PrecipitDuration1;
    case 27: return r.PresentWeather;
    case 28: return r.PastWeather1;
    case 29: return r.PastWeather2;
    case 30: return r.CloudAmount;
    case 31: return r.LowCloudType;
    case 32: return r.MiddleCloudType;
    case 33: return r.HighCloudType;
    case 34: return r.MaxTemperature;
    case 35: return r.MinTemperature;
    case 36: return r.SnowState;
    case 37: return r.SnowDepth;
    case 38: return r.PrecipitAmount2;
    case 39: return r.PrecipitDuration2;
    case 40: return r.PastPrecipitAmount;
    case 53: return r.SupplInfo;
    case 54: return scratch = s.Quadrant.Text();
    case 55: return r.ShipDirection;
    case 56: return r.ShipAvSpeed;
    case 57: return r.SeaTemperature;
    case 58: return r.SeaTemperType;
    case 59: return r.WavePeriod;
    case 60: return r.WaveHeight;
    case 61: return r.WavePeriodPredom;
    case 62: return r.WaveHeightPredom;
    case 63: return r.WaveDirPredom;
    case 64: return r.WavePeriodSecond;
    case 65: return r.WaveHeightSecond;
    case 66: return r.WaveDirSecond;
    case 67: return r.ShipIceAccretion;
    case 68: return r.ThicknessOfIce;
    case 69: return r.RateIceAccretion;
    case 70: return r.WetTemperature;
    case 71: return r.WetTemperType;
    case 72: return r.SeaIceConcentration;
    case 73: return r.SeaIceStage;
    case 74: return r.SeaIceBearingEdge;
    case 75: return r.IceOfLandOrigin;
    case 76: return r.IceSituation;
    // The record index comes from the row number passed in, not from any field of r, so a row copy
    // must be given together with its own table row.
    case 77: return scratch = RecordIndexText(row);
    // Entries 41 to 52, and every entry without a case here such as 0 or 78 and up, go on to
    // CloudLayerCell, which gives an empty view except for the layers.
    default: break;
    }
    // Entries 41 to 52: the four "333" cloud layers.
    return CloudLayerCell(entry, 41, r.CloudCovLayer, r.TypeOfCloud, r.HeighOfCloud);
}

std::string_view MetarCellView(const MetarRecord& r, int row, int entry, std::string& scratch)
{
    // Every trend cell reads only trend 0, the main part; no other trend is read here.
    const TrendRecord& main = r.Trend[0];
    if (entry >= 1 && entry <= 10)
        return StationColumnView(r, entry, scratch);
    switch (entry) {
    // Speed first, then direction, built in scratch.
    case 11: return Joined(main.WindSpeed, main.WindDirection, scratch);
    case 12: return main.WindDirRange;
    case 13: return main.Gust;
    case 14: return r.Temperature;
    case 15: return r.Dewpoint;
    case 16: return main.Weather[0];
    case 17: return main.Weather[1];
    case 18: return main.Weather[2];
    case 19: return r.WindShearLevel;
    case 20: return Joined(r.WindShearSpeed, r.WindShearDir, scratch);
    case 21: return main.AltimeterPressure;
    case 22: return SeaLevelPressure(r);
    case 23: return r.VerticalVisibility;
    case 24: return Joined(main.OrizVisibility, main.OrizVisibilityDir, scratch);
    case 34: return r.RVRRunway;
    case 35: return r.RVRVisibility;
    case 36: return r.RVRVisibilitymax;
    case 37: return ForecastTemperature(r, 0, scratch);
    case 38: return ForecastTemperature(r, 1, scratch);
    case 39: return scratch = RecordIndexText(row);
    // Entries 25 to 33 go on to the layers; 0, 40 (InsertTime) and any other entry without a case
    // come back empty.
    default: break;
    }
    // Entries 25 to 33: the main part's three layers, the amount as its short text.
    return CloudLayerCell(entry, 25, main.CloudCoverShort, main.TypeOfCloud, main.HeighOfCloud);
}

std::string_view SynopCellView(int row, int entry, std::string& scratch)
{
    // r is a local copy that ends on return, so Owned moves the answer into the caller's scratch
    // before then.
    const SynopRecord r = results::SynopRow(row);
    return Owned(SynopCellView(r, row, entry, scratch), scratch);
}

std::string_view MetarCellView(int row, int entry, std::string& scratch)
{
    const MetarRecord r = results::MetarRow(row);
    return Owned(MetarCellView(r, row, entry, scratch), scratch);
}

std::string_view CellView(results::TableKind kind, int row, int entry, std::string& scratch)
{
    // Any kind other than Synop reads the METAR/TAF table.
    return kind == results::TableKind::Synop ? SynopCellView(row, entry, scratch)
                                             : MetarCellView(row, entry, scratch);
}

std::string SynopCell(int row, int entry)
{
    // A fresh scratch for each call; the returned string owns its text, for callers that keep no
    // scratch.
    std::string scratch;
    return std::string(SynopCellView(row, entry, scratch));
}

std::string MetarCell(int row, int entry)
{
    std::string scratch;
    return std::string(MetarCellView(row, entry, scratch));
}

void FillSynopDataString(int index, CellArray& synopData)
{
    // One row copy serves all 77 entries instead of one fetch per cell. Each view is copied into
    // the array before the next call rewrites scratch, so a single scratch does for every entry.
    const SynopRecord r = results::SynopRow(index);
    std::string scratch;
    for (int entry = 1; entry <= 77; ++entry)
        synopData[static_cast<size_t>(entry)] = SynopCellView(r, index, entry, scratch);
}

void FillMetarDataString(int index, CellArray& metarData)
{
    const MetarRecord r = results::MetarRow(index);
    std::string scratch;
    // Same pattern for METAR/TAF, up to entry 39, the record index.
    for (int entry = 1; entry <= 39; ++entry)
        metarData[static_cast<size_t>(entry)] = MetarCellView(r, index, entry, scratch);
}

}  // namespace gridcells
