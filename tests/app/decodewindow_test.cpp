// The decoding progress window: filter and file texts, a whole run over a bulletin file, the
// menus it holds while loaded, and the stop button.

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frmDecode.h"
#include "app/frmMain.h"
#include "core/DBUtility.h"
#include "core/TextUtility.h"
#include "decoder/records/ResultTables.h"
#include "support/Benchmark.h"
#include "support/qt/WindowTest.h"

namespace {

using testsupport::StoreSetting;

const char* const kHeldMenus[] = {"mnuConfig", "mnuHelp", "mnuInput", "mnuShowData"};

TEST(DecodeWindowTextsTest, FilterMasksAndFileNames)
{
    struct MaskCase {
        const char* mask;
        const char* quadrants;
        const char* kinds;
    };
    const MaskCase masks[] = {
        {"5", "NE SW ", "Buoy Land "},
        {"15", "NE SE SW NW ", "Buoy Ship Land "},
        {"0", "", ""},
        {"6", "SE SW ", "Ship Land "},
        {"", "", ""},
        {"256", "", ""},
    };
    for (const MaskCase& c : masks) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(frmDecode::GetQuadrantFilterText(c.mask), c.quadrants);
        EXPECT_EQ(frmDecode::GetStationTypeFilterText(c.mask), c.kinds);
    }
    struct PathCase {
        const char* path;
        const char* name;
    };
    const PathCase paths[] = {
        {"/opt/nimbrix/MeteoFiles/12Z.txt", "12Z.txt"},
        {"12Z.txt", ""},
        {"/opt/nimbrix/MeteoFiles/", ""},
    };
    for (const PathCase& c : paths) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(frmDecode::GetFileNameFromPath(c.path), c.name);
    }
}

class DecodeWindowTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        ResetSynopTable(5000);
        ResetMetarTable(5000);
    }
    void TearDown() override
    {
        frmDecode::Instance().SetClock({});
        WindowTest::TearDown();
    }

    // The window's clock moves by `step` ms at each turn the run gives pending events, and
    // stands still otherwise: what the window repaints no longer hangs on the machine's speed.
    void DriveClock(int64_t step)
    {
        clockTurns.stop();
        QObject::disconnect(&clockTurns, nullptr, nullptr, nullptr);
        frmDecode& window = frmDecode::Instance();
        window.SetClock([this] { return drivenMs; });
        QObject::connect(&clockTurns, &QTimer::timeout, [this, &window, step] {
            if (window.Running())
                drivenMs += step;
        });
        clockTurns.start(0);
    }

    int64_t drivenMs = 0;  // the window's clock, moved by DriveClock only
    QTimer clockTurns;

    // A copy of a fixture bulletin file in the program's download folder, repeated `copies`
    // times.
    std::string FixtureCopy(const char* name, int copies)
    {
        const std::filesystem::path source = std::filesystem::path(NIMBRIX_FIXTURES_DIR) / name;
        std::filesystem::create_directories(Dir() / "MeteoFiles");
        const std::string target = (Dir() / "MeteoFiles" / source.filename()).string();
        const std::string text = testfiles::ReadWholeFile(source.string());
        std::string all;
        for (int i = 0; i < copies; ++i)
            all += text;
        testfiles::WriteWholeFile(target, all);
        return target;
    }
};

TEST_F(DecodeWindowTest, RunsAWholeFileAndGivesTheMenusBack)
{
    const std::string path = FixtureCopy("metar_collectives.txt", 1);
    StoreSetting(SettingKey::QuadrantFilter, "15");
    StoreSetting(SettingKey::StationType, "6");
    // A first run: the station table is built from the shipped lists before the decoding.
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase((Dir() / "ICAOData.db").string()));
        db.Query("delete from MeteoStations");
    }
    frmMain main;
    main.Form_Load();
    main.TimerLoadWMO_Timer();
    main.SetFileName(path);
    frmDecode& window = frmDecode::Instance();

    bool menusHeld = false;
    bool visibleDuringRun = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!window.Running())
            return;
        visibleDuringRun = visibleDuringRun || window.isVisible();
        menusHeld = true;
        for (const char* menu : kHeldMenus)
            menusHeld = menusHeld && !main.MenuItem(menu)->isEnabled();
    });
    probe.start(0);
    DriveClock(10);
    window.Show();
    clockTurns.stop();
    probe.stop();

    EXPECT_EQ(window.Tag, "UNLOADME");
    EXPECT_TRUE(window.IsLoaded());
    EXPECT_TRUE(menusHeld);
    EXPECT_TRUE(visibleDuringRun);
    EXPECT_EQ(window.txtFile->text(), "metar_collectives.txt");
    EXPECT_EQ(window.txtQuadrantFilter->text(), "NE SE SW NW ");
    EXPECT_EQ(window.txtStationFilter->text(), "Ship Land ");
    EXPECT_EQ(window.cmdCancel->text(), "Stop");
    EXPECT_EQ(MetarCount, 21);
    EXPECT_EQ(window.lblMsgNum->text().toStdString(), window.LabelText(DecodeLabel::MsgNum));
    EXPECT_FALSE(window.lblMsgNum->text().isEmpty());
    EXPECT_EQ(window.Stations().Count(), 20);  // each station once: KJFK gave a METAR and a SPECI
    EXPECT_EQ(window.Countries().Items(), (std::vector<std::string>{"United States", "Canada", "Italy",
                                                                    "United Kingdom", "Australia", "Argentina",
                                                                    "Brazil", "South Africa"}));
    EXPECT_EQ(window.Position(), window.Maximum());
    EXPECT_EQ(window.lblPercent->text(), "100%");
    EXPECT_EQ(window.lblBytes->text(), QString::number(std::filesystem::file_size(path)));
    // Repaints are coalesced to at most 20 a second of the window's clock (the driven one, not
    // the machine's), and the last paint.
    EXPECT_LE(window.Repaints(), drivenMs / 50 + 1) << drivenMs << " ms of the driven clock";

    window.Tag.clear();
    window.Unload();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(main.FileName().empty());
    for (const char* menu : kHeldMenus)
        EXPECT_TRUE(main.MenuItem(menu)->isEnabled()) << menu;
    EXPECT_TRUE(main.MenuItem("mnuMetarSynopData")->isEnabled());
}

// The lists hold every SYNOP report but each METAR station and each country once, in the
// order met; after the run the views show all of it with the last line current and in view.
TEST_F(DecodeWindowTest, ListsHoldTheLinesMetWithTheLastOneSelected)
{
    frmMain main;
    main.Form_Load();
    main.TimerLoadWMO_Timer();
    std::filesystem::create_directories(Dir() / "MeteoFiles");
    frmDecode& window = frmDecode::Instance();
    struct Case {
        const char* name;
        std::string text;
        int stations;
        std::vector<int> sameStation;  // entries that repeat entry 0
        std::vector<std::string> countries;
    };
    std::string metar = "SAXX31 LIIB 121150\r\n";
    std::string synop = "SMXX01 LIIB 121200\r\nAAXX 12121\r\n";
    // Enough lines that the views must scroll to show the last one.
    for (int i = 0; i < 30; ++i) {
        for (const char* icao : {"LIRF", "EGLL", "LIRF", "EHAM"})
            metar += std::string("METAR ") + icao + " 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n";
        for (const char* index : {"16242", "03772", "16242"})
            synop += std::string(index) + " 32970 02503 10150 20100 30123 40150 52012=\r\n";
    }
    const Case cases[] = {
        {"metar", metar, 3, {}, {"Italy", "United Kingdom", "Netherlands"}},
        {"synop", synop, 90, {2, 3, 5, 89}, {"Italy", "United Kingdom"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (Dir() / "MeteoFiles" / (std::string(c.name) + ".txt")).string();
        testfiles::WriteWholeFile(path, c.text);
        main.SetFileName(path);
        window.Show();
        const TextList& stations = window.Stations();
        ASSERT_EQ(stations.Count(), c.stations);
        for (int same : c.sameStation)
            EXPECT_EQ(stations.Item(same), stations.Item(0)) << same;
        for (int i = 1; i < stations.Count() && c.sameStation.empty(); ++i)
            EXPECT_NE(stations.Item(i), stations.Item(0)) << i;
        EXPECT_EQ(window.Countries().Items(), c.countries);
        for (QListView* view : {window.lstCountry, window.lstWMO}) {
            SCOPED_TRACE(view->objectName().toStdString());
            const TextList& list = view == window.lstWMO ? window.Stations() : window.Countries();
            ASSERT_EQ(view->model()->rowCount(), list.Count());
            EXPECT_EQ(view->model()->index(list.Count() - 1, 0).data().toString().toStdString(),
                      list.Item(list.Count() - 1));
            EXPECT_EQ(view->currentIndex().row(), list.Count() - 1);
            EXPECT_TRUE(view->viewport()->rect().intersects(view->visualRect(view->currentIndex())));
            EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        }
        window.Tag.clear();
        window.Unload();
    }
}

// A window left minimised (the main window was minimised during an earlier run) opens in its
// normal state for the next run, with its Stop button on screen; a scheduler job's run stays
// minimised.
TEST_F(DecodeWindowTest, OpensInTheNormalStateUnlessTheSchedulerRuns)
{
    frmMain main;
    main.Form_Load();
    std::filesystem::create_directories(Dir() / "MeteoFiles");
    const std::string path = (Dir() / "MeteoFiles" / "small.txt").string();
    testfiles::WriteWholeFile(path, "SAIT31 LIIB 121150\r\nMETAR LIRF 121150Z 24010KT 9999 15/10 Q1015=\r\n");
    frmDecode& window = frmDecode::Instance();
    for (const bool scheduler : {false, true}) {
        SCOPED_TRACE(scheduler);
        main.SetSchedulingStarted(scheduler);
        main.SetFileName(path);
        window.setWindowState(Qt::WindowMinimized);
        window.Show();
        EXPECT_EQ(static_cast<bool>(window.windowState() & Qt::WindowMinimized), scheduler);
        window.Tag.clear();
        window.Unload();
    }
    main.SetSchedulingStarted(false);
    window.setWindowState(Qt::WindowNoState);
}

// Counts the paint events of a window and of every widget in it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* window)
    {
        window->installEventFilter(this);
        for (QWidget* widget : window->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    int Of(const QObject* widget) const
    {
        const auto it = mCounts.find(widget);
        return it == mCounts.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mCounts[watched];
        return false;
    }

private:
    std::map<const QObject*, int> mCounts;
};

// Over a run of many repaints each control is repainted when its value changed, and only then:
// the bar, the byte and report counts and the station list (every SYNOP report adds a line)
// move with the run; captions, frames, boxes, the button, the country list and the labels of
// what all reports share are painted when the window appears and not again.
TEST_F(DecodeWindowTest, RepaintsOnlyTheControlsWhoseValueChanged)
{
    std::filesystem::create_directories(Dir() / "MeteoFiles");
    const std::string path = (Dir() / "MeteoFiles" / "synop.txt").string();
    std::string text = "SMXX01 LIIB 121200\r\nAAXX 12121\r\n";
    for (int i = 0; i < 3000; ++i)
        text += std::string(i % 2 ? "03772" : "16242") + " 32970 02503 10150 20100 30123 40150 52012=\r\n";
    testfiles::WriteWholeFile(path, text);
    frmMain main;
    main.Form_Load();
    main.TimerLoadWMO_Timer();
    main.SetFileName(path);
    frmDecode& window = frmDecode::Instance();
    PaintCounter paints(&window);
    // Every turn the run gives the window takes a second of its clock, so that the run spans
    // many repaints however fast or busy the machine is.
    DriveClock(1000);
    window.Show();
    clockTurns.stop();
    QCoreApplication::processEvents();  // the last values

    ASSERT_EQ(SynopCount, 3000);
    const int repaints = window.Repaints();
    ASSERT_GE(repaints, 5);
    std::vector<QWidget*> still = {&window, window.Frame1, window.Frame2, window.Frame3,
                                   window.txtFile, window.txtCountryFilter, window.txtQuadrantFilter,
                                   window.txtStationFilter, window.cmdCancel, window.lstCountry,
                                   window.lstWMO, window.lblType, window.lblSender, window.lblMsgId,
                                   window.lblDay, window.lblTime, window.lstCountry->viewport()};
    for (QLabel* caption : window.findChildren<QLabel*>(QRegularExpression("^Label[0-9]+$")))
        still.push_back(caption);
    for (const QWidget* widget : still)
        EXPECT_LE(paints.Of(widget), 2) << widget->objectName().toStdString() << " of " << repaints;
    const std::vector<QWidget*> moving = {window.prgFile, window.lblBytes, window.lblPercent, window.lblMsgNum,
                                          window.lstWMO->viewport(), window.lstWMO->verticalScrollBar()};
    for (const QWidget* widget : moving)
        EXPECT_GE(paints.Of(widget), repaints / 2) << widget->objectName().toStdString() << " of " << repaints;
    // The last values are on screen.
    EXPECT_EQ(window.lblMsgNum->text().toStdString(), window.LabelText(DecodeLabel::MsgNum));
    EXPECT_EQ(window.lblPercent->text(), "100%");
    EXPECT_EQ(window.lstWMO->model()->rowCount(), 3000);
    window.Tag.clear();
    window.Unload();
}

TEST_F(DecodeWindowTest, StopButtonEndsTheRunAtOnce)
{
    const std::string path = FixtureCopy("metar_collectives.txt", 200);
    frmMain main;
    main.Form_Load();
    main.SetFileName(path);
    frmDecode& window = frmDecode::Instance();

    // Pressed once the first reports are on screen: the run reads no line after it.
    bool pressed = false;
    int64_t pressedAt = 0;
    QElapsedTimer sincePress;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (window.Running() && !window.LabelText(DecodeLabel::MsgNum).empty() && !pressed) {
            QTest::mousePress(window.cmdCancel, Qt::LeftButton);
            pressed = true;
            sincePress.start();
            pressedAt = window.Position();
        }
    });
    press.start(0);
    window.Show();
    press.stop();

    ASSERT_TRUE(pressed) << "the run never gave the stop button a turn";
    benchmarks::Figure("decoding window, Stop to the end of the run",
                       static_cast<double>(sincePress.elapsed()), "ms", 100);
    EXPECT_EQ(window.Position(), pressedAt) << "the run ends at the line it was on";
    EXPECT_LT(window.Position(), window.Maximum());
    EXPECT_NE(window.lblPercent->text(), "100%");
    EXPECT_EQ(window.Tag, "UNLOADME");
    window.Tag.clear();
    window.Unload();
    EXPECT_TRUE(main.MenuItem("mnuInput")->isEnabled());
}

}  // namespace
