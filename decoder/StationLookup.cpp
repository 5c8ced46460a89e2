/*
 * Answers station questions from the station database through one prepared statement per look-up
 * kind. Prepared makes each statement on first use and resets it before each reuse. Prepared and
 * Step count failures, so a failed look-up can be told from a missing row. FillStationData is the
 * main path: it binds a WMO index or ICAO indicator, reads one row and fills only the record's
 * empty fields, logging positions and heights it cannot read. ComposeStationTexts turns the
 * record's numbers into display texts, and ComposeStationTextsOnce keeps each position's texts
 * until ClearComposedTexts.
 */
#include "decoder/StationLookup.h"

#include <bit>
#include <charconv>

#include "core/LatLongUtility.h"
#include "core/LogList.h"
#include "core/Runtime.h"
#include "core/StationImport.h"
#include "core/TextUtility.h"

namespace {

// Station columns in the order FillStationData reads them.
constexpr const char* kStationColumns =
    "select Station, WMOIndex, Country, StationLat, StationLong, IcaoName, SensorHT, StationHT, "
    "State from MeteoStations where ";

// Each case number is the position of a Kind value in the header's enum (ByWmoIndex 0 up to
// CountryByWmo 9), so the two must keep the same order. Any other number gives an empty SQL text.
const char* SqlOf(int kind)
{
    // Function-local statics are built once, on first call, so the pointers from c_str stay valid
    // for the rest of the program.
    static const std::string byWmo = std::string(kStationColumns) + "WMOIndex = ? limit 1";
    static const std::string byIcao =
        std::string(kStationColumns) + "IcaoName = ? collate nocase limit 1";
    switch (kind) {
    case 0:
        return byWmo.c_str();
    case 1:
        return byIcao.c_str();
    case 2:
        // Range look-up: the row with the greatest StartIndex not above the bound key, so a key
        // falls into the range that starts at or below it.
        return "select Country from ShipCountry where StartIndex <= ? order by StartIndex desc limit 1";
    case 3:
        return "select Station from MeteoStations where IcaoName = ? collate nocase limit 1";
    case 4:
        return "select Country from MeteoStations where Station = ? collate nocase limit 1";
    case 5:
        return "select Station, StationLat, StationLong from MeteoStations where WMOIndex = ? limit 1";
    case 6:
        return "select IcaoName from MeteoStations where Station = ? collate nocase limit 1";
    case 7:
        return "select WMOIndex from MeteoStations where Station = ? collate nocase limit 1";
    case 8:
        return "select Station from MeteoStations where Country = ? collate nocase";
    case 9:
        return "select Country from MeteoStations where WMOIndex = ? limit 1";
    default:
        return "";
    }
}

std::string TrimmedText(const Statement& statement, int column)
{
    return std::string(runtime::Trim(statement.Text(column)));
}

// "'LIRF'" -> "LIRF": the callers' quoting of the old query text.
std::string_view Unquoted(std::string_view value)
{
    // Only a matched pair of apostrophes is dropped: "'LIRF" keeps its apostrophe, and "''"
    // becomes empty, which FillStationData then ignores.
    value = runtime::Trim(value);
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
        value = value.substr(1, value.size() - 2);
    return value;
}

bool IsLetter(char c)
{
    // ASCII capitals only: lower-case letters and digits give false.
    return c >= 'A' && c <= 'Z';
}

// A station's height in metres or feet lies between the Dead Sea shore and Everest's summit.
constexpr double kLowestHeight = -1500;
constexpr double kHighestHeight = 30000;

// A text of the station table as a log quotes it: cut to a few dozen bytes, never inside a
// UTF-8 character.
std::string Quoted(std::string_view text)
{
    constexpr size_t kMostBytes = 40;
    size_t cut = text.size();
    if (cut > kMostBytes) {
        cut = kMostBytes;
        // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut backs off until it
        // reaches a lead byte. If bytes 39 and 40 form one two-byte character, text[40] is a
        // continuation byte, the cut becomes 39, and 39 bytes are kept followed by "...".
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string quoted(1, '\'');
    quoted.append(text.substr(0, cut));
    if (cut < text.size())
        quoted.append("...");
    quoted.push_back('\'');
    return quoted;
}

}  // namespace

void StationLookup::LogUnreadable(std::string_view station, const char* italian,
                                  const char* english, const std::string& texts)
{
    // Language 0 selects the Italian texts; any other value selects English.
    const bool italianText = TextUtility::Instance().Language() == 0;
    std::string text = italianText ? "Stazione " : "Station ";
    text.append(station).append(italianText ? italian : english).append(texts);
    mLog.Log(text);
}

bool StationLookup::ReadPosition(std::string_view station, std::string_view latText,
                                 std::string_view longText, float& latitude, float& longitude)
{
    // The flag is true for the latitude text and false for the longitude. Both texts are read
    // before either result is checked, and the outputs are written only when both succeed.
    const std::optional<float> lat = LatLongUtility::ReadStationPosition(latText, true);
    const std::optional<float> lon = LatLongUtility::ReadStationPosition(longText, false);
    if (!lat || !lon) {
        LogUnreadable(
            station, ": posizione illeggibile, nessuna posizione: ",
            ": unreadable position, none taken: ", Quoted(latText) + " " + Quoted(longText));
        return false;
    }
    latitude = *lat;
    longitude = *lon;
    return true;
}

void StationLookup::ReadHeight(std::string_view station, const Statement& row, int column,
                               StationValue& height)
{
    // An existing height wins. A NULL column leaves the height empty without a log line.
    if (!height.IsEmpty())
        return;
    const DbValue stored = row.Value(column);
    if (stored.IsNull())
        return;
    // A text in the number column ("abc", "nan") is what a list gave in place of a number.
    const std::optional<double> value = stored.GetKind() == DbValue::Kind::Text
                                            ? StationHeightNumber(row.Text(column))
                                            : std::optional<double>(stored.ToNumber());
    if (!value)
        LogUnreadable(station, ": altezza non numerica, nessuna altezza: ",
                      ": height not a number, none taken: ", Quoted(row.Text(column)));
    else if (*value >= kLowestHeight && *value <= kHighestHeight)
        height.SetText(runtime::FormatNumber(*value, "0000"));
    else
        LogUnreadable(station, ": altezza fuori dai limiti, nessuna altezza: ",
                      ": height out of range, none taken: ", Quoted(row.Text(column)));
}

StationLookup::StationLookup(DBUtility& db, LogList& log) : mDb(db), mLog(log) {}

// Preparation happens only while the slot is invalid, so a failed preparation is tried again on
// the next call and counted each time. The reset on every successful return drops the previous row
// so that new bindings apply.
Statement* StationLookup::Prepared(Kind kind)
{
    Statement& statement = mStatements[kind];
    if (!statement.IsValid()) {
        if (!mDb.IsConnected()) {
            ++mFailures;
            return nullptr;
        }
        statement = mDb.Prepare(SqlOf(kind));
        if (!statement.IsValid()) {
            ++mFailures;
            return nullptr;
        }
    }
    statement.Reset();
    return &statement;
}

void StationLookup::EndReads()
{
    for (Statement& statement : mStatements) {
        if (statement.IsValid())
            statement.Reset();
    }
}

std::string StationLookup::FirstText(Statement* statement)
{
    // A null statement (from a failed Prepared), no row, or a NULL first column all give "".
    if (statement == nullptr || !Step(*statement) || statement->IsNull(0))
        return {};
    return TrimmedText(*statement, 0);
}

bool StationLookup::Step(Statement& statement)
{
    // A false result means either no more rows or a failure; only a failure adds to mFailures.
    if (statement.Step())
        return true;
    if (statement.Failed())
        ++mFailures;
    return false;
}

int16_t StationLookup::QuadrantOf(double latitude, double longitude)
{
    // Zero counts as north and east: (0, 0) gives 1, (-10, 0) gives 3, (10, -5) gives 7, (-10, -5)
    // gives 5.
    if (latitude >= 0)
        return longitude >= 0 ? 1 : 7;
    return longitude < 0 ? 5 : 3;
}

void StationLookup::FillStationData(std::string_view field, std::string_view value,
                                    StationRecord& station)
{
    value = Unquoted(value);
    if (value.empty())
        return;
    Statement* statement = nullptr;
    if (field == "WMOIndex") {
        int32_t index = 0;
        // The whole text must parse: "07181" binds 7181, while "7181A", a sign, or an out-of-range
        // number returns without a query.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
        if (error != std::errc() || end != value.data() + value.size())
            return;  // not a station number: nothing can match
        statement = Prepared(ByWmoIndex);
        if (statement != nullptr)
            statement->Bind(1, index);
    } else if (field == "IcaoName") {
        statement = Prepared(ByIcaoName);
        if (statement != nullptr)
            statement->Bind(1, value);
    } else {
        mLog.Log("FillStationData: unknown field " + std::string(field));
        return;
    }
    // With no statement or no row, the record is left untouched.
    if (statement == nullptr || !Step(*statement))
        return;

    const Statement& row = *statement;
    const std::string key(value);  // `value` may be the name, which changes now
    // The name is always overwritten. WMOIndex is taken only while it holds -1 and the column is
    // not NULL.
    station.Station = TrimmedText(row, 0);
    if (station.WMOIndex == -1 && !row.IsNull(1))
        station.WMOIndex = static_cast<int32_t>(row.Integer(1));
    if (station.Country.empty())
        station.Country = TrimmedText(row, 2);
    // A position that cannot be read gives none: the station is found but not placed.
    float latitude = 0;
    float longitude = 0;
    // The table position is read only when at least one half is empty, and each half is filled
    // only if empty. After a failed read, both halves stay as they were.
    if ((station.LatPosition.IsEmpty() || station.LongPosition.IsEmpty()) &&
        ReadPosition(key, row.Text(3), row.Text(4), latitude, longitude)) {
        if (station.LatPosition.IsEmpty())
            station.LatPosition.SetNumber(latitude);
        if (station.LongPosition.IsEmpty())
            station.LongPosition.SetNumber(longitude);
    }
    if (station.IcaoName.empty())
        station.IcaoName = TrimmedText(row, 5);
    // Columns 6 and 7 hold the sensor and station heights.
    ReadHeight(key, row, 6, station.SensorHT);
    ReadHeight(key, row, 7, station.StationHT);
    if (!row.IsNull(8) && station.State.empty())
        station.State = TrimmedText(row, 8);
    // Set only when still empty. A found station without both numeric halves gets kNoQuadrant, so
    // a found station always leaves a quadrant.
    if (station.Quadrant.IsEmpty()) {
        const bool placed = station.LatPosition.IsNumber() && station.LongPosition.IsNumber();
        station.Quadrant.SetNumber(
            placed ? QuadrantOf(station.LatPosition.Number(), station.LongPosition.Number())
                   : kNoQuadrant);
    }
}

std::string StationLookup::GetShipCountry(std::string_view callSign)
{
    // The key packs the first three bytes as unsigned numbers: "ABC" gives 65*65536 + 66*256 + 67
    // = 4276803. The substr is safe on short signs.
    if (callSign.substr(0, 4) == "SHIP" || callSign.size() < 3)
        return {};
    auto code = [callSign](size_t i) { return static_cast<int64_t>(static_cast<unsigned char>(callSign[i])); };
    int64_t key = code(0) * 65536 + code(1) * 256 + code(2);
    Statement* statement = Prepared(ShipCountry);
    if (statement == nullptr)
        return {};
    statement->Bind(1, key);
    return FirstText(statement);
}

std::string StationLookup::GetStationByIcaoName(std::string_view icaoName)
{
    if (icaoName.empty())
        return {};
    Statement* statement = Prepared(StationByIcao);
    if (statement == nullptr)
        return {};
    statement->Bind(1, icaoName);
    return FirstText(statement);
}

const std::string& StationLookup::SenderCity(std::string_view icaoName)
{
    // Only the last sender is kept, and an empty answer is kept too. The returned reference
    // changes on the next call with a different indicator.
    if (!mSenderKnown || icaoName != mSender) {
        mSenderCity = GetStationByIcaoName(icaoName);
        mSender.assign(icaoName);
        mSenderKnown = true;
    }
    return mSenderCity;
}

std::string StationLookup::GetCountryByStation(const std::string& station)
{
    // A text ending in ']' is taken as a ship or buoy display line, "sign [position]". Only the
    // leading letters matter, and the whole text is passed because GetShipCountry reads just its
    // first three bytes.
    if (!station.empty() && station.back() == ']') {
        // A ship shown as call sign and position in brackets.
        if (IsLetter(station[0]) || (station.size() > 1 && IsLetter(station[1])))
            return GetShipCountry(station);
        return {};
    }
    Statement* statement = Prepared(CountryByStation);
    if (statement == nullptr)
        return {};
    statement->Bind(1, station);
    return FirstText(statement);
}

std::string StationLookup::GetStationByWMOIndex(int32_t wmoIndex, StationValue& latPosition,
                                                StationValue& longPosition, StationValue& quadrant)
{
    Statement* statement = Prepared(StationByWmo);
    if (statement == nullptr)
        return {};
    statement->Bind(1, wmoIndex);
    if (!statement->Step())
        return {};
    std::string lat(runtime::Trim(statement->Text(1)));
    std::string lon(runtime::Trim(statement->Text(2)));
    float latitude = 0;
    float longitude = 0;
    // If the position cannot be read, all three outputs are cleared. Otherwise the quadrant comes
    // from the last character of each text, upper-cased by clearing bit 0x20 ('n' becomes 'N').
    // Letters other than N/S with E/W leave the quadrant unchanged.
    if (!ReadPosition(std::to_string(wmoIndex), lat, lon, latitude, longitude)) {
        latPosition.Clear();
        longPosition.Clear();
        quadrant.Clear();
    } else {
        latPosition.SetNumber(latitude);
        longPosition.SetNumber(longitude);
        char ns = static_cast<char>(lat.back() & ~0x20);
        char ew = static_cast<char>(lon.back() & ~0x20);
        if (ns == 'N' && ew == 'E')
            quadrant.SetNumber(1);
        else if (ns == 'S' && ew == 'E')
            quadrant.SetNumber(3);
        else if (ns == 'S' && ew == 'W')
            quadrant.SetNumber(5);
        else if (ns == 'N' && ew == 'W')
            quadrant.SetNumber(7);
    }
    // The name comes from column 0 of the same row that gave the position.
    return statement->IsNull(0) ? std::string() : TrimmedText(*statement, 0);
}

std::string StationLookup::GetIcaoNameByStation(const std::string& station)
{
    Statement* statement = Prepared(IcaoByStation);
    if (statement == nullptr)
        return {};
    statement->Bind(1, station);
    return FirstText(statement);
}

int32_t StationLookup::GetICAOIdByStation(const std::string& station)
{
    Statement* statement = Prepared(WmoByStation);
    // Returns 0 when there is no statement, no row, or a NULL value.
    if (statement == nullptr)
        return 0;
    statement->Bind(1, station);
    if (!statement->Step() || statement->IsNull(0))
        return 0;
    return static_cast<int32_t>(statement->Integer(0));
}

void StationLookup::GetWMOList(const std::string& country, std::vector<std::string>& list)
{
    // The output list is emptied first, and blank names are skipped.
    list.clear();
    Statement* statement = Prepared(WmoList);
    if (statement != nullptr) {
        statement->Bind(1, country);
        while (statement->Step()) {
            std::string name = statement->IsNull(0) ? std::string() : TrimmedText(*statement, 0);
            if (!name.empty())
                list.push_back(std::move(name));
        }
    }
    if (list.empty())
        list.emplace_back();  // the list keeps at least one element
}

std::string StationLookup::GetCountryByWMOIndex(int32_t wmoIndex)
{
    Statement* statement = Prepared(CountryByWmo);
    if (statement == nullptr)
        return {};
    statement->Bind(1, wmoIndex);
    return FirstText(statement);
}

namespace {

// Every text but the position texts.
void ComposeOtherTexts(StationRecord& station)
{
    // Only the exact country "United States" gets its state appended. A second call finds "United
    // States [NY]", which no longer matches, so nothing is appended twice.
    if (!station.State.empty() && station.Country == "United States") {
        station.Country.reserve(station.Country.size() + station.State.size() + 3);
        station.Country.append(" [").append(station.State).append(1, ']');
    }
    // A nonzero number is rounded half-even and replaced by its code-table text. Zero
    // (kNoQuadrant) is cleared. A text or empty quadrant is left as it is.
    if (station.Quadrant.IsNumber() && station.Quadrant.Number() != 0)
        station.Quadrant.SetText(TextUtility::Instance().Quadrant(
            static_cast<int>(runtime::RoundHalfEven(station.Quadrant.Number()))));
    else if (station.Quadrant.IsNumber())
        station.Quadrant.Clear();  // a station the table does not place
    // This is the same letter test as GetSynopStationType: a letter in either of the first two
    // characters makes a ship (2), otherwise a buoy (3).
    if (station.Type == "BBXX") {
        const std::string& sign = station.Station;
        bool letter = (!sign.empty() && IsLetter(sign[0])) || (sign.size() > 1 && IsLetter(sign[1]));
        station.StationKind = letter ? 2 : 3;
    } else {
        station.StationKind = 1;
    }
}

}  // namespace

void StationLookup::ComposeStationTexts(StationRecord& station)
{
    ComposeOtherTexts(station);
    // A record without a position keeps empty position texts.
    if (station.LatPosition.IsNumber())
        station.LatPosition.SetText(
            LatLongUtility::GetStationLatInText(static_cast<float>(station.LatPosition.Number())));
    // Only numeric halves get texts, so a half already turned into text is left as it is.
    if (station.LongPosition.IsNumber())
        station.LongPosition.SetText(
            LatLongUtility::GetStationLongInText(static_cast<float>(station.LongPosition.Number())));
}

void StationLookup::ComposeStationTextsOnce(StationRecord& station)
{
    // A record without both numeric halves takes the path without the cache.
    if (!station.LatPosition.IsNumber() || !station.LongPosition.IsNumber()) {
        ComposeStationTexts(station);
        return;
    }
    // A run of ships at ever new positions keeps the map from growing without end.
    static constexpr size_t kMostPositions = 65536;
    // When the map is full, it is emptied as a whole rather than pruned.
    if (mPositionTexts.size() >= kMostPositions)
        mPositionTexts.clear();
    ComposeOtherTexts(station);
    const auto latitude = static_cast<float>(station.LatPosition.Number());
    const auto longitude = static_cast<float>(station.LongPosition.Number());
    // The latitude bits form the high 32 bits and the longitude bits the low 32. Equality is
    // bitwise, so -0.0 and 0.0 are kept as separate entries.
    const uint64_t key = uint64_t{std::bit_cast<uint32_t>(latitude)} << 32 | std::bit_cast<uint32_t>(longitude);
    auto [entry, added] = mPositionTexts.try_emplace(key);
    // try_emplace inserts an empty pair, and the texts are composed only for a newly inserted key.
    if (added) {
        entry->second.first = LatLongUtility::GetStationLatInText(latitude);
        entry->second.second = LatLongUtility::GetStationLongInText(longitude);
    }
    station.LatPosition.SetText(entry->second.first);
    station.LongPosition.SetText(entry->second.second);
}
