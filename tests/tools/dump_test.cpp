// nimbrix-dump on a small bulletin: one JSON row per stored report, a summary whose counts
// add up and name their reasons, the options in place of the settings.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/RegularFile.h"
#include "core/SettingKey.h"
#include "support/KilledWriter.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramFolder;

struct DumpRun {
    int status = -1;
    std::vector<std::string> lines;

    // The summary's first line; the rows come before it, the reasons' lines after it.
    size_t SummaryIndex() const
    {
        for (size_t index = 0; index < lines.size(); ++index)
            if (lines[index].starts_with("{\"summary\":"))
                return index;
        return lines.size() - 1;
    }
    const std::string& Summary() const { return lines[SummaryIndex()]; }
    std::vector<std::string> Reasons() const
    {
        return {lines.begin() + static_cast<std::ptrdiff_t>(SummaryIndex()) + 1, lines.end()};
    }
    // A number of the summary line, e.g. Count("stored").
    long Count(const std::string& name) const
    {
        const std::string key = "\"" + name + "\":";
        size_t at = Summary().find(key);
        return at == std::string::npos ? -1 : std::stol(Summary().substr(at + key.size()));
    }
};

DumpRun Dump(const ProgramFolder& folder, const std::string& arguments)
{
    const std::string command = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump --program '" +
                                folder.Folder().string() + "' " + arguments + " 2>/dev/null";
    DumpRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    if (run.lines.empty())
        run.lines.emplace_back();
    return run;
}

// What nimbrix-dump wrote to its error output in a run, line by line.
std::vector<std::string> DumpErrors(const ProgramFolder& folder, const std::string& arguments)
{
    const std::string command = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump --program '" +
                                folder.Folder().string() + "' " + arguments + " 2>&1 >/dev/null";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    pclose(pipe);
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The most memory nimbrix-dump held in a run over `file`, in KiB; -1 when it did not run.
long PeakKilobytes(const ProgramFolder& folder, const std::string& file, int maxMessages)
{
    const std::string tool = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump";
    const std::string program = folder.Folder().string();
    const std::string capacity = std::to_string(maxMessages);
    std::vector<const char*> arguments = {tool.c_str(), "--program",      program.c_str(),
                                          "--no-rows",  "--max-messages", capacity.c_str(),
                                          file.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, tool.c_str(), &actions, nullptr,
                                    const_cast<char**>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

std::string Quoted(const std::string& text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

const std::string kBulletin = std::string(NIMBRIX_FIXTURES_DIR) + "/frame_bulletin.txt";

TEST(Dump, RowsAndCountsOfABulletin)
{
    // "NOT A REPORT=" has no station and its time; the station table does not hold ZZZZ.
    const std::string notAReport = R"({"reason":"HeaderNotFound","of":"rejected","count":1})";
    const std::string notFound = R"({"reason":"StationNotFound","of":"filtered","count":1})";
    auto byCountry = [](int count) {
        return R"({"reason":"FilteredByCountry","of":"filtered","count":)" + std::to_string(count) + "}";
    };
    struct Case {
        std::string options;
        long rows;
        long stored;
        long filtered;
        std::vector<std::string> reasons;
    };
    const Case cases[] = {
        {"", 3, 3, 1, {notAReport, notFound}},
        {"--country Italy", 2, 2, 2, {notAReport, byCountry(1), notFound}},
        // North-west only: KJFK.
        {"--quadrant 8", 1, 1, 3,
         {notAReport, R"({"reason":"FilteredByQuadrant","of":"filtered","count":2})", notFound}},
        {"--max-messages 2", 2, 2, 0, {}},  // the run stops after the second
        {"--no-rows", 0, 3, 1, {notAReport, notFound}},
    };
    ProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        DumpRun run = Dump(folder, c.options + " '" + kBulletin + "'");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(static_cast<long>(run.SummaryIndex()), c.rows) << run.Summary();
        for (long row = 0; row < c.rows; ++row) {
            const std::string& line = run.lines[static_cast<size_t>(row)];
            EXPECT_TRUE(line.starts_with("{\"MessageText\":") && line.ends_with("}")) << line;
            EXPECT_NE(line.find("\"Type\":\"METAR\""), std::string::npos) << line;
        }
        EXPECT_TRUE(run.Summary().starts_with("{\"summary\":"));
        EXPECT_EQ(run.Count("stored"), c.stored);
        EXPECT_EQ(run.Count("filtered"), c.filtered);
        EXPECT_EQ(run.Count("read"), run.Count("stored") + run.Count("rejected") + run.Count("filtered") +
                                         run.Count("skipped") + run.Count("failed"));
        EXPECT_EQ(run.Count("metar_rows"), c.stored);
        EXPECT_EQ(run.Reasons(), c.reasons);
    }
    EXPECT_NE(folder.Reject("frame_bulletin.txt").find("NOT A REPORT=\r\n"), std::string::npos);
}

// Long reports keep their text once: a run over many takes at most half the file's size more
// than the file itself beyond a run over one short report. Their remarks run on, or have groups
// the decoder takes between them. The file is written a report at a time: a child's peak counts
// what this process holds when it starts the child.
TEST(Dump, LongReportsAreHeldOnce)
{
#ifdef NIMBRIX_SANITIZED
    GTEST_SKIP() << "a sanitized build's memory is its own";
#endif
    ProgramFolder folder;
    const std::string start = "METAR KJFK 121151Z 31012KT 10SM FEW250 08/M03 A3012 RMK";
    constexpr int kReports = 500;
    const std::string file = folder.Write("long.txt", "");
    size_t bytes = 0;
    {
        std::ofstream out(file, std::ios::binary);
        for (int index = 0; index < kReports; ++index) {
            std::string report = start;
            while (report.size() < 60000)
                report += index % 2 == 0 ? " CB DSNT NW MOV E" : " ACC NW FU ALQDS";
            report += "=\r\n";
            out << report;
            bytes += report.size();
        }
    }
    const long base = PeakKilobytes(folder, folder.Write("short.txt", start + "=\r\n"), kReports);
    const long peak = PeakKilobytes(folder, file, kReports);
    ASSERT_GT(base, 0);
    ASSERT_GT(peak, 0);
    EXPECT_LE(peak, base + static_cast<long>(bytes * 3 / 2 / 1024))
        << "peak " << peak << " KiB, base " << base << " KiB, file " << bytes / 1024 << " KiB";
}

TEST(Dump, TypedMessageWithLanguageAndUnits)
{
    ProgramFolder folder;
    DumpRun run = Dump(folder, "--language it --units ft,KTS,SM,inHg,°F --message "
                           "'METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015='");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.SummaryIndex(), 1u);
    EXPECT_NE(run.lines[0].find(" KTS\""), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find(" inHg\""), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("\"Country\":\"Italy\""), std::string::npos) << run.lines[0];
    EXPECT_EQ(run.Count("stored"), 1);
    EXPECT_TRUE(run.Reasons().empty());
}

TEST(Dump, TypedMessagesNameTheirReasons)
{
    struct Case {
        std::string message;
        std::vector<std::string> reasons;
    };
    const Case cases[] = {
        {"METAR LIRF 24010KT 9999=", {R"({"reason":"TimeNotFound","of":"rejected","count":1})"}},
        // Stored, with one wrong item in its remarks.
        {"METAR KJFK 121151Z 31012KT 10SM FEW250 05/M08 A3012 RMK 8/5X8 10142=",
         {R"({"reason":"WrongCloudTypes","of":"wrong_items","count":1})"}},
    };
    ProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        DumpRun run = Dump(folder, "--no-rows --message " + Quoted(c.message));
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.Reasons(), c.reasons);
    }
}

TEST(Dump, UsageAndInputErrors)
{
    ProgramFolder folder;
    // The folder's Fronts table refuses every row: a fronts bulletin cannot be stored.
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        ASSERT_EQ(db.Query("create trigger full_disk before insert on Fronts begin select "
                           "raise(abort, 'disk full'); end"),
                  0);
    }
    const std::string fronts = folder.Write(
        "fronts.txt",
        "ASUS1 KWBC 281943\r\nCODSUS\r\nVALID 281800Z\r\nHIGHS 1030 45123\r\nNNNN\r\n");
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"--units m,kmh", 2},
        {"--units m,kmh,km,hpa,K '" + kBulletin + "'", 2},
        {"--quadrant 16 '" + kBulletin + "'", 2},
        {"--quadrant 18446744073709551616 '" + kBulletin + "'", 2},  // past 2^64
        {"--station-type 99999999999999999999999999 '" + kBulletin + "'", 2},
        {"--station-type 8 '" + kBulletin + "'", 2},
        {"--language fr '" + kBulletin + "'", 2},
        {"--frobnicate '" + kBulletin + "'", 2},
        {Quoted((folder.Folder() / "missing.txt").string()), 1},
        {Quoted(fronts), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(Dump(folder, c.arguments).status, c.status);
    }
}

// A run starts as the program does: what writers of killed runs left beside the files the
// program writes is removed; the user's own files of like names, and a file a writer is at
// work on, stay.
TEST(Dump, RunsRemoveWhatKilledWritersLeft)
{
    ProgramFolder folder;
    namespace fs = std::filesystem;
    const fs::path& dir = folder.Folder();
    fs::create_directories(dir / "WrongFiles");
    fs::create_directories(dir / "MeteoFiles" / "SchedAddress1");
    const fs::path left[] = {dir / ReplacementFileName("nimbrix.ini", "0a1b"), dir / "WrongFiles" / ReplacementFileName("big.txt.Wrong", "zz00"),
                             dir / "MeteoFiles" / "SchedAddress1" / ReplacementFileName("06Z.txt.csv", "abcd")};
    const fs::path users[] = {dir / ".notes.new-backup", dir / ".x.new-151226", dir / "WrongFiles" / ".notes.new-backup",
                              dir / "MeteoFiles" / ".x.new-151226", dir / "MeteoFiles" / "SchedAddress1" / ".notes.new-backup"};
    for (const fs::path& path : left)
        testfiles::WriteWholeFile(path, "half a file");
    for (const fs::path& path : users)
        testfiles::WriteWholeFile(path, "the user's");
    // An export into a folder of the user's, found through its writer's record.
    const testfiles::TestFolder exported("nimbrix-dump-exported");
    const std::string unfinished = testsupport::KilledWriter(dir, exported.Path() / "grid.csv");
    ASSERT_FALSE(unfinished.empty());
    FileReplacement atWork;
    ASSERT_TRUE(atWork.Open((dir / "WrongFiles" / "other.txt.Wrong").string(), FileReplacement::Kind::UserFile));
    DumpRun run = Dump(folder, "--no-rows --message 'METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015='");
    ASSERT_EQ(run.status, 0);
    for (const fs::path& path : left)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(unfinished));
    EXPECT_TRUE(fs::is_empty(exported.Path()));
    for (const fs::path& path : users)
        EXPECT_EQ(testfiles::ReadWholeFile(path), "the user's") << path;
    ASSERT_TRUE(atWork.Write("being written"));
    ASSERT_TRUE(atWork.Commit()) << atWork.Error();
}

// A station list past its size cap is left out and the table is built from the other list, at
// the first run and every later one.
TEST(Dump, OneListPastItsCapLeavesTheOtherToBuild)
{
    ProgramFolder folder;
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    }
    testsupport::StoreSetting(SettingKey::IndexKeyWMOStation, "WMOStations.txt");
    testsupport::StoreSetting(SettingKey::IcaoIdKeyWMOStation, "ICAOStations.txt");
    folder.Write("WMOStations.txt", "12;345;----;Hilltop;;Some Land;6;45-28N;009-11E;;;120;;\r\n");
    const std::string big = folder.Write("ICAOStations.txt", "ABCD;--;---;Nowhere;;Land;;;;;;;;\r\n");
    std::filesystem::resize_file(big, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing written
    for (int runs = 0; runs < 2; ++runs) {
        SCOPED_TRACE(runs);
        DumpRun run = Dump(folder, "--message 'AAXX 14121 12345 42960 80000 10100 20050 30000 40000 58010 60001 "
                                   "7023/ 8543/='");
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.Count("stored"), 1);
        EXPECT_NE(run.lines[0].find("Hilltop"), std::string::npos) << run.lines[0];
    }
}

// A station list of other text adds no station: its lines are named on the error output, and
// the table is built from the other list.
TEST(Dump, AListWithoutStationsIsNamedAndLeftOut)
{
    ProgramFolder folder;
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(folder.Database()));
        ASSERT_EQ(db.Query("delete from MeteoStations"), 0);
    }
    testsupport::StoreSetting(SettingKey::IndexKeyWMOStation, "WMOStations.txt");
    testsupport::StoreSetting(SettingKey::IcaoIdKeyWMOStation, "ICAOStations.txt");
    const std::string wmo = folder.Write("WMOStations.txt", "Some text\r\nthat is no;station;list;\r\n\r\nat all\r\n");
    folder.Write("ICAOStations.txt", "LIRF;--;---;Roma Fiumicino;;Italy;6;41-48N;012-14E;;;;;\r\n");
    const std::string message = "--message 'METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015='";
    EXPECT_EQ(DumpErrors(folder, "--no-rows " + message),
              (std::vector<std::string>{
                  "nimbrix-dump: Station list lines that are no station, left out: " + wmo + " (3 lines: 1, 2, 4)",
                  "nimbrix-dump: Station list without stations: " + wmo}));
    DumpRun run = Dump(folder, message);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.Count("stored"), 1);
    EXPECT_NE(run.lines[0].find("Roma Fiumicino"), std::string::npos) << run.lines[0];
}

}  // namespace
