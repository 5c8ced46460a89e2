// Speed of the sheets on full tables: opening a sheet on 32,766 rows (list fill included) and
// stepping Next through 5,000 rows. The figures are printed; the bounds catch a slowdown
// of an order of magnitude, also on a machine shared with other work.

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decoder/records/ResultTables.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"
#include "support/SheetHarness.h"
#include "support/Sanitized.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 32766;
constexpr int kSteps = 5000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string StationName(int i)
{
    std::string name = "Station ";
    name += std::to_string(i);
    return name;
}

// A row with most of its texts filled; rows differ by name and type.
MetarRecord FullMetar()
{
    MetarRecord row;
    row.Station.IcaoName = "KJFK";
    row.Station.Country = "United States [NY]";
    row.Station.LatPosition.SetText("40.38N");
    row.Station.LongPosition.SetText("073.46W");
    row.TrendCount = 3;
    row.Trend.Hold(3);
    for (size_t k = 0; k < 3; ++k) {
        TrendRecord& part = row.Trend[k];
        part.Kind = k == 0 ? 0 : k == 1 ? 1 : 2;
        part.WindDirection = "180 deg";
        part.WindSpeed = "10.0 KTS";
        part.OrizVisibility = "10.0 SM";
        part.SeaPressureLevel = k == 1 ? "1012.3 hpa" : "";
        part.CloudLayerCount = 2;
        part.CloudCover = {"Few", "Broken", ""};
        part.HeighOfCloud = {"02500 ft", "05000 ft", ""};
        part.Weather[0] = "Light Rain";
    }
    row.Temperature = "12.0 °C";
    row.Dewpoint = "08.0 °C";
    row.SixHourMaxTemperature = "14.0 °C";
    row.MessageText = "METAR K100 141050Z 18010KT 10SM FEW025 BKN050 12/08 A2992 RMK AO2 SLP123=";
    return row;
}

SynopRecord FullSynop()
{
    SynopRecord row;
    row.Station.WMOIndex = 15090;
    row.Station.LatPosition.SetText("45.30N");
    row.Station.LongPosition.SetText("012.15E");
    row.Flags = (1 << 9) | (1 << 10) | (1 << 11);
    row.Temperature = "10.0 °C";
    row.DewPoint = "05.0 °C";
    row.PresentWeather = "Rain";
    row.WeatherSymb = "a";
    row.SeaTemperature = "14.5 °C";
    row.MaxTemperature = "15.0 °C";
    row.CloudCovLayer = {"2/8", "4/8", "", ""};
    row.CountinuousWindDir = {"270 deg", "260 deg", "", "", "", ""};
    row.MessageText = "AAXX 14121 15090 42960 80000 10100 20050 30000 40000 58010 60001 7023/ 8543/=";
    return row;
}

template <typename Sheet, typename Show>
void Measure(Sheet& sheet, Show show, const char* name)
{
    sheet.cmdCancel_Click();
    const auto openStart = Clock::now();
    show(0);
    QApplication::processEvents();
    const double open = Milliseconds(Clock::now() - openStart);

    std::vector<double> steps;
    steps.reserve(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const auto start = Clock::now();
        sheet.cmdNext_Click();
        steps.push_back(Milliseconds(Clock::now() - start));
    }
    EXPECT_EQ(sheet.CurrentRecord, kSteps);
    std::sort(steps.begin(), steps.end());
    const double median = steps[steps.size() / 2];
    const double p99 = steps[steps.size() * 99 / 100];
    std::cout << name << ": open on " << kRows << " rows " << open << " ms; Next step median " << median
              << " ms, 99th percentile " << p99 << " ms, slowest " << steps.back() << " ms" << std::endl;
    // The median stands up to a busy machine; single steps and one opening do not.
    EXPECT_LT(median, 5.0);
    EXPECT_LT(open, 3000.0);
    sheet.cmdCancel_Click();
}

TEST(SheetSpeedTest, OpenOnAFullTableAndStepThroughRows)
{
    SKIP_WHEN_SANITIZED();
    sheettest::SheetHarness harness;
    std::vector<MetarRecord> metars;
    std::vector<SynopRecord> synops;
    metars.reserve(kRows);
    synops.reserve(kRows);
    const MetarRecord metar = FullMetar();
    const SynopRecord synop = FullSynop();
    const std::string types[] = {"METAR", "TAF", "AAXX", "BBXX"};
    for (int i = 0; i < kRows; ++i) {
        metars.push_back(metar);
        metars.back().Station.Station = StationName(i);
        metars.back().Station.Type = types[i % 3 == 0 ? 1 : 0];
        synops.push_back(synop);
        synops.back().Station.Station = StationName(i);
        synops.back().Station.Type = types[2 + i % 2];
        synops.back().Station.StationKind = 1 + i % 2;
    }
    sheettest::SheetHarness::StoreRows(metars);
    sheettest::SheetHarness::StoreRows(synops);
    auto& metarSheet = frmMetarMeteoData::Instance();
    auto& synopSheet = frmSynopMeteoData::Instance();
    Measure(metarSheet, [&](int16_t row) { metarSheet.ShowMetarDataRecord(row); }, "METAR/TAF sheet");
    Measure(synopSheet, [&](int16_t row) { synopSheet.ShowSynopDataRecord(row); }, "SYNOP sheet");
    sheettest::SheetHarness::EmptyTables();
    EXPECT_TRUE(harness.messages.messages.empty());
}

}  // namespace
