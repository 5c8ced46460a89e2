#include "decoder/SynopDecoder.h"

#include <algorithm>
#include <string>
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
        // 12:00, iw 4 (knots, anemometer). The bulletin's time stays its issue time.
        const std::string_view time = Item();
        mWork.WindIndicator = synop::kMissingByte;
        if (!time.empty() && IsDigit(time.back()))
            mWork.WindIndicator = static_cast<uint8_t>(time.back() - '0');
        else if (!time.empty() && time.back() != '/')
            NoteHeadingFault(WrongItemReason::WrongWindIndicator);
        if (const std::string_view dayHour = synop::Chars(time, 1, 4); IsObservationDayHour(dayHour)) {
            mWork.ObservationDay = static_cast<uint8_t>((dayHour[0] - '0') * 10 + (dayHour[1] - '0'));
            mWork.TimeOfObservation.assign(dayHour.substr(2));
            mWork.TimeOfObservation += "00";
            mShipDay = mWork.ObservationDay;
            mShipHour = static_cast<uint8_t>((dayHour[2] - '0') * 10 + (dayHour[3] - '0'));
        } else if (dayHour.find('/') == std::string_view::npos) {
            // Day 00 or 32, hour 24, a letter: no day; a "/" is a day not sent.
            NoteHeadingFault(WrongItemReason::WrongShipTime);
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
    // YYGGiw: "17121" -> iw 1 (m/s, anemometer).
    const std::string_view time = Item();
    if (!time.empty() && IsDigit(time.back())) {
        mWork.WindIndicator = static_cast<uint8_t>(time.back() - '0');
    } else {
        mWork.WindIndicator = synop::kMissingByte;
        LogWrongItem(WrongItemReason::WrongWindIndicator, 1);
    }
    ++mIndex;
    station.Station = Item();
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
    if (!PastEnd() && mHeadingFaultCount < mHeadingFaults.size())
        mHeadingFaults[mHeadingFaultCount++] = {mIndex, reason};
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
        mContext.LogWrongItem(fault.reason, std::string(head) + line + " - Item: "
                                                + std::string(mContext.Items[fault.item]));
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

SynopDecoder::SectionEnd SynopDecoder::DecodeSection1()
{
    SectionEnd end;
    // iRixhVV and Nddff, each in its place. An indicator there ends the section early; an item
    // of nine characters or more in the first place holds both groups (a space lost).
    for (int place = 0; place < 2 && !PastEnd(); ++place, ++mIndex) {
        const std::string_view item = Item();
        if (EndsSection(item, true, end))
            return end;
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
    int8_t last = -1;
    for (const auto& items = mContext.Items; mIndex < items.size(); ++mIndex) {
        const std::string_view item = items[mIndex];
        if (EndsSection(item, true, end))
            return end;
        if (item.size() != 5) {
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
            continue;
        }
        // 10105 after 83571: a group of section 3 whose "333" was lost, not a temperature.
        if (!synop::InPlace(item[0], last))
            return WrongItemReason::GroupOutOfPlace;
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
    int8_t last = -1;
    for (++mIndex; !PastEnd(); ++mIndex) {
        const std::string_view item = Item();
        if (item.size() == 5) {
            if (!synop::InPlace(item[0], last))
                return WrongItemReason::GroupOutOfPlace;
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
        // ICE ciSibiDizi closes the section: a group after it has no place.
        constexpr int8_t kAfterIce = 10;
        if (last == kAfterIce)
            return WrongItemReason::GroupOutOfPlace;
        last = kAfterIce;
        ++mIndex;
        if (PastEnd())
            break;
        if (EndsSection(Item(), false, end))
            return end;
        if (Item().size() == 5)
            LogWrongItem(WrongItemReason::WrongIceGroup, synop::DecodeIceGroup(Item(), mWork));
        else
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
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
        const std::string_view item = items[mIndex];
        if (item.size() != 5 && EndsSection(item, false, end))
            return end;
        const int failures = synop::DecodeSection3Group(item, mWork, state);
        switch (state.unread) {
        case synop::Unread::No: LogWrongItem(WrongItemReason::WrongSection3Group, failures); break;
        case synop::Unread::WrongLength: LogWrongItem(WrongItemReason::WrongGroupLength, 1); break;
        case synop::Unread::InUnreadRun: LogWrongItem(WrongItemReason::GroupOutOfPlace, 1); break;
        case synop::Unread::OutOfPlace: return WrongItemReason::GroupOutOfPlace;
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
        // Five characters, or the six of a continuous wind dddfff.
        if (Item().size() != 5 && Item().size() != 6)
            LogWrongItem(WrongItemReason::WrongGroupLength, 1);
        else
            LogWrongItem(WrongItemReason::WrongSection5Group,
                         synop::DecodeSection5Group(Item(), mWork, windCount));
    }
}
