#pragma once
// A program folder for map window tests: map pictures of the right sizes, English
// texts, rows written straight into the result tables, and a recording sheet opener.

#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"
#include "maps/MapGeometry.h"
#include "support/LogText.h"
#include "support/qt/WindowTest.h"

namespace maptest {

class MapFolder : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        testsupport::WindowTest::SetUp();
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
        testsupport::WindowTest::TearDown();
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

    testsupport::RecordingSheets sheets;
};

}  // namespace maptest
