#pragma once
// Station look-ups in the station database: MeteoStations by WMO index, ICAO indicator or
// name, and the country of a ship's call sign from the ShipCountry ranges. Each kind of
// look-up is one prepared statement, made on first use and run again with new bindings for
// every report; compared values are always bound, never pasted into the SQL.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/DBUtility.h"
#include "decoder/records/StationRecord.h"

class LogList;

class StationLookup {
public:
    StationLookup(DBUtility& db, LogList& log);

    // Completes `station` from the first matching MeteoStations row. field "WMOIndex" with
    // the five digits IIiii, or "IcaoName" with the indicator (surrounding apostrophes are
    // dropped). The name is always taken; the other fields only where still empty. A position
    // or a height that cannot be read is logged and not taken; a station without a position
    // gets kNoQuadrant.
    void FillStationData(std::string_view field, std::string_view value, StationRecord& station);
    // Country of the call-sign range with the greatest start not above the sign's key
    // (codes of its first three characters); empty for "SHIP..." or a sign under 3 characters.
    std::string GetShipCountry(std::string_view callSign);
    std::string GetStationByIcaoName(std::string_view icaoName);

    // Look-ups of the public interface that the program itself does not call.
    std::string GetCountryByStation(const std::string& station);
    std::string GetStationByWMOIndex(int32_t wmoIndex, StationValue& latPosition,
                                     StationValue& longPosition, StationValue& quadrant);
    std::string GetIcaoNameByStation(const std::string& station);
    int32_t GetICAOIdByStation(const std::string& station);
    void GetWMOList(const std::string& country, std::vector<std::string>& list);
    std::string GetCountryByWMOIndex(int32_t wmoIndex);

    // Display form of a record: "United States [NY]", the quadrant's code-table text, the
    // position texts and the station kind (BBXX: 2 ship when the first or second character
    // of the call sign is a letter, 3 buoy otherwise; 1 for every other type).
    static void ComposeStationTexts(StationRecord& station);
    // The same, with the position texts of each position composed once and kept until
    // ClearComposedTexts (the start of a run).
    void ComposeStationTextsOnce(StationRecord& station);
    void ClearComposedTexts()
    {
        mPositionTexts.clear();
        mSenderKnown = false;
    }
    // Name of a bulletin's sender, asked once per report: the last answer is kept for the run.
    const std::string& SenderCity(std::string_view icaoName);
    // Ends the reads of the last look-ups: a statement left on its row keeps the connection in
    // a read transaction, on a snapshot that no later write of this connection can start from.
    void EndReads();

    // Look-ups that could not be answered (no connection, no table, a damaged file) over the
    // object's life: a report whose look-up failed is not "not found".
    int64_t Failures() const { return mFailures; }

    // Quadrant code of a position in tenths: 1 NE, 3 SE, 5 SW, 7 NW (zero counts as N / E).
    static int16_t QuadrantOf(double latitude, double longitude);
    // The quadrant of a station found in the table whose position cannot be read: filtered as
    // an unknown quadrant, none in a row.
    static constexpr int16_t kNoQuadrant = 0;

private:
    enum Kind { ByWmoIndex, ByIcaoName, ShipCountry, StationByIcao, CountryByStation,
                StationByWmo, IcaoByStation, WmoByStation, WmoList, CountryByWmo, KindCount };
    // The statement of a kind, prepared on first use and reset for new bindings; null when
    // it cannot be prepared (no connection, no table).
    Statement* Prepared(Kind kind);
    // Runs a statement whose result is one text column; "" when there is no row.
    std::string FirstText(Statement* statement);
    // Step that counts a failing run.
    bool Step(Statement& statement);
    // A station's position from its table texts; false, with a log line, when it cannot be read.
    bool ReadPosition(std::string_view station, std::string_view latText, std::string_view longText,
                      float& latitude, float& longitude);
    // A height column into an empty value; one out of range is logged and not taken.
    void ReadHeight(std::string_view station, const Statement& row, int column,
                    StationValue& height);
    void LogUnreadable(std::string_view station, const char* italian, const char* english,
                       const std::string& texts);

    DBUtility& mDb;
    LogList& mLog;
    Statement mStatements[KindCount];
    int64_t mFailures = 0;
    // Latitude and longitude texts by the bits of the two positions as 32-bit floats.
    std::unordered_map<uint64_t, std::pair<std::string, std::string>> mPositionTexts;
    bool mSenderKnown = false;
    std::string mSender;
    std::string mSenderCity;
};
