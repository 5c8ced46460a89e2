// The start-up check of the station database is skipped while the file is the one a passed
// check saw, and runs again (and refuses a damaged file) once it changed.
#include "core/DatabaseCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/DBUtility.h"
#include "support/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;

// Garbage over the pages after the first two, the file keeping its size.
void Damage(const std::string& database)
{
    std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(2 * 4096);
    const std::string garbage(fs::file_size(database) - 2 * 4096, '\x5a');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
}

TEST(DatabaseCheck, SkippedWhileTheFileIsUnchanged)
{
    testsupport::ProgramFolder folder;
    const std::string database = folder.Database();
    const std::string stamp = database + "-checked";
    ASSERT_GT(fs::file_size(database), 3 * 4096u);
    DBUtility connected;
    ASSERT_TRUE(connected.ConnectDatabase(database));
    // A connection that is not there fails every check that really runs.
    DBUtility absent;

    EXPECT_NE(CheckDatabaseWhenChanged(absent, database), "");
    EXPECT_FALSE(fs::exists(stamp));
    EXPECT_EQ(CheckDatabaseWhenChanged(connected, database), "");
    EXPECT_TRUE(fs::exists(stamp));
    // Unchanged since the check passed: not read again.
    EXPECT_EQ(CheckDatabaseWhenChanged(absent, database), "");

    struct Case {
        const char* name;
        void (*change)(const std::string& database);
    };
    const Case cases[] = {
        {"rewritten with its own bytes",
         [](const std::string& path) {
             std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
             char first = 0;
             file.get(first);
             file.seekp(0);
             file.put(first);
         }},
        {"grown", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) + 4096); }},
        {"touched", [](const std::string& path) { fs::last_write_time(path, fs::last_write_time(path)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckDatabaseWhenChanged(connected, database), "");
        c.change(database);
        EXPECT_NE(CheckDatabaseWhenChanged(absent, database), "");
        EXPECT_FALSE(fs::exists(stamp));
    }
}

TEST(DatabaseCheck, DamagedFileIsRefusedAfterAPassedCheck)
{
    testsupport::ProgramFolder folder;
    const std::string database = folder.Database();
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(database));
        ASSERT_EQ(CheckDatabaseWhenChanged(db, database), "");
    }
    Damage(database);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        DBUtility db;
        if (db.ConnectDatabase(database)) {
            EXPECT_NE(CheckDatabaseWhenChanged(db, database), "");
        }
        EXPECT_FALSE(fs::exists(database + "-checked"));
    }
}

}  // namespace
