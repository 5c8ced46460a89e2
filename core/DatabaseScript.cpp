/*
 * Makes the station database from its SQL script and decides when that is needed.
 * CreateDatabaseFromScript builds the file as "<target>.new", runs the script in one transaction,
 * switches it to write-ahead log mode and only then renames it over the target, clearing leftovers
 * at each failure. DatabaseNeedsScript looks at an existing file: missing, empty, or opened
 * read-only and found to hold none of the three station tables.
 */
#include "core/DatabaseScript.h"

#include <sqlite3.h>

#include <filesystem>

#include "core/DBUtility.h"
#include "core/RegularFile.h"

namespace {

// Removes the file and its write-ahead log, shared-memory and rollback journal companions; errors
// are ignored, so a file that is not there counts as removed.
void RemoveDatabaseFiles(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix, ignored);
}

}  // namespace

bool CreateDatabaseFromScript(const std::string& scriptPath, const std::string& target, std::string& error)
{
    std::string script;
    std::string readError;
    if (!ReadRegularFile(scriptPath, script, readError, kMaxDatabaseScriptBytes)) {
        error = "cannot read " + scriptPath + " (" + readError + ")";
        return false;
    }

    const std::string building = target + ".new";
    // Leftovers of an earlier interrupted build are cleared, so the script always starts on a new
    // file.
    RemoveDatabaseFiles(building);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = (db ? sqlite3_errmsg(db) : "out of memory") + std::string(": ") + building;
        sqlite3_close_v2(db);
        RemoveDatabaseFiles(building);
        return false;
    }
    char* message = nullptr;
    // The "\n;" ends a last statement that lacks its semicolon, or a trailing "--" comment line,
    // before the commit.
    const std::string all = "begin;\n" + script + "\n;commit;";
    int rc = sqlite3_exec(db, all.c_str(), nullptr, nullptr, &message);
    // Several connections read and write the file at once in the program.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "pragma journal_mode = wal", nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        error = "the script " + scriptPath + " failed: " + (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        RemoveDatabaseFiles(building);
        return false;
    }
    // The old target and its companions go first, so none of them stays beside the renamed new
    // file.
    RemoveDatabaseFiles(target);
    std::error_code code;
    std::filesystem::rename(building, target, code);
    if (code) {
        error = "cannot rename " + building + " to " + target + ": " + code.message();
        RemoveDatabaseFiles(building);
        return false;
    }
    return true;
}

bool DatabaseNeedsScript(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A path whose status cannot be read (file_type::none) is not rebuilt; only a plain "not
    // found" asks for the script.
    if (!std::filesystem::exists(status))
        return status.type() == std::filesystem::file_type::not_found;  // one we may not see stays
    // A companion that is no regular file is refused when the database is opened.
    if (!std::filesystem::is_regular_file(status) || !DBUtility::CheckCompanionFiles(path).empty())
        return false;
    if (std::filesystem::file_size(path, error) == 0 && !error)
        return true;
    sqlite3* db = nullptr;
    bool noTables = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to 2000 ms for a lock held by another connection instead of failing at once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "select count(*) from sqlite_master where type = 'table' and name in "
                               "('MeteoStations', 'ShipCountry', 'Fronts')",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            noTables = sqlite3_column_int(statement, 0) == 0;
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return noTables;
}
