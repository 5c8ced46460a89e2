/*
 * Gives each sheet test its own program folder and decoder. The constructor copies the program
 * files into a temporary folder named by process and object, adds an ini made from the defaults
 * file and a copy of a station database that is built once per process, then points the app folder
 * and the message hook at it. Decoding goes through the harness's decoder into the global result
 * tables, while StoreRows and EmptyTables write those tables directly and notify their listeners.
 * The destructor drops the decoder, clears the hooks and the app folder, and removes the folder.
 */
#include "views/support/sheet_harness.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "common/TestFiles.h"
#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "decoder/records/ResultTables.h"

namespace fs = std::filesystem;

namespace sheettest {

namespace {

// An indicator is four characters: an uppercase letter first, then uppercase letters or digits. So
// "LRBS" and "K100" pass, while "15090" (five characters) and "a123" fail.
bool IsIndicator(const std::string& word)
{
    if (word.size() != 4 || word[0] < 'A' || word[0] > 'Z')
        return false;
    for (char c : word)
        if ((c < 'A' || c > 'Z') && (c < '0' || c > '9'))
            return false;
    return true;
}

// The station database with the shipped lists, built once per test program, copied into
// every harness and removed when the program ends.
class StationTemplate {
public:
    // The path carries the process id, so test programs running side by side use separate files.
    // The file is recreated empty, given the schema script and filled from the shipped lists, and
    // any failing step throws.
    StationTemplate()
        : mPath(fs::temp_directory_path() / ("nimbrix_sheets_db_" + std::to_string(::getpid()) + ".db"))
    {
        fs::remove(mPath);
        testfiles::WriteWholeFile(mPath, "");
        DBUtility db;
        if (!db.ConnectDatabase(mPath.string()))
            throw std::runtime_error("cannot open the station database");
        if (db.Query(testfiles::ReadWholeFile(fs::path(NIMBRIX_SOURCE_DIR) / "data/ICAOData.sql")) != 0)
            throw std::runtime_error("cannot make the station database: " + db.LastError());
        if (BuildStationTable(db, std::string(NIMBRIX_SOURCE_DIR) + "/data/", {"WMOStations.txt", "ICAOStations.txt"}) < 0)
            throw std::runtime_error("cannot import the shipped station lists");
    }
    // The error_code overload keeps the destructor from throwing when the file is already gone.
    ~StationTemplate()
    {
        std::error_code ignored;
        fs::remove(mPath, ignored);
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// The function-local static is built on first call, once per process, and its destructor removes
// the file when the program ends.
const fs::path& StationDatabase()
{
    static const StationTemplate database;
    return database.Path();
}

}  // namespace

SheetHarness::SheetHarness()
{
    // Both the process id and this object's address go into the name, so two harnesses alive at
    // once get distinct folders.
    mFolder = fs::temp_directory_path() /
              ("nimbrix_sheets_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    // The executable, the ini, any ICAOData.db file and LineInputMsg.Dat are skipped. The ini and
    // the database are then made below from nimbrix.def and the template.
    for (const auto& entry : fs::directory_iterator(NIMBRIX_PROGRAM_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "Nimbrix" || name == "nimbrix.ini" || name.starts_with("ICAOData.db") ||
            name == "LineInputMsg.Dat")
            continue;
        fs::copy_file(entry.path(), mFolder / name);
    }
    fs::copy_file(mFolder / "nimbrix.def", mFolder / "nimbrix.ini");
    fs::copy_file(StationDatabase(), mFolder / "ICAOData.db");
    paths::SetAppFolder(mFolder.string() + "/");
    hooks::SetMessages(&messages);
    TextUtility& texts = TextUtility::Instance();
    texts.SetLanguage(1);
    // Every unit text is set empty for the harness's lifetime.
    for (UnitKind unit : kUnitKinds)
        texts.SetUnit(unit, "");
    mDecoder = std::make_unique<MeteoDecode>((mFolder / "ICAOData.db").string());
    mDecoder->SetMaxMessages(1000);
}

SheetHarness::~SheetHarness()
{
    mDecoder.reset();
    hooks::SetMessages(nullptr);
    hooks::SetSheets(nullptr);
    paths::SetAppFolder("./");
    std::error_code ignored;
    fs::remove_all(mFolder, ignored);
}

// Returns an empty path when the corpus has no synop folder, which lets callers tell that it is
// absent.
fs::path SheetHarness::Corpus()
{
    const fs::path corpus = NIMBRIX_CORPUS_DIR;
    return fs::is_directory(corpus / "synop") ? corpus : fs::path();
}

// Every whitespace-separated word that looks like an indicator is collected once, through the set,
// and inserted as a station with WMO index -1 and a fixed position, all in one transaction. A
// failing insert throws.
void SheetHarness::AddIndicatorsOf(const std::vector<fs::path>& files)
{
    std::set<std::string> indicators;
    for (const fs::path& file : files) {
        std::istringstream words(testfiles::ReadWholeFile(file));
        std::string word;
        while (words >> word)
            if (IsIndicator(word))
                indicators.insert(word);
    }
    DBUtility db;
    if (!db.ConnectDatabase((mFolder / "ICAOData.db").string()))
        throw std::runtime_error("cannot open the station database");
    std::string script = "BEGIN;";
    for (const std::string& indicator : indicators)
        script += "INSERT INTO MeteoStations (Station, Country, IcaoName, WMOIndex, StationLat, StationLong) "
                  "VALUES ('Station " + indicator + "', 'Testland', '" + indicator + "', -1, '45.00N', '009.00E');";
    script += "COMMIT;";
    if (db.Query(script) != 0)
        throw std::runtime_error("cannot add the indicators: " + db.LastError());
    // The decoder reads the stations through its own connection: make it anew.
    mDecoder = std::make_unique<MeteoDecode>((mFolder / "ICAOData.db").string());
    mDecoder->SetMaxMessages(1000);
}

void SheetHarness::DecodeFile(const fs::path& path)
{
    mDecoder->DecodeFile(path.string());
}

void SheetHarness::DecodeText(const std::string& bulletin)
{
    const fs::path path = mFolder / "bulletin.txt";
    testfiles::WriteWholeFile(path, bulletin);
    DecodeFile(path);
}

bool SheetHarness::DecodeLine(const std::string& message)
{
    return mDecoder->DecodeLine(message);
}

// Both tables are reset to 100 rows and both sets of listeners are notified.
void SheetHarness::EmptyTables()
{
    ResetSynopTable(100);
    ResetMetarTable(100);
    results::NotifyChanged(results::TableKind::Synop);
    results::NotifyChanged(results::TableKind::Metar);
}

void SheetHarness::StoreRows(const std::vector<SynopRecord>& rows)
{
    // The table holds at least 100 rows. The rows are copied from index 0, and the count becomes
    // rows.size(), cast to int16_t.
    ResetSynopTable(static_cast<int32_t>(std::max<size_t>(rows.size(), 100)));
    for (size_t i = 0; i < rows.size(); ++i)
        SynopTableRow(static_cast<int16_t>(i)) = rows[i];
    SynopCount = static_cast<int16_t>(rows.size());
    results::NotifyChanged(results::TableKind::Synop);
}

void SheetHarness::StoreRows(const std::vector<MetarRecord>& rows)
{
    ResetMetarTable(static_cast<int32_t>(std::max<size_t>(rows.size(), 100)));
    for (size_t i = 0; i < rows.size(); ++i)
        MetarTableRow(static_cast<int16_t>(i)) = rows[i];
    MetarCount = static_cast<int16_t>(rows.size());
    results::NotifyChanged(results::TableKind::Metar);
}

}  // namespace sheettest
