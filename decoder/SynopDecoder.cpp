#include "decoder/SynopDecoder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Hooks.h"
#include "core/LatLongUtility.h"
#include "core/ListUtility.h"
#include "core/Runtime.h"
#include "core/TextList.h"
#include "decoder/DecodeContext.h"
#include "decoder/ReportDate.h"
#include "decoder/SynopGroups.h"
#include "decoder/SynopRowWriter.h"
#include "decoder/records/ResultTables.h"

namespace {

// Bits of the SYNOP flag word.
enum SynopFlag : int {
    kQuadrantNorthWest = 0,
    kQuadrantNorthEast = 1,
    kQuadrantSouthWest = 2,
    kQuadrantSouthEast = 3,
    kLandStation = 4,
    kBuoy = 5,
    kShip = 6,
    kLandReport = 7,
    kSeaReport = 8,
    kSection1 = 9,
    kSection2 = 10,
    kSection3 = 11,
    kSection5 = 12,
};

// Station-kind filter bits.
constexpr uint8_t kMaskBuoy = 1;
constexpr uint8_t kMaskShip = 2;
constexpr uint8_t kMaskLand = 4;

// The kind of ICE ciSibiDizi in the order of section 2: after every group.
constexpr int8_t kIceKind = 10;

constexpr int32_t kLand = 1;
constexpr int32_t kShipKind = 2;
constexpr int32_t kBuoyKind = 3;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsReportType(std::string_view type)
{
    return type == "AAXX" || type == "BBXX";
}

// YYGG: a day 01 to 31 and an hour 00 to 23.
bool IsObservationDayHour(std::string_view text)
{
    if (text.size() != 4)
        return false;
    for (const char c : text) {
        if (!IsDigit(c))
            return false;
    }
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int hour = (text[2] - '0') * 10 + (text[3] - '0');
    return day >= 1 && day <= 31 && hour <= 23;
}

// True when `group` is an indicator that ends a section; `end` then holds the reason of its
// line when it is garbled, nothing when it is sound.
bool EndsSection(std::string_view group, bool sectionOne, std::optional<WrongItemReason>& end)
{
    const synop::SectionMarker marker = synop::ReadSectionMarker(group, sectionOne);
    if (marker == synop::SectionMarker::None)
        return false;
    if (marker == synop::SectionMarker::Garbled)
        end = WrongItemReason::WrongSectionIndicator;
    return true;
}

}  // namespace

SynopDecoder::SynopDecoder(DecodeContext& context) : mContext(context) {}

int32_t SynopDecoder::GetSynopStationType(std::string_view station, std::string_view messageType)
{
    if (messageType == "AAXX")
        return kLand;
    if ((!station.empty() && IsUpperLetter(station[0]))
        || (station.size() > 1 && IsUpperLetter(station[1])))
        return kShipKind;
    return kBuoyKind;
}

std::string_view SynopDecoder::Item() const
{
    return PastEnd() ? std::string_view{} : mContext.Items[mIndex];
}

bool SynopDecoder::PastEnd() const
{
    return mIndex >= mContext.Items.size();
}

void SynopDecoder::SetFlag(int bit)
{
    mWork.Flags |= int32_t{1} << bit;
}

void SynopDecoder::LogWrongItemLines(WrongItemReason reason, int failures)
{
    if (PastEnd())
        return;
    const std::string line = std::string(mContext.Say("Item errato. - Linea: ",
                                                      "Wrong item found. - Line: "))
                             + runtime::IntegerText(mContext.LineNumber) + " - Item: "
                             + std::string(Item());
    for (int i = 0; i < failures; ++i)
        mContext.LogWrongItem(reason, line);
}

void SynopDecoder::LogItemLine(WrongItemReason reason, std::string_view item)
{
    mContext.LogWrongItem(reason, std::string(mContext.Say("Item errato. - Linea: ",
                                                           "Wrong item found. - Line: "))
                                      + runtime::IntegerText(mContext.LineNumber) + " - Item: "
                                      + std::string(item));
}

bool SynopDecoder::Reject(RejectReason reason)
{
    mContext.WriteReject(reason, mWork.MessageText);
    ResetSynopWorkRecord(mWork);
    return true;
}

bool SynopDecoder::Drop(RejectReason reason)
{
    mContext.NoteFiltered(reason);
    ResetSynopWorkRecord(mWork);
    return true;
}

bool SynopDecoder::DecodeSynopMessage()
{
    ResetSynopWorkRecord(mWork);
    mWork.MessageText = mContext.MessageBody;
    // The speed unit comes from this report's own iw, never from the report before.
    mWork.WindIndicator = 0;
    mIndex = 0;
    mShipDay = mShipHour = synop::kMissingByte;
    mHeadingFaultCount = 0;
    mNoStationIndex = false;
    mMendedGroups.clear();

    // Nine items with the bulletin heading; a typed report without one has three fewer.
    const bool headed = mContext.Items.empty() || mContext.Items[0] != mContext.MessageType;
    const size_t fewest = headed ? 9 : 6;
    if (mContext.Items.size() < fewest) {
        mContext.Log(std::string(mContext.Say("Messaggio senza informazioni. ",
                                              "Message without informations. "))
                     + "Line: " + runtime::IntegerText(mContext.LineNumber));
        return Reject(RejectReason::NoInformation);
    }

    if (const auto reason = DecodeHeading())
        return Reject(*reason);

    if (!mContext.LineMode && mContext.Progress != nullptr)
        mContext.Progress->SetLabel(DecodeLabel::MsgNum,
                                    runtime::IntegerText(mContext.RecordIndex));

    // Station kind, look-up and the station-kind filter.
    StationRecord& station = mWork.Station;
    std::string listText;
    const bool filters = !mContext.LineMode;
    const int32_t kind = GetSynopStationType(station.Station, station.Type);
    switch (kind) {
    case kLand:
        SetFlag(kLandStation);
        if (filters && (mContext.StationTypeMask & kMaskLand) == 0)
            return Drop(RejectReason::FilteredByStationType);
        // "AAXX 17 12 15015": no group of five figures stands in the place of IIiii.
        if (mNoStationIndex) {
            LogHeadingFaults();
            return Reject(RejectReason::WrongStationIndex);
        }
        LookUpLandStation(station);
        // A station the table does not hold has no quadrant (a found one always has one).
        if (filters && station.Quadrant.IsEmpty())
            return Drop(RejectReason::StationNotFound);
        listText = station.Station;
        break;
    case kShipKind:
    case kBuoyKind: {
        const bool ship = kind == kShipKind;
        SetFlag(ship ? kShip : kBuoy);
        if (filters && (mContext.StationTypeMask & (ship ? kMaskShip : kMaskBuoy)) == 0)
            return Drop(RejectReason::FilteredByStationType);
        // A ship that no call-sign range places, and every buoy, has an unknown country.
        if (ship)
            station.Country = mContext.GetShipCountry(station.Station);
        if (station.Country.empty())
            station.Country = "Unknow";
        std::string position;
        if (!station.LatPosition.IsEmpty() && !station.LongPosition.IsEmpty())
            position = LatLongUtility::ComputeLatLong(station.LatPosition.Number(),
                                                      station.LongPosition.Number(),
                                                      static_cast<int>(station.Quadrant.Number()));
        listText = station.Station + " [" + position + "]";
        break;
    }
    default:
        break;
    }
    if (listText.empty())
        return Reject(RejectReason::UnknownStation);

    if (filters && !mContext.CheckCountryList(station.Country))
        return Drop(RejectReason::FilteredByCountry);

    // Quadrant filter: Qc 1, 3, 5, 7.
    struct QuadrantRule {
        int code;
        int bit;
        uint8_t mask;
    };
    static constexpr QuadrantRule kQuadrants[] = {{1, kQuadrantNorthEast, 1},
                                                  {3, kQuadrantSouthEast, 2},
                                                  {5, kQuadrantSouthWest, 4},
                                                  {7, kQuadrantNorthWest, 8}};
    const double quadrant = station.Quadrant.IsEmpty() ? 0 : station.Quadrant.Number();
    const QuadrantRule* rule = nullptr;
    for (const QuadrantRule& candidate : kQuadrants) {
        if (quadrant == candidate.code)
            rule = &candidate;
    }
    if (rule != nullptr) {
        SetFlag(rule->bit);
        if (filters && (mContext.QuadrantMask & rule->mask) == 0)
            return Drop(RejectReason::FilteredByQuadrant);
    } else if (kind == kLand) {
        return Drop(RejectReason::NoQuadrant);
    } else if (filters && (mContext.QuadrantMask & 15) != 15) {
        // A ship or buoy that its report does not place is kept, its fault logged, unless the
        // quadrant filter leaves some quadrant out: nothing tells that it lies in those kept.
        LogHeadingFaults();
        return Drop(RejectReason::FilteredByQuadrant);
    }

    if (!mContext.LineMode) {
        ShowProgress(listText);
        if (Item() == "NIL") {
            Reject(RejectReason::NilReport);
            if (mContext.Progress != nullptr)
                ListUtility::RemoveLineOnList(mContext.Progress->Stations(), listText);
            return true;
        }
    }

    // A station index sent twice was dropped above; what now stands in the iRixhVV place must
    // be one, or every group of section 1 would be read in the wrong place. A group of another
    // length there is none to judge: section 1 logs it.
    if (IsReportType(station.Type))
        MendSpacing(Place::Heading);
    if (IsReportType(station.Type) && Item().size() == 5 &&
        synop::ImpossibleIndicatorsGroup(Item())) {
        mContext.Log(std::string(mContext.Say("Gruppo iRixhVV errato. - Linea: ",
                                              "Wrong iRixhVV group. - Line: "))
                     + runtime::IntegerText(mContext.LineNumber) + " - Item: "
                     + std::string(Item()));
        Reject(RejectReason::ImpossibleIrIxhVV);
        if (!mContext.LineMode && mContext.Progress != nullptr)
            ListUtility::RemoveLineOnList(mContext.Progress->Stations(), listText);
        return true;
    }

    LogHeadingFaults();
    DecodeSections();

    // The row is still fresh: the run emptied the table, and each row is written once.
    StoreSynopRecord(mWork, SynopTableRow(mContext.RecordIndex), mContext);
    mContext.CountStoredReport(SynopCount);
    return false;
}

// The station table does not change while a run decodes, and bulletins repeat their stations
// run after run: each index is looked up once per run. A run starts with RecordIndex 0.
void SynopDecoder::LookUpLandStation(StationRecord& station)
{
    if (mContext.RecordIndex == 0)
        mStations.clear();
    const auto found = mStations.find(station.Station);
    if (found == mStations.end()) {
        std::string index = station.Station;
        mContext.FillStationData("WMOIndex", station.Station, station);
        mStations.emplace(std::move(index), station);
        return;
    }
    // The look-up fills only what section 0 of a land report leaves empty.
    const StationRecord& table = found->second;
    station.WMOIndex = table.WMOIndex;
    station.State = table.State;
    station.Station = table.Station;
    station.Country = table.Country;
    station.IcaoName = table.IcaoName;
    station.LatPosition = table.LatPosition;
    station.LongPosition = table.LongPosition;
    station.StationHT = table.StationHT;
    station.SensorHT = table.SensorHT;
    station.Quadrant = table.Quadrant;
}

// Section 0 and the heading: fills the station identity, time, iw and a ship's position.
// The reason when the report must be rejected (its log line is written).
std::optional<RejectReason> SynopDecoder::DecodeHeading()
{
    StationRecord& station = mWork.Station;
    const auto& items = mContext.Items;
    // The line number, for the log lines only.
    const auto line = [this] { return runtime::IntegerText(mContext.LineNumber); };
    const bool sea = mContext.MessageType == "BBXX";

    SetFlag(sea ? kSeaReport : kLandReport);
    if (items[0] == mContext.MessageType) {
        // A typed report without a bulletin heading starts at its AAXX/BBXX.
        station.MsgId.clear();
        station.Sender.clear();
        mWork.IssueTime.clear();
        mIndex = 0;
    } else {
        station.MsgId = items[0];
        station.Sender = items[1];
        mWork.IssueTime = synop::Chars(items[2], 1, 6);
        mIndex = 3;
    }
    // BBB of the heading (RRA, CCA, ...), unless the report's identifier follows at once.
    if (!Item().empty() && IsUpperLetter(Item()[0]) && Item() != mContext.MessageType) {
        station.AddedInfo = Item();
        ++mIndex;
    }

    if (sea) {
        station.Type = Item();
        ++mIndex;
        station.Station = Item();
        ++mIndex;
        if (station.Station == "NIL") {
            mContext.Log("Station = NIL; Line: " + line() + " - Item: " + std::string(Item()));
            return RejectReason::NilStation;
        }
        if (Item() == "NIL" || Item() == "NIL=") {
            mContext.Log(std::string(mContext.Say("Messaggio senza informazioni. ",
                                                  "Message without informations. "))
                         + "Line: " + line());
            return RejectReason::NilReport;
        }
        // YYGGiw: the ship's own day and hour of observation, and iw; "14124" -> the 14th at
        // 12:00, iw 4 (knots, anemometer). The bulletin's time stays its issue time. A group of
        // another length ("141121", "1412") tells none of them.
        MendSpacing(Place::Heading);
        const std::string_view time = Item();
        mWork.WindIndicator = synop::kMissingByte;
        if (time.size() != 5) {
            NoteHeadingFault(WrongItemReason::WrongGroupLength);
        } else {
            if (IsDigit(time.back()))
                mWork.WindIndicator = static_cast<uint8_t>(time.back() - '0');
            else if (time.back() != '/')
                NoteHeadingFault(WrongItemReason::WrongWindIndicator);
            const std::string_view dayHour = time.substr(0, 4);
            if (IsObservationDayHour(dayHour)) {
                mWork.ObservationDay =
                    static_cast<uint8_t>((dayHour[0] - '0') * 10 + (dayHour[1] - '0'));
                mWork.TimeOfObservation.assign(dayHour.substr(2));
                mWork.TimeOfObservation += "00";
                mShipDay = mWork.ObservationDay;
                mShipHour = static_cast<uint8_t>((dayHour[2] - '0') * 10 + (dayHour[3] - '0'));
            } else if (dayHour.find('/') == std::string_view::npos) {
                // Day 00 or 32, hour 24, a letter: no day; a "/" is a day not sent.
                NoteHeadingFault(WrongItemReason::WrongShipTime);
            }
        }
        ++mIndex;
        ReadShipPosition(station);
        return std::nullopt;
    }

    if (Item().empty() || !IsUpperLetter(Item()[0])) {
        mContext.Log(std::string(mContext.Say("Carattere Illecito", "Wrong Char on Field"))
                     + "; Line: " + line() + " - Item: " + std::string(Item()));
        return RejectReason::IllegalCharacter;
    }
    station.Type = Item();
    ++mIndex;
    // YYGGiw: "17121" -> iw 1 (m/s, anemometer). A group of another length ("1800") tells no
    // iw: the hour's last figure is none.
    MendSpacing(Place::Heading);
    const std::string_view time = Item();
    mWork.WindIndicator = synop::kMissingByte;
    if (time.size() != 5)
        NoteHeadingFault(WrongItemReason::WrongGroupLength);
    else if (IsDigit(time.back()))
        mWork.WindIndicator = static_cast<uint8_t>(time.back() - '0');
    else
        NoteHeadingFault(WrongItemReason::WrongWindIndicator);
    ++mIndex;
    // IIiii: a group of another length is no station index ("7181" is not 07181), nor is the
    // group after it, which stands in the place of iRixhVV.
    MendSpacing(Place::Heading);
    station.Station = Item();
    if (station.Station.size() != 5) {
        NoteHeadingFault(WrongItemReason::WrongGroupLength);
        mNoStationIndex = true;
    }
    ++mIndex;
    // "78370 78370 11540 ...": the index sent twice; the repeat is dropped.
    const std::string_view afterNext =
        mIndex + 1 < items.size() ? std::string_view(items[mIndex + 1]) : std::string_view{};
    if (synop::IsRepeatedIndex(station.Station, Item(), afterNext)) {
        mContext.LogWrongItem(WrongItemReason::RepeatedIndex,
                              std::string(mContext.Say("Indice di stazione ripetuto. - Linea: ",
                                                       "Repeated station index. - Line: "))
                                  + line() + " - Item: " + std::string(Item()));
        ++mIndex;
    }
    return std::nullopt;
}

void SynopDecoder::NoteHeadingFault(WrongItemReason reason)
{
    if (!PastEnd())
        NoteHeadingFault(reason, Item());
}

void SynopDecoder::NoteHeadingFault(WrongItemReason reason, std::string_view item)
{
    if (mHeadingFaultCount < mHeadingFaults.size()) {
        HeadingFault& fault = mHeadingFaults[mHeadingFaultCount++];
        fault.item.assign(item);
        fault.reason = reason;
    }
}

bool SynopDecoder::ReadPositionPart(std::string_view figures, int32_t most, StationValue& part)
{
    int32_t tenths = 0;
    bool missing = figures.empty();
    for (const char c : figures) {
        if (IsDigit(c)) {
            tenths = tenths * 10 + (c - '0');
        } else if (c == '/') {
            missing = true;
        } else {
            NoteHeadingFault(WrongItemReason::WrongShipPosition);
            return false;
        }
    }
    if (missing)
        return false;
    if (tenths > most) {
        NoteHeadingFault(WrongItemReason::WrongShipPosition);
        return false;
    }
    part.SetNumber(tenths);
    return true;
}

// 99LaLaLa QcLoLoLoLo: "99453 70123" -> 45.3N 12.3W, the latitude up to 900 tenths of a degree,
// the longitude up to 1800, north and east positive. Half a position is none: "994// 70123"
// keeps no longitude. A group that cannot be a position group, a position past the pole or
// the date line, and a Qc that is no quadrant are noted faults; a wrong Qc leaves the report
// without a quadrant as well. A "/" is a figure not sent, no fault, except in Qc.
void SynopDecoder::ReadShipPosition(StationRecord& station)
{
    MendSpacing(Place::Heading);
    const std::string_view latitudeGroup = Item();
    // "14124 41598 82712 ...": the position left out, section 1 in its place. The group there
    // could be an iRixhVV (iR 0-4, ix 1-7), which no 99LaLaLa with one figure garbled can.
    if (latitudeGroup.size() == 5 &&
        (latitudeGroup[0] == '/' || (latitudeGroup[0] >= '0' && latitudeGroup[0] <= '4')) &&
        latitudeGroup[1] >= '1' && latitudeGroup[1] <= '7') {
        NoteHeadingFault(WrongItemReason::WrongShipPosition);
        return;
    }
    bool latitudeRead = false;
    if (latitudeGroup.find_first_not_of('/') == std::string_view::npos) {
        // Not sent: "/////".
    } else if (latitudeGroup.size() != 5 || !latitudeGroup.starts_with("99")) {
        NoteHeadingFault(WrongItemReason::WrongShipPosition);
    } else {
        latitudeRead = ReadPositionPart(latitudeGroup.substr(2), 900, station.LatPosition);
    }
    ++mIndex;

    MendSpacing(Place::Heading);
    const std::string_view longitudeGroup = Item();
    const char qc = longitudeGroup.empty() ? '\0' : longitudeGroup[0];
    bool longitudeRead = false;
    if (longitudeGroup.size() == 5 && (qc == '1' || qc == '3' || qc == '5' || qc == '7')) {
        station.Quadrant.SetNumber(qc - '0');
        longitudeRead = ReadPositionPart(longitudeGroup.substr(1), 1800, station.LongPosition);
    } else {
        NoteHeadingFault(WrongItemReason::WrongShipPosition);
    }
    ++mIndex;

    if (!latitudeRead || !longitudeRead) {
        station.LatPosition.Clear();
        station.LongPosition.Clear();
        return;
    }
    if (qc == '3' || qc == '5')
        station.LatPosition.SetNumber(-station.LatPosition.Number());
    if (qc == '5' || qc == '7')
        station.LongPosition.SetNumber(-station.LongPosition.Number());
}

void SynopDecoder::LogHeadingFaultLines()
{
    const std::string line = runtime::IntegerText(mContext.LineNumber);
    for (size_t i = 0; i < mHeadingFaultCount; ++i) {
        const HeadingFault& fault = mHeadingFaults[i];
        const std::string_view head =
            fault.reason == WrongItemReason::WrongShipPosition
                ? mContext.Say("Posizione impossibile. - Linea: ", "Impossible position. - Line: ")
                : mContext.Say("Item errato. - Linea: ", "Wrong item found. - Line: ");
        mContext.LogWrongItem(fault.reason, std::string(head) + line + " - Item: " + fault.item);
    }
}

void SynopDecoder::ShowProgress(const std::string& listText)
{
    DecodeProgress* progress = mContext.Progress;
    if (progress == nullptr)
        return;
    const StationRecord& station = mWork.Station;
    std::string country = station.Country;
    bool present = false;
    ListUtility::AddLineOnList(progress->Countries(), country, present);
    std::string stationLine = listText;
    present = true;
    ListUtility::AddLineOnList(progress->Stations(), stationLine, present);
    progress->SetLabel(DecodeLabel::CountryNum,
                       runtime::IntegerText(progress->Countries().Count()));
    progress->SetLabel(DecodeLabel::Country, station.Country);
    progress->SetLabel(DecodeLabel::MsgId, station.MsgId);
    progress->SetLabel(DecodeLabel::Sender, station.Sender);
    progress->SetLabel(DecodeLabel::Type, station.Type);
    progress->SetLabel(DecodeLabel::SenderCity, mContext.SenderCity(station.Sender));
    progress->SetLabel(DecodeLabel::WMO, listText);
    const std::string& issue = mWork.IssueTime;
    progress->SetLabel(DecodeLabel::Day, issue.substr(0, 2));
    progress->SetLabel(DecodeLabel::Time, issue.substr(std::min<size_t>(2, issue.size()), 2)
                                              + ":"
                                              + issue.substr(std::min<size_t>(4, issue.size()), 2));
    progress->ShowReport();
}

// Sections 1 to 5 of an AAXX or BBXX report; a report of another type has none.
void SynopDecoder::DecodeSections()
{
    if (!IsReportType(mWork.Station.Type))
        return;
    // A report closed with "==" keeps one "=" on its last item: "40807=" is a group of five.
    std::vector<std::string_view>& items = mContext.Items;
    while (!items.empty() && items.back().ends_with('=')) {
        items.back().remove_suffix(1);
        if (items.back().empty())
            items.pop_back();
    }
    SetFlag(kSection1);
    PassUnplacedGroups(DecodeSection1());
    PassUnplacedGroups(DecodeSection2());
    PassUnplacedGroups(DecodeSection3());
    PassUnplacedGroups(DecodeSection4());
    DecodeSection5();
}

// A garbled indicator ("3A3", "22///", "ICCE") or a group out of its place (section 3's
// 10105 in section 1 when "333" was lost) leaves the groups after it without a known place:
// each is logged and read for nothing, up to the next three-figure indicator.
void SynopDecoder::LogUnplacedGroups(WrongItemReason reason)
{
    if (PastEnd())
        return;
    LogWrongItem(reason, 1);
    for (++mIndex; !PastEnd() && !synop::IsShortSectionIndicator(Item()); ++mIndex)
        LogWrongItem(WrongItemReason::GroupOutOfPlace, 1);
}

// "0 2698" is 02698 with a blank put in, "1008121012" 10081 and 21012 with one lost: pieces
// of fewer than five characters that make five together are read as the group, an item of ten
// as two groups, each with one line that names them. In a group loop a three-figure indicator
// and ICE stand where they belong: they are no pieces of a group, but are mended themselves
// ("3 33", "83571333", "ICE12345").
void SynopDecoder::MendSpacing(Place place)
{
    // Most items are whole five-character groups: nothing to mend.
    const std::vector<std::string_view>& items = mContext.Items;
    if (mIndex < items.size() && items[mIndex].size() != 5)
        MendItemSpacing(place);
}

void SynopDecoder::MendItemSpacing(Place place)
{
    std::vector<std::string_view>& items = mContext.Items;
    const std::string_view item = items[mIndex];
    const bool loop = place == Place::Loop;
    const auto word = [](std::string_view text) {
        return synop::IsShortSectionIndicator(text) || text == "ICE";
    };
    size_t cut = 0;
    if (item.size() == 10)
        cut = 5;
    else if (loop && item.size() == 8 && word(item.substr(0, 3)))
        cut = 3;
    else if (loop && item.size() == 8 && word(item.substr(5)))
        cut = 5;
    std::string pieces;
    WrongItemReason reason = WrongItemReason::JoinedGroups;
    if (cut != 0) {
        items[mIndex] = item.substr(0, cut);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(mIndex) + 1, item.substr(cut));
        pieces = item;
    } else {
        if (item.size() > 5 || mIndex + 1 >= items.size())
            return;
        const std::string_view next = items[mIndex + 1];
        if (next.size() >= 5)
            return;
        const size_t size = item.size() + next.size();
        if (size == 5 ? loop && (word(item) || word(next))
                      : !loop || size != 3 || !word(std::string(item).append(next)))
            return;
        reason = WrongItemReason::SplitGroup;
        pieces.append(item).append(" ").append(next);
        std::string& group = mMendedGroups.emplace_back(item);
        group += next;
        items[mIndex] = group;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(mIndex) + 1);
    }
    if (place == Place::Heading)
        NoteHeadingFault(reason, pieces);
    else
        LogItemLine(reason, pieces);
}

bool SynopDecoder::PassDisplacedGroup(int8_t last, unsigned repeats, bool sectionOne)
{
    const std::vector<std::string_view>& items = mContext.Items;
    bool alone = true;
    for (size_t at = mIndex + 1; at < items.size(); ++at) {
        const std::string_view next = items[at];
        if (next.empty() || synop::ReadSectionMarker(next, sectionOne) != synop::SectionMarker::None)
            break;
        if (next == "ICE") {
            alone = last < kIceKind;
            break;
        }
        // A garbled indicator tells no kind: the group after it may.
        if (IsDigit(next[0])) {
            alone = synop::Rises(next[0], last, repeats);
            break;
        }
    }
    if (alone)
        LogWrongItem(WrongItemReason::GroupOutOfPlace, 1);
    return alone;
}

template <typename Read>
void SynopDecoder::NoteRepeatedGroup(std::string_view earlier, bool keepFirst, Read read)
{
    const std::string_view later = Item();
    SynopWorkRecord alone;
    SynopWorkRecord both;
    read(later, alone);
    read(earlier, both);
    read(later, both);
    bool lost = false;
    if (keepFirst) {
        // The later one's value, when it gives one, is not what the two leave.
        lost = !(alone == SynopWorkRecord()) && !(both == alone);
    } else {
        // The earlier one read again would change what the two leave: "10081 10125".
        SynopWorkRecord again = both;
        read(earlier, again);
        lost = !(again == both);
    }
    if (lost)
        LogItemLine(WrongItemReason::RepeatedGroup, keepFirst ? later : earlier);
}

// "41598 41598 82712 10081": iRixhVV sent twice, or Nddff ("82712 82712 10081"). The group is
// taken for its repeat only when the groups of the group loop keep their order without it and
// break it with it (10081 would fall below 82712), which no sound report does.
void SynopDecoder::SkipFixedGroupSentTwice(size_t loopGroupsAfter)
{
    const std::vector<std::string_view>& items = mContext.Items;
    if (mIndex == 0 || mIndex + loopGroupsAfter + 1 >= items.size() || Item() != items[mIndex - 1])
        return;
    const std::string_view first = loopGroupsAfter == 0 ? Item() : items[mIndex + 1];
    const std::string_view second = items[mIndex + loopGroupsAfter + 1];
    const auto figure = [](std::string_view group) {
        return group.size() == 5 && IsDigit(group[0]) ? group[0] : '\0';
    };
    const auto loopGroup = [](std::string_view group) {
        return synop::ReadSectionMarker(group, true) == synop::SectionMarker::None;
    };
    if (figure(first) != '\0' && figure(second) != '\0' && figure(second) < figure(first)
        && loopGroup(first) && loopGroup(second))
        ++mIndex;
}

SynopDecoder::SectionEnd SynopDecoder::DecodeSection1()
{
    SectionEnd end;
    // iRixhVV and Nddff, each in its place whatever its figures: "22215" there is 2 oktas of
    // cloud and a wind from 220 degrees, no indicator. An item of another length takes its
    // place, so the group after it is never read in the place before it; one of nine
    // characters or more in the first place holds both. iRixhVV was mended before.
    for (int place = 0; place < 2 && !PastEnd(); ++place, ++mIndex) {
        if (place == 1) {
            MendSpacing(Place::Fixed);
            SkipFixedGroupSentTwice(1);
        }
        const std::string_view item = Item();
        if (item.size() != 5) {
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
            if (item.size() >= 9)
                ++place;
        } else if (place == 0) {
            LogWrongItem(WrongItemReason::WrongIndicatorsGroup,
                         synop::DecodeIndicatorsGroup(item, mWork));
        } else {
            LogWrongItem(WrongItemReason::WrongCloudWindGroup,
                         synop::DecodeCloudWindGroup(item, mWork));
        }
    }
    SkipFixedGroupSentTwice(0);
    int8_t last = -1;
    bool justRead = false;
    for (const auto& items = mContext.Items; mIndex < items.size(); ++mIndex) {
        MendSpacing(Place::Loop);
        const std::string_view item = items[mIndex];
        const bool afterRead = std::exchange(justRead, false);
        if (EndsSection(item, true, end))
            return end;
        if (item.size() != 5) {
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
            continue;
        }
        const synop::Order order = synop::JudgeOrder(item[0], last, afterRead);
        if (order == synop::Order::Below) {
            // 21012 after 30123: two groups swapped, the section goes on. 10105 21034 after
            // 83571: the groups of section 3 whose "333" was lost, none of them placed.
            if (PassDisplacedGroup(last, 0, true))
                continue;
            return WrongItemReason::GroupOutOfPlace;
        }
        // A repeat keeps the later group, but 00fff fills only a speed still missing.
        if (order == synop::Order::Repeat)
            NoteRepeatedGroup(items[mIndex - 1], item[0] == '0', synop::DecodeSection1Group);
        justRead = IsDigit(item[0]);
        const int failures = synop::DecodeSection1Group(item, mWork);
        if (item.starts_with('9')) {
            // 9GGgg: a time out of range is logged, and the time of the YYGG stays.
            LogWrongItem(WrongItemReason::WrongObservationTime, failures);
            if (failures == 0)
                TakeExactTimeDay(item);
            continue;
        }
        LogWrongItem(WrongItemReason::WrongSection1Group, failures);
    }
    return std::nullopt;
}

void SynopDecoder::TakeExactTimeDay(std::string_view group)
{
    const std::string_view time = synop::Chars(group, 2, 5);
    if (mShipDay == synop::kMissingByte || !synop::Given(time))
        return;
    const int shift = synop::ExactTimeDayShift(mShipHour, (time[0] - '0') * 10 + (time[1] - '0'),
                                               (time[2] - '0') * 10 + (time[3] - '0'));
    if (shift == 0) {
        mWork.ObservationDay = mShipDay;
        return;
    }
    mWork.ObservationDay = synop::ShiftedDay(mShipDay, shift, reportdate::Today());
}

// 222Dsvs ... : sea data of ships (and coastal stations).
SynopDecoder::SectionEnd SynopDecoder::DecodeSection2()
{
    if (PastEnd() || !synop::IsSectionIndicator(Item()) || Item()[0] != '2')
        return std::nullopt;
    SetFlag(kSection2);
    SectionEnd end;
    LogWrongItem(WrongItemReason::WrongShipMovementGroup, synop::DecodeShipMovementGroup(Item(), mWork));
    const auto& items = mContext.Items;
    int8_t last = -1;
    bool justRead = false;
    for (++mIndex; !PastEnd(); ++mIndex) {
        MendSpacing(Place::Loop);
        const std::string_view item = Item();
        const bool afterRead = std::exchange(justRead, false);
        if (item.size() == 5) {
            // ciSibiDizi sent twice.
            if (last == kIceKind && afterRead && item == items[mIndex - 1]) {
                justRead = true;
                continue;
            }
            const synop::Order order = synop::JudgeOrder(item[0], last, afterRead);
            if (order == synop::Order::Below) {
                if (PassDisplacedGroup(last, 0, false))
                    continue;
                return WrongItemReason::GroupOutOfPlace;
            }
            if (order == synop::Order::Repeat)
                NoteRepeatedGroup(items[mIndex - 1], false, synop::DecodeSection2Group);
            justRead = IsDigit(item[0]);
            LogWrongItem(WrongItemReason::WrongSection2Group,
                         synop::DecodeSection2Group(item, mWork));
            continue;
        }
        if (EndsSection(item, false, end))
            return end;
        if (synop::IsGarbledIceWord(item))
            return WrongItemReason::WrongSectionIndicator;
        if (item != "ICE") {
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
            continue;
        }
        // ICE ciSibiDizi closes the section: a group after it has no place, unless it is ICE
        // with its group sent again.
        const bool again = last == kIceKind;
        if (again && !afterRead)
            return WrongItemReason::GroupOutOfPlace;
        last = kIceKind;
        ++mIndex;
        if (PastEnd())
            break;
        MendSpacing(Place::Loop);
        if (EndsSection(Item(), false, end))
            return end;
        if (Item().size() != 5) {
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
            continue;
        }
        if (again)
            NoteRepeatedGroup(items[mIndex - 2], false, synop::DecodeIceGroup);
        justRead = true;
        LogWrongItem(WrongItemReason::WrongIceGroup, synop::DecodeIceGroup(Item(), mWork));
    }
    return std::nullopt;
}

// 333 ... : climatological and additional data.
SynopDecoder::SectionEnd SynopDecoder::DecodeSection3()
{
    if (PastEnd() || Item().substr(0, 3) != "333")
        return std::nullopt;
    SetFlag(kSection3);
    SectionEnd end;
    synop::Section3State state;
    const auto& items = mContext.Items;
    for (++mIndex; mIndex < items.size(); ++mIndex) {
        MendSpacing(Place::Loop);
        const std::string_view item = items[mIndex];
        if (item.size() != 5 && EndsSection(item, false, end))
            return end;
        const int failures = synop::DecodeSection3Group(item, mWork, state);
        switch (state.unread) {
        case synop::Unread::No:
            // The first 1snTxTxTx counts, the later 2snTnTnTn.
            if (state.repeat)
                NoteRepeatedGroup(items[mIndex - 1], item[0] == '1', synop::ReadSection3Values);
            LogWrongItem(WrongItemReason::WrongSection3Group, failures);
            break;
        case synop::Unread::WrongLength: LogWrongItem(WrongItemReason::WrongGroupLength, 1); break;
        case synop::Unread::InUnreadRun: LogWrongItem(WrongItemReason::GroupOutOfPlace, 1); break;
        case synop::Unread::RadiationOutOfOrder:
            // The same group sent twice holds nothing else: no line.
            if (item != items[mIndex - 1])
                LogWrongItem(WrongItemReason::GroupOutOfPlace, 1);
            break;
        case synop::Unread::OutOfPlace:
            if (!PassDisplacedGroup(state.last, synop::kSection3Repeats, false))
                return WrongItemReason::GroupOutOfPlace;
            break;
        }
    }
    return std::nullopt;
}

// 444 ... : clouds below the station level, not decoded.
SynopDecoder::SectionEnd SynopDecoder::DecodeSection4()
{
    if (PastEnd() || Item().substr(0, 3) != "444")
        return std::nullopt;
    SectionEnd end;
    for (++mIndex; !PastEnd(); ++mIndex) {
        if (Item().size() == 5)
            continue;
        if (EndsSection(Item(), false, end))
            return end;
        LogWrongItem(WrongItemReason::WrongGroupLength, 1);
    }
    return std::nullopt;
}

// 555 ... of ships and buoys: continuous-wind data. Its groups are national: any may repeat.
void SynopDecoder::DecodeSection5()
{
    if (PastEnd() || Item().substr(0, 3) != "555" || mWork.Station.Type != "BBXX")
        return;
    SetFlag(kSection5);
    int16_t windCount = 0;
    for (++mIndex; !PastEnd(); ++mIndex) {
        MendSpacing(Place::Loop);
        // Five characters, or the six of a continuous wind dddfff.
        if (Item().size() != 5 && Item().size() != 6)
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
        else
            LogWrongItem(WrongItemReason::WrongSection5Group,
                         synop::DecodeSection5Group(Item(), mWork, windCount));
    }
}
