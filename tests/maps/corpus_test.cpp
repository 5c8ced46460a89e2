// The ten map menu items over real bulletins decoded with the shipped station lists: each map
// opens with a marker wherever a decoded station lies inside it. With NIMBRIX_MAP_SHOTS set to
// a folder, the windows are saved there as pictures.

#include <QAction>
#include <QFrame>
#include <QLabel>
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
    testsupport::StoreSetting(SettingKey::LastSynopField, "12");
    testsupport::StoreSetting(SettingKey::LastMetarField, "49");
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
            EXPECT_EQ(static_cast<int>(synop ? main.SelectedSynopMap() : main.SelectedMetarMap()), c.number);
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

TEST_F(MapCorpusTest, ZoomMeasureAndFrontsOverDecodedBulletins)
{
    if (!fs::exists(fs::path(NIMBRIX_CORPUS_DIR) / "fronts"))
        GTEST_SKIP() << "no fronts bulletins in the corpus";
    Decode("synop");
    Decode("fronts");
    frmMain& main = frmMain::Instance();
    main.CheckForEnablingMenu();
    testsupport::StoreSetting(SettingKey::LastSynopField, "12");
    frmSynopMap& window = frmSynopMap::Instance();
    struct Case {
        const char* item;
        int factor;
        QPointF centre;  // of the zoom rectangle
        const char* shot;
    };
    const Case cases[] = {
        {"ItalyMap", 5, {2700, 1100}, "synop-italy-zoom5"},
        {"EnglandMap", 5, {3000, 2600}, "synop-uk-zoom5"},
        {"EnglandMap", 10, {3300, 3000}, "synop-uk-zoom10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        main.MenuItem(QString("mnuSynop") + c.item)->trigger();
        c.factor == 5 ? window.mnuZoom5_Click() : window.mnuZoom10_Click();
        window.Form_MouseMove(c.centre);
        Save(window, std::string(c.shot) + "-armed");
        const float extent = window.Geometry()->InitLat() - window.Geometry()->EndLat();
        window.Form_Click();
        EXPECT_FALSE(window.canvas->ZoomRect());
        EXPECT_NEAR(window.Geometry()->InitLat() - window.Geometry()->EndLat(), extent / static_cast<float>(c.factor), 1e-3);
        CheckMarkers(window, results::SynopRowCount());
        Save(window, c.shot);
        window.close();
    }

    main.MenuItem("mnuSynopUSAMap")->trigger();
    ASSERT_TRUE(window.mnuFronts->isVisible());
    ASSERT_TRUE(window.mnuFronts->isEnabled());
    window.mnuFronts->trigger();
    EXPECT_TRUE(window.shpFrontsDesc->isVisible());
    Save(window, "synop-usa-fronts");
    window.close();

    main.MenuItem("mnuSynopEuropeMap")->trigger();
    TextUtility::Instance().SetUnit(UnitKind::Distance, " km");
    window.mnuDistance->trigger();
    window.Form_MouseMove(QPointF(2000, 3500));  // Italy
    window.Form_Click();
    window.Form_MouseMove(QPointF(2500, 1500));  // to the north
    window.Form_Click();
    EXPECT_TRUE(window.lblDistance->text().endsWith(" km"));
    EXPECT_TRUE(window.lblDeltaLat->isVisible());
    Save(window, "synop-europe-distance");
    window.close();
}

}  // namespace
