/*
 * Builds METAR/TAF and SYNOP rows with most texts filled and writes `count` of them into the
 * global result tables. Each fill resizes the table, writes every row by index, sets the row count
 * and then notifies the table's listeners. Wind, temperature, station name and type vary with the
 * row index through modular arithmetic, so neighbouring rows carry different texts.
 */
#pragma once
// Rows with most of their texts filled, as a full table holds them: rows differ by station name,
// type, wind and temperature, so that sorting and stepping meet distinct texts.

#include <string>

#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

namespace viewtest {

inline std::string StationName(int i) { return "Station " + std::to_string(i); }

inline MetarRecord FullMetar(int i)
{
    MetarRecord row;
    row.Station.Station = StationName(i);
    // Every third row (i = 0, 3, 6, ...) is a TAF and sets bit 6; the rest are METAR and set bit
    // 5.
    const bool taf = i % 3 == 0;
    row.Station.Type = taf ? "TAF" : "METAR";
    row.Flags = 1 | 1 << (taf ? 6 : 5);  // the grid's filter boxes: NW, and the type
    row.Station.IcaoName = "KJFK";
    row.Station.Country = "United States [NY]";
    row.Station.LatPosition.SetText("40.38N");
    row.Station.LongPosition.SetText("073.46W");
    row.TrendCount = 3;
    row.Trend.Hold(3);
    // All three trend parts get the same wind, and it cycles with i. For example, i = 10 gives 370
    // % 360 = "10 deg" and 70 % 40 = "30.0 KTS".
    const std::string direction = std::to_string(i * 37 % 360) + " deg";
    const std::string speed = std::to_string(i * 7 % 40) + ".0 KTS";
    for (size_t k = 0; k < 3; ++k) {
        TrendRecord& part = row.Trend[k];
        // The three parts take kinds 0, 1 and 2 in order, and only part 1 carries a sea-level
        // pressure.
        part.Kind = k == 0 ? 0 : k == 1 ? 1 : 2;
        part.WindDirection = direction;
        part.WindSpeed = speed;
        part.OrizVisibility = "10.0 SM";
        part.SeaPressureLevel = k == 1 ? "1012.3 hpa" : "";
        part.CloudLayerCount = 2;
        part.CloudCover = {"Few", "Broken", ""};
        part.HeighOfCloud = {"02500 ft", "05000 ft", ""};
        part.Weather[0] = "Light Rain";
    }
    // Temperatures run from -20 to 29: i = 1 gives "-7.0 °C" and i = 3 gives "19.0 °C".
    row.Temperature = std::to_string(i * 13 % 50 - 20) + ".0 °C";
    row.Dewpoint = "08.0 °C";
    row.SixHourMaxTemperature = "14.0 °C";
    row.MessageText = "METAR K100 141050Z 18010KT 10SM FEW025 BKN050 12/08 A2992 RMK AO2 SLP123=";
    return row;
}

inline SynopRecord FullSynop(int i)
{
    SynopRecord row;
    row.Station.Station = StationName(i);
    // Even rows are "AAXX" with kind 1; odd rows are "BBXX" with kind 2.
    row.Station.Type = i % 2 == 0 ? "AAXX" : "BBXX";
    row.Station.StationKind = 1 + i % 2;
    row.Station.WMOIndex = 15090;
    row.Station.LatPosition.SetText("45.30N");
    row.Station.LongPosition.SetText("012.15E");
    // Bits 9, 10 and 11 are the flags the SYNOP sheet test names sections 1, 222 and 333.
    row.Flags = (1 << 9) | (1 << 10) | (1 << 11);
    row.Temperature = std::to_string(i * 13 % 50 - 20) + ".0 °C";
    row.DewPoint = "05.0 °C";
    row.PresentWeather = "Rain";
    row.WeatherSymb = "a";
    row.SeaTemperature = "14.5 °C";
    row.MaxTemperature = "15.0 °C";
    row.CloudCovLayer = {"2/8", "4/8", "", ""};
    row.CountinuousWindDir = {std::to_string(i * 37 % 360) + " deg", "260 deg", "", "", "", ""};
    row.MessageText =
        "AAXX 14121 15090 42960 80000 10100 20050 30000 40000 58010 60001 7023/ 8543/=";
    return row;
}

// The table holds `count` such rows, made in place, and its listeners are told.
inline void FillMetarTable(int count)
{
    // The table is sized to `count` before rows are written by index. The count is then stored as
    // int16_t, so it must fit in it (the speed test uses 32,766).
    ResetMetarTable(count);
    for (int i = 0; i < count; ++i)
        MetarTableRow(static_cast<int16_t>(i)) = FullMetar(i);
    MetarCount = static_cast<int16_t>(count);
    results::NotifyChanged(results::TableKind::Metar);
}

inline void FillSynopTable(int count)
{
    ResetSynopTable(count);
    for (int i = 0; i < count; ++i)
        SynopTableRow(static_cast<int16_t>(i)) = FullSynop(i);
    SynopCount = static_cast<int16_t>(count);
    results::NotifyChanged(results::TableKind::Synop);
}

}  // namespace viewtest
