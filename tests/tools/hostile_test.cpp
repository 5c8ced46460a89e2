// nimbrix-dump given hostile files, damaged program folders and runs at once: whatever it
// cannot decode it says so on standard error and in the summary, and never drops reports
// silently.

#include <gtest/gtest.h>


#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/ProgramFolder.h"
#include "decoder/MeteoDecode.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ProgramFolder;

const std::string kBulletin = std::string(NIMBRIX_FIXTURES_DIR) + "/frame_bulletin.txt";

struct DumpRun {
    int status = -1;
    std::string out;
    std::string err;

    // A number of the summary line, e.g. Count("stored"); -1 when it is not there.
    long Count(const std::string& name) const
    {
        const std::string key = "\"" + name + "\":";
        const size_t summary = out.rfind("{\"summary\":");
        if (summary == std::string::npos)
            return -1;
        const size_t at = out.find(key, summary);
        return at == std::string::npos ? -1 : std::stol(out.substr(at + key.size()));
    }
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The command line of one run; a run that does not end within 20 s counts as hung (124).
std::string Command(const ProgramFolder& folder, const std::string& arguments, const fs::path& out,
                    const fs::path& err, bool rows = false)
{
    return "timeout 20 " + std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump " + (rows ? "" : "--no-rows ") + "--program " +
           Quoted(folder.Folder().string()) + " " + arguments + " >" + Quoted(out.string()) + " 2>" +
           Quoted(err.string());
}

DumpRun Finish(int status, const fs::path& out, const fs::path& err)
{
    DumpRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = testfiles::ReadWholeFile(out);
    run.err = testfiles::ReadWholeFile(err);
    return run;
}

DumpRun Dump(const ProgramFolder& folder, const std::string& arguments, bool rows = false)
{
    const fs::path out = folder.Folder() / "dump.out";
    const fs::path err = folder.Folder() / "dump.err";
    return Finish(std::system(Command(folder, arguments, out, err, rows).c_str()), out, err);
}

// Several runs started together; their results in order.
std::vector<DumpRun> DumpAtOnce(const ProgramFolder& folder, const std::vector<std::string>& arguments)
{
    std::vector<pid_t> children;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string command = Command(folder, arguments[i], folder.Folder() / ("run" + std::to_string(i) + ".out"),
                                            folder.Folder() / ("run" + std::to_string(i) + ".err"));
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        children.push_back(pid);
    }
    std::vector<DumpRun> runs;
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ::waitpid(children[i], &status, 0);
        runs.push_back(Finish(status, folder.Folder() / ("run" + std::to_string(i) + ".out"),
                              folder.Folder() / ("run" + std::to_string(i) + ".err")));
    }
    return runs;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(Hostile, OnlyRegularFilesAreDecoded)
{
    ProgramFolder folder;
    const fs::path fifo = folder.Folder() / "bulletin.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.Folder() / "a folder");
    const std::string inputs[] = {fifo.string(), (folder.Folder() / "a folder").string(), "/dev/null",
                                  (folder.Folder() / "missing.txt").string()};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const DumpRun run = Dump(folder, Quoted(input));
        EXPECT_EQ(run.status, 1) << run.err;  // 124 would be a run that waited for a writer
        EXPECT_TRUE(Has(run.err, "cannot read")) << run.err;
        // The cause: the system's text or what the decoder refused.
        EXPECT_TRUE(Has(run.err, "No such file or directory") || Has(run.err, "not a regular file")) << run.err;
        EXPECT_TRUE(Has(run.out, "\"unreadable\":true")) << run.out;
        EXPECT_EQ(run.Count("read"), 0);
    }
}

TEST(Hostile, AnUnusableStationDatabaseIsAnError)
{
    struct Case {
        const char* name;
        void (*damage)(const fs::path& database);
        const char* cause;  // SQLite's own reason; null: the database is made anew
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& database) { fs::remove(database); }, nullptr},
        {"no tables",
         [](const fs::path& database) { testsupport::WriteForeignDatabase(database); },
         nullptr},
        {"cut short", [](const fs::path& database) { fs::resize_file(database, fs::file_size(database) / 3); },
         "malformed"},
        {"random bytes",
         [](const fs::path& database) {
             std::string bytes(fs::file_size(database), '\0');
             unsigned seed = 12345;
             for (char& byte : bytes) {
                 seed = seed * 1103515245u + 12345u;
                 byte = static_cast<char>(seed >> 16);
             }
             testfiles::WriteWholeFile(database, bytes);
         },
         "file is not a database"},
        {"empty", [](const fs::path& database) { testfiles::WriteWholeFile(database, ""); }, nullptr},
        {"a folder",
         [](const fs::path& database) {
             fs::remove(database);
             fs::create_directory(database);
         },
         "unable to open database file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        ASSERT_GT(fs::file_size(folder.Database()), 3 * 4096u);
        for (const char* file : {"ICAOData.sql", "WMOStations.txt", "ICAOStations.txt"})
            fs::copy_file(fs::path(NIMBRIX_PROGRAM_DIR) / file, folder.Folder() / file, fs::copy_options::overwrite_existing);
        c.damage(folder.Database());
        const DumpRun run = Dump(folder, Quoted(kBulletin));
        if (c.cause == nullptr) {
            // Made anew from its script, with one line, and the station table built again.
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(Has(run.err, "station database made anew from")) << run.err;
            EXPECT_EQ(run.Count("stored"), 3) << run.out;
            continue;
        }
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(Has(run.err, "station database cannot be used")) << run.err;
        EXPECT_TRUE(Has(run.err, c.cause)) << run.err;
        EXPECT_TRUE(Has(run.err, "deleting the file repairs it")) << run.err;
        // Nothing was counted as filtered: nothing was decoded at all.
        EXPECT_EQ(run.Count("filtered"), -1) << run.out;
    }
}

// Makes a folder unwritable even for root (immutable), or says it cannot.
bool MakeReadOnly(const fs::path& folder, bool readOnly)
{
    const std::string command = std::string("chattr ") + (readOnly ? "+i " : "-i ") + Quoted(folder.string()) +
                                " 2>/dev/null";
    if (::geteuid() == 0)
        return std::system(command.c_str()) == 0;
    fs::permissions(folder, readOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    return true;
}

// A program folder that cannot be written is read as the program reads it; what fails
// there names the folder.
TEST(Hostile, AReadOnlyProgramFolderIsDecodedFrom)
{
    ProgramFolder folder;
    ASSERT_EQ(Dump(folder, Quoted(kBulletin)).Count("stored"), 3);  // the station table is built
    if (!MakeReadOnly(folder.Folder(), true) || programfolder::Writable(folder.Folder().string())) {
        MakeReadOnly(folder.Folder(), false);
        GTEST_SKIP() << "no way to make a folder read-only here";
    }
    const std::string outside = (fs::path(::testing::TempDir()) / ("nimbrix-ro-" + std::to_string(::getpid()))).string();
    fs::create_directories(outside);
    const std::string command = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump --no-rows --program " +
                                Quoted(folder.Folder().string()) + " " + Quoted(kBulletin) + " >" +
                                Quoted(outside + "/out") + " 2>" + Quoted(outside + "/err");
    const DumpRun run = Finish(std::system(command.c_str()), outside + "/out", outside + "/err");
    MakeReadOnly(folder.Folder(), false);
    fs::remove_all(outside);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Count("stored"), 3) << run.out;
    EXPECT_TRUE(Has(run.err, "the program folder " + folder.Folder().string())) << run.err;
    EXPECT_FALSE(Has(run.err, "cannot be opened")) << run.err;
}

// A damaged database found by the decoder itself (the tool's own check passed over) counts
// its reports as failed, never as filtered.
TEST(Hostile, FailedLookupsAreNotFiltered)
{
    ProgramFolder folder;
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        ASSERT_EQ(db.Query("drop table MeteoStations"), 0);
    }
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(kBulletin);
    const DecodeStats& stats = decoder.Stats();
    EXPECT_EQ(stats.Stored, 0);
    EXPECT_EQ(stats.Filtered, 0);
    EXPECT_EQ(stats.LookupFailed, 4);
    EXPECT_EQ(stats.Failed, 4);
    // The run's counts line accounts for every report read.
    EXPECT_TRUE(testlog::Logged("Messages read: " + std::to_string(stats.MessagesRead) + ", stored: 0, rejected: " +
                                std::to_string(stats.Rejected) + ", filtered: 0, skipped: 0, failed: 4" +
                                " (station database unreadable: 4)"))
        << testlog::Whole();
}

TEST(Hostile, TheSummarySaysWhatWasCut)
{
    ProgramFolder folder;
    std::string longLine(100000, 'X');
    const std::string withLongLine =
        folder.Write("long.txt", "SAIT31 LIIB 121150\r\n" + longLine +
                                     "\r\nMETAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n");
    struct Case {
        std::string arguments;
        std::string stderrText;
        std::string summaryText;
        long stored;
    };
    const Case cases[] = {
        {"--max-messages 2 " + Quoted(kBulletin), "capacity 2 reached", "\"not_decoded\":{\"capacity\":", 2},
        {"--max-messages 99999999999999999999999 " + Quoted(kBulletin), "past the greatest capacity: 32766",
         "\"max_messages\":32766", 3},
        {"--max-messages 40000 " + Quoted(kBulletin), "past the greatest capacity", "\"max_messages\":32766", 3},
        {Quoted(withLongLine), "lines longer than", "\"not_decoded\":{\"long_lines\":1}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.substr(0, 60));
        const DumpRun run = Dump(folder, c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Has(run.err, c.stderrText)) << run.err;
        EXPECT_TRUE(Has(run.out, c.summaryText)) << run.out;
        EXPECT_EQ(run.Count("stored"), c.stored);
    }
}

TEST(Hostile, DamagedSettingsStoreEveryReport)
{
    struct Case {
        const char* name;
        std::string ini;
        bool noDefaults = false;
    };
    const Case cases[] = {
        {"cut short", "Language = 1\r\nMaxMess"},
        {"junk", std::string("\x7f" "ELF\0\x02\x01\xff\xfe=\x80\0", 13)},
        {"a CR inside keys", "Max\rMessages = 1\r\nCountry\rFilter = Chile\r\nQuadrant\rFilter = 0\r\n"},
        {"309 digits", "MaxMessages = " + std::string(309, '9') + "\r\nQuadrantFilter = " + std::string(40, '9') +
                           "\r\nStationType = 18446744073709551617\r\n"},
        {"a longer key first", "MaxMessagesOld = 1\r\nMaxMessages = 5000\r\nStationTypeOld = 0\r\nStationType = 7\r\n"},
        {"lone CR line ends", "Language = 1\rMaxMessages = 5000\rQuadrantFilter = 15\r"},
        // Neither the settings nor the defaults give the masks: all quadrants, all kinds.
        {"no masks and no defaults file", "Language = 1\r\nMaxMessages = 5000\r\n", true},
        {"junk masks and no defaults file", "MaxMessages = 5000\r\nQuadrantFilter = x\r\nStationType = -\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        if (c.noDefaults)
            fs::remove(folder.Folder() / "nimbrix.def");
        testfiles::WriteWholeFile(folder.Folder() / "nimbrix.ini", c.ini);
        const DumpRun run = Dump(folder, Quoted(kBulletin));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.Count("stored"), 3) << run.out;
    }
}

// A program folder without its settings and its defaults file decodes as a fresh installation
// does: the same rows, the same counts, the same capacity.
TEST(Hostile, NeitherSettingsNorDefaultsDecodeAsAFreshInstallation)
{
    std::vector<std::string> outputs;
    for (const bool defaults : {true, false}) {
        SCOPED_TRACE(defaults ? "fresh installation" : "neither file");
        // The shipped defaults file, as a fresh installation has it.
        ProgramFolder folder({.maxMessages = {}, .language = {}});
        fs::remove(folder.Folder() / "nimbrix.ini");
        if (!defaults)
            fs::remove(folder.Folder() / "nimbrix.def");
        const DumpRun run = Dump(folder, Quoted(kBulletin), true);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.Count("max_messages"), 5000);
        EXPECT_EQ(run.Count("stored"), 3);
        // The run's own time is no part of what it decoded.
        outputs.push_back(run.out.substr(0, run.out.find("\"seconds\":")));
    }
    EXPECT_TRUE(outputs[0] == outputs[1]) << "the rows differ";
}

TEST(Hostile, TwoRunsAtOnceBuildTheStationTableOnce)
{
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        ProgramFolder folder;
        GenericUtility settings;
        const std::string lists[] = {settings.GetParameter("IndexKeyWMOStation"),
                                     settings.GetParameter("IcaoIdKeyWMOStation")};
        std::string wmo;
        std::string icao;
        for (int station = 0; station < 3000; ++station) {
            char head[16];
            std::snprintf(head, sizeof head, "%02d;%03d;----;", 10 + station / 1000, station % 1000);
            wmo += std::string(head) + "Station " + std::to_string(station) + ";;Italy;6;45-28N;009-11E;;;120;;\r\n";
            std::snprintf(head, sizeof head, "K%03d;--;---;", station % 1000);
            icao += std::string(head) + "Airport " + std::to_string(station) + ";NY;United States;4;40-38N;073-46W;;;4;;\r\n";
        }
        folder.Write(lists[0], wmo);
        folder.Write(lists[1], icao);
        {
            DBUtility db;
            ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
            ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
        }
        const std::vector<DumpRun> runs =
            DumpAtOnce(folder, {Quoted(kBulletin), Quoted(kBulletin), Quoted(kBulletin), Quoted(kBulletin)});
        for (const DumpRun& run : runs)
            EXPECT_EQ(run.status, 0) << run.err;
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        Statement count = db.Prepare("select count(*), count(distinct Station) from MeteoStations");
        ASSERT_TRUE(count.Step());
        EXPECT_EQ(count.Integer(0), 6000);
        EXPECT_EQ(count.Integer(1), 6000);
    }
}

TEST(Hostile, RejectFilesOfRunsAtOnceNeverMix)
{
    ProgramFolder folder;
    fs::create_directories(folder.Folder() / "a");
    fs::create_directories(folder.Folder() / "b");
    std::string first;
    std::string second;
    for (int line = 0; line < 4000; ++line) {
        first += "FIRST REJECTED TEXT " + std::to_string(line) + "=\r\n";
        second += "SECOND REJECTED TEXT " + std::to_string(line) + "=\r\n";
    }
    const std::string one = folder.Write("a/same.txt", first);
    const std::string two = folder.Write("b/same.txt", second);
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        for (const DumpRun& run : DumpAtOnce(folder, {Quoted(one), Quoted(two)}))
            EXPECT_EQ(run.status, 0) << run.err;
        int files = 0;
        for (const auto& entry : fs::directory_iterator(folder.Folder() / "WrongFiles")) {
            const std::string text = testfiles::ReadWholeFile(entry.path());
            SCOPED_TRACE(entry.path().filename().string());
            // Each reject file is one run's, whole.
            EXPECT_TRUE(text == first || text == second) << text.size();
            ++files;
        }
        // Same name, different folders: each input keeps its own reject file.
        EXPECT_EQ(files, 2);
    }

    // A backslash is a character of a Linux file name, not a folder separator.
    const std::string backslashed = folder.Write("c\\same.txt", "BACKSLASHED TEXT=\r\n");
    EXPECT_EQ(Dump(folder, Quoted(backslashed)).status, 0);
    EXPECT_EQ(folder.Reject("c\\same.txt"), "BACKSLASHED TEXT=\r\n");
}

}  // namespace
