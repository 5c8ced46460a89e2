// Fronts and pressure centres: the rows drawn in bulletin order on a recording canvas, and the
// United States map over fronts bulletins decoded by the program: the fixture one and, in a
// conformance run, those of the corpus.

#include <QAction>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "decoder/MeteoDecode.h"
#include "map_fixture.h"
#include "maps/DrawUtility.h"
#include "maps/FrontsPlotter.h"
#include "maps/MapCanvas.h"
#include "maps/frmMetarMap.h"
#include "maps/frmSynopMap.h"
#include "support/Corpus.h"

namespace fs = std::filesystem;

namespace {

struct Call {
    std::string what;  // "M", "L", "C" colour, "T" text
    double x = 0;
    double y = 0;
    std::string text;
    uint32_t color = 0;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c)
{
    return out << c.what << "(" << c.x << "," << c.y << ",'" << c.text << "'," << std::hex << c.color << std::dec
               << ")";
}

class RecordingFronts : public FrontsCanvas {
public:
    double ScaleWidth() const override { return 6400; }
    double ScaleHeight() const override { return 4800; }
    double CurrentX() const override { return x; }
    void MoveTo(double nx, double ny) override
    {
        calls.push_back({"M", nx, ny, "", 0});
        x = nx;
    }
    void LineTo(double nx, double ny) override
    {
        calls.push_back({"L", nx, ny, "", color});
        x = nx;
    }
    void SetLineColor(uint32_t c) override { color = c; }
    void PrintText(double tx, double ty, const std::string& text, uint32_t c) override
    {
        calls.push_back({"T", tx, ty, text, c});
    }
    double x = 0;
    uint32_t color = 0;
    std::vector<Call> calls;
};

// From 60 N 130 W to 0 N 66 W on 6400 x 4800: a row at (lat, long west) lands on
// x = (1300 - long * 10) * 10, y = (600 - lat * 10) * 8.
FrontsPlotter Plain() { return FrontsPlotter(600, -1300, 0, -660); }

TEST(FrontsPlotterTest, FrontsTakeTheirKindsColourAndCentresTheirTexts)
{
    const std::vector<FrontRow> rows = {
        {6, 0, 40, 100}, {-1, 0, 41, 99}, {-1, 0, 42, 98},  // cold front of three points
        {1, 996, 45, 90},                                     // a low between two fronts
        {7, 0, 30, 90},  {-1, 0, 31, 89},                     // warm front
        {0, 1030, 50, 110},
    };
    RecordingFronts canvas;
    Plain().Draw(rows, canvas, 1);
    const std::vector<Call> expected = {
        {"M", 3000, 1600, "", 0},
        {"L", 3100, 1520, "", 0xC00000},
        {"L", 3200, 1440, "", 0xC00000},
        {"T", 4000 - 40, 1200 - 60, "L (996)", 0xC0C0C0},
        {"M", 4000, 2400, "", 0},
        {"L", 4100, 2320, "", 0xFF},
        {"T", 2000 - 40, 800 - 60, "H (1030)", 0xFF00},
    };
    EXPECT_EQ(canvas.calls, expected);
}

TEST(FrontsPlotterTest, CentreTextsInBothLanguages)
{
    struct Case {
        int type;
        int pressure;
        int language;
        const char* text;
        uint32_t color;
    };
    const Case cases[] = {
        {1, 996, 1, "L (996)", 0xC0C0C0},
        {0, 1030, 0, "A (1030)", 0xFF00},
        {0, 1024, 1, "H (1024)", 0xFF00},
        {1, 1002, 0, "B (1002)", 0xC0C0C0},
        // No pressure given: the letter alone.
        {1, 0, 1, "L", 0xC0C0C0},
        {0, 0, 0, "A", 0xFF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FrontsPlotter::Centre centre = FrontsPlotter::CentreOf(c.type, c.pressure, c.language);
        EXPECT_EQ(centre.Text, c.text);
        EXPECT_EQ(centre.Color, c.color);
    }
    EXPECT_EQ(FrontsPlotter::FrontColor(2), 0x80FFu);
    EXPECT_EQ(FrontsPlotter::FrontColor(3), 0xFF00FFu);
    EXPECT_EQ(FrontsPlotter::FrontColor(5), 0x808080u);
    EXPECT_EQ(FrontsPlotter::FrontColor(4), std::nullopt);
}

TEST(FrontsPlotterTest, PointsMoreThanAWidthApartAreNotJoined)
{
    // A further point 70 degrees east of the last is beyond the window width: the pen moves.
    RecordingFronts canvas;
    FrontsPlotter(600, -1300, 0, -1200).Draw({{5, 0, 40, 125}, {-1, 0, 40, 55}, {-1, 0, 40, 54}}, canvas, 1);
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[1].what, "M");
    EXPECT_EQ(canvas.calls[2].what, "L");
    EXPECT_EQ(canvas.calls[2].color, 0x808080u);
}

class FrontsTableTest : public maptest::MapFolder {
protected:
    void Insert(int type, int recNum, const DbValue& pressure, const DbValue& lat, const DbValue& lon)
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        db.Query("insert into Fronts (Type, RecNum, Pressure, Lat, Long) values (?, ?, ?, ?, ?)",
                 {type, recNum, pressure, lat, lon});
    }
};

TEST_F(FrontsTableTest, RowsComeInBulletinOrderWithoutThoseLackingAPosition)
{
    Insert(-1, 2, nullptr, "41", "99");
    Insert(6, 1, nullptr, "40", "100");
    Insert(-1, 3, nullptr, nullptr, nullptr);
    Insert(1, 0, "996", "45", "90");
    Insert(-1, 4, nullptr, "", "98");
    DBUtility db;
    ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
    const std::vector<FrontRow> rows = FrontsPlotter::ReadRows(db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Type, 1);
    EXPECT_EQ(rows[0].Pressure, 996);
    EXPECT_EQ(rows[1].Type, 6);
    EXPECT_EQ(rows[2].Lat, 41);
    EXPECT_EQ(rows[2].Long, 99);
}

TEST_F(FrontsTableTest, TheFrontsItemShowsOnlyOnTheUnitedStatesMapAndWantsRows)
{
    AddMetar("Chicago", "41.59N", "087.54W");
    for (const bool rows : {false, true}) {
        if (rows)
            Insert(0, 0, "1030", "40", "100");
        for (int number = 1; number <= 5; ++number) {
            SCOPED_TRACE(std::to_string(number) + (rows ? " rows" : " empty"));
            frmMetarMap window;
            window.Form_Load(number);
            EXPECT_EQ(window.mnuFronts->isVisible(), number == 4);
            EXPECT_FALSE(window.mnuFronts->isChecked());
            if (number == 4) {
                EXPECT_EQ(window.mnuFronts->isEnabled(), rows);
            }
        }
    }
}

class FrontsBulletinTest : public maptest::MapFolder {
protected:
    // Decodes a fronts bulletin and draws its rows on a recording canvas of the United States
    // map; then shows them on the map window, with the legend, and takes them off again.
    std::vector<Call> DrawBulletin(const fs::path& bulletin)
    {
        {
            MeteoDecode decoder((Dir() / "ICAOData.db").string());
            decoder.DecodeFile(bulletin.string());
        }
        DBUtility db;
        EXPECT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        const std::vector<FrontRow> rows = FrontsPlotter::ReadRows(db);
        EXPECT_FALSE(rows.empty());
        RecordingFronts recording;
        const MapInfo& usa = *MapGeometry::Find(4);
        FrontsPlotter(usa.initLat, usa.initLong, usa.endLat, usa.endLong).Draw(rows, recording, 1);
        // The first row of a front starts it.
        for (const Call& call : recording.calls) {
            if (call.what == "L") {
                EXPECT_NE(call.color, FrontsPlotter::kStartColor) << call;
            }
        }

        AddSynop("Chicago", "41.59N", "087.54W", 1);
        frmSynopMap window;
        window.Form_Load(4);
        window.RefreshForm();
        EXPECT_TRUE(window.mnuFronts->isEnabled());
        const QImage plain = window.canvas->Background().toImage();
        window.mnuFronts->trigger();
        EXPECT_TRUE(window.mnuFronts->isChecked());
        EXPECT_TRUE(window.shpFrontsDesc->isVisibleTo(&window));
        EXPECT_EQ(window.lblFront[3]->text(), "Cold");
        EXPECT_NE(window.canvas->Background().toImage(), plain);

        // Off: the plain map again, legend hidden.
        window.mnuFronts->trigger();
        EXPECT_FALSE(window.shpFrontsDesc->isVisibleTo(&window));
        EXPECT_EQ(window.canvas->Background().toImage(), plain);
        window.Unload();
        ResetSynopTable(100);
        return recording.calls;
    }

    static std::vector<std::string> Texts(const std::vector<Call>& calls)
    {
        std::vector<std::string> texts;
        for (const Call& call : calls)
            if (call.what == "T")
                texts.push_back(call.text);
        return texts;
    }
    static int Count(const std::vector<Call>& calls, const char* what)
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [what](const Call& c) { return c.what == what; }));
    }
};

TEST_F(FrontsBulletinTest, TheBulletinDrawsFrontsCentresAndTheLegendOnTheUnitedStatesMap)
{
    const std::vector<Call> calls = DrawBulletin(fs::path(NIMBRIX_FIXTURES_DIR) / "fronts_asus1.txt");
    // HIGHS 1034 4695 1028 3580 1022 28117 41112 / LOWS 996 4488 1004 3497 1010 40124, the
    // high at 41112 without its pressure.
    EXPECT_EQ(Texts(calls), (std::vector<std::string>{"H (1034)", "H (1028)", "H (1022)", "H", "L (996)",
                                                       "L (1004)", "L (1010)"}));
    // A cold front of eight points over two lines, a warm, an occluded and a stationary front
    // and a trough of three each: one move and a line to each further point.
    EXPECT_EQ(Count(calls, "M"), 5);
    EXPECT_EQ(Count(calls, "L"), 7 + 2 + 2 + 2 + 2);
    std::vector<uint32_t> colours;
    for (const Call& call : calls)
        if (call.what == "L" && (colours.empty() || colours.back() != call.color))
            colours.push_back(call.color);
    EXPECT_EQ(colours, (std::vector<uint32_t>{*FrontsPlotter::FrontColor(6), *FrontsPlotter::FrontColor(7),
                                              *FrontsPlotter::FrontColor(3), *FrontsPlotter::FrontColor(2),
                                              *FrontsPlotter::FrontColor(5)}));
}

// The real bulletins of the corpus, at both resolutions.
class FrontsCorpusTest : public FrontsBulletinTest {};

TEST_F(FrontsCorpusTest, TheCorpusBulletinsDrawFrontsCentresAndTheLegendOnTheUnitedStatesMap)
{
    SKIP_WITHOUT_CORPUS("fronts");
    for (const fs::path& bulletin : corpus::Files("fronts")) {
        SCOPED_TRACE(bulletin.filename().string());
        const std::vector<Call> calls = DrawBulletin(bulletin);
        // A centre the bulletin gives without a pressure is its letter alone.
        for (const std::string& text : Texts(calls))
            EXPECT_TRUE(text.starts_with("H (1") || text.starts_with("L (") || text == "H" || text == "L") << text;
        EXPECT_GT(Count(calls, "T"), 10);
        EXPECT_GT(Count(calls, "L"), 10);
    }
}

}  // namespace
