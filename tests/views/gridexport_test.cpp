// Comma-separated export of the grids, read back: one field per shown column, the list's
// order and choices, commas inside texts, failures that leave no file, and the unattended
// export the scheduler runs.

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/LogList.h"
#include "core/TextList.h"
#include "support/grid_fixture.h"
#include "views/grids/GridExporter.h"
#include "views/grids/GridTableModel.h"

namespace fs = std::filesystem;

namespace {

using results::TableKind;

// Lines of the file, each split at its commas; every line must end in "," and CR LF.
std::vector<std::vector<std::string>> ReadCsv(const fs::path& path)
{
    // Reads the whole file and walks it one CR LF line at a time; each line is cut at its commas,
    // and since every line ends in a comma the empty piece after the last one is never pushed, so
    // "a,b,\r\n" gives the fields {"a", "b"} and a line with N columns gives N fields.
    const std::string text = testfiles::ReadWholeFile(path);
    std::vector<std::vector<std::string>> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        // Text after the last CR LF fails the test and stops the reading, so it is never split as
        // if it were a whole line.
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        // A bare LF inside a line would mean a cell text broke the line in two.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_TRUE(line.ends_with(",")) << line;
        std::vector<std::string> fields;
        size_t from = 0;
        // Each field runs from just after the previous comma up to the next one; when no comma is
        // left, the loop stops.
        for (size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', from)) {
            fields.push_back(line.substr(from, comma - from));
            from = comma + 1;
        }
        lines.push_back(fields);
        // Skips the two bytes of CR LF to reach the next line.
        start = end + 2;
    }
    return lines;
}

class GridExportTest : public gridtest::GridFixture {
protected:
    // Exports the open grid through its button to `path`.
    void ExportThroughButton(GlobalView& grid, const fs::path& path)
    {
        // Replaces the file dialog, so the export writes to `path` without asking; the lambda
        // holds its own copy of `path`.
        grid.ChooseExportFile = [path] { return QString::fromStdString(path.string()); };
        grid.cmdExport_Click();
    }

    // The file holds the grid as listed: header captions, then every row's cells in order.
    static void ExpectFileMatchesGrid(const fs::path& path, const GridTableModel& model)
    {
        const auto lines = ReadCsv(path);
        // One header line comes first, then one line for each listed row.
        ASSERT_EQ(static_cast<int>(lines.size()), model.rowCount() + 1);
        for (int column = 0; column < model.columnCount(); ++column)
            EXPECT_EQ(lines[0][static_cast<size_t>(column)], model.HeaderText(column));
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto& fields = lines[static_cast<size_t>(row) + 1];
            ASSERT_EQ(static_cast<int>(fields.size()), model.columnCount()) << "row " << row;
            for (int column = 0; column < model.columnCount(); ++column) {
                std::string cell = model.CellText(row, column);
                // The export writes commas inside a cell as points, so the expected text gets the
                // same change before the comparison.
                std::replace(cell.begin(), cell.end(), ',', '.');
                ASSERT_EQ(fields[static_cast<size_t>(column)], cell) << "row " << row << " column " << column;
            }
        }
    }
};

TEST_F(GridExportTest, FileHoldsTheGridAsListed)
{
    Decode(gridtest::kSynopFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Synop);
    const fs::path path = Dir() / "MeteoFiles" / "synop.csv";
    fs::create_directories(path.parent_path());

    struct Step {
        const char* what;
        std::function<void()> action;
    };
    // The steps add up: each one acts on the grid the previous step left, so the last export is
    // sorted, without units and limited to one country.
    const Step steps[] = {
        {"every row", [] {}},
        {"sorted by country descending",
         [grid] {
             const int column = grid->Model().ColumnOfCaption("Country");
             grid->lstGlobal_ColumnClick(column);
             grid->lstGlobal_ColumnClick(column);
         }},
        {"units off", [grid] { grid->chkUnits->click(); }},
        {"one country", [grid] { grid->cmbCountry_Click(grid->cmbCountry->findText("Cuba")); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        // Clearing the messages first means the count of 1 below belongs to this export alone.
        messages.messages.clear();
        ExportThroughButton(*grid, path);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "CSV File succesfully saved!");
        EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Information);
        ExpectFileMatchesGrid(path, grid->Model());
    }
    // After the last step the file holds only the rows for Cuba; the commas in their station names
    // come back as points.
    const auto lines = ReadCsv(path);
    EXPECT_EQ(lines[0].size(), 78u);
    EXPECT_EQ(lines[0][0], "StationId");
    EXPECT_EQ(lines[0][77], "Record Index");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1][0], "Cabo San Antonio. Pinar Del Rio");
    EXPECT_EQ(lines[2][0], "Aeropuerto Jose Marti. Rancho-Boyeros. Habana");
    for (size_t row = 1; row < lines.size(); ++row)
        EXPECT_EQ(lines[row][3], "Cuba");
}

// "Increasing, then decreasing; ..." keeps one field: its comma is written as a point.
TEST_F(GridExportTest, CommaInsideACellAndEmptyCells)
{
    Decode(gridtest::kSynopFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Synop);
    const fs::path path = Dir() / "synop.csv";
    ExportThroughButton(*grid, path);
    const auto lines = ReadCsv(path);
    const int row = SynopRowOf("Ceahlau Toaca");
    ASSERT_GE(row, 0);
    // Nothing was sorted or filtered, so file lines follow table order, offset by one for the
    // header.
    const auto& fields = lines[static_cast<size_t>(row) + 1];
    ASSERT_EQ(fields.size(), 78u);
    EXPECT_EQ(fields[23], "Increasing. then decreasing; resultant pressure same or higher");
    // An empty cell is written as a single space, not as an empty field.
    EXPECT_EQ(fields[11], " ");
    EXPECT_EQ(fields[55], " ");
    EXPECT_EQ(fields[18], "-02.8 °C");  // UTF-8
}

TEST_F(GridExportTest, EmptyGridWritesTheHeaderOnly)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    // With these four filter boxes unticked no row is listed, as the next line checks.
    for (int box = 0; box < 4; ++box)
        grid->chkFilter[static_cast<size_t>(box)]->setChecked(false);
    ASSERT_EQ(grid->Model().rowCount(), 0);
    const fs::path path = Dir() / "empty.csv";
    ExportThroughButton(*grid, path);
    const auto lines = ReadCsv(path);
    ASSERT_EQ(lines.size(), 1u);
    // Even with no rows, the header still names all 40 columns.
    EXPECT_EQ(lines[0].size(), 40u);
    EXPECT_EQ(lines[0][11], "Wind Dir/Speed");
}

TEST_F(GridExportTest, FailureAndCancelLeaveNoFile)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);

    // The parent folder does not exist, and the export must not create it (checked below).
    const fs::path missing = Dir() / "no such folder" / "grid.csv";
    ExportThroughButton(*grid, missing);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.starts_with("CSV File not saved!\r\nError: ")) << messages.messages[0].text;
    // The prefix must be followed by a cause, not stand alone.
    EXPECT_GT(messages.messages[0].text.size(), std::string("CSV File not saved!\r\nError: ").size());
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    // A folder that refuses writing: the old file stays as it was and nothing else appears.
    const fs::path locked = Dir() / "locked";
    fs::create_directories(locked);
    testfiles::WriteWholeFile(locked / "grid.csv", "old");
    // Read and exec only, so files in the folder can be read but no new file can be made there.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    messages.messages.clear();
    // Language 0 makes the message come out in the Italian text checked below.
    SetLanguage(0);
    ExportThroughButton(*grid, locked / "grid.csv");
    // Permissions are restored before any ASSERT, so a failed check cannot leave the folder
    // locked.
    fs::permissions(locked, fs::perms::owner_all);
    // The root user ignores permission bits, so the export could succeed; the checks run only for
    // other users.
    if (::geteuid() != 0) {
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_TRUE(messages.messages[0].text.starts_with("Il File CSV NON e' stato generato!\r\nProblema: "));
        EXPECT_EQ(testfiles::ReadWholeFile(locked / "grid.csv"), "old");
        // Only the old file is left: no temporary or partial file.
        EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
    }

    // A disk that fills up while writing (a file-size limit stands in for it): the system's
    // cause, a warning icon, the old file whole and nothing new. A small export fails only when
    // its last piece goes out.
    struct FullDisk {
        const char* name;
        bool small;       // the header line only, far under any write buffer
        const char* old;  // the file the export was to replace; null: none
    };
    const FullDisk fullDisks[] = {
        {"a large export", false, nullptr},
        {"a small export over an old file", true, "OLD EXPORT"},
        {"a small export", true, nullptr},
    };
    const fs::path full = Dir() / "full";
    for (const FullDisk& c : fullDisks) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the file count below sees only what this
        // export left.
        fs::remove_all(full);
        fs::create_directories(full);
        if (c.old)
            testfiles::WriteWholeFile(full / "x.csv", c.old);
        // Back to language 1 for the English message checked below.
        SetLanguage(1);
        for (int box = 0; box < 4; ++box)
            grid->chkFilter[static_cast<size_t>(box)]->setChecked(!c.small);
        ASSERT_EQ(grid->Model().rowCount() == 0, c.small);
        struct rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        // With SIGXFSZ ignored, a write past the size limit fails with EFBIG instead of ending the
        // test process.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Each limit is under its export's size: 4096 bytes against every row, 64 bytes against
        // the header line alone.
        small.rlim_cur = c.small ? 64 : 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        messages.messages.clear();
        ExportThroughButton(*grid, full / "x.csv");
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "CSV File not saved!\r\nError: " + std::string(std::strerror(EFBIG)));
        EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Exclamation);
        if (c.old) {
            EXPECT_EQ(testfiles::ReadWholeFile(full / "x.csv"), c.old);
        }
        // One file if an old one was there beforehand, none otherwise.
        EXPECT_EQ(std::distance(fs::directory_iterator(full), fs::directory_iterator()), c.old ? 1 : 0);
    }

    messages.messages.clear();
    // An empty name is a cancelled dialog: no message and no file.
    grid->ChooseExportFile = [] { return QString(); };
    grid->cmdExport_Click();
    EXPECT_TRUE(messages.messages.empty());
}

// The scheduler's export: every row whatever country the window chose, the stored columns and
// units, a log line and never a box.
TEST_F(GridExportTest, UnattendedExport)
{
    Decode(gridtest::kMetarFixtures);
    GlobalView* grid = GlobalView::Open(TableKind::Metar);
    // The window is narrowed to Canada with one filter unticked, so it lists fewer rows; the
    // unattended export must ignore both.
    grid->cmbCountry_Click(grid->cmbCountry->findText("Canada"));
    grid->chkFilter[5]->setChecked(false);
    ASSERT_LT(grid->Model().rowCount(), results::MetarRowCount());
    // Each hex digit covers four entries; digit 0 holds entries 0-3 and digit 9 holds entries
    // 36-39, so "F" and "C" select the six columns in the header checked below.
    testsupport::StoreSetting(SettingKey::MetarDataFields, "F00000000C0000000000");  // 0-3, 38, 39
    // Units off, so cells come out bare, as the BGTL check shows.
    testsupport::StoreSetting(SettingKey::UnitsOnGlobalView, "0");

    const fs::path bulletin = Dir() / "MeteoFiles" / "SchedAddress0" / "metar.txt";
    fs::create_directories(bulletin.parent_path());
    // The output goes next to the bulletin, named as the bulletin path plus ".csv".
    ASSERT_TRUE(GridExporter::ExportUnattended(TableKind::Metar, bulletin.string()));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_NE(DiagnosticList().Item(DiagnosticList().Count() - 1).find("CSV File succesfully saved"), std::string::npos);

    const auto lines = ReadCsv(bulletin.string() + ".csv");
    // Every row of the table is written, not only the rows the window lists.
    ASSERT_EQ(static_cast<int>(lines.size()), results::MetarRowCount() + 1);
    EXPECT_EQ(lines[0], (std::vector<std::string>{"StationId", "Stat. Altit.", "Sensor Altit.", "Country",
                                                  "Forecast Temper. (2)", "Record Index"}));
    const int bgtl = MetarRowOf("BGTL");
    ASSERT_GE(bgtl, 0);
    EXPECT_EQ(lines[static_cast<size_t>(bgtl) + 1][4], "-04.0 (08:00Z)");  // without units
    // Column 5 is the record index; the first row's index is "001".
    EXPECT_EQ(lines[1][5], "001");

    // A failing export says why in the log and leaves no file.
    const fs::path nowhere = Dir() / "gone" / "metar.txt";
    // Failure is reported by the return value and the log line, never by a message box.
    EXPECT_FALSE(GridExporter::ExportUnattended(TableKind::Metar, nowhere.string()));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_NE(DiagnosticList().Item(DiagnosticList().Count() - 1).find("CSV File not saved!"), std::string::npos);
    EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
