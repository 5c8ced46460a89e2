/*
 * Builds a throw-away program folder for each test and makes it the program's folder. The
 * constructor picks the folder, copies the build's data files if asked, writes one settings text
 * into both nimbrix.ini and nimbrix.def, and adds a station database. That database is either a
 * copy of the shipped-stations database, built once per process, or one made from the schema
 * script plus the setup's SQL. The constructor then points the app folder and message hook at the
 * folder; the destructor clears the hooks and deletes the folder. The setting helpers read and
 * rewrite nimbrix.ini in whatever folder paths::AppFolder() currently names.
 */
#include "support/ProgramFolder.h"

#include <unistd.h>

#include <atomic>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/LogList.h"
#include "core/StationImport.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace testsupport {

// The deletes run after the schema script, so only these rows remain. Both Rome stations share WMO
// index 16242, the Urbe name carries padding spaces, and Denver has an empty state where the
// others have null.
const char* const kTestStations =
    "delete from MeteoStations; delete from ShipCountry; delete from Fronts;"
    "insert into MeteoStations (Station, State, Country, IcaoName, WMOIndex, StationLat, StationLong, "
    "StationHT, SensorHT) values "
    "(' ROMA/URBE ', null, 'Italy', 'LIRU', 16242, '41.57N', '012.30E', 24, 95),"
    "('ROMA/FIUMICINO', null, 'Italy', 'LIRF', 16242, '41.48N', '012.14E', 3, null),"
    "('MILANO/LINATE', null, 'Italy', 'LIML', 16080, '45.26N', '009.17E', 103, 103),"
    "('NO HEIGHT', null, 'Nowhere', 'XXNH', 11111, '45.30N', '009.20W', null, null),"
    "('NEW YORK/JFK', 'NY', 'United States', 'KJFK', 74486, '40.38N', '073.46W', 4, 7),"
    "('DENVER', '', 'United States', 'KDEN', 72565, '39.51N', '104.39W', 1640, 1650),"
    "('SYDNEY', null, 'Australia', 'YSSY', 94767, '33.57S', '151.11E', 6, 6),"
    "('PUNTA ARENAS', null, 'Chile', 'SCCI', 85934, '53.00S', '070.51W', 37, 37);"
    "insert into ShipCountry (StartIndex, Country) values "
    "(4259840, 'Country A'), (4456448, 'Country D'), (4473344, 'Country DB');";

namespace {

// The source tree, against which the schema script, the defaults and the station lists are found.
const fs::path kSource = NIMBRIX_SOURCE_DIR;

// Makes a station database from the schema script and then `sql`, in one transaction, with
// write-ahead logging as the program's own database has.
void MakeDatabase(const fs::path& path, const std::string& sql)
{
    // Truncates any file left at the path, so the schema script starts from an empty database.
    testfiles::WriteWholeFile(path, "");
    DBUtility db;
    if (!db.ConnectDatabase(path.string()))
        throw std::runtime_error("cannot open the test station database " + path.string());
    const std::string script = testfiles::ReadWholeFile(kSource / "data/ICAOData.sql") + sql;
    // The schema script and `sql` run as one query inside one transaction; a failure at any step
    // throws with the database's last error.
    if (!db.BeginTrans() || db.Query(script) != 0 || !db.CommitTrans())
        throw std::runtime_error("cannot fill the test station database: " + db.LastError());
    // Write-ahead logging is switched on only after the commit.
    if (db.Query("pragma journal_mode = wal") != 0)
        throw std::runtime_error("cannot switch the test station database to write-ahead logging");
}

// The database with the shipped station lists, built once per test program and removed when
// the program ends.
class ShippedStations {
public:
    // The process id in the name keeps test programs that run side by side from sharing one file.
    ShippedStations()
        : mPath(fs::temp_directory_path() / ("nimbrix-stations-" + std::to_string(::getpid()) + ".db"))
    {
        MakeDatabase(mPath, "");
        DBUtility db;
        // Imports both station lists from the data folder into the schema's tables; a negative
        // count means the import failed.
        if (!db.ConnectDatabase(mPath.string()) ||
            BuildStationTable(db, (kSource / "data").string() + "/", {"WMOStations.txt", "ICAOStations.txt"}) < 0)
            throw std::runtime_error("cannot import the shipped station lists");
        // Back into one file, so that a plain copy holds everything.
        db.Query("pragma journal_mode = delete");
    }
    // Also removes the write-ahead side files; errors are ignored because this runs at program
    // exit.
    ~ShippedStations()
    {
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(mPath.string() + suffix, ignored);
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// A new empty folder for one program folder: memory-backed where that is possible and the
// folder stays small (the syncs of the database then cost nothing).
fs::path NewFolder(bool large)
{
    // The counter keeps names unique when one test makes several folders; outside a running test
    // the name part is "x".
    static std::atomic<int> serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::error_code shm;
    // A folder with data files (`large`) always goes to the temp directory, as does any folder
    // when /dev/shm is missing or not writable.
    const fs::path base = !large && fs::is_directory("/dev/shm", shm) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    const fs::path folder = base / ("nimbrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) +
                                    "-" + (info ? info->name() : "x"));
    // Clears a folder of the same name left by an earlier process with the same id.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The shipped defaults with this folder's settings in place of theirs.
std::string Settings(const FolderSetup& setup)
{
    // Overridden keys come first, then the defaults without their lines. For example, language 1
    // and maxMessages 100 give "Language = 1" and "MaxMessages = 100", then every other default
    // line, each ending in CRLF.
    std::string settings;
    if (setup.language)
        settings += "Language = " + std::to_string(*setup.language) + "\r\n";
    if (setup.maxMessages)
        settings += "MaxMessages = " + std::to_string(*setup.maxMessages) + "\r\n";
    std::istringstream defaults(testfiles::ReadWholeFile(kSource / "data/nimbrix.def"));
    for (std::string line; std::getline(defaults, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if ((setup.language && line.starts_with("Language ")) || (setup.maxMessages && line.starts_with("MaxMessages ")))
            continue;
        settings += line + "\r\n";
    }
    return settings;
}

// Strips only spaces, not tabs.
std::string Trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

}  // namespace

ProgramFolder::ProgramFolder(const FolderSetup& setup) : mFolder(NewFolder(setup.dataFiles))
{
    if (setup.dataFiles) {
        const fs::path source = NIMBRIX_PROGRAM_DIR;
        // nimbrix.def stands as the sign that the build has laid out its program folder.
        if (!fs::exists(source / "nimbrix.def"))
            throw std::runtime_error("the program folder is not laid out: " + source.string());
        for (const auto& entry : fs::directory_iterator(source)) {
            const std::string name = entry.path().filename().string();
            // The data files, not the program, its settings, its lock, its downloads or a
            // station database that an earlier run may have filled.
            if (!entry.is_regular_file() || name == "Nimbrix" || name == "nimbrix.ini" || name == "LineInputMsg.Dat" ||
                name.starts_with("ICAOData.db"))
                continue;
            fs::copy_file(entry.path(), mFolder / name, fs::copy_options::overwrite_existing);
        }
    }
    const std::string settings = Settings(setup);
    testfiles::WriteWholeFile(mFolder / "nimbrix.ini", settings);
    testfiles::WriteWholeFile(mFolder / "nimbrix.def", settings);
    if (setup.shippedStations) {
        // Built on first use and destroyed at exit, which removes its file.
        static const ShippedStations shipped;
        fs::copy_file(shipped.Path(), mFolder / "ICAOData.db");
    } else {
        MakeDatabase(mFolder / "ICAOData.db", setup.stationSql);
    }
    paths::SetAppFolder(mFolder.string());
    hooks::SetMessages(&messages);
    // Empty unit texts leave each value in the unit the report gives.
    if (setup.language) {
        TextUtility& texts = TextUtility::Instance();
        texts.SetLanguage(*setup.language);
        for (UnitKind unit : kUnitKinds)
            texts.SetUnit(unit, "");
    }
    // Diagnostics from earlier tests would otherwise show in this one.
    DiagnosticList().Clear();
}

ProgramFolder::~ProgramFolder()
{
    // Clears the filter and sheet hooks too, which tests set themselves, so no later test calls
    // into a dead object.
    hooks::SetMessages(nullptr);
    hooks::SetFilters(nullptr);
    hooks::SetSheets(nullptr);
    paths::SetAppFolder("./");
    std::error_code ignored;
    fs::remove_all(mFolder, ignored);
}

std::string ProgramFolder::Write(const std::string& name, const std::string& text) const
{
    testfiles::WriteWholeFile(mFolder / name, text);
    return (mFolder / name).string();
}

std::string ProgramFolder::Reject(const std::string& name) const
{
    // "<name>-<hash of the input's folder>.Wrong"
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder / "WrongFiles", error)) {
        const std::string file = entry.path().filename().string();
        // The extra 15 characters are "-", an 8-character hash and ".Wrong"; for "in.txt" the file
        // name is 21 characters long.
        if (file.size() == name.size() + 15 && file.starts_with(name + "-") && file.ends_with(".Wrong"))
            return testfiles::ReadWholeFile(entry.path());
    }
    // Also empty when WrongFiles does not exist, since the iterator reports that through `error`.
    return {};
}

// Returns the first line whose key matches once spaces are trimmed; lines without "=" are skipped.
std::string StoredSetting(const std::string& key)
{
    std::istringstream lines(testfiles::ReadWholeFile(paths::AppFolder() + "nimbrix.ini"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Trimmed(line.substr(0, equals)) == key)
            return Trimmed(line.substr(equals + 1));
    }
    return "<missing>";
}

std::string StoredSetting(SettingKey setting, int number)
{
    return StoredSetting(SettingName(setting, number));
}

// Rewrites every line holding the key as "key = value" and ends all lines in CRLF. For example,
// "X=1" becomes "X = 5"; with no such line, "X = 5" is appended.
void StoreSetting(const std::string& key, const std::string& value)
{
    std::istringstream lines(testfiles::ReadWholeFile(paths::AppFolder() + "nimbrix.ini"));
    std::string result;
    bool found = false;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Trimmed(line.substr(0, equals)) == key) {
            line = key + " = " + value;
            found = true;
        }
        result += line + "\r\n";
    }
    if (!found)
        result += key + " = " + value + "\r\n";
    testfiles::WriteWholeFile(paths::AppFolder() + "nimbrix.ini", result);
}

void StoreSetting(SettingKey setting, int number, const std::string& value)
{
    StoreSetting(SettingName(setting, number), value);
}

// -1 is the same number that StoredSetting uses by default.
void StoreSetting(SettingKey setting, const std::string& value)
{
    StoreSetting(setting, -1, value);
}

// Makes a database file with one table, Other, holding one row, and none of the station tables.
void WriteForeignDatabase(const std::filesystem::path& database)
{
    std::filesystem::remove(database);
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(db, "create table Other(x); insert into Other values (1)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace testsupport
