#pragma once
// The station part of every work record and result row.
//
// Four fields change their nature between decoding and display: while a report is decoded
// LatPosition/LongPosition hold signed tenths of a degree (south and west negative) and
// Quadrant the WMO quadrant code 1, 3, 5 or 7; ComposeStationTexts turns them into the texts
// that a result row keeps ("45.30N", "009.20W", the quadrant's code-table text).
// StationHT and SensorHT hold four-digit texts ("0095") throughout. Such a field is a
// StationValue: empty until set, then a number or a text.

#include <cstdint>
#include <string>
#include <utility>

#include "decoder/records/JsonFields.h"

class StationValue {
public:
    StationValue() = default;

    bool IsEmpty() const { return mKind == Kind::Empty; }
    bool IsNumber() const { return mKind == Kind::Number; }
    bool IsText() const { return mKind == Kind::Text; }

    // The number; a text gives its leading number, an empty value 0.
    double Number() const;
    // The text; a number gives its whole-number or shortest text, an empty value "".
    std::string Text() const;
    // The stored text itself (empty unless IsText()).
    const std::string& StoredText() const { return mText; }

    void SetNumber(double value)
    {
        mKind = Kind::Number;
        mNumber = value;
        mText.clear();
    }
    void SetText(std::string value)
    {
        mKind = Kind::Text;
        mText = std::move(value);
        mNumber = 0;
    }
    void Clear()
    {
        mKind = Kind::Empty;
        mNumber = 0;
        mText.clear();
    }

    bool operator==(const StationValue&) const = default;

private:
    enum class Kind : uint8_t { Empty, Number, Text };
    Kind mKind = Kind::Empty;
    double mNumber = 0;
    std::string mText;
};

struct StationRecord {
    int32_t WMOIndex = -1;      // IIiii; -1 when none
    std::string State;          // state code of a United States station
    std::string Station;        // station name; a ship's call sign or a buoy's number
    std::string Country;        // "Unknow" when no table places the station
    std::string IcaoName;       // ICAO location indicator
    StationValue LatPosition;   // tenths of a degree while decoding, "45.30N" in a row
    StationValue LongPosition;  // tenths of a degree while decoding, "009.20W" in a row
    StationValue StationHT;     // "0095"
    StationValue SensorHT;      // "0012"
    StationValue Quadrant;      // 1, 3, 5 or 7 while decoding, code-table text in a row
    std::string MsgId;          // TTAAii of the heading
    std::string Type;           // "AAXX", "BBXX", "METAR", "SPECI" or "TAF"
    std::string Sender;         // CCCC of the heading
    std::string AddedInfo;      // BBB of the heading
    int32_t StationKind = 0;    // 1 land, 2 ship, 3 buoy

    bool operator==(const StationRecord&) const = default;
};

// Calls visit(name, field) for every field of the record, in declaration order.
template <typename Record, typename Visitor>
void VisitStationFields(Record& station, Visitor&& visit)
{
    visit("WMOIndex", station.WMOIndex);
    visit("State", station.State);
    visit("Station", station.Station);
    visit("Country", station.Country);
    visit("IcaoName", station.IcaoName);
    visit("LatPosition", station.LatPosition);
    visit("LongPosition", station.LongPosition);
    visit("StationHT", station.StationHT);
    visit("SensorHT", station.SensorHT);
    visit("Quadrant", station.Quadrant);
    visit("MsgId", station.MsgId);
    visit("Type", station.Type);
    visit("Sender", station.Sender);
    visit("AddedInfo", station.AddedInfo);
    visit("StationKind", station.StationKind);
}

// Appends a StationValue: null, a number or a string.
void AppendJson(std::string& out, const StationValue& value);
// Appends the record as one JSON object with every field.
void AppendJson(std::string& out, const StationRecord& station);
