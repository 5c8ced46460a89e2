/*
 * Collects the indicator words of the given bulletin files and adds one placed station row for
 * each distinct indicator to the station table of a database, all in one script. An error text is
 * returned if the database cannot be opened or the script fails.
 */
#include "support/IndicatorStations.h"

#include <set>
#include <sstream>

#include "core/DBUtility.h"
#include "support/TestFiles.h"

namespace testsupport {

namespace {

// Accepts four characters, a capital letter first and then capitals or digits: "LIRF" and "K2X3"
// pass, "2ABC" and "lirf" do not.
bool IsIndicator(const std::string& word)
{
    if (word.size() != 4 || word[0] < 'A' || word[0] > 'Z')
        return false;
    for (char c : word)
        if ((c < 'A' || c > 'Z') && (c < '0' || c > '9'))
            return false;
    return true;
}

}  // namespace

std::string AddIndicatorStations(const std::vector<std::filesystem::path>& files, const std::string& database)
{
    // A set, so each indicator is inserted once however many files name it.
    std::set<std::string> indicators;
    for (const std::filesystem::path& file : files) {
        std::istringstream words(testfiles::ReadWholeFile(file));
        std::string word;
        while (words >> word)
            if (IsIndicator(word))
                indicators.insert(word);
    }
    DBUtility db;
    if (!db.ConnectDatabase(database))
        return "cannot open the station database " + database;
    // The rows go in between BEGIN and COMMIT as a single query.
    std::string script = "BEGIN;";
    for (const std::string& indicator : indicators)
        script += "INSERT INTO MeteoStations (Station, Country, IcaoName, WMOIndex, StationLat, StationLong) "
                  "VALUES ('Station " + indicator + "', 'Testland', '" + indicator + "', -1, '45.00N', '009.00E');";
    script += "COMMIT;";
    // The database's own error is preferred; the fixed text is used only when it gives none.
    if (db.Query(script) != 0)
        return db.LastError().empty() ? std::string("cannot add the stations") : db.LastError();
    return {};
}

}  // namespace testsupport
