/*
 * Turns station list files into rows of the MeteoStations table. Lines come from ForEachLine and
 * are checked by IsStationHead. ParseStationLine reads each into a StationListRow, with positions,
 * heights and countries normalized before the insert. StationImport holds one transaction and a
 * prepared insert, from Begin, BeginIfEmpty or BeginBuild until Commit or Rollback.
 * BuildStationTable fills an empty table from a folder's lists, or rebuilds it when they changed
 * after a build that left something out; ImportStationList adds one file.
 */
#include "core/StationImport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <sys/stat.h>

#include <sqlite3.h>

#include "core/DBUtility.h"
#include "core/LatLongUtility.h"
#include "core/Language.h"
#include "core/RegularFile.h"
#include "core/Runtime.h"

namespace {

// A height field holding exactly this number is stored as no value, like a blank one.
constexpr double kHeightNotGiven = 32767;

bool English()
{
    return !Italian();
}

// The first `count` characters of a UTF-8 text (a character may be several bytes).
std::string FirstCharacters(std::string_view text, size_t count)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A byte of form 10xxxxxx continues a character, and every other byte starts one. Cutting
        // before the start of character count+1 never splits a character: "Zürich" with count 2
        // gives "Zü", three bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == count)
                return std::string(text.substr(0, i));
            ++characters;
        }
    }
    return std::string(text);
}

// "12.345" -> 12345: the block and station digits read as one number.
int32_t WmoIndexOf(std::string head)
{
    int32_t index = 0;
    // Rounding after the multiplication absorbs the binary error of the fraction, so "12.345"
    // gives 12345. A value that does not fit gives 0.
    if (!runtime::StoreLong(runtime::RoundHalfEven(runtime::LeadingNumber(head) * 1000), index))
        index = 0;
    return index;
}

std::string_view Part(std::string_view line, size_t from, size_t count)
{
    // A start past the end gives an empty view, and substr shortens a count that runs past it.
    return from < line.size() ? line.substr(from, count) : std::string_view();
}

// Reads the twelve-character head: "bb;sss;CCCC;" or "CCCC;bb;sss;".
void ReadHead(std::string_view line, StationListRow& row)
{
    // Called only on heads IsStationHead accepted. "12;345;ABCD;" gives index 12345 and ICAO
    // "ABCD", "----" gives an empty ICAO name, and "ABCD;--;---;" gives index -1.
    if (Part(line, 2, 1) == ";") {
        std::string number(Part(line, 0, 6));
        number[2] = '.';
        row.WMOIndex = WmoIndexOf(std::move(number));
        const std::string_view icao = Part(line, 7, 4);
        row.IcaoName = icao == "----" ? std::string() : std::string(icao);
        return;
    }
    row.IcaoName = std::string(Part(line, 0, 4));
    if (Part(line, 5, 2) == "--") {
        row.WMOIndex = -1;
        return;
    }
    std::string number(Part(line, 5, 6));
    if (number.size() > 2)
        number[2] = '.';
    row.WMOIndex = WmoIndexOf(std::move(number));
}

DbValue Height(const std::optional<std::string_view>& field)
{
    // A missing or blank field gives no value. A field that is not wholly a number, such as "12
    // m", is stored as its text, and "+120" is stored as 120.
    if (!field || runtime::Trim(*field).empty())
        return {};
    const std::optional<double> value = StationHeightNumber(*field);
    if (!value)
        return DbValue(*field);
    if (*value == kHeightNotGiven)
        return {};
    return DbValue(*value);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text)
{
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
    }
    return true;
}

bool IsLetterOrDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "ABCD", "K3A1": an ICAO location indicator.
bool IsIcaoIndicator(std::string_view text)
{
    return text.size() == 4 && std::all_of(text.begin(), text.end(), IsLetterOrDigit);
}

// "5 lines: 1, 2, 3, 4, 5" or "23012 lines: 1, 2, 3, 4, 5 ..." (Italian "righe").
std::string LineNumbersText(int64_t count, const std::vector<int64_t>& first)
{
    std::string text = runtime::IntegerText(count);
    if (English())
        text += count == 1 ? " line: " : " lines: ";
    else
        text += count == 1 ? " riga: " : " righe: ";
    for (size_t index = 0; index < first.size(); ++index)
        text += (index == 0 ? "" : ", ") + runtime::IntegerText(first[index]);
    if (count > static_cast<int64_t>(first.size()))
        text += " ...";
    return text;
}

// Splits the text of a whole file into lines at CR LF, a bare LF or a bare CR.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        size_t next = end;
        if (next < text.size()) {
            next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        }
        // The second argument is the offset just past the line's end: "a\r\nb" gives ("a", 3) then
        // ("b", 4). A final line end adds no empty line after it.
        visit(text.substr(start, end - start), static_cast<int64_t>(next));
        start = next;
    }
}

}  // namespace

std::string StationListPosition(std::string_view field, StationPositionField kind)
{
    // Degrees (one or two digits for a latitude, up to three for a longitude), two digits of
    // minutes, maybe one or two of seconds, the hemisphere letter; any one character between
    // the parts: "7-18S", "45-28-31N", "008-40-3W".
    const bool latitude = kind == StationPositionField::StationLat || kind == StationPositionField::SensorLat;
    const std::string_view text = runtime::Trim(field);
    size_t degreeDigits = 0;
    while (degreeDigits < text.size() && IsDigit(text[degreeDigits]))
        ++degreeDigits;
    // Latitudes take one or two degree digits and longitudes up to three; none, or more, gives an
    // empty text.
    if (degreeDigits == 0 || degreeDigits > (latitude ? 2u : 3u))
        return {};
    const size_t minutesAt = degreeDigits + 1;
    if (text.size() < minutesAt + 3 || !AllDigits(text.substr(minutesAt, 2)))
        return {};
    // The length check above keeps this from wrapping. The count covers what lies between the
    // minutes and the hemisphere letter: 0 means no seconds, and 2 or 3 mean a separator with one
    // or two digits. A lone separator (1), or more than 3, is refused.
    const size_t secondsLength = text.size() - (minutesAt + 2) - 1;  // with their separator
    std::string_view seconds;
    if (secondsLength == 2 || secondsLength == 3) {
        seconds = text.substr(minutesAt + 3, secondsLength - 1);
        if (!AllDigits(seconds))
            return {};
    } else if (secondsLength != 0) {
        return {};
    }
    // Setting bit 0x20 lowercases an ASCII capital, so any letter in either case passes; which
    // letter it is goes unchecked.
    const char hemisphere = static_cast<char>(text.back() | 0x20);
    if (hemisphere < 'a' || hemisphere > 'z')
        return {};

    // One-digit degrees and seconds get a leading zero: "7-18S" gives "07.18S", "45-28-31N" gives
    // "45.28.31N", and "008-40-3W" gives "008.40.03W".
    std::string position(degreeDigits == 1 ? "0" : "");
    position.append(text.substr(0, degreeDigits)).append(1, '.').append(text.substr(minutesAt, 2));
    if (!seconds.empty())
        position.append(1, '.').append(seconds.size() == 1 ? "0" : "").append(seconds);
    position.push_back(text.back());
    return LatLongUtility::TrimLatLong(position);
}

std::optional<double> StationHeightNumber(std::string_view text)
{
    text = runtime::Trim(text);
    // Only a single plus is dropped; "+-5" keeps it and is refused by from_chars.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text must be the number. from_chars may read "inf" or "nan", which
    // isfinite turns away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string CountryWithoutComma(std::string_view country)
{
    // "Bahamas, The" -> "The Bahamas": the country filter's list is separated by commas.
    const size_t comma = country.find(',');
    if (comma == std::string_view::npos)
        return std::string(country);
    const std::string_view head = runtime::Trim(country.substr(0, comma));
    // The rest is reordered first, so "A, B, C" gives "C B A". An empty side leaves the other
    // alone, and a name without a comma is returned untrimmed.
    std::string tail = CountryWithoutComma(country.substr(comma + 1));
    const std::string_view trimmedTail = runtime::Trim(tail);
    if (trimmedTail.empty())
        return std::string(head);
    if (head.empty())
        return std::string(trimmedTail);
    return std::string(trimmedTail) + " " + std::string(head);
}

bool IsStationHead(std::string_view line)
{
    if (line.size() < 12 || line[11] != ';')
        return false;
    const std::string_view head = line.substr(0, 11);
    if (head[2] == ';') {
        // "12;345;ABCD" or "12;345;----"
        return AllDigits(head.substr(0, 2)) && AllDigits(head.substr(3, 3)) && head[6] == ';' &&
               (head.substr(7) == "----" || IsIcaoIndicator(head.substr(7)));
    }
    // "ABCD;12;345" or "ABCD;--;---"
    const std::string_view wmo = head.substr(5);
    return IsIcaoIndicator(head.substr(0, 4)) && head[4] == ';' &&
           (wmo == "--;---" || (AllDigits(wmo.substr(0, 2)) && wmo[2] == ';' && AllDigits(wmo.substr(3))));
}

StationLine ParseStationLine(std::string_view line, int64_t lineNumber, StationListRow& row,
                             std::vector<std::string>& reports)
{
    if (runtime::Trim(line).empty())
        return StationLine::Blank;
    if (!IsStationHead(line))
        return StationLine::NotStation;
    // The row is cleared for each station, so nothing of an earlier line stays in it; blank and
    // non-station lines leave it untouched.
    row = StationListRow();
    ReadHead(line, row);

    std::string_view rest = line.size() > 12 ? line.substr(12) : std::string_view();
    std::optional<std::string_view> fields[10];
    // A field with no ';' left stays empty and adds one report. A short line therefore gives one
    // report per missing field but still makes a station row.
    for (auto& field : fields) {
        const size_t end = rest.find(';');
        if (end == std::string_view::npos) {
            reports.push_back("Parameter not Found in Line: " + runtime::IntegerText(lineNumber));
            continue;
        }
        field = rest.substr(0, end);
        rest.remove_prefix(end + 1);
    }
    // Text after the tenth ';' is ignored unless it holds another ';', which adds a report; the
    // row is kept either way.
    if (rest.find(';') != std::string_view::npos)
        reports.push_back("Wrong Line: " + runtime::IntegerText(lineNumber));

    auto text = [&fields](int index) { return fields[index].value_or(std::string_view()); };
    // Station, state and country are cut to 75, 2 and 50 characters, the country after
    // CountryWithoutComma.
    row.Station = FirstCharacters(text(0), 75);
    row.State = FirstCharacters(text(1), 2);
    row.Country = FirstCharacters(CountryWithoutComma(text(2)), 50);
    row.WMORegion = std::string(text(3));
    row.StationLat = StationListPosition(text(4), StationPositionField::StationLat);
    row.StationLong = StationListPosition(text(5), StationPositionField::StationLong);
    row.SensorLat = StationListPosition(text(6), StationPositionField::SensorLat);
    row.SensorLong = StationListPosition(text(7), StationPositionField::SensorLong);
    row.StationHT = Height(fields[8]);
    row.SensorHT = Height(fields[9]);
    return StationLine::Station;
}

bool IsPlainStationListName(std::string_view name)
{
    // Names that are empty or "." are refused. So are names holding '/', '\\', ':', NUL, or ".."
    // anywhere, even inside a name such as "a..txt".
    return !name.empty() && name != "." && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool StationTableHasRows(DBUtility& db)
{
    Statement query = db.Prepare("select 1 from MeteoStations limit 1");
    return query.IsValid() && query.Step();
}

// The prepared insert is released before Commit or Rollback ends the transaction.
struct StationImport::Statements {
    Statement insert;
};

StationImport::StationImport(DBUtility& db) : mDb(db) {}

StationImport::~StationImport()
{
    Rollback();
}

StationImport::Claim StationImport::BeginIfEmpty()
{
    if (mOpen)
        return Claim::Empty;
    mStatements = std::make_unique<Statements>();
    mStatements->insert = mDb.Prepare(
        "insert into MeteoStations (Station, State, Country, IcaoName, WMOIndex, WMORegion, "
        "StationLat, StationLong, SensorLat, SensorLong, StationHT, SensorHT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A build of another program or tool holds the write lock until it commits; wait for it.
    if (!mStatements->insert.IsValid() || !mDb.BeginImmediate(kBuildWaitMilliseconds)) {
        mStatements.reset();
        return Claim::Failed;
    }
    mOpen = true;
    // The check runs inside the transaction BeginImmediate opened; on Empty, that transaction
    // stays open for ImportFile.
    Statement query = mDb.Prepare("select 1 from MeteoStations limit 1");
    const bool hasRows = query.IsValid() && query.Step();
    const bool failed = !query.IsValid() || query.Failed();
    query = Statement();
    if (hasRows || failed) {
        Rollback();
        return failed ? Claim::Failed : Claim::HasRows;
    }
    return Claim::Empty;
}

StationImport::Claim StationImport::BeginBuild(const std::string& listsState)
{
    const Claim claim = BeginIfEmpty();
    // Only HasRows goes on. BeginIfEmpty has already rolled back, so a second transaction is begun
    // to check the recorded lists.
    if (claim != Claim::HasRows)
        return claim;
    if (!mDb.BeginImmediate(kBuildWaitMilliseconds))
        return Claim::Failed;
    mOpen = true;
    mStatements = std::make_unique<Statements>();
    if (!StationTableWantsRebuild(mDb, listsState)) {
        Rollback();
        return Claim::HasRows;
    }
    mStatements->insert = mDb.Prepare(
        "insert into MeteoStations (Station, State, Country, IcaoName, WMOIndex, WMORegion, "
        "StationLat, StationLong, SensorLat, SensorLong, StationHT, SensorHT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Old rows are deleted inside this transaction, so a build that rolls back keeps them.
    if (!mStatements->insert.IsValid() || mDb.Query("delete from MeteoStations") != 0) {
        Rollback();
        return Claim::Failed;
    }
    return Claim::Rebuild;
}

bool StationTableWantsRebuild(DBUtility& db, const std::string& listsState)
{
    // No StationListBuild table, or one without a row, means no rebuild. RecordLists writes a row
    // only for a damaged build, so a complete build is never rebuilt.
    Statement known = db.Prepare("select 1 from sqlite_master where type = 'table' and name = 'StationListBuild'");
    if (!known.IsValid() || !known.Step())
        return false;
    Statement recorded = db.Prepare("select Lists from StationListBuild limit 1");
    return recorded.IsValid() && recorded.Step() && recorded.Text(0) != listsState;
}

bool StationImport::RecordLists(const std::string& listsState)
{
    if (!mOpen)
        return false;
    // The table is created and emptied inside the open transaction, replacing any state an earlier
    // build recorded.
    if (mDb.Query("create table if not exists StationListBuild (Lists text)") != 0 ||
        mDb.Query("delete from StationListBuild") != 0)
        return false;
    if (!mDamaged)
        return true;
    Statement insert = mDb.Prepare("insert into StationListBuild (Lists) values (?)");
    insert.Bind(1, listsState);
    return insert.IsValid() && insert.Execute() == 0;
}

std::string StationListsState(const std::string& folder, const std::vector<std::string>& listNames)
{
    std::string state;
    for (const std::string& name : listNames) {
        if (!IsPlainStationListName(name))
            continue;  // never read
        struct stat status {};
        state += name;
        if (::stat((folder + name).c_str(), &status) == 0) {
            // Size, modification time and inode follow the name, so editing or replacing a list
            // changes the state: "wmo.txt 2048 5 0 17". A list stat cannot find gives "wmo.txt -".
            for (const int64_t part : {static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
                                       static_cast<int64_t>(status.st_mtim.tv_nsec), static_cast<int64_t>(status.st_ino)}) {
                state += ' ';
                state += std::to_string(part);
            }
        } else {
            state += " -";
        }
        state += '\n';
    }
    return state;
}

// Unlike BeginIfEmpty, this begins a plain transaction without looking at the table.
bool StationImport::Begin()
{
    if (mOpen)
        return true;
    mStatements = std::make_unique<Statements>();
    mStatements->insert = mDb.Prepare(
        "insert into MeteoStations (Station, State, Country, IcaoName, WMOIndex, WMORegion, "
        "StationLat, StationLong, SensorLat, SensorLong, StationHT, SensorHT) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!mStatements->insert.IsValid() || !mDb.BeginTrans()) {
        mStatements.reset();
        return false;
    }
    mOpen = true;
    return true;
}

int64_t StationImport::ImportFile(const std::string& path, const StationImportEvents& events)
{
    auto log = [&events](const std::string& text) {
        if (events.log)
            events.log(text);
    };
    if (!mOpen && !Begin()) {
        log(English() ? "Station table not available: " + mDb.LastError()
                      : "Tabella stazioni non disponibile: " + mDb.LastError());
        return -1;
    }
    std::string bytes;
    std::string error;
    struct stat status {};
    // Size is checked by stat, so a list past kMostListBytes is never opened. Like an unreadable
    // list, it marks the build damaged and gives kNotRead.
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_size > kMostListBytes) {
        log((English() ? "Station list too large, not read: "
                       : "Lista stazioni troppo grande, non letta: ") +
            path + " (" + std::to_string(status.st_size) +
            (English() ? " bytes, at most " : " byte, al massimo ") +
            std::to_string(kMostListBytes) + ")");
        mDamaged = true;
        return kNotRead;
    }
    if (!ReadRegularFile(path, bytes, error, kMostListBytes)) {
        log((English() ? "File not found: " : "File non trovato: ") + path + " (" + error + ")");
        mDamaged = true;
        return kNotRead;
    }
    if (events.started)
        events.started(static_cast<int64_t>(bytes.size()));

    Statement& insert = mStatements->insert;
    StationListRow row;
    std::vector<std::string> reports;
    int64_t lineNumber = 0;
    int64_t stored = 0;
    int64_t stations = 0;
    int64_t notStations = 0;
    std::vector<int64_t> firstNotStations;
    bool failed = false;
    // progress is called for every line, blank ones included. For a non-empty file, its last call
    // equals the size given to started unless a write fails.
    ForEachLine(bytes, [&](std::string_view raw, int64_t bytesRead) {
        if (failed)
            return;
        ++lineNumber;
        if (events.progress)
            events.progress(bytesRead);
        const std::string line = runtime::ToValidUtf8(raw);
        reports.clear();
        switch (ParseStationLine(line, lineNumber, row, reports)) {
        case StationLine::Blank:
            return;
        case StationLine::NotStation:
            // Only the first kNamedLines line numbers are kept for the log; the rest are counted.
            if (++notStations <= static_cast<int64_t>(kNamedLines))
                firstNotStations.push_back(lineNumber);
            return;
        case StationLine::Station:
            ++stations;
            break;
        }
        insert.Reset();
        insert.Bind(1, row.Station).Bind(2, row.State).Bind(3, row.Country).Bind(4, row.IcaoName);
        insert.Bind(5, row.WMOIndex).Bind(6, row.WMORegion).Bind(7, row.StationLat);
        insert.Bind(8, row.StationLong).Bind(9, row.SensorLat).Bind(10, row.SensorLong);
        insert.Bind(11, row.StationHT).Bind(12, row.SensorHT);
        const int result = insert.Execute();
        // A row the table refuses (a constraint, a value too big) is left out; any other
        // failure of the database ends the import.
        const int primary = result & 0xFF;
        if (result == 0) {
            ++stored;
        } else if (primary != SQLITE_TOOBIG && primary != SQLITE_CONSTRAINT && primary != SQLITE_MISMATCH &&
                   primary != SQLITE_RANGE) {
            log((English() ? "Station table write failed: " : "Scrittura tabella stazioni fallita: ") +
                mDb.LastError());
            failed = true;
            return;
        }
        // stored fires for each station line that did not end the import, whether the table took
        // the row or refused it.
        if (events.stored)
            events.stored();
    });
    insert.Reset();
    // On failure the transaction is left open for the caller's Rollback or the destructor.
    if (failed)
        return -1;
    // Non-station lines, or a list without stations, mark the build damaged; rows the table
    // refused do not.
    if (notStations > 0 || stations == 0)
        mDamaged = true;
    if (notStations > 0)
        log((English() ? "Station list lines that are no station, left out: "
                       : "Righe della lista stazioni che non sono stazioni, escluse: ") +
            path + " (" + LineNumbersText(notStations, firstNotStations) + ")");
    if (stations == 0)
        log((English() ? "Station list without stations: " : "Lista stazioni senza stazioni: ") + path);
    return stored;
}

bool StationImport::Commit()
{
    if (!mOpen)
        return false;
    // mOpen is cleared whatever CommitTrans answers, so the destructor's Rollback leaves the
    // database alone after any Commit.
    mStatements.reset();
    mOpen = false;
    return mDb.CommitTrans();
}

void StationImport::Rollback()
{
    if (!mOpen)
        return;
    mStatements.reset();
    mOpen = false;
    mDb.Rollback();
}

int64_t ImportStationList(DBUtility& db, const std::string& path, const StationImportEvents& events)
{
    StationImport import(db);
    const int64_t stored = import.ImportFile(path, events);
    if (stored < 0 || !import.Commit()) {
        import.Rollback();
        return -1;
    }
    return stored;
}

int64_t BuildStationTable(DBUtility& db, const std::string& folder,
                          const std::vector<std::string>& listNames, const StationImportEvents& events)
{
    std::vector<std::string> named;
    std::vector<std::string> refused;
    // Names that are not plain are never opened; they are only logged and noted as damage.
    for (const std::string& name : listNames) {
        if (IsPlainStationListName(name))
            named.push_back(name);
        else
            refused.push_back(name);
    }
    StationImport import(db);
    switch (import.BeginBuild(StationListsState(folder, named))) {
    case StationImport::Claim::HasRows:
        return 0;  // built before, or meanwhile by another program or run
    case StationImport::Claim::Failed:
        if (events.log)
            events.log(English() ? "Station table not available: " + db.LastError()
                                 : "Tabella stazioni non disponibile: " + db.LastError());
        return -1;
    case StationImport::Claim::Rebuild:
        if (events.log)
            events.log(English() ? "Station lists changed since a build that left part of them out: rebuilding the station table"
                                 : "Liste stazioni cambiate dopo una creazione che ne ha escluso una parte: tabella stazioni ricreata");
        break;
    case StationImport::Claim::Empty:
        break;
    }
    // Refused names are handled after the claim, so nothing is logged when the table already has
    // rows.
    for (const std::string& name : refused) {
        import.NoteDamaged();
        if (events.log)
            events.log((English() ? "Station list name refused: " : "Nome lista stazioni rifiutato: ") + name);
    }
    if (named.empty()) {
        import.Rollback();
        return -1;
    }
    int64_t total = 0;
    bool read = false;
    for (const std::string& name : named) {
        const int64_t stored = import.ImportFile(folder + name, events);
        // A skipped list is checked first, so kNotRead never reaches the failure test below and
        // the other lists are still imported.
        if (stored == StationImport::kNotRead)
            continue;
        if (stored < 0) {
            import.Rollback();
            return -1;
        }
        read = true;
        total += stored;
    }
    // At least one list must have been read. The state is taken again after the reads and recorded
    // in the same transaction.
    if (!read || !import.RecordLists(StationListsState(folder, named))) {
        import.Rollback();
        return -1;
    }
    // A total of 0 is also what HasRows gives; -1 is the only failure.
    if (!import.Commit())
        return -1;
    return total;
}
