// The ten map menu items over real bulletins decoded with the shipped station lists: each map
// opens with a marker wherever a decoded station lies inside it. With NIMBRIX_MAP_SHOTS set to
// a folder, the windows are saved there as pictures.

#include <QAction>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/frmMain.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "decoder/MeteoDecode.h"
#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"

namespace fs = std::filesystem;

namespace {

class MapCorpusTest : public maptest::MapFolder {
protected:
    void SetUp() override
    {
        maptest::MapFolder::SetUp();
        const fs::path corpus = NIMBRIX_CORPUS_DIR;
        if (!fs::exists(corpus / "synop") || !fs::exists(corpus / "metar"))
            GTEST_SKIP() << "no corpus at " << corpus;
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        for (const char* list : {"WMOStations.txt", "ICAOStations.txt"})
            ASSERT_GT(ImportStationList(db, (Dir() / list).string()), 0) << list;
    }

    // All files of a corpus folder decoded in one run.
    void Decode(const char* folder)
    {
        const fs::path joined = Dir() / (std::string(folder) + ".txt");
        std::ofstream out(joined, std::ios::binary);
        for (const auto& entry : fs::directory_iterator(fs::path(NIMBRIX_CORPUS_DIR) / folder))
            out << testfiles::ReadWholeFile(entry.path()) << "\r\n";
        out.close();
        MeteoDecode decoder((Dir() / "ICAOData.db").string());
        decoder.DecodeFile(joined.string());
    }

    static void Save(QWidget& window, const std::string& name)
    {
        const char* folder = std::getenv("NIMBRIX_MAP_SHOTS");
        if (folder && *folder)
            window.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }

    // Rows placed inside the map have their marker there; returns how many.
    static int CheckMarkers(frmMapBase& window, int rows)
    {
        int inside = 0;
        const QRectF area(QPointF(0, 0), window.canvas->size());
        for (int row = 0; row < rows; ++row) {
            EXPECT_TRUE(window.canvas->HasMarker(row)) << row;
            const MapPoint point = window.canvas->StationPoint(row);
            if (area.contains(MapGeometry::ToPixels(point.x), MapGeometry::ToPixels(point.y) + 3))
                ++inside;
        }
        return inside;
    }
};

TEST_F(MapCorpusTest, EveryMapMenuItemOpensItsMapOverDecodedBulletins)
{
    Decode("synop");
    Decode("metar");
    ASSERT_GT(results::SynopRowCount(), 50);
    ASSERT_GT(results::MetarRowCount(), 50);
    frmMain& main = frmMain::Instance();
    main.CheckForEnablingMenu();
    shelltest::StoreSetting("LastSynopField", "12");
    shelltest::StoreSetting("LastMetarField", "49");
    struct Case {
        const char* item;
        int number;
        const char* shot;
    };
    const Case cases[] = {
        {"ItalyMap", 1, "italy"}, {"EuropeMap", 2, "europe"}, {"WorldMap", 3, "world"},
        {"USAMap", 4, "usa"},     {"EnglandMap", 5, "uk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        for (bool synop : {true, false}) {
            QAction* item = main.MenuItem(QString(synop ? "mnuSynop" : "mnuMetar") + c.item);
            ASSERT_NE(item, nullptr);
            item->trigger();
            frmMapBase& window = synop ? static_cast<frmMapBase&>(frmSynopMap::Instance())
                                       : static_cast<frmMapBase&>(frmMetarMap::Instance());
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.LoadedMap(), c.number);
            EXPECT_EQ(synop ? main.mSelectedSynopMap : main.mSelectedMetarMap, c.number);
            EXPECT_FALSE(main.MenuItem("mnuInput")->isEnabled());
            const int rows = synop ? results::SynopRowCount() : results::MetarRowCount();
            const int inside = CheckMarkers(window, rows);
            std::cout << (synop ? "SYNOP " : "METAR ") << c.item << ": " << inside << " of "
                      << rows << " stations on the map\n";
            if (c.number == 3) {
                EXPECT_GT(inside, rows * 9 / 10);
            }
            // The pointer over the map's centre, then on the label of a station inside it.
            window.Form_MouseMove(QPointF(window.canvas->width() * 5.0, window.canvas->height() * 5.0));
            window.tmrWriteLatLong_Timer();
            EXPECT_TRUE(window.PanelText(1).startsWith("Lat: "));
            for (int row = 0; row < rows; ++row) {
                const QPointF centre = window.canvas->LabelCentre(row);
                if (window.canvas->rect().contains(centre.toPoint()) &&
                    window.canvas->LabelAt(centre) == row) {
                    window.lblField_MouseMove(row);
                    EXPECT_EQ(window.canvas->Highlighted(), row);
                    EXPECT_FALSE(window.PanelText(3).isEmpty());
                    break;
                }
            }
            Save(window, std::string(synop ? "synop-" : "metar-") + c.shot);
            window.close();
        }
    }
    EXPECT_TRUE(main.MenuItem("mnuInput")->isEnabled());
}

}  // namespace
