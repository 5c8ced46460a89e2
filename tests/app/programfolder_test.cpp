// The program folder as a user may find it: one that cannot be written (a warning at start,
// dialogs that write nothing, choices kept for the run), one without its station database
// (made from the shipped script, then filled by the first-start build), one with the files of
// writers that were ended, and one with files past their caps.

#include <QCheckBox>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>


#include "app/frmLanguage.h"
#include "app/frmMain.h"
#include "app/frmQuadrantFilter.h"
#include "app/frmStationFilter.h"
#include "core/DBUtility.h"
#include "core/DatabaseScript.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/records/ResultTables.h"
#include "scheduler/MainScheduler.h"
#include "support/qt/ModalCloser.h"
#include "support/KilledWriter.h"
#include "support/LogText.h"
#include "support/WithoutRootOverride.h"
#include "support/qt/WindowTest.h"

namespace {

using testsupport::StoreSetting;
using testfiles::WriteWholeFile;

namespace fs = std::filesystem;
using testsupport::ModalCloser;

// Every file below a folder with its size and time of change.
std::set<std::string> Snapshot(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::error_code ignored;
        const auto time = fs::last_write_time(entry.path(), ignored).time_since_epoch().count();
        const auto size = entry.is_regular_file() ? fs::file_size(entry.path(), ignored) : 0;
        files.insert(entry.path().string() + " " + std::to_string(size) + " " + std::to_string(time));
    }
    return files;
}

class ProgramFolderTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
        ResetSynopTable(10);
        ResetMetarTable(10);
    }
    void TearDown() override
    {
        ::chmod(Dir().c_str(), 0755);
        programfolder::SetWritableCheck(nullptr);
        programfolder::SetReadOnly(false);
        WindowTest::TearDown();
    }

    std::unique_ptr<frmMain> Start()
    {
        auto main = std::make_unique<frmMain>();
        main->EndProgram = [] {};
        ModalCloser closer;
        EXPECT_TRUE(main->Form_Initialize());
        return main;
    }
};

TEST_F(ProgramFolderTest, WritableCheckFindsAFolderThatCannotBeWritten)
{
    const std::set<std::string> before = Snapshot(Dir());
    EXPECT_TRUE(programfolder::Writable(Dir().string()));
    EXPECT_EQ(Snapshot(Dir()), before);  // nothing of the check is left behind
    EXPECT_FALSE(programfolder::Writable((Dir() / "missing").string()));
    // As root too: the check asks the folder, not who the user is.
    const testsupport::WithoutRootOverride asAnyUser;
    EXPECT_TRUE(programfolder::Writable(Dir().string()));
    ASSERT_EQ(::chmod(Dir().c_str(), 0555), 0);
    EXPECT_FALSE(programfolder::Writable(Dir().string()));
}

TEST_F(ProgramFolderTest, ReadOnlyFolderWarnsOnceAndItsDialogsWriteNothing)
{
    StoreSetting(SettingKey::QuadrantFilter, "5");
    StoreSetting(SettingKey::StationType, "7");
    // Root writes into any folder: the check itself then answers as for a folder of 0555.
    ASSERT_EQ(::chmod(Dir().c_str(), 0555), 0);
    if (::geteuid() == 0)
        programfolder::SetWritableCheck([this](const std::string& folder) {
            return fs::path(folder).lexically_normal() != (Dir() / "").lexically_normal();
        });
    const std::set<std::string> before = Snapshot(Dir());

    auto main = Start();
    ASSERT_EQ(messages.messages.size(), 1u);
    const std::string& warning = messages.messages[0].text;
    EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Exclamation);
    EXPECT_NE(warning.find(Dir().string()), std::string::npos) << warning;
    EXPECT_NE(warning.find("settings and results cannot be saved"), std::string::npos) << warning;
    // No raw database error in the log: the database is read as it stands.
    for (const std::string& line : DiagnosticList().Items()) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find("readonly"), std::string::npos);
        EXPECT_EQ(line.find("unable to open"), std::string::npos);
    }
    main->TimerLoadWMO_Timer();  // the first-start build finds an empty table it cannot fill
    EXPECT_TRUE(testlog::LoggedWith("the program folder cannot be written"));

    // Opening each dialog, and a choice made in one, write nothing and show nothing.
    frmQuadrantFilter& quadrants = frmQuadrantFilter::Instance();
    quadrants.show();
    EXPECT_TRUE(quadrants.chkQuadrantCheck[0]->isChecked());
    EXPECT_TRUE(quadrants.chkQuadrantCheck[2]->isChecked());
    quadrants.chkQuadrantCheck[0]->click();
    quadrants.cmdOK->click();
    frmStationFilter& kinds = frmStationFilter::Instance();
    kinds.show();
    kinds.cmkOK->click();
    {
        frmLanguage language(main.get());
        language.show();
        language.Option[0]->click();
        language.cmdOK_Click();
    }
    EXPECT_EQ(messages.messages.size(), 1u) << messages.messages.back().text;
    EXPECT_EQ(Snapshot(Dir()), before);
    // The choices hold for this run.
    EXPECT_EQ(quadrants.GetQudrantFilter(), 4);
    EXPECT_EQ(Settings::Text(SettingKey::QuadrantFilter), "4");
    EXPECT_EQ(TextUtility::Instance().Language(), 0);
    TextUtility::Instance().SetLanguage(1);
}

TEST_F(ProgramFolderTest, DialogsOfAWritableFolderWriteOnlyChoices)
{
    // The dialogs live for the whole run: the stored masks agree with theirs.
    StoreSetting(SettingKey::QuadrantFilter, std::to_string(frmQuadrantFilter::Instance().GetQudrantFilter()));
    StoreSetting(SettingKey::StationType, std::to_string(frmStationFilter::Instance().GetStationType()));
    auto main = Start();
    const fs::path settings = Dir() / "nimbrix.ini";
    const auto written = fs::last_write_time(settings);
    struct stat info {};
    ::stat(settings.c_str(), &info);
    const auto inode = info.st_ino;
    frmQuadrantFilter::Instance().show();
    frmQuadrantFilter::Instance().cmdOK->click();
    frmStationFilter::Instance().show();
    frmStationFilter::Instance().cmkOK->click();
    {
        frmLanguage language(main.get());
        language.cmdOK_Click();
    }
    ::stat(settings.c_str(), &info);
    EXPECT_EQ(info.st_ino, inode);
    EXPECT_EQ(fs::last_write_time(settings), written);
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
}

// A missing station database, an empty (0-byte) file and a database without its tables are
// all made anew from the script, with one log line.
TEST_F(ProgramFolderTest, MissingStationDatabaseIsMadeFromItsScript)
{
    WriteWholeFile((Dir() / "A.txt").string(), "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;\r\n");
    WriteWholeFile((Dir() / "B.txt").string(), "WXYZ;--;---;Airfield;;Other Land;6;45-28N;009-11E;;;;;\r\n");
    StoreSetting(SettingKey::IndexKeyWMOStation, "A.txt");
    StoreSetting(SettingKey::IcaoIdKeyWMOStation, "B.txt");
    struct Case {
        const char* name;
        void (*damage)(const fs::path& database);
    };
    const Case cases[] = {
        {"missing", [](const fs::path& database) { fs::remove(database); }},
        {"empty", [](const fs::path& database) { WriteWholeFile(database.string(), ""); }},
        {"without its tables",
         [](const fs::path& database) { testsupport::WriteForeignDatabase(database); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage(Dir() / "ICAOData.db");
        DiagnosticList().Clear();
        auto main = Start();
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        EXPECT_EQ(testlog::LinesWith("Station database created from " + (Dir() / "ICAOData.sql").string()).size(), 1u);
        main->TimerLoadWMO_Timer();
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        Statement count = db.Prepare("select count(*) from MeteoStations");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Integer(0), 2);
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    }
}

// Writers the program's last run ended half-way left their hidden files in the program
// folder, its reject folder and the download folders: the start removes them, with a log line
// each, and keeps a user's file of a like name.
TEST_F(ProgramFolderTest, StartRemovesWhatEndedWritersLeft)
{
    const fs::path meteo = Dir() / "MeteoFiles";
    fs::create_directories(meteo / "SchedAddress2");
    fs::create_directories(Dir() / "WrongFiles");
    const fs::path left[] = {
        Dir() / ReplacementFileName("nimbrix.ini", "0a1b"), Dir() / "WrongFiles" / ReplacementFileName("bulletin.txt.Wrong", "zz00"),
        meteo / ReplacementFileName("06Z.txt.csv", "abcd"), meteo / "SchedAddress2" / ReplacementFileName("06Z.txt.csv", "1234")};
    for (const fs::path& path : left)
        WriteWholeFile(path.string(), "");
    WriteWholeFile((meteo / "06Z.txt.csv.new-abcdef").string(), "the user's");
    // An export into a folder of the user's, found through its writer's record.
    const testfiles::TestFolder exported("nimbrix-start-exported");
    const std::string unfinished = testsupport::KilledWriter(Dir(), exported.Path() / "grid.csv");
    ASSERT_FALSE(unfinished.empty());
    auto main = Start();
    for (const fs::path& path : left) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(testlog::Logged("Removing file: " + path.string())) << testlog::Whole();
    }
    EXPECT_EQ(testfiles::ReadWholeFile(meteo / "06Z.txt.csv.new-abcdef"), "the user's");
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_TRUE(testlog::Logged("Removing file: " + unfinished)) << testlog::Whole();
    EXPECT_TRUE(fs::is_empty(exported.Path()));
}

// Program-folder files past their caps are refused unread at start, each named in the log:
// the settings take the shipped defaults, the main window its built-in captions, and a missing
// station database is not made from a script that large.
TEST_F(ProgramFolderTest, FilesPastTheirCapsAreRefusedAtStart)
{
    const auto sized = [this](const char* name, const std::string& text, int64_t size) {
        WriteWholeFile((Dir() / name).string(), text);
        fs::resize_file(Dir() / name, static_cast<uintmax_t>(size));
    };
    sized("nimbrix.ini", "Language = 0\r\nDayForDeleteFiles = 3\r\n", settingsfile::kMaxBytes + 1);
    sized("frmMain.eng", "frmMain = Refused\r\nmnuOpen = Refused\r\n",
          GenericUtility::kMaxLabelFileBytes + 1);
    sized("ICAOData.sql", "create table Refused (A integer);\r\n", kMaxDatabaseScriptBytes + 1);
    fs::remove(Dir() / "ICAOData.db");
    auto main = Start();
    EXPECT_EQ(TextUtility::Instance().Language(), 1);
    EXPECT_EQ(main->Scheduler().mDayForDeleteFiles, 7);
    EXPECT_EQ(main->MenuItem("mnuOpen")->text(), "Meteo &File");
    for (const char* file : {"nimbrix.ini", "frmMain.eng", "ICAOData.sql"}) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(testlog::LoggedWith((Dir() / file).string() + ": file too large") ||
                    testlog::LoggedWith((Dir() / file).string() + " (file too large"))
            << testlog::Whole();
    }
    EXPECT_FALSE(fs::exists(Dir() / "ICAOData.db"));
}

}  // namespace
