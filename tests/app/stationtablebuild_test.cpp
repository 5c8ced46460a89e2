// The first-run build of the station table through the main window: log lines, menus,
// status panel, the country dialog refill, one transaction and refused list names.

#include <QAction>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <random>

#include "app/StationTableBuild.h"
#include "app/frmCountryFilter.h"
#include "app/frmMain.h"
#include "core/DBUtility.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/StationImport.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "platform/QtPendingEvents.h"
#include "support/qt/WindowTest.h"
#include "support/LogText.h"

namespace {

using testsupport::StoreSetting;
using testfiles::WriteWholeFile;

const char* const kMenus[] = {"mnuConfig", "mnuExit", "mnuHelp", "mnuInput", "mnuShowData"};

// Notes the menus' state whenever the import gives pending events a turn.
class MenuWatcher : public PendingEvents {
public:
    explicit MenuWatcher(frmMain& main) : mMain(main) {}
    void Process() override
    {
        bool enabled = false;
        for (const char* name : kMenus)
            enabled = enabled || mMain.MenuItem(name)->isEnabled();
        anyEnabled.push_back(enabled);
    }
    std::vector<bool> anyEnabled;  // per turn

private:
    frmMain& mMain;
};

// A main window that notes what is asked of its file progress bar.
class ProgressMain : public frmMain {
public:
    void RaiseFileProgress() override
    {
        asked.push_back("raise");
        frmMain::RaiseFileProgress();
    }
    void SetFileProgressMaximum(int maximum) override
    {
        asked.push_back("maximum " + std::to_string(maximum));
        frmMain::SetFileProgressMaximum(maximum);
    }
    void StepFileProgress(int value) override
    {
        asked.push_back("step " + std::to_string(value));
        frmMain::StepFileProgress(value);
    }
    void HideFileProgress() override
    {
        asked.push_back("hide");
        frmMain::HideFileProgress();
    }
    std::vector<std::string> asked;
};

class StationTableBuildTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
        frmCountryFilter::Instance().CountryEntries().Clear();
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        testfiles::WriteWholeFile((Dir() / "A.txt").string(),
                  "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;\r\n"
                  "12;346;----;Valley;;Other Land;6;45-28N;009-11E;;;;;\r\n");
        testfiles::WriteWholeFile((Dir() / "B.txt").string(), "WXYZ;--;---;Airfield;;Some Land;6;45-28N;009-11E;;;;;\r\n");
        StoreSetting(SettingKey::IndexKeyWMOStation, "A.txt");
        StoreSetting(SettingKey::IcaoIdKeyWMOStation, "B.txt");
    }
    void TearDown() override
    {
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        hooks::SetPendingEvents(nullptr);
        WindowTest::TearDown();
    }

    int64_t Rows()
    {
        Statement count = db.Prepare("select count(*) from MeteoStations");
        return count.Step() ? count.Integer(0) : -1;
    }

    void ExpectMenusEnabled(frmMain& main)
    {
        for (const char* name : kMenus) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(main.MenuItem(name)->isEnabled());
        }
    }

    DBUtility db;
};

TEST_F(StationTableBuildTest, EmptyTableIsBuiltFromBothLists)
{
    struct Case {
        uint8_t language;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // The log trims its lines: the trailing blanks of the second text do not show.
        {1,
         {"WMO Station Database Empty. Build Requested!", "Building WMO Database ...", "Processing file ... A.txt",
          "Processing file ... B.txt", "Wait for Loading Data ...", "Building completed succesfully. Ready!"}},
        {0,
         {"Database Stazioni WMO non creato.", "Creazione DB WMO ...", "Processamento file ... A.txt",
          "Processamento file ... B.txt", "Attendere Caricamento Dati ...", "Creazione completata con successo."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TextUtility::Instance().SetLanguage(c.language);
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        DiagnosticList().Clear();
        frmCountryFilter::Instance().CountryEntries().Clear();
        frmMain main;
        MenuWatcher watcher(main);
        hooks::SetPendingEvents(&watcher);
        main.TimerLoadWMO->start();
        StationTableBuild build(main);
        build.TimerLoadWMO_Timer();

        EXPECT_FALSE(main.TimerLoadWMO->isActive());
        EXPECT_EQ(Rows(), 3);
        EXPECT_EQ(testlog::Texts(), c.log);
        // A turn per stored row with the menus off, then two per country of the refill.
        EXPECT_EQ(watcher.anyEnabled, (std::vector<bool>{false, false, false, true, true, true, true}));
        ExpectMenusEnabled(main);
        EXPECT_EQ(main.PanelText(2), c.language == 0 ? "Dati Metar/TAF: 0" : "Metar/TAF Data: 0");
        EXPECT_EQ(frmCountryFilter::Instance().lstCountryFilter->count(), 2);
        hooks::SetPendingEvents(nullptr);
    }
}

// After the first-run build and the program's end the database file alone holds the
// stations: nothing is left only in the write-ahead log.
TEST_F(StationTableBuildTest, ExitLeavesTheDatabaseFileWhole)
{
    {
        frmMain main;
        main.EndProgram = [] {};
        main.TimerLoadWMO_Timer();
        ASSERT_EQ(Rows(), 3);
        main.mnuExit_Click();
    }
    const std::filesystem::path alone = Dir() / "alone.db";
    std::filesystem::copy_file(DBUtility::DefaultDatabasePath(), alone);
    DBUtility copy;
    ASSERT_TRUE(copy.ConnectDatabase(alone.string()));
    Statement count = copy.Prepare("select count(*) from MeteoStations");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.Integer(0), 3);
}

TEST_F(StationTableBuildTest, TableWithRowsIsLeftAlone)
{
    ASSERT_EQ(db.Query("insert into MeteoStations (Station) values ('x')"), 0);
    frmMain main;
    main.EnableMenu("mnuInput", false);
    StationTableBuild build(main);
    build.TimerLoadWMO_Timer();
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(testlog::Texts().empty());
    EXPECT_FALSE(main.MenuItem("mnuInput")->isEnabled());  // no menu item changes
}

// A list that is refused or can't be read is left out, named in the log, and the table is
// built from the other; with neither, nothing is kept. The menus come back either way.
TEST_F(StationTableBuildTest, AListThatCannotBeReadIsLeftOut)
{
    // Past the size cap: a sparse file, nothing of it is written to the disk or read.
    testfiles::WriteWholeFile((Dir() / "Big.txt").string(), "WXYZ;--;---;Airfield;;Some Land;6;;;;;;;\r\n");
    std::filesystem::resize_file(Dir() / "Big.txt", StationImport::kMostListBytes + 1);
    struct Case {
        const char* wmoName;
        const char* icaoName;
        int64_t rows;
        const char* failureLine;
    };
    const Case cases[] = {
        {"A.txt", "Missing.txt", 2, "File not found: "},
        {"A.txt", "../B.txt", 2, "Station list name refused: ../B.txt"},
        {"/etc/hostname", "B.txt", 1, "Station list name refused: /etc/hostname"},
        {"A.txt", "", 2, "Station list name refused:"},
        {"A.txt", "Big.txt", 2, "Station list too large, not read: "},
        {"Big.txt", "B.txt", 1, "Station list too large, not read: "},
        {"Missing.txt", "Big.txt", 0, "File not found: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wmoName) + " + " + c.icaoName);
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        StoreSetting(SettingKey::IndexKeyWMOStation, c.wmoName);
        StoreSetting(SettingKey::IcaoIdKeyWMOStation, c.icaoName);
        DiagnosticList().Clear();
        frmMain main;
        StationTableBuild build(main);
        build.TimerLoadWMO_Timer();
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(testlog::LinesWith(c.failureLine).empty()) << testlog::Whole();
        EXPECT_EQ(testlog::LastText(), c.rows > 0 ? "Building completed succesfully. Ready!"
                                                  : "Building failed: the station table stays empty.");
        ExpectMenusEnabled(main);
        EXPECT_EQ(main.PanelText(2), "Metar/TAF Data: 0");
    }
}

// A table built from lists read in part (lines that are no station, a list missing) is built
// again, whole, at the first start after the lists were mended, and then left alone; a table
// built from whole lists stays as it is whatever becomes of them.
TEST_F(StationTableBuildTest, ATableBuiltFromDamagedListsIsRebuiltOnceMended)
{
    const std::string wholeA = "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;\r\n"
                               "12;346;----;Valley;;Other Land;6;45-28N;009-11E;;;;;\r\n"
                               "12;347;----;Meadow;;Other Land;6;45-29N;009-12E;;;;;\r\n";
    const std::string wholeB = "WXYZ;--;---;Airfield;;Some Land;6;45-28N;009-11E;;;;;\r\n";
    struct Case {
        const char* name;
        std::string firstA;  // empty: no such file
        std::string firstB;
        int64_t firstRows;
    };
    const Case cases[] = {
        {"a line that is no station", "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;;;;;\r\nno station here\r\n",
         wholeB, 2},
        {"a list missing", wholeA, "", 3},
        {"a list without stations", wholeA, "nothing\r\n", 3},
        {"whole lists", wholeA, wholeB, 4},
    };
    const auto start = [](frmMain& main) {
        DiagnosticList().Clear();
        StationTableBuild build(main);
        build.TimerLoadWMO_Timer();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        for (const auto& [file, text] : {std::pair{"A.txt", c.firstA}, std::pair{"B.txt", c.firstB}}) {
            std::filesystem::remove(Dir() / file);
            if (!text.empty())
                WriteWholeFile((Dir() / file).string(), text);
        }
        frmMain main;
        start(main);
        EXPECT_EQ(Rows(), c.firstRows);
        // Nothing changed: left alone.
        start(main);
        EXPECT_EQ(Rows(), c.firstRows);
        EXPECT_TRUE(testlog::Texts().empty()) << testlog::Whole();
        // Mended (four stations in A, one in B): built again at the next start, then left alone.
        WriteWholeFile((Dir() / "A.txt").string(), wholeA + "12;348;----;Ridge;;Other Land;6;45-30N;009-13E;;;;;\r\n");
        WriteWholeFile((Dir() / "B.txt").string(), wholeB);
        start(main);
        const bool rebuilt = c.firstRows != 4;
        EXPECT_EQ(Rows(), rebuilt ? 5 : c.firstRows);
        EXPECT_EQ(testlog::LinesWith("rebuilding the station table").size(), rebuilt ? 1u : 0u) << testlog::Whole();
        if (rebuilt) {
            EXPECT_EQ(testlog::LastText(), "Building completed succesfully. Ready!");
        }
        start(main);
        EXPECT_TRUE(testlog::Texts().empty()) << testlog::Whole();
        WriteWholeFile((Dir() / "B.txt").string(), wholeB + wholeB);
        start(main);
        EXPECT_TRUE(testlog::Texts().empty()) << testlog::Whole();
        ExpectMenusEnabled(main);
    }
}

// A station database the decoders could not use is reported once, clearly, and not built on.
TEST_F(StationTableBuildTest, UnusableDatabaseShowsOneMessage)
{
    for (const char* table : {"ShipCountry", "Fronts"}) {
        SCOPED_TRACE(table);
        ASSERT_EQ(db.Query(std::string("drop table if exists ") + table), 0);
        DiagnosticList().Clear();
        messages.messages.clear();
        frmMain main;
        StationTableBuild build(main);
        build.TimerLoadWMO_Timer();
        EXPECT_EQ(Rows(), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Critical);
        EXPECT_EQ(messages.messages[0].text.rfind("The station database cannot be used: " + DBUtility::DefaultDatabasePath(), 0), 0u)
            << messages.messages[0].text;
        ExpectMenusEnabled(main);
        messages.messages.clear();
    }
}

// The problems of a station's fields stay out of the log; the lines that are no station are
// named once logging is on again.
TEST_F(StationTableBuildTest, ImportLogsOnlyTheLinesThatAreNoStationAndLeavesLoggingOn)
{
    const std::string path = (Dir() / "C.txt").string();
    testfiles::WriteWholeFile(path, "12;345;ABCD;Hilltop\r\nAB\r\n12;347;ABCD;A;;B;1;;;;;5;6;extra;more\r\n");
    frmMain main;
    StationTableBuild build(main);
    build.ImportStationFile(path);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(testlog::Texts(),
              std::vector<std::string>{"Station list lines that are no station, left out: " + path + " (1 line: 2)"});
    EXPECT_EQ(main.prgFile->value(), main.prgFile->maximum());
    DiagnosticList().Clear();
    main.Log().Log("after");
    EXPECT_EQ(testlog::Texts(), std::vector<std::string>{"after"});
}

// A list of random bytes adds no station and no country; the log names it after its
// "Processing file" line, and the table is built from the other list.
TEST_F(StationTableBuildTest, AListOfRandomBytesGivesNoStation)
{
    std::mt19937 random(6);
    std::string junk(200000, ' ');
    for (char& c : junk)
        c = static_cast<char>(random() & 0xFF);
    testfiles::WriteWholeFile((Dir() / "A.txt").string(), junk);
    frmMain main;
    StationTableBuild build(main);
    build.TimerLoadWMO_Timer();
    EXPECT_EQ(Rows(), 1);
    const std::vector<std::string> log = testlog::Texts();
    ASSERT_EQ(log.size(), 8u) << testlog::Whole();
    EXPECT_EQ(log[2], "Processing file ... A.txt");
    const std::string path = (Dir() / "A.txt").string();
    EXPECT_EQ(log[3].rfind("Station list lines that are no station, left out: " + path + " (", 0), 0u) << log[3];
    EXPECT_TRUE(log[3].ends_with(" ...)")) << log[3];
    EXPECT_EQ(log[4], "Station list without stations: " + path);
    EXPECT_EQ(log[5], "Processing file ... B.txt");
    EXPECT_EQ(log[7], "Building completed succesfully. Ready!");
    EXPECT_EQ(frmCountryFilter::Instance().lstCountryFilter->count(), 1);
}

// The build asks the main window for its progress: the bar comes to the front at the check,
// follows the bytes of each list and goes back behind the log at the end, whatever the end.
TEST_F(StationTableBuildTest, TheProgressIsAskedOfTheMainWindow)
{
    using Asked = std::vector<std::string>;
    {
        ProgressMain main;
        StationTableBuild build(main);
        build.TimerLoadWMO_Timer();
        ASSERT_EQ(Rows(), 3);
        // 73 and 54 bytes in A.txt, 55 in B.txt: a step per line.
        EXPECT_EQ(main.asked, (Asked{"raise", "maximum 127", "step 73", "step 127", "maximum 55",
                                     "step 55", "hide"}));
        const QObjectList& stack = main.prgFile->parentWidget()->children();
        EXPECT_LT(stack.indexOf(main.prgFile), stack.indexOf(main.lstDiag))
            << "behind the log list";

        // Built already: the check alone.
        main.asked.clear();
        build.TimerLoadWMO_Timer();
        EXPECT_EQ(main.asked, (Asked{"raise", "hide"}));
        // A list of its own: the bar follows it where it lies.
        main.asked.clear();
        build.ImportStationFile((Dir() / "B.txt").string());
        EXPECT_EQ(main.asked, (Asked{"maximum 55", "step 55"}));
    }
    StoreSetting(SettingKey::IcaoIdKeyWMOStation, "../B.txt");
    ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    ProgressMain main;
    StationTableBuild build(main);
    build.TimerLoadWMO_Timer();
    EXPECT_EQ(main.asked, (Asked{"raise", "maximum 127", "step 73", "step 127", "hide"}));
}

TEST_F(StationTableBuildTest, ShippedListsWithTheWindow)
{
    StoreSetting(SettingKey::IndexKeyWMOStation, "WMOStations.txt");
    StoreSetting(SettingKey::IcaoIdKeyWMOStation, "ICAOStations.txt");
    frmMain main;
    QtPendingEvents events;
    hooks::SetPendingEvents(&events);
    StationTableBuild build(main);
    const auto start = std::chrono::steady_clock::now();
    build.TimerLoadWMO_Timer();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("build_seconds", std::to_string(seconds));
    std::cout << "first-run build with the window: " << Rows() << " rows in " << seconds << " s\n";
    EXPECT_GT(Rows(), 12000);
    EXPECT_EQ(testlog::Texts().back(), "Building completed succesfully. Ready!");
    EXPECT_GT(frmCountryFilter::Instance().lstCountryFilter->count(), 200);
}

}  // namespace
