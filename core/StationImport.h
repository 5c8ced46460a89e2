#pragma once
// Station lists into the station table MeteoStations.
//
// A list line is a twelve-character head, then ten fields each ended by ";":
//   WMO-keyed   "12;345;ABCD;Hilltop;;Some Land;6;45-28N;009-11E;45-28N;009-11E;120;118;"
//   ICAO-keyed  "ABCD;12;345;..."   ("----" no ICAO indicator, "--;---" no WMO number)
// Fields: station name, state, country, WMO region, station latitude and longitude,
// upper-air latitude and longitude, station height, upper-air height.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DBUtility.h"

// One row of MeteoStations as a list line gives it.
struct StationListRow {
    int32_t WMOIndex = 0;
    std::string IcaoName;
    std::string Station;     // at most 75 characters
    std::string State;       // at most 2
    std::string Country;     // at most 50
    std::string WMORegion;
    std::string StationLat;  // DD.MMH or empty
    std::string StationLong; // DDD.MMH, DD.MMH or empty
    std::string SensorLat;
    std::string SensorLong;
    // The height as a number; Null when the field is empty or missing; the field's text when
    // it is not a number, so that the look-ups log it and take no height, as for a height out
    // of range.
    DbValue StationHT;
    DbValue SensorHT;
};

// Which position field a text comes from: latitudes have at most two degree digits.
enum class StationPositionField { StationLat, StationLong, SensorLat, SensorLong };

// Position text of a list field: blanks around it go, separators become ".", degrees get at
// least two digits and seconds round the minutes ("7-18S" -> "07.18S", "45-28-31N" ->
// "45.29N"); a field of another form gives "".
std::string StationListPosition(std::string_view field, StationPositionField kind);

// A station height given as text: the whole text, blanks around it aside, is a finite
// decimal number ("120", "-3.5", "1e3"); nothing for "abc", "12m", "nan" or "inf".
std::optional<double> StationHeightNumber(std::string_view text);

// A country name the country filter can hold: the part after a comma goes first
// ("Bahamas, The" -> "The Bahamas", "Korea, South" -> "South Korea").
std::string CountryWithoutComma(std::string_view country);

// Whether a line begins with a station's head in one of the two forms: two block digits,
// three station digits and an ICAO indicator of four letters or digits ("----" none), or the
// indicator first and then the WMO number ("--;---" none).
bool IsStationHead(std::string_view line);

// What a list line gave.
enum class StationLine { Blank, NotStation, Station };

// Reads one list line: Blank for a line that is empty or blanks only, NotStation for one
// without a station's head (the row is then left as it was). Problems of a station's fields
// ("Parameter not Found in Line: 7", "Wrong Line: 7") are appended to reports; the row is
// filled all the same.
StationLine ParseStationLine(std::string_view line, int64_t lineNumber, StationListRow& row,
                             std::vector<std::string>& reports);

// What the window side wants to hear while a list is read.
struct StationImportEvents {
    std::function<void(int64_t fileLength)> started;  // the file was opened
    std::function<void(int64_t bytesRead)> progress;  // after every line
    std::function<void()> stored;                     // after every stored row
    // Failures to measure, open or store a list, and a list's lines that are no station
    // (a count and the first few line numbers) or a list that gave none.
    std::function<void(const std::string&)> log;
};

// A list name from the settings must name a file inside the program folder: no folder
// separator, no "..", not empty.
bool IsPlainStationListName(std::string_view name);

// True when MeteoStations holds at least one row.
bool StationTableHasRows(DBUtility& db);
// The state of the named lists in `folder` (size, time of change, file), one line each, names
// refused left out: a list mended or replaced gives another text.
std::string StationListsState(const std::string& folder, const std::vector<std::string>& listNames);
// The last build did not read its lists whole, and they are not as they were then.
bool StationTableWantsRebuild(DBUtility& db, const std::string& listsState);

// Appends the rows of list files to MeteoStations inside one transaction: either every row
// is kept (Commit) or none (Rollback, or destruction without Commit).
class StationImport {
public:
    explicit StationImport(DBUtility& db);
    ~StationImport();
    StationImport(const StationImport&) = delete;
    StationImport& operator=(const StationImport&) = delete;

    // What BeginIfEmpty or BeginBuild found.
    enum class Claim { Empty, HasRows, Failed, Rebuild };
    // Begins the write transaction at once (begin immediate: a build of another process makes
    // this one wait for its commit) and looks at the table inside it. Empty: the transaction is
    // open for the import. HasRows or Failed: nothing is open.
    Claim BeginIfEmpty();
    static constexpr int kBuildWaitMilliseconds = 120000;

    // As BeginIfEmpty, and also Rebuild (the transaction open, every row deleted) when the
    // last build did not read its lists whole and the lists changed since: `listsState` is
    // their state now (StationListsState).
    Claim BeginBuild(const std::string& listsState);
    // A list of this build was not read whole (refused, not read, lines that are no station,
    // no station at all).
    bool Damaged() const { return mDamaged; }
    void NoteDamaged() { mDamaged = true; }
    // Keeps with the rows the lists' state of a build that did not read them whole, so that a
    // later BeginBuild rebuilds the table once they are mended; forgets it after a whole build.
    bool RecordLists(const std::string& listsState);

    bool Begin();
    // Rows stored from one file (its lines that are no station are left out and logged, and
    // so is a file without a station); kNotRead when the file can't be opened or is larger than
    // kMostListBytes (refused before anything is read, with a log line: the transaction goes
    // on), -1 when a row can't be stored (the transaction is then only fit for Rollback).
    int64_t ImportFile(const std::string& path, const StationImportEvents& events = {});
    static constexpr int64_t kNotRead = -2;
    // Every station of the world takes a few MB in a list (the shipped ones 1 MB together);
    // a list past this is not a station list, and reading it whole would take minutes.
    static constexpr int64_t kMostListBytes = int64_t{64} << 20;
    // How many of a file's lines that are no station the log names by number.
    static constexpr size_t kNamedLines = 5;
    bool Commit();
    void Rollback();

private:
    struct Statements;
    DBUtility& mDb;
    bool mOpen = false;
    bool mDamaged = false;
    std::unique_ptr<Statements> mStatements;  // the prepared insert, kept for every row
};

// One list file in its own transaction; rows stored, or -1 when nothing was kept.
int64_t ImportStationList(DBUtility& db, const std::string& path,
                          const StationImportEvents& events = {});

// Both shipped lists, named by plain file names in folder, in one transaction, when the table
// is empty: the check and the build are one write transaction, so two builds at once store
// the stations once. A list whose name is refused or that can't be read is left out (the
// reason goes to events.log) and the table is built from the other. Rows stored (0 when the
// table had rows), or -1 when no list could be read or the table could not be written (the
// table is left as it was).
int64_t BuildStationTable(DBUtility& db, const std::string& folder,
                          const std::vector<std::string>& listNames,
                          const StationImportEvents& events = {});
