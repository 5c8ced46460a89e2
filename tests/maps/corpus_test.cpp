// The ten map menu items over bulletins decoded with the shipped station lists: each map
// opens with a marker wherever a decoded station lies inside it; zoom, distance and fronts over
// them. The fixture bulletins give the exact stations of each map; one conformance run takes
// the real bulletins of the corpus. With NIMBRIX_MAP_SHOTS set to a folder, the windows are
// saved there as pictures.

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include "app/frmMain.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "decoder/MeteoDecode.h"
#include "map_fixture.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"
#include "support/Corpus.h"

namespace fs = std::filesystem;

namespace {

// Stations inside a map, by table (true: SYNOP) and map number.
using InsideCounts = std::map<std::pair<bool, int>, int>;

class MapBulletinsTest : public maptest::MapFolder {
protected:
    void SetUp() override
    {
        maptest::MapFolder::SetUp();
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        for (const char* list : {"WMOStations.txt", "ICAOStations.txt"})
            ASSERT_GT(ImportStationList(db, (Dir() / list).string()), 0) << list;
    }

    // The files decoded in one run.
    void Decode(const std::vector<fs::path>& files)
    {
        const fs::path joined = Dir() / "bulletins.txt";
        std::ofstream out(joined, std::ios::binary);
        for (const fs::path& file : files)
            out << testfiles::ReadWholeFile(file) << "\r\n";
        out.close();
        MeteoDecode decoder((Dir() / "ICAOData.db").string());
        decoder.DecodeFile(joined.string());
    }
    void DecodeFixtures(const std::vector<const char*>& names)
    {
        std::vector<fs::path> files;
        for (const char* name : names)
            files.push_back(fs::path(NIMBRIX_FIXTURES_DIR) / name);
        Decode(files);
    }

    static void Save(QWidget& window, const std::string& name)
    {
        const char* folder = std::getenv("NIMBRIX_MAP_SHOTS");
        if (folder && *folder)
            window.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }

    // A row has its marker where it is placed when it has a position, and none without one;
    // returns how many are placed inside the map.
    static int CheckMarkers(frmMapBase& window, bool synop, int rows)
    {
        int inside = 0;
        const QRectF area(QPointF(0, 0), window.canvas->size());
        for (int row = 0; row < rows; ++row) {
            const auto index = static_cast<int16_t>(row);
            const StationRecord& station =
                synop ? SynopTableRow(index).Station : MetarTableRow(index).Station;
            const bool placed =
                !station.LatPosition.Text().empty() && !station.LongPosition.Text().empty();
            EXPECT_EQ(window.canvas->HasMarker(row), placed) << row << " " << station.Station;
            if (!placed)
                continue;
            const MapPoint point = window.canvas->StationPoint(row);
            if (area.contains(MapGeometry::ToPixels(point.x), MapGeometry::ToPixels(point.y) + 3))
                ++inside;
        }
        return inside;
    }

    // Opens each map of both tables from its menu item, with the pointer over the map and then
    // over a station; the stations inside each.
    InsideCounts OpenEveryMapItem()
    {
        InsideCounts counts;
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
                EXPECT_NE(item, nullptr);
                if (item == nullptr)
                    continue;
                item->trigger();
                frmMapBase& window = synop ? static_cast<frmMapBase&>(frmSynopMap::Instance())
                                           : static_cast<frmMapBase&>(frmMetarMap::Instance());
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(window.LoadedMap(), c.number);
                EXPECT_EQ(static_cast<int>(synop ? main.SelectedSynopMap() : main.SelectedMetarMap()), c.number);
                EXPECT_FALSE(main.MenuItem("mnuInput")->isEnabled());
                const int rows = synop ? results::SynopRowCount() : results::MetarRowCount();
                const int inside = CheckMarkers(window, synop, rows);
                counts[{synop, c.number}] = inside;
                std::cout << (synop ? "SYNOP " : "METAR ") << c.item << ": " << inside << " of "
                          << rows << " stations on the map\n";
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
        return counts;
    }
};

TEST_F(MapBulletinsTest, EveryMapMenuItemOpensItsMapOverDecodedBulletins)
{
    DecodeFixtures({"synop_land.txt", "synop_ships.txt"});
    DecodeFixtures({"metar_collectives.txt", "taf_bulletins.txt"});
    ASSERT_EQ(results::SynopRowCount(), 19);
    ASSERT_EQ(results::MetarRowCount(), 27);
    // SYNOP: Italy 3; Europe 9 (Romania 3, Italy 3, the British Isles 2, a ship off Ireland);
    // the world all but a ship at 175 W and the ship without a position (99/// 1////), which
    // has no marker; the United States map 4 (New York, Chicago and two in Cuba); the British
    // Isles 3. METAR: Italy 6; Europe 10 (4 of them British); the world all; the United States
    // map 11 (the United States and Canada).
    const InsideCounts expected = {
        {{true, 1}, 3},  {{true, 2}, 9},   {{true, 3}, 17},  {{true, 4}, 4},   {{true, 5}, 3},
        {{false, 1}, 6}, {{false, 2}, 10}, {{false, 3}, 27}, {{false, 4}, 11}, {{false, 5}, 4},
    };
    EXPECT_EQ(OpenEveryMapItem(), expected);
}

TEST_F(MapBulletinsTest, ZoomMeasureAndFrontsOverDecodedBulletins)
{
    DecodeFixtures({"synop_land.txt", "synop_ships.txt"});
    DecodeFixtures({"fronts_asus1.txt"});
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
        CheckMarkers(window, true, results::SynopRowCount());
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

// A listed station whose position cannot be read stands nowhere: a bulletin's report of it is
// dropped as one of an unknown quadrant, and a typed one, which passes every filter, has no
// marker or label on any map (none at 0 N 0 E). A height out of range is not shown either.
TEST_F(MapBulletinsTest, AStationWhosePositionCannotBeReadHasNoPlaceOnTheMaps)
{
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        ASSERT_EQ(db.Query("update MeteoStations set StationLat = '99999999999999999999999.99N' "
                           "where IcaoName = 'LIRF'; "
                           "update MeteoStations set StationHT = 1e300 where IcaoName = 'LIML'"),
                  0);
    }
    const std::string lirf = "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=";
    frmMain& main = frmMain::Instance();
    frmMetarMap& window = frmMetarMap::Instance();
    testsupport::StoreSetting(SettingKey::LastMetarField, "1");
    MeteoDecode decoder((Dir() / "ICAOData.db").string());
    DiagnosticList().Clear();
    std::ofstream((Dir() / "italy.txt"), std::ios::binary)
        << "SAIT31 LIIB 121150\r\n"
        << lirf << "\r\nMETAR LIML 121150Z 36005KT CAVOK 12/08 Q1016=\r\n";
    decoder.DecodeFile((Dir() / "italy.txt").string());
    EXPECT_EQ(decoder.Stats().Stored, 1);
    EXPECT_EQ(decoder.Stats().Count(RejectReason::NoQuadrant), 1);
    EXPECT_TRUE(testlog::LoggedWith("Station LIRF: unreadable position")) << testlog::Whole();
    EXPECT_TRUE(testlog::LoggedWith("Station LIML: height out of range")) << testlog::Whole();
    ASSERT_EQ(results::MetarRowCount(), 1);
    EXPECT_EQ(results::MetarRow(0).Station.StationHT.Text(), "");
    main.CheckForEnablingMenu();
    main.MenuItem("mnuMetarItalyMap")->trigger();
    EXPECT_EQ(CheckMarkers(window, false, 1), 1);  // Linate
    window.close();

    EXPECT_FALSE(decoder.DecodeLine(lirf));
    ASSERT_EQ(results::MetarRowCount(), 1);
    EXPECT_TRUE(results::MetarRow(0).Station.LatPosition.IsEmpty());
    EXPECT_TRUE(results::MetarRow(0).Station.Quadrant.IsEmpty());
    main.CheckForEnablingMenu();
    for (const char* item : {"mnuMetarItalyMap", "mnuMetarWorldMap"}) {
        SCOPED_TRACE(item);
        main.MenuItem(item)->trigger();
        ASSERT_EQ(window.canvas->StationCount(), 1);
        EXPECT_FALSE(window.canvas->HasMarker(0));
        EXPECT_FALSE(window.canvas->LabelText(0).isEmpty());  // the label it would have
        const MapPoint zero = window.Geometry()->StationPoint("00.00N", "000.00E");
        const QPointF label(MapGeometry::ToPixels(zero.x - 50) + 2,
                            MapGeometry::ToPixels(zero.y - 100) + 2);
        EXPECT_EQ(window.canvas->LabelAt(label), -1);
        window.close();
    }
}

// The real bulletins of the corpus: stations of every part of the world.
class MapCorpusTest : public MapBulletinsTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_CORPUS("synop", "metar");
        MapBulletinsTest::SetUp();
    }
};

TEST_F(MapCorpusTest, EveryMapMenuItemOpensItsMapOverDecodedBulletins)
{
    Decode(corpus::Files("synop"));
    Decode(corpus::Files("metar"));
    const int synopRows = results::SynopRowCount();
    const int metarRows = results::MetarRowCount();
    ASSERT_GT(synopRows, 50);
    ASSERT_GT(metarRows, 50);
    const InsideCounts inside = OpenEveryMapItem();
    EXPECT_GT(inside.at({true, 3}), synopRows * 9 / 10);
    EXPECT_GT(inside.at({false, 3}), metarRows * 9 / 10);
}

}  // namespace
