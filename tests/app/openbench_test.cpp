// Every shipped station's report stored through the progress window (in the default run), and
// benchmarks: the cost of a report that logs with the log full, and the cost of opening a big
// bulletin through the progress window next to decoding the same file without a window: SYNOP
// and METAR bulletins of 4k, 16k and 32,766 reports from thousands of distinct stations.
// The benchmarks run when NIMBRIX_BENCHMARK is set (a Release build on a quiet machine) and
// print their figures; tools/bench-open.sh runs them under Xvfb and passes the X server's
// process id in NIMBRIX_XSERVER_PID, whose CPU is then counted with the program's. Then the
// shown main window's log takes as many lines. With NIMBRIX_BENCH_SHOT set to a file name, the
// screen is grabbed after the last run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frmDecode.h"
#include "app/frmMain.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "platform/QtPendingEvents.h"
#include "support/Benchmark.h"
#include "support/ProgramFolder.h"

namespace {

constexpr int kFull = 32766;
constexpr int kPerBulletin = 40;

// CPU seconds of this process so far.
double ProgramCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of the X server named by NIMBRIX_XSERVER_PID; 0 without one.
double ServerCpu()
{
    const QByteArray pid = qgetenv("NIMBRIX_XSERVER_PID");
    if (pid.isEmpty())
        return 0;
    std::ifstream stat("/proc/" + pid.toStdString() + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = close + 2; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += text[i];
        }
    }
    // Fields 14 and 15 of the line (user and system ticks), counted from the state (field 3).
    if (fields.size() < 13)
        return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<std::string> Column(const std::string& database, const char* sql)
{
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** row, char**) {
                static_cast<std::vector<std::string>*>(out)->emplace_back(row[0]);
                return 0;
            },
            &values, nullptr);
    }
    sqlite3_close_v2(db);
    return values;
}

// `reports` reports in bulletins of 40, each made by `report` from its number.
std::string Bulletins(int reports, const char* heading, const std::function<std::string(int)>& report)
{
    std::string text;
    for (int i = 0; i < reports; ++i) {
        if (i % kPerBulletin == 0)
            text += std::string("\r\n\r\n") + heading + "\r\n";
        text += report(i) + "\r\n";
    }
    return text;
}

// `reports` METARs of the stations named, in turn.
std::string MetarBulletins(int reports, const std::vector<std::string>& icaos,
                           const char* clouds = "FEW030")
{
    return Bulletins(reports, "SAXX31 LIIB 121150\r\nMETAR", [&](int i) {
        return icaos[static_cast<size_t>(i) % icaos.size()] + " 121150Z 24010KT 9999 " + clouds +
               " 15/10 Q1015=";
    });
}

// `reports` SYNOPs of the stations numbered, in turn.
std::string SynopBulletins(int reports, const std::vector<std::string>& indexes)
{
    return Bulletins(reports, "SMXX01 LIIB 121200\r\nAAXX 12121", [&](int i) {
        char index[8];
        std::snprintf(index, sizeof index, "%05d",
                      std::stoi(indexes[static_cast<size_t>(i) % indexes.size()]));
        return std::string(index) + " 32970 02503 10150 20100 30123 40150 52012=";
    });
}

struct Figures {
    double headless = 0;  // CPU seconds, best of two
    double program = 0;
    double server = 0;
    double wall = 0;
    int stored = 0;
    int listed = 0;
};

class OpenBenchmark : public ::testing::Test {
protected:
    OpenBenchmark() { hooks::SetPendingEvents(&pendingEvents); }
    ~OpenBenchmark() override { hooks::SetPendingEvents(nullptr); }

    Figures Measure(const std::string& path, bool metar)
    {
        Figures figures;
        figures.headless = 1e9;
        for (int run = 0; run < 2; ++run)
            figures.headless = std::min(figures.headless, Headless(path));
        OpenInWindow(path, metar, figures);
        return figures;
    }

    // CPU seconds of decoding the file without a window.
    static double Headless(const std::string& path)
    {
        ResetSynopTable(kFull);
        ResetMetarTable(kFull);
        MeteoDecode decoder;
        const double before = ProgramCpu();
        decoder.DecodeFile(path);
        return ProgramCpu() - before;
    }

    // Opens the file through the progress window and fills in what it costs and keeps.
    static void OpenInWindow(const std::string& path, bool metar, Figures& figures)
    {
        ResetSynopTable(kFull);
        ResetMetarTable(kFull);
        frmMain::Instance().SetFileName(path);
        frmDecode& window = frmDecode::Instance();
        QCoreApplication::processEvents();
        QTest::qWait(200);
        const double program = ProgramCpu();
        const double server = ServerCpu();
        QElapsedTimer wall;
        wall.start();
        window.Show();
        // Until the program and the X server are idle again.
        QCoreApplication::processEvents();
        figures.wall = static_cast<double>(wall.elapsed()) / 1000;
        QTest::qWait(300);
        figures.program = ProgramCpu() - program;
        figures.server = ServerCpu() - server;
        figures.stored = metar ? MetarCount : SynopCount;
        figures.listed = window.Stations().Count();
    }

    // The distinct WMO indexes (of land stations) and ICAO indicators of the shipped lists.
    void ShippedStations(std::vector<std::string>& indexes, std::vector<std::string>& icaos) const
    {
        const std::string database = programFolder.Database();
        indexes = Column(
            database,
            "select distinct WMOIndex from MeteoStations where WMOIndex >= 1000 order by WMOIndex");
        icaos = Column(database, "select distinct IcaoName from MeteoStations where "
                                 "length(IcaoName) = 4 order by IcaoName");
    }

    std::string WriteBulletin(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path folder = programFolder.Folder() / "MeteoFiles";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        testfiles::WriteWholeFile(path, text);
        return path;
    }

    // The main window loaded in English, and the WMO indexes and ICAO indicators of the
    // shipped stations.
    void Start(frmMain& main, std::vector<std::string>& indexes, std::vector<std::string>& icaos)
    {
        TextUtility::Instance().SetLanguage(1);
        main.Form_Load();
        ShippedStations(indexes, icaos);
        ASSERT_GT(indexes.size(), 3000u);
        ASSERT_GT(icaos.size(), 3000u);
    }

    void Close()
    {
        frmDecode& window = frmDecode::Instance();
        window.Tag.clear();
        window.Unload();
    }

    testsupport::ProgramFolder programFolder{
        {.dataFiles = true, .shippedStations = true, .stationSql = "", .maxMessages = kFull, .language = 1}};
    QtPendingEvents pendingEvents;
};

// Every station of the shipped lists, named once in a bulletin, has its report stored: a
// station the lists give no readable position for would be dropped by the quadrant filter.
TEST_F(OpenBenchmark, EveryShippedStationIsStoredThroughTheProgressWindow)
{
    frmMain main;
    std::vector<std::string> indexes;
    std::vector<std::string> icaos;
    ASSERT_NO_FATAL_FAILURE(Start(main, indexes, icaos));
    ASSERT_LE(std::max(indexes.size(), icaos.size()), static_cast<size_t>(kFull));
    for (const bool metar : {false, true}) {
        SCOPED_TRACE(metar ? "METAR" : "SYNOP");
        const int reports = static_cast<int>(metar ? icaos.size() : indexes.size());
        const std::string path = WriteBulletin(metar ? "metar-all.txt" : "synop-all.txt",
                                               metar ? MetarBulletins(reports, icaos)
                                                     : SynopBulletins(reports, indexes));
        Figures figures;
        OpenInWindow(path, metar, figures);
        EXPECT_EQ(figures.stored, reports);
        Close();
    }
}

// A report that logs three lines costs little more than one that logs none, with the log at its
// cap: each new line drops the oldest one without moving the others. Counted in instructions
// of nimbrix-dump under callgrind, which a busy machine does not change: the marginal cost of
// reports 1001 to 4000 of a bulletin, by when the log is full.
TEST_F(OpenBenchmark, ReportsThatLogCostLittleMoreWithTheLogFull)
{
    SKIP_UNLESS_BENCHMARK();
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    if (valgrind.isEmpty())
        GTEST_SKIP() << "benchmark: valgrind is not installed";
    std::vector<std::string> indexes;
    std::vector<std::string> icaos;
    ShippedStations(indexes, icaos);
    ASSERT_GE(icaos.size(), 4000u);
    // Instructions of decoding the file in nimbrix-dump (the decoding only).
    const auto instructions = [&](const std::string& path) {
        QProcess dump;
        dump.start(valgrind,
                   {"--tool=callgrind", "--callgrind-out-file=/dev/null",
                    "--toggle-collect=MeteoDecode::DecodeFile*", NIMBRIX_TOOLS_DIR "/nimbrix-dump",
                    "--program", QString::fromStdString(programFolder.Folder().string()),
                    "--no-rows", QString::fromStdString(path)});
        EXPECT_TRUE(dump.waitForFinished(-1));
        const QString output = QString::fromUtf8(dump.readAllStandardError());
        const qsizetype at = output.indexOf("Collected : ");
        EXPECT_GE(at, 0) << output.toStdString();
        return output.mid(at + 12).section('\n', 0, 0).trimmed().toDouble();
    };
    // Three cloud layers are kept; the fourth to sixth are logged as wrong items.
    const auto perReport = [&](const char* clouds) {
        const double first =
            instructions(WriteBulletin("first.txt", MetarBulletins(1000, icaos, clouds)));
        const double all =
            instructions(WriteBulletin("all.txt", MetarBulletins(4000, icaos, clouds)));
        return (all - first) / 3000;
    };
    const double quiet = perReport("FEW030 SCT050 BKN080");
    const double logging = perReport("FEW030 SCT050 BKN080 OVC100 OVC120 OVC140");
    std::printf("instructions a report: %.0f without logging, %.0f logging 3 lines\n", quiet,
                logging);
    benchmarks::Figure("instructions of a METAR logging 3 lines over one logging none, log full",
                       logging / quiet, "times", 2.5);
}

// The two runs the benchmark below counts the instructions of, kept out of line so that callgrind
// can collect inside them alone.
__attribute__((noinline)) void MeasuredOpen(frmDecode& window)
{
    window.Show();
    // The paints the run left pending.
    QCoreApplication::processEvents();
}

__attribute__((noinline)) void MeasuredDecode(MeteoDecode& decoder, const std::string& path)
{
    decoder.DecodeFile(path);
}

// Instructions executed inside `function` by this test program running its OneOpenUnderCallgrind
// test over `path` in `mode` ("window" or "headless"), with the station table `database`.
double CallgrindInstructions(const QString& valgrind, const char* function, const char* mode,
                             const std::string& path, const std::string& database)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NIMBRIX_BENCH_OPEN", QString::fromStdString(path));
    environment.insert("NIMBRIX_BENCH_OPEN_MODE", mode);
    environment.insert("NIMBRIX_BENCH_OPEN_DATABASE", QString::fromStdString(database));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(valgrind, {"--tool=callgrind", "--callgrind-out-file=/dev/null",
                           QString("--toggle-collect=*%1*").arg(function),
                           QCoreApplication::applicationFilePath(),
                           "--gtest_filter=OpenUnderCallgrind.OneOpen"});
    EXPECT_TRUE(child.waitForFinished(-1));
    const QString output = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << QString::fromUtf8(child.readAllStandardOutput()).toStdString();
    // A process the child forks (under X) reports its own, empty, count: the largest is the child's.
    double instructions = 0;
    for (qsizetype at = output.indexOf("Collected : "); at >= 0; at = output.indexOf("Collected : ", at + 1))
        instructions = std::max(instructions, output.mid(at + 12).section('\n', 0, 0).trimmed().toDouble());
    EXPECT_GT(instructions, 0) << output.toStdString();
    return instructions;
}

// The process the benchmark below runs under callgrind: opens the bulletin NIMBRIX_BENCH_OPEN
// through the progress window, or decodes it without a window.
TEST(OpenUnderCallgrind, OneOpen)
{
    const QByteArray path = qgetenv("NIMBRIX_BENCH_OPEN");
    if (path.isEmpty())
        GTEST_SKIP() << "benchmark: run by OpenBenchmark.ProgressWindowCostsLittleOverTheDecode";
    testsupport::ProgramFolder folder{{.dataFiles = true, .stationSql = "", .maxMessages = kFull, .language = 1}};
    std::filesystem::copy_file(qgetenv("NIMBRIX_BENCH_OPEN_DATABASE").toStdString(), folder.Database(),
                               std::filesystem::copy_options::overwrite_existing);
    QtPendingEvents pendingEvents;
    hooks::SetPendingEvents(&pendingEvents);
    ResetSynopTable(kFull);
    ResetMetarTable(kFull);
    if (qgetenv("NIMBRIX_BENCH_OPEN_MODE") == "headless") {
        MeteoDecode decoder;
        MeasuredDecode(decoder, path.toStdString());
    } else {
        frmMain main;
        main.Form_Load();
        main.SetFileName(path.toStdString());
        frmDecode& window = frmDecode::Instance();
        window.Decoder();
        QTest::qWait(200);
        MeasuredOpen(window);
        window.Tag.clear();
        window.Unload();
    }
    EXPECT_EQ(MetarCount + SynopCount, kFull);
    hooks::SetPendingEvents(nullptr);
}

// Opening a bulletin of 32,766 METARs through the progress window costs little more than decoding
// it without a window: the window repaints what changed only. Counted in instructions under
// callgrind, in which the run's wall time, and with it the window's repaint ticks, grows many
// times over; without valgrind, in CPU time of the program alone.
TEST_F(OpenBenchmark, ProgressWindowCostsLittleOverTheDecode)
{
    SKIP_UNLESS_BENCHMARK();
    frmMain main;
    std::vector<std::string> indexes;
    std::vector<std::string> icaos;
    ASSERT_NO_FATAL_FAILURE(Start(main, indexes, icaos));
    const std::string path = WriteBulletin("metar-full.txt", MetarBulletins(kFull, icaos));
    const QString valgrind = QStandardPaths::findExecutable("valgrind");
    double window = 0;
    double headless = 0;
    const char* unit = "instructions";
    if (valgrind.isEmpty()) {
        const Figures f = Measure(path, true);
        Close();
        window = f.program;
        headless = f.headless;
        unit = "CPU seconds";
    } else {
        window = CallgrindInstructions(valgrind, "MeasuredOpen", "window", path, programFolder.Database());
        headless = CallgrindInstructions(valgrind, "MeasuredDecode", "headless", path, programFolder.Database());
    }
    char what[200];
    std::snprintf(what, sizeof what,
                  "%s of opening 32,766 METARs with the progress window (%.4g) over the headless "
                  "decode (%.4g)",
                  unit, window, headless);
    benchmarks::Figure(what, window / headless, "times", 1.3);
}

TEST_F(OpenBenchmark, BigBulletinsThroughTheProgressWindow)
{
    SKIP_UNLESS_BENCHMARK();
    frmMain main;
    std::vector<std::string> indexes;
    std::vector<std::string> icaos;
    ASSERT_NO_FATAL_FAILURE(Start(main, indexes, icaos));

    std::printf("%-6s %7s %9s %9s %9s %9s %7s %8s %8s\n", "kind", "reports", "headless", "program", "xserver",
                "wall", "ratio", "stored", "listed");
    for (const bool metar : {false, true}) {
        for (const int reports : {4096, 16384, kFull}) {
            const std::string path = WriteBulletin(
                (metar ? "metar" : "synop") + std::to_string(reports) + ".txt",
                metar ? MetarBulletins(reports, icaos) : SynopBulletins(reports, indexes));
            const Figures f = Measure(path, metar);
            std::printf("%-6s %7d %9.3f %9.3f %9.3f %9.3f %7.1f %8d %8d\n", metar ? "METAR" : "SYNOP", reports,
                        f.headless, f.program, f.server, f.wall, (f.program + f.server) / f.headless, f.stored,
                        f.listed);
            std::fflush(stdout);
            const QByteArray shot = qgetenv("NIMBRIX_BENCH_SHOT");
            if (!shot.isEmpty() && reports == kFull)
                QProcess::execute("import", {"-window", "root",
                                             QString::fromUtf8(shot) + (metar ? "-metar.png" : "-synop.png")});
            Close();
        }
    }
    // The main window's log, shown, taking as many lines (it keeps the last 1000).
    main.show();
    QTest::qWait(200);
    for (const int lines : {4096, 16384, kFull}) {
        const double program = ProgramCpu();
        const double server = ServerCpu();
        QElapsedTimer wall;
        wall.start();
        LogList log;
        for (int i = 0; i < lines; ++i) {
            log.Log("line " + std::to_string(i));
            if (i % 10 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const double seconds = static_cast<double>(wall.elapsed()) / 1000;
        QTest::qWait(300);
        std::printf("%-6s %7d %9s %9.3f %9.3f %9.3f\n", "LOG", lines, "-", ProgramCpu() - program,
                    ServerCpu() - server, seconds);
        std::fflush(stdout);
        EXPECT_EQ(main.lstDiag->model()->rowCount(), LogList::MaxEntries);
    }
}

}  // namespace
