#pragma once
// A program folder for map window tests: map pictures of the right sizes, English
// texts, rows written straight into the result tables, and a recording sheet opener.

#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "app/shell_fixture.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"
#include "maps/MapGeometry.h"

namespace maptest {

class RecordingSheets : public SheetOpener {
public:
    void ShowSynopDataRecord(int16_t index) override { shown.emplace_back("synop", index); }
    void ShowMetarDataRecord(int16_t index) override { shown.emplace_back("metar", index); }
    std::vector<std::pair<std::string, int>> shown;
};

// Whether the diagnostic list holds a line that contains `text`.
inline bool Logged(const std::string& text)
{
    for (const std::string& line : DiagnosticList().Items())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

class MapFolder : public shelltest::ProgramFolder {
protected:
    void SetUp() override
    {
        shelltest::ProgramFolder::SetUp();
        // The shipped pictures where the program folder has them, plain ones otherwise.
        for (int number = 1; number <= 5; ++number) {
            const MapInfo& map = *MapGeometry::Find(number);
            if (std::filesystem::exists(Dir() / map.pictureFile))
                continue;
            QImage picture(map.pixelWidth, map.pixelHeight, QImage::Format_RGB32);
            picture.fill(QColor(20, 60, 120));
            ASSERT_TRUE(picture.save(QString::fromStdString((Dir() / map.pictureFile).string()), "BMP"));
        }
        TextUtility::Instance().SetLanguage(1);
        hooks::SetSheets(&sheets);
        ResetSynopTable(100);
        ResetMetarTable(100);
        DiagnosticList().Clear();
    }

    void TearDown() override
    {
        hooks::SetSheets(nullptr);
        ResetSynopTable(100);
        ResetMetarTable(100);
        shelltest::ProgramFolder::TearDown();
    }

    // A METAR row at a position; the caller fills the rest.
    static MetarRecord& AddMetar(const std::string& name, const std::string& lat, const std::string& lon)
    {
        MetarRecord& row = MetarTableRow(MetarCount);
        row.Station.Station = name;
        if (!lat.empty())
            row.Station.LatPosition.SetText(lat);
        if (!lon.empty())
            row.Station.LongPosition.SetText(lon);
        row.Trend.Hold(1);
        row.TrendCount = 1;
        ++MetarCount;
        return row;
    }

    static SynopRecord& AddSynop(const std::string& name, const std::string& lat, const std::string& lon,
                                 int kind)
    {
        SynopRecord& row = SynopTableRow(SynopCount);
        row.Station.Station = name;
        if (!lat.empty())
            row.Station.LatPosition.SetText(lat);
        if (!lon.empty())
            row.Station.LongPosition.SetText(lon);
        row.Station.StationKind = kind;
        ++SynopCount;
        return row;
    }

    RecordingSheets sheets;
};

}  // namespace maptest
