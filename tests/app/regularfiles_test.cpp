// A FIFO where the program or the tool expects one of its files: refused at once with a
// logged reason, never a wait for the FIFO's other end. Each run is under a watchdog (an
// alarm that ends the process), so that a regression fails instead of holding the suite.

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frmBrowser.h"
#include "app/frmLineInputMsg.h"
#include "app/frmMain.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "platform/QtPendingEvents.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"
#include "support/qt/ModalCloser.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramFolder;

// Far past any run of these on a loaded machine; only a run that waits for ever reaches it.
constexpr unsigned kWatchdogSeconds = 300;

const std::string kBulletin = std::string(NIMBRIX_FIXTURES_DIR) + "/frame_bulletin.txt";

// Ends the test program when a run inside it hangs.
class Watchdog {
public:
    Watchdog() { ::alarm(kWatchdogSeconds); }
    ~Watchdog() { ::alarm(0); }
};

struct ToolRun {
    int status = -1;  // the exit status; the signal's number, negative, for a run ended by one
    std::string output;  // standard output and error, the log among them
};

// nimbrix-dump with its log over the test bulletin. The watchdog's alarm goes with the tool
// through exec: a run that hangs is ended by it.
ToolRun RunTool(const fs::path& folder)
{
    const std::string tool = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump";
    const std::string program = folder.string();
    const std::string output = (folder / "tool.out").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 1);
        ::dup2(file, 2);
        ::alarm(kWatchdogSeconds);
        ::execl(tool.c_str(), "nimbrix-dump", "--no-rows", "--log", "--program", program.c_str(), kBulletin.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ToolRun run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.output = testfiles::ReadWholeFile(output);
    return run;
}

// The reject file a run over the test bulletin writes: its name is known beforehand.
fs::path RejectFile(const fs::path& folder)
{
    RunTool(folder);
    for (const auto& entry : fs::directory_iterator(folder / "WrongFiles"))
        return entry.path();
    return folder / "WrongFiles" / "none";
}

bool OneLineHolds(const std::string& text, const std::string& first, const std::string& second)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (line.find(first) != std::string_view::npos && line.find(second) != std::string_view::npos)
            return true;
        start = end + 1;
    }
    return false;
}

enum class Run { Tool, ProgramStart, LanguageFile, TypedMessage, Browser };

struct Place {
    const char* name;
    // The file that becomes a FIFO, from the program folder; the folder made ready before.
    std::function<fs::path(const fs::path& folder)> file;
    Run run;
    int status = 0;  // of the tool
    const char* cause = "not a regular file";
};

fs::path Named(const fs::path& folder, const char* name) { return folder / name; }

TEST(RegularFiles, AFifoInPlaceOfAnyFileIsRefusedAtOnce)
{
    const Place places[] = {
        {"the defaults file, with no settings file",
         [](const fs::path& folder) {
             fs::remove(folder / "nimbrix.ini");
             return folder / "nimbrix.def";
         },
         Run::Tool},
        {"the settings file", [](const fs::path& folder) { return Named(folder, "nimbrix.ini"); }, Run::Tool},
        {"the database check's stamp", [](const fs::path& folder) { return Named(folder, "ICAOData.db-checked"); },
         Run::Tool},
        {"the database script, with no database",
         [](const fs::path& folder) {
             for (const char* suffix : {"", "-wal", "-shm"})
                 fs::remove(folder / ("ICAOData.db" + std::string(suffix)));
             return folder / "ICAOData.sql";
         },
         Run::Tool, 1},
        {"a station list, with an empty station table",
         [](const fs::path& folder) {
             DBUtility db;
             EXPECT_TRUE(db.ConnectDatabase((folder / "ICAOData.db").string()));
             EXPECT_EQ(db.Query("delete from MeteoStations"), 0);
             return folder / "ICAOStations.txt";
         },
         Run::Tool},  // left out: the table is built from the other list
        {"the reject file", RejectFile, Run::Tool},
        {"the station database", [](const fs::path& folder) { return Named(folder, "ICAOData.db"); }, Run::Tool, 1,
         "cannot be opened"},
        // SQLite's first read looks for a rollback journal and opens it to roll it back.
        {"the database's rollback journal",
         [](const fs::path& folder) { return Named(folder, "ICAOData.db-journal"); }, Run::Tool, 1},
        {"the database's write-ahead log",
         [](const fs::path& folder) { return Named(folder, "ICAOData.db-wal"); }, Run::Tool, 1},
        {"the database's shared-memory index",
         [](const fs::path& folder) { return Named(folder, "ICAOData.db-shm"); }, Run::Tool, 1},
        {"the symbol font", [](const fs::path& folder) { return Named(folder, "weather.ttf"); }, Run::ProgramStart},
        {"a window's language file", [](const fs::path& folder) { return Named(folder, "frmDecode.eng"); },
         Run::LanguageFile},
        {"the typed message's file", [](const fs::path& folder) { return Named(folder, "LineInputMsg.Dat"); },
         Run::TypedMessage},
        {"a help page", [](const fs::path& folder) { return Named(folder, "NXEngHelp.htm"); }, Run::Browser},
        {"a picture file", [](const fs::path& folder) { return Named(folder, "sat.png"); }, Run::Browser},
    };
    QtPendingEvents pendingEvents;
    hooks::SetPendingEvents(&pendingEvents);
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ProgramFolder folder({.dataFiles = true, .maxMessages = {}, .language = 1});
        const fs::path fifo = place.file(folder.Folder());
        fs::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
        const std::string name = fifo.filename().string();
        DiagnosticList().Clear();
        // The tool takes its own alarm along.
        const std::unique_ptr<Watchdog> watchdog = place.run == Run::Tool ? nullptr : std::make_unique<Watchdog>();
        switch (place.run) {
        case Run::Tool: {
            const ToolRun run = RunTool(folder.Folder());
            EXPECT_EQ(run.status, place.status) << run.output;
            EXPECT_TRUE(OneLineHolds(run.output, name, place.cause)) << run.output;
            continue;
        }
        case Run::ProgramStart: {
            auto main = std::make_unique<frmMain>();
            main->EndProgram = [] {};
            const testsupport::ModalCloser closer;
            EXPECT_TRUE(main->Form_Initialize());
            ASSERT_FALSE(folder.messages.messages.empty());
            EXPECT_EQ(folder.messages.messages[0].text, "Weather Font Installation Error!");
            break;
        }
        case Run::LanguageFile: {
            bool found = true;
            EXPECT_TRUE(GenericUtility::ReadLabelFileIn("frmDecode", 1, &found).empty());
            EXPECT_FALSE(found);
            break;
        }
        case Run::TypedMessage: {
            frmLineInputMsg dialog;
            EXPECT_TRUE(dialog.findChild<QWidget*>("txtMsg") != nullptr);
            break;
        }
        case Run::Browser: {
            testsupport::StoreSetting(SettingKey::BrowserUrl, fifo.string());
            frmBrowser::Instance().LoadPage();
            EXPECT_EQ(frmBrowser::Instance().CurrentState(), frmBrowser::State::Failed);
            frmBrowser::Instance().hide();
            break;
        }
        }
        EXPECT_TRUE(OneLineHolds(testlog::Whole(), name, place.cause)) << testlog::Whole();
    }
    hooks::SetPendingEvents(nullptr);
}

}  // namespace
